// The session's settings, its find and configure options, the option objects, the host's
// callbacks, the one-shot update and table A's shared checks, driven by the host through the
// front alone on a block 100 x 60 x 40: every setting's default, its change, a roll to a mark
// before the change, and its refusal while an edit is under way; the bounds of the keyed options;
// the answers without a session; and the block left valid with its volume.
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>
#include <zem/Slots.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using ZEM::ResultType;

// The product is 240000, so the relative tolerance of 1e-9 used with it in the tests allows a
// drift of 0.00024 in volume. That covers rounding in the volume computation but not a face that
// has really moved.
constexpr double kBlockVolume = 100.0 * 60 * 40;
// The comments in these tests often give result codes as bare numbers. kNotFound is the 1,
// kNoSession the 5, ResultTypeNotApplicable the 4, kOperationSet the 6, ResultTypeOperationStarted
// the 30 and kConfigured the 101.
constexpr ResultType kSuccess = ZEM::ResultTypeSuccess;
constexpr ResultType kNotFound = ZEM::ResultTypeObjectNotFound;
constexpr ResultType kNoSession = ZEM::ResultTypeFailure;

// A setting's value carried as a double, so that one table holds settings of every type.
template <class T>
T As(double value) {
  // Each type takes its own branch at compile time. For bool any value but 0.0 is true; an enum
  // goes through int, so the 1 in the step face rows becomes the enumerator of value 1; the rest,
  // double and uint64_t here, are cast directly.
  if constexpr (std::is_same_v<T, bool>)
    return value != 0.0;
  else if constexpr (std::is_enum_v<T>)
    return static_cast<T>(static_cast<int>(value));
  else
    return static_cast<T>(value);
}

// The way back from As. Bools, the small enumerators and integers up to 2 to the power 53 are
// exact as doubles, so 123456789 survives the round trip and the tables can compare with plain
// equality. A larger 64-bit value in a row could be rounded and compare wrongly.
template <class T>
double Value(T value) {
  return static_cast<double>(value);
}

// Adds the values one by one in the order given, which the reference list tests rely on when they
// compare order. An empty vector gives an array to which nothing was added, the form used to clear
// a list.
ZEM::Array<int> Ints(const std::vector<int>& values) {
  ZEM::Array<int> array;
  for (int value : values) array.Add(value);
  return array;
}

// Copies the elements out into a vector, so that a comparison covers length, order and content at
// once and the test framework can print both sides when they differ.
std::vector<int> Values(const ZEM::Array<int>& array) {
  return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

// One setting of the front: how the host reads and sets it, and how a call without a session
// answers (the neutral value and the code it stores).
struct Setting {
  // Points at the text the macro makes from the setting's name. It is a string literal, so it
  // lives as long as the program and can be kept as a bare pointer.
  const char* name;
  // get and set go through the interface object, as a host calls it, and take the result by
  // reference.
  std::function<double(ZEM::Interface&, ResultType&)> get;
  std::function<void(ZEM::Interface&, double, ResultType&)> set;
  // getRaw and setRaw call the slot's function directly with a handle and a result pointer. This
  // lets a test pass a handle that stands for no session and see exactly what the entry itself
  // answers.
  std::function<double(ZEM::SessionHandle*, ResultType*)> getRaw;
  std::function<void(ZEM::SessionHandle*, double, ResultType*)> setRaw;
};

// NAME is pasted into the getter, the setter and both slot names, and also turned into the row's
// text, so one word ties the five together and a misspelt setting fails to compile. The lambdas
// capture nothing; the session or handle comes in with each call, so a row can be used on one
// session after another.
#define ZEM_SETTING(NAME, TYPE)                                                           \
  Setting {                                                                               \
#NAME,                                                                                  \
        [](ZEM::Interface& s, ResultType& r) { return Value(s.OptionGet##NAME(r)); },       \
        [](ZEM::Interface& s, double v, ResultType& r) { s.OptionSet##NAME(As<TYPE>(v), r); }, \
        [](ZEM::SessionHandle* h, ResultType* r) {                                          \
          return Value(fronttest::Raw<slots::OptionGet##NAME>()(h, r));                     \
        },                                                                                  \
        [](ZEM::SessionHandle* h, double v, ResultType* r) {                                \
          fronttest::Raw<slots::OptionSet##NAME>()(h, As<TYPE>(v), r);                      \
        } \
  }

// A row of the settings table: the default a new session answers, a new value, whether a roll
// to a mark before the change restores the default, the code of a change while an edit is set
// (0: allowed), and the no-session answers of the getter and the setter.
struct SettingRow {
  // The fields are filled by position in the tables below, so their order here must match the
  // order of the columns there. A field added in the middle would shift the values of every row.
  Setting setting;
  // Must differ from changed. If the two were equal, the checks of the change, the roll and the
  // refusal would all pass without showing anything.
  double byDefault;
  double changed;
  // When false, the value read after the roll must be the changed one, so the row proves that the
  // setting stays out of the journal rather than merely leaving the question open.
  bool rolls;
  // Decides two checks in RunRows: the code the setter answers, and the value read afterwards.
  // With kSuccess the changed value must be there, with any other code the default.
  ResultType whileSet;
  double noSessionValue;
  ResultType noSessionGet;
  ResultType noSessionSet;
  // Run before anything else on the new session, for a setting that another one gates.
  std::function<void(ZEM::Interface&)> prepare = nullptr;
};

// Each test gets a new block in SetUp and has it measured again in TearDown. A settings call that
// altered the body would therefore fail its test even if every code and value came back as
// expected.
class FrontSettingsAndOptions : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    // The base is set up before the block is made, and in TearDown it is taken down after the
    // block is checked, so whatever the base prepares is in place for all the kernel calls in
    // between.
    KernelFront::SetUp();
    m_block = fx::Block(100, 60, 40);
    // The point is half of 100, half of 60 and the full height 40, that is, the middle of the top
    // face, well away from the edges where another face would be just as near.
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use m_top
    // without checking it again.
    ASSERT_NE(m_top, 0);
  }
  void TearDown() override {
    // TearDown runs even when SetUp has failed. A zero block means none was made, and there is
    // nothing to measure.
    if (m_block != 0) {
      EXPECT_TRUE(kwmtest::Valid(m_block));
      EXPECT_NEAR(kwmtest::Volume(m_block), kBlockVolume, 1e-9 * kBlockVolume);
    }
    KernelFront::TearDown();
  }

  // Returns the session that is current at the moment of the call. RunRows and some tests replace
  // the session pointer, so ask again after NewSession instead of keeping the reference.
  ZEM::Interface& Session() { return *session; }
  // Makes a session object for a kernel entity and returns its tag, which is not the entity's own
  // tag. The checks do not stop the test, so after a failure the caller goes on with whatever tag
  // came back.
  int Reference(int entity) {
    ResultType result = kSuccess;
    const int reference = session->CreateReference(entity, 0, result);
    EXPECT_EQ(result, kSuccess);
    EXPECT_NE(reference, 0);
    return reference;
  }
  // Takes the point that RollTo returns to. What is set after the mark is undone by the roll and
  // what was set before it stays, so where a test calls this decides what the roll proves.
  int Mark() {
    ResultType result = kSuccess;
    const int mark = session->CreateMark(result);
    EXPECT_EQ(result, kSuccess);
    EXPECT_NE(mark, 0);
    return mark;
  }
  void RollTo(int mark) {
    ResultType result = kSuccess;
    session->RollToMark(mark, result);
    EXPECT_EQ(result, kSuccess);
  }
  // A linear drag of the top face set, not configured.
  void SetDrag() {
    // Creates and selects the reference first and sets the drag second. The reference remains in
    // the session as a tagged object, which the ProfileSolverType row depends on for its refusal.
    ResultType result = kSuccess;
    session->AddSelectedReference(Reference(m_top), result);
    // This leaves only the helper, not the calling test. After such a failure the test runs on
    // without an edit, and its later refusal checks are then likely to fail as well.
    ASSERT_EQ(result, kSuccess);
    // The drag starts in the middle of the top face and points along +z. None of the tests applies
    // a displacement after this helper, so the block keeps its volume.
    const double point[3] = {50, 30, 40}, up[3] = {0, 0, 1};
    session->OperationSetDragLinear(point, up, point, result);
    ASSERT_EQ(result, kSuccess);
  }
  void ClearDrag() {
    // Ends the state that SetDrag began. A test that goes on to change options which answer
    // kOperationSet, or that calls Update, has to clear the edit first.
    ResultType result = kSuccess;
    session->OperationClear(result);
    EXPECT_EQ(result, kSuccess);
  }
  // Every row on a session of its own: default, change, roll, refusal while an edit is set.
  void RunRows(const std::vector<SettingRow>& rows, const std::function<void()>& underWay) {
    // The name in the trace tells which row failed. The new session for each row keeps a changed
    // value, a gate opened by prepare or an edit left over from one row out of the next.
    for (const SettingRow& row : rows) {
      SCOPED_TRACE(row.setting.name);
      ResultType result = kSuccess;
      session = NewSession(result);
      ASSERT_EQ(result, kSuccess);
      // Runs ahead of the mark below, so the roll undoes the row's own change but not the gate.
      // Were the mark taken first, the roll would close the gate again and the later changes would
      // be refused.
      if (row.prepare) row.prepare(Session());
      // Doubles are compared exactly, because the setting has to come back as the very value
      // stored, not as one computed anew. The 1e-6 of the modelling tolerance must therefore read
      // as the same 1e-6.
      EXPECT_EQ(row.setting.get(Session(), result), row.byDefault);
      EXPECT_EQ(result, kSuccess);
      const int mark = Mark();
      row.setting.set(Session(), row.changed, result);
      EXPECT_EQ(result, kSuccess);
      EXPECT_EQ(row.setting.get(Session(), result), row.changed);
      RollTo(mark);
      // For ModellingTolerance the value goes from 1e-6 to 1e-5 and the roll brings back 1e-6. For
      // TrackChanges it goes from 1 to 0 and the roll leaves it at 0.
      EXPECT_EQ(row.setting.get(Session(), result), row.rolls ? row.byDefault : row.changed);
      // Back at the default for the edit's turn.
      row.setting.set(Session(), row.byDefault, result);
      // A row that does not roll still holds the changed value at this point. Without the reset,
      // the attempt below would set what is already stored, and the read after it could not tell a
      // refusal from a success.
      ASSERT_EQ(result, kSuccess);
      // The caller decides how far the edit has come: only set for the session settings, set and
      // configured for the find and configure options. The row's whileSet code applies to that
      // stage.
      underWay();
      row.setting.set(Session(), row.changed, result);
      EXPECT_EQ(result, row.whileSet);
      EXPECT_EQ(row.setting.get(Session(), result),
                row.whileSet == kSuccess ? row.changed : row.byDefault)
          << "a refused change keeps the value";
      ClearDrag();

      // Without a session: the getter's neutral value and code, the setter's code.
      ZEM::SessionHandle dead = HandleFor(0);
      // The handle stands for no session. raw starts at kSuccess, so a row that expects kUntouched
      // passes when the call leaves the code as it was.
      ResultType raw = kSuccess;
      EXPECT_EQ(row.setting.getRaw(&dead, &raw), row.noSessionValue);
      EXPECT_EQ(raw, row.noSessionGet);
      // Reset so that the code left by the getter cannot pass for the setter's answer. Some rows
      // expect different codes from the two, such as ModellingTolerance with kNoSession for the
      // getter and kUntouched for the setter.
      raw = kSuccess;
      row.setting.setRaw(&dead, row.changed, &raw);
      EXPECT_EQ(raw, row.noSessionSet);
    }
  }

  // Tags of kernel entities, not of session objects: TableAChecks shows that the session does not
  // know m_top as a tag. Zero means not made yet.
  int32_t m_block = 0, m_top = 0;
};

// Several options answer ResultTypeNotApplicable under the default find algorithm. Calling this
// first opens them, either as a row's prepare step or directly in a test.
void ClassFind(ZEM::Interface& s) {
  ResultType result = kSuccess;
  s.OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased, result);
  ASSERT_EQ(result, kSuccess);
}

constexpr ResultType kOperationSet = ZEM::ResultTypeOperationSet;
// Has the same value as kSuccess but says something else in the tables: the entry stores no code
// when there is no session, so the kSuccess that RunRows put there beforehand is still found.
constexpr ResultType kUntouched = ZEM::ResultTypeSuccess;

// Every session setting: default, new value, rolls, while set, no-session value, codes.
TEST_F(FrontSettingsAndOptions, EverySessionSetting) {
  using namespace ZEM;
  // The columns are default, new value, rolls, code while set, value without a session, and the
  // two codes without a session. Enumerators can stand in the double columns because they are
  // constants; a variable of enum type there would be rejected as a narrowing conversion.
  const std::vector<SettingRow> rows = {
      {ZEM_SETTING(AdaptiveLiftMode, bool), 0, 1, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(AllowCallbackBendConstructions, bool), 0, 1, true, kOperationSet, 1, kNoSession,
       kNoSession},
      // Gated by the equivalence-class find; only a started edit refuses it.
      {ZEM_SETTING(AllowSelfIntersectingProfileBodies, bool), 1, 0, true, kSuccess, 1, kNoSession,
       kNoSession, ClassFind},
      {ZEM_SETTING(BetweenStatusChecking, bool), 0, 1, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(BlendRadiusChangeBehaviourAutomaticRadiusRatio, double), 8.0, 2.5, true,
       kOperationSet, 0.0, kUntouched, kUntouched},
      {ZEM_SETTING(BlendRadiusChangeBehaviourAutomaticType,
                   BlendRadiusChangeBehaviourAutomaticType),
       BlendRadiusChangeBehaviourAutomaticTypeOff,
       BlendRadiusChangeBehaviourAutomaticTypeAlgorithm1, true, kOperationSet, 0, kUntouched,
       kUntouched},
      {ZEM_SETTING(ConfigureSolveChecking, bool), 1, 0, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(CreateFoundDataOption, CreateFoundDataType), CreateFoundDataTypeRelaxable,
       CreateFoundDataTypeAll, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(DiscoveredCPFUpdateBehaviour, DiscoveredCPFUpdateBehaviourType),
       DiscoveredCPFUpdateBehaviourTypeRemove, DiscoveredCPFUpdateBehaviourTypeFail, true, kSuccess,
       DiscoveredCPFUpdateBehaviourTypeFail, kNoSession, kNoSession},
      {ZEM_SETTING(ExactDragging, bool), 1, 0, true, kOperationSet, 0, kNoSession, kNoSession},
      // Kept for the host, never journalled.
      {ZEM_SETTING(FoundRelationshipCallbackData, uint64_t), 0, 123456789.0, false, kSuccess, 0,
       kNoSession, kNoSession},
      {ZEM_SETTING(GrowFaceType, GrowFaceType), GrowFaceTypeAuto, GrowFaceTypeFixed, true,
       kOperationSet, GrowFaceTypeAuto, kNoSession, kNoSession},
      {ZEM_SETTING(IncludeMutuallyDependentBlends, bool), 0, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(MergeFaces, bool), 1, 0, true, kSuccess, 1, kNoSession, kNoSession},
      {ZEM_SETTING(ModellingTolerance, double), 1e-6, 1e-5, true, kOperationSet, 0.0, kNoSession,
       kUntouched},
      {ZEM_SETTING(MultibodyRPFFeaturesSupport, bool), 1, 0, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(PreviewMode, PreviewMode), PreviewModeOff, PreviewModeAlways, true, kSuccess,
       PreviewModeOff, kNoSession, kNoSession},
      // Set while the session holds no tagged object; the edit's reference is one.
      {ZEM_SETTING(ProfileSolverType, ProfileSolverType), ProfileSolverType3D, ProfileSolverType2D,
       true, ResultTypeNotApplicable, ProfileSolverType3D, kNoSession, kNoSession},
      {ZEM_SETTING(RepairDistantClashMode, RepairDistantClashMode), RepairDistantClashModeOff,
       RepairDistantClashModeOn, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(SmallChangeReporting, bool), 0, 1, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(SolutionDataMode, SolutionDataMode), SolutionDataModeOff, SolutionDataModeOn,
       true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(StepFaceType, StepFaceType), StepFaceOff, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(StepFaceTypeDragging, StepFaceType), StepFaceOff, 1, true, kOperationSet, 0,
       kNoSession, kNoSession},
      // The tracking manager's switches are not journalled.
      {ZEM_SETTING(TrackChanges, bool), 1, 0, false, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(TrackMergeCallbackData, bool), 0, 1, false, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(TrackReportUpdateData, bool), 0, 1, false, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(UpdateMethod, UpdateMethod), UpdateMethodFaceChange, UpdateMethodAutomatic, true,
       kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(UpdateSteppingMode, UpdateSteppingMode), UpdateSteppingModeFromStart,
       UpdateSteppingModeIncremental, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(UseBlendRadiusChangeBehaviourControl, bool), 0, 1, true, kOperationSet, 0,
       kUntouched, kUntouched},
      {ZEM_SETTING(UsePositionContourFlangeBends, bool), 0, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
  };
  // The edit is only set here and neither configured nor started. Rows that show kSuccess in the
  // fourth column may still be refused at a later stage, which SessionSettingRefusals covers for
  // some of them.
  RunRows(rows, [&] { SetDrag(); });
}

// The refusals that depend on the value or on the edit's stage, one case each.
TEST_F(FrontSettingsAndOptions, SessionSettingRefusals) {
  ResultType result = kSuccess;
  // The automatic radius ratio must be above 0, strictly.
  for (double ratio : {0.0, -1.0}) {
    // 0.0 is the boundary itself and -1.0 lies beyond it. Both must leave the default of 8.0 in
    // place, which the read after each attempt confirms.
    session->OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio(ratio, result);
    EXPECT_EQ(result, kNotFound);
    EXPECT_EQ(session->OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio(result), 8.0);
  }
  // The multiple update method is refused, also without a session; others are stored.
  session->OptionSetUpdateMethod(ZEM::UpdateMethodMultiple, result);
  EXPECT_EQ(result, ZEM::ResultTypeUpdateMethodNotAvailable);
  EXPECT_EQ(session->OptionGetUpdateMethod(result), ZEM::UpdateMethodFaceChange);
  ZEM::SessionHandle dead = HandleFor(0);
  ResultType raw = kSuccess;
  // The answer is the one for the value and not kNoSession, so the method is tested before the
  // session. With UpdateMethodAutomatic the same entry answers kNoSession, as the table above
  // shows, so swapping the two tests would change what a host sees.
  fronttest::Raw<slots::OptionSetUpdateMethod>()(&dead, ZEM::UpdateMethodMultiple, &raw);
  EXPECT_EQ(raw, ZEM::ResultTypeUpdateMethodNotAvailable);
  // Under the default relation-based find the self-intersecting profile bodies cannot change.
  session->OptionSetAllowSelfIntersectingProfileBodies(false, result);
  // This is why the setting's row in the table has ClassFind as its prepare step: without it, even
  // the first change in that row would be refused.
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable);
  EXPECT_TRUE(session->OptionGetAllowSelfIntersectingProfileBodies(result));

  // Once the edit has started, small change reporting and the stepping mode are refused (30),
  // exact dragging while it is set (6).
  ClassFind(Session());
  // The two arrays are temporaries that live until the end of this call, so their pointers are
  // good only while StartDragLinear runs.
  StartDragLinear(m_top, std::array<double, 3>{50, 30, 40}.data(),
                  std::array<double, 3>{0, 0, 1}.data(), false);
  session->OptionSetSmallChangeReporting(true, result);
  EXPECT_EQ(result, ZEM::ResultTypeOperationStarted);
  session->OptionSetUpdateSteppingMode(ZEM::UpdateSteppingModeIncremental, result);
  EXPECT_EQ(result, ZEM::ResultTypeOperationStarted);
  session->OptionSetAllowSelfIntersectingProfileBodies(false, result);
  // The same request was answered with ResultTypeNotApplicable before ClassFind. With the gate now
  // open, the refusal can come only from the started edit.
  EXPECT_EQ(result, ZEM::ResultTypeOperationStarted);
  session->OptionSetExactDragging(false, result);
  EXPECT_EQ(result, kOperationSet);
  // The refused changes must not have been stored in spite of their codes. Each value tried above
  // differs from the default, so reading the defaults here proves that nothing got through.
  EXPECT_FALSE(session->OptionGetSmallChangeReporting(result));
  EXPECT_EQ(session->OptionGetUpdateSteppingMode(result), ZEM::UpdateSteppingModeFromStart);
  EXPECT_TRUE(session->OptionGetExactDragging(result));
  // The started edit is aborted and ended before the drag is cleared. TearDown then measures the
  // block and expects its first volume.
  session->OperationAbort(result);
  EXPECT_EQ(result, kSuccess);
  session->OperationEnd(result);
  ClearDrag();
}

constexpr ResultType kConfigured = ZEM::ResultTypeUpdateStateConfigured;

// Every find and configure option under the equivalence-class find: default, new value, roll,
// and the answer while a configured edit holds the update manager (101 where the option waits
// for the update manager, 6 where an edit refuses it, else stored).
TEST_F(FrontSettingsAndOptions, EveryFindAndConfigureOption) {
  using namespace ZEM;
  // Not const, unlike the table of session settings, because the loop below still fills in the
  // prepare step of each row.
  std::vector<SettingRow> rows = {
      {ZEM_SETTING(ConfigureFindGeometricChamfers, bool), 0, 1, true, kConfigured, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(ConfigureFindGeometricChamfersMinUnderRatio, double), 3.0, 4.5, true,
       kConfigured, 0.0, kNoSession, kNoSession},
      {ZEM_SETTING(ConfigureFindGeometricMirrorsMode, FindGeometricMirrorsMode),
       FindGeometricMirrorsModeOff, FindGeometricMirrorsModeRelationshipBased, true, kConfigured, 0,
       kNoSession, kNoSession},
      {ZEM_SETTING(ConfigureFindGeometricSlotdogsMode, FindGeometricSlotdogsType),
       FindGeometricSlotdogsTypeOff, FindGeometricSlotdogsTypeAuto, true, kConfigured, 0,
       kNoSession, kNoSession},
      {ZEM_SETTING(FindCoplaxisSearchConnected, bool), 1, 0, true, kConfigured, 1, kNoSession,
       kNoSession},
      {ZEM_SETTING(FindCreateRelations, bool), 1, 0, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(FindMinimumOffsetSizeRatio, double), 5.0, 7.0, true, kConfigured, 0.0,
       kNoSession, kNoSession},
      {ZEM_SETTING(FindPreferSymmetry, bool), 0, 1, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(FindRPFTopols, bool), 1, 0, true, kConfigured, 1, kNoSession, kNoSession},
      {ZEM_SETTING(FindRectangularPatternOccurrencesType, FindRectangularPatternOccurrencesType),
       FindRectangularPatternOccurrencesTypeAll, FindRectangularPatternOccurrencesTypeCorners, true,
       kConfigured, 0, kNoSession, kNoSession},
      {ZEM_SETTING(FindSelfSymmetricBehaviour, SelfSymmetricBehaviourType),
       SelfSymmetricBehaviourTypeAutomatic, SelfSymmetricBehaviourTypeMergeIntoPositiveSide, true,
       kConfigured, 0, kNoSession, kNoSession},
      {ZEM_SETTING(FindShellLikeMode, ShellLikeMode), ShellLikeModeOff,
       ShellLikeModeIgnoreShellLikeConcentricCylinders, true, kConfigured, ShellLikeModeOff,
       kNoSession, kNoSession},
      {ZEM_SETTING(FindSimilarMatchAxes, bool), 0, 1, true, kConfigured, 0, kNoSession, kNoSession},
      {ZEM_SETTING(FindSymmetryMatchExact, bool), 0, 1, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(ConfigureAlgorithm, ConfigureAlgorithm), ConfigureAlgorithm1,
       ConfigureAlgorithm2, true, kSuccess, ConfigureAlgorithm1, kNoSession, kNoSession},
      {ZEM_SETTING(ConfigureAutoIgnoreSelectedBoundaryBlendsType,
                   AutoIgnoreSelectedBoundaryBlendsType),
       AutoIgnoreSelectedBoundaryBlendsTypeAll, AutoIgnoreSelectedBoundaryBlendsTypeOff, true,
       kConfigured, 0, kNoSession, kNoSession},
      {ZEM_SETTING(ConfigureAxisLockingMode, AxisLockingMode), AxisLockingModeOff,
       AxisLockingModeOn, true, kSuccess, 0, kNoSession, kNoSession},
      {ZEM_SETTING(ConfigureBlendTippingPositionType, BlendTippingPositionType),
       BlendTippingPositionTypeAutomatic, BlendTippingPositionTypeAxis, true, kConfigured, 0,
       kNoSession, kNoSession},
      {ZEM_SETTING(ConfigureIdentifyLabelledChamfers, bool), 1, 0, true, kConfigured, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(ConfigureLockCircleRadius, bool), 0, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(ConfigureLockConeHalfAngle, bool), 0, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(ConfigureLockCylinderRadius, bool), 0, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(ConfigureLockEllipseMajorRadius, bool), 0, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(ConfigureLockEllipseMinorRadius, bool), 0, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(ConfigureLockSphereRadius, bool), 0, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(ConfigureLockTorusMinorRadius, bool), 0, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(ConfigureLockTorusRadius, bool), 0, 1, true, kSuccess, 0, kNoSession,
       kNoSession},
      {ZEM_SETTING(ConfigureUnsupportedGeometryChecking, bool), 1, 0, true, kOperationSet, 1,
       kNoSession, kNoSession},
      {ZEM_SETTING(FindOrthoLockingMode, OrthoLockingMode), OrthoLockingModePrinciplePlanes,
       OrthoLockingModeLocalXYZ, true, kSuccess, OrthoLockingModeOff, kNoSession, kNoSession},
      {ZEM_SETTING(PatternBehaviourType, PatternBehaviourType), PatternBehaviourTypeExplicit,
       PatternBehaviourTypeAutomatic, true, kConfigured, 0, kNoSession, kNoSession},
  };
  // All the rows get the same gate, including those that might do without it, so every default in
  // this table is the default as seen under the equivalence-class find.
  for (SettingRow& row : rows) row.prepare = ClassFind;
  // RunRows calls this after it has put the option back to its default, so each configure runs
  // with default options, and only the change that follows meets the configured edit.
  RunRows(rows, [&] {
    SetDrag();
    ResultType result = kSuccess;
    EXPECT_TRUE(session->OperationConfigure(result));
    EXPECT_EQ(result, kSuccess);
  });
}

// The keyed options answer for their keys only: the relation-geometry table's end markers 4,
// keys past them 1; the rule behaviours' four bits, a type past them 1; each refusal keeps the
// stored values.
TEST_F(FrontSettingsAndOptions, KeyedOptionsAndTheirBounds) {
  using namespace ZEM;
  ResultType result = kSuccess;
  const auto plane = FindGeometryTypePlane;
  // The level is read and not written into the test, so the checks below hold for whatever default
  // the table has for this key.
  const int level =
      session->OptionGetFindRelationGeometryOption(FindRelationTypeCoPlanar, plane, plane, result);
  ASSERT_EQ(result, kSuccess);
  // -1 is what the getter returns for a refused key. A stored level of -1 could not be told from a
  // refusal in the loop below.
  ASSERT_NE(level, -1);
  // The keys are plain ints because some lie outside the enums, and each is cast just before the
  // call. The code sits beside its key since there are two kinds of refusal.
  struct Key {
    int relation, from, to;
    ResultType code;
  };
  // The end marker itself is answered with ResultTypeNotApplicable, while one past it, five past
  // it and negative keys are answered with kNotFound. The bad value is tried as the relation, as
  // the first geometry and as the second, so each of the three indexes needs its own bounds test.
  for (const Key& key :
       {Key{FindRelationTypeMax, plane, plane, ResultTypeNotApplicable},
        Key{FindRelationTypeCoPlanar, FindGeometryTypeMax, plane, ResultTypeNotApplicable},
        Key{FindRelationTypeMax + 1, plane, plane, kNotFound}, Key{-1, plane, plane, kNotFound},
        Key{FindRelationTypeCoPlanar, plane, FindGeometryTypeMax + 5, kNotFound},
        Key{FindRelationTypeCoPlanar, -3, plane, kNotFound}}) {
    SCOPED_TRACE(std::to_string(key.relation) + " " + std::to_string(key.from) + " " +
                 std::to_string(key.to));
    const auto relation = static_cast<FindRelationType>(key.relation);
    const auto from = static_cast<FindGeometryType>(key.from);
    const auto to = static_cast<FindGeometryType>(key.to);
    EXPECT_EQ(session->OptionGetFindRelationGeometryOption(relation, from, to, result), -1);
    EXPECT_EQ(result, key.code);
    // The setter has to apply the same bounds as the getter. The read after the loop shows that
    // none of these writes reached the coplanar plane entry.
    session->OptionSetFindRelationGeometryOption(relation, from, to, 1, result);
    EXPECT_EQ(result, key.code);
  }
  EXPECT_EQ(
      session->OptionGetFindRelationGeometryOption(FindRelationTypeCoPlanar, plane, plane, result),
      level);
  // A changed entry, then the whole table reset, and a roll back past the reset.
  session->OptionSetFindRelationGeometryOption(FindRelationTypeCoPlanar, plane, plane, level + 1,
                                               result);
  EXPECT_EQ(result, kSuccess);
  // The mark stands between the change and the reset, so the roll undoes the reset alone. The
  // entry goes from level to level + 1, back to level by the reset, and to level + 1 again by the
  // roll.
  const int mark = Mark();
  session->OptionResetAllRelationGeometryOptions(result);
  EXPECT_EQ(
      session->OptionGetFindRelationGeometryOption(FindRelationTypeCoPlanar, plane, plane, result),
      level);
  RollTo(mark);
  EXPECT_EQ(
      session->OptionGetFindRelationGeometryOption(FindRelationTypeCoPlanar, plane, plane, result),
      level + 1);

  // A new session's rule behaviours: directed distance only.
  EXPECT_TRUE(
      session->OptionGetConfigureRuleBehaviour(ConfigureRuleBehaviourTypeDirectedDistance, result));
  EXPECT_FALSE(
      session->OptionGetConfigureRuleBehaviour(ConfigureRuleBehaviourTypePlateConnector, result));
  EXPECT_FALSE(session->OptionGetConfigureRuleBehaviour(
      ConfigureRuleBehaviourTypeThicknessFaceRigidity, result));
  EXPECT_EQ(result, kSuccess);
  // The fourth bit has no front name but is a behaviour of its own.
  const auto fourth = static_cast<ConfigureRuleBehaviourType>(3);
  // Types are counted from 0, so the value 3 names the fourth bit. It is set and read back to show
  // that it is accepted like the named ones.
  session->OptionSetConfigureRuleBehaviour(fourth, true, result);
  EXPECT_EQ(result, kSuccess);
  EXPECT_TRUE(session->OptionGetConfigureRuleBehaviour(fourth, result));
  // 4 is the first type past the four bits, and -1 lies below them. 64 is tried as well, since a
  // type used as a shift count without a bounds test would be undefined behaviour in C++ for a
  // word of that many bits.
  for (int outside : {4, -1, 64}) {
    const auto type = static_cast<ConfigureRuleBehaviourType>(outside);
    session->OptionSetConfigureRuleBehaviour(type, true, result);
    EXPECT_EQ(result, kNotFound) << outside;
    session->OptionGetConfigureRuleBehaviour(type, result);
    EXPECT_EQ(result, kNotFound) << outside;
  }
  // With an edit set, a rule behaviour may not change but the configure algorithm may.
  SetDrag();
  session->OptionSetConfigureRuleBehaviour(ConfigureRuleBehaviourTypePlateConnector, true, result);
  EXPECT_EQ(result, kOperationSet);
  // PlateConnector was off in the new session and must still be off, which shows that the refused
  // call did not set the bit.
  EXPECT_FALSE(
      session->OptionGetConfigureRuleBehaviour(ConfigureRuleBehaviourTypePlateConnector, result));
  session->OptionSetConfigureAlgorithm(ConfigureAlgorithm2, result);
  EXPECT_EQ(result, kSuccess);
  ClearDrag();

  // The mirror mode is at most relationship based, and like the self-symmetric behaviour it
  // needs the equivalence-class find.
  session->OptionSetConfigureFindGeometricMirrorsMode(FindGeometricMirrorsModeRelationshipBased,
                                                      result);
  // The same value is accepted in the table of find and configure options, where ClassFind runs
  // first. Here the session still has its default find algorithm, so the refusal is due to the
  // algorithm and not to the value.
  EXPECT_EQ(result, ResultTypeNotApplicable);
  session->OptionSetFindSelfSymmetricBehaviour(SelfSymmetricBehaviourTypeMergeIntoPositiveSide,
                                               result);
  EXPECT_EQ(result, ResultTypeNotApplicable);
  ClassFind(Session());
  // Now the algorithm is right and the value is what gets refused. The read that follows must give
  // Off, as neither attempt was stored.
  session->OptionSetConfigureFindGeometricMirrorsMode(FindGeometricMirrorsModeObjectBased, result);
  EXPECT_EQ(result, ResultTypeNotApplicable);
  EXPECT_EQ(session->OptionGetConfigureFindGeometricMirrorsMode(result),
            FindGeometricMirrorsModeOff);
  // The found-relationship callback needs the 3D profile solver.
  ResultType fresh = kSuccess;
  // A new session is needed because the solver type can be changed only while the session holds no
  // tagged object, and the one used so far has had marks and a reference.
  session = NewSession(fresh);
  session->OptionSetProfileSolverType(ProfileSolverType2D, result);
  ASSERT_EQ(result, kSuccess);
  // A lambda without captures converts to a plain function pointer, so a real callback is offered
  // here. A null pointer would not show the refusal as clearly, since the read below expects null.
  session->OptionSetFoundRelationshipCallback([](int, int) {}, result);
  EXPECT_EQ(result, ResultTypeNotApplicable);
  EXPECT_EQ(session->OptionGetFoundRelationshipCallback(result), nullptr);
}

// The reference lists: stored in the order given, the count alone for a null array, a tag of
// no reference refused with 1 and the list kept, an empty array clearing it, a roll restoring.
TEST_F(FrontSettingsAndOptions, ReferenceListsAndExcludedEntities) {
  using namespace ZEM;
  std::vector<int> faces = fx::Faces(m_block);
  // The test takes the faces with indexes 0, 1 and 2 by hand, so it stops here if the body has
  // fewer than three.
  ASSERT_GE(faces.size(), 3u);
  // The faces are taken in the order 2, 0, 1. A list that was sorted, or returned in the order of
  // the body's faces, would then fail the comparison with what was set.
  const std::vector<int> references = {Reference(faces[2]), Reference(faces[0]),
                                       Reference(faces[1])};
  // Wraps a getter and setter pair so that the three lists pass through the same steps. The
  // lambdas use the fixture's session at the time of the call.
  struct List {
    const char* name;
    std::function<void(const Array<int>&, ResultType&)> set;
    std::function<int(Array<int>*, ResultType&)> get;
  };
  const std::vector<List> lists = {
      {"coplaxis",
       [&](const Array<int>& a, ResultType& r) { session->OptionSetFindCoplaxisReferences(a, r); },
       [&](Array<int>* a, ResultType& r) {
         return session->OptionGetFindCoplaxisReferences(a, r);
       }},
      {"symmetry",
       [&](const Array<int>& a, ResultType& r) { session->OptionSetFindSymmetryPlanes(a, r); },
       [&](Array<int>* a, ResultType& r) { return session->OptionGetFindSymmetryPlanes(a, r); }},
      {"principal",
       [&](const Array<int>& a, ResultType& r) { session->OptionSetFindPrinciplePlanes(a, r); },
       [&](Array<int>* a, ResultType& r) { return session->OptionGetFindPrinciplePlanes(a, r); }},
  };
  for (const List& list : lists) {
    SCOPED_TRACE(list.name);
    ResultType result = kSuccess;
    list.set(Ints(references), result);
    EXPECT_EQ(result, kSuccess);
    EXPECT_EQ(list.get(nullptr, result), 3);
    // The array starts with a value that belongs to no list. If the getter appended instead of
    // replacing, the 99 would still be there and the comparison below would fail.
    Array<int> out = Ints({99});
    EXPECT_EQ(list.get(&out, result), 3);
    EXPECT_EQ(Values(out), references);
    const int mark = Mark();
    // The first entry is a good reference and the second is the block's kernel tag. The whole call
    // must be refused: if entries were stored one by one until the bad one, the count below would
    // be 1 and not 3.
    list.set(Ints({references[0], m_block}), result);
    EXPECT_EQ(result, kNotFound);
    EXPECT_EQ(list.get(nullptr, result), 3);
    list.set(Ints({}), result);
    EXPECT_EQ(result, kSuccess);
    EXPECT_EQ(list.get(nullptr, result), 0);
    // The mark was taken with three references stored, so the roll has to undo the clearing. The
    // contents are compared as well as the count, because the order must come back too.
    RollTo(mark);
    EXPECT_EQ(list.get(&out, result), 3);
    EXPECT_EQ(Values(out), references);
  }

  // The virtual geometry references: the flag alone, or the flag and the list; references on a
  // body are local, listed first.
  ResultType result = kSuccess;
  // With a null pointer only the flag is read, and a new session has it on. The setter takes null
  // in the same way, to change the flag without giving a list.
  EXPECT_TRUE(session->OptionGetFindVirtualGeoms(nullptr, result));
  session->OptionSetFindVirtualGeoms(false, nullptr, result);
  EXPECT_EQ(result, kSuccess);
  EXPECT_FALSE(session->OptionGetFindVirtualGeoms(nullptr, result));
  // Again not the order in which the references were created, so a getter that sorted them would
  // be noticed.
  const Array<int> virtuals = Ints({references[1], references[0]});
  session->OptionSetFindVirtualGeoms(true, &virtuals, result);
  EXPECT_EQ(result, kSuccess);
  Array<int> out;
  EXPECT_TRUE(session->OptionGetFindVirtualGeoms(&out, result));
  EXPECT_EQ(Values(out), (std::vector<int>{references[1], references[0]}));
  const Array<int> bad = Ints({references[2], 0});
  // Combines a new flag with a list whose last entry is 0. The list has to be checked before the
  // flag is stored, or the refusal would leave the flag off.
  session->OptionSetFindVirtualGeoms(false, &bad, result);
  EXPECT_EQ(result, kNotFound);
  EXPECT_TRUE(session->OptionGetFindVirtualGeoms(&out, result)) << "a refusal keeps the flag";
  EXPECT_EQ(out.GetSize(), 2);

  // The entities to exclude: one list per body, copied in and out.
  Array<Array<int>> exclude;
  // These are the kernel tags of the faces themselves, not references to them as in the lists
  // above.
  exclude.Add(Ints({faces[0], faces[1]}));
  exclude.Add(Ints({faces[2]}));
  session->OptionSetFindEntitiesToExclude(exclude, result);
  EXPECT_EQ(result, kSuccess);
  Array<Array<int>> excluded;
  // Starts with one inner array holding a 7, which must be gone after the read. If the getter
  // appended, the size would be 3 and not 2.
  excluded.Add(Ints({7}));
  session->OptionGetFindEntitiesToExclude(excluded, result);
  EXPECT_EQ(result, kSuccess);
  ASSERT_EQ(excluded.GetSize(), 2);
  EXPECT_EQ(Values(excluded[0]), (std::vector<int>{faces[0], faces[1]}));
  EXPECT_EQ(Values(excluded[1]), (std::vector<int>{faces[2]}));
}

// The option objects: each made one a tag of its kind, gone again after a roll to a mark before
// it; the connector options' accessors with their bounds; the accessors of any class refusing a
// tag of another kind with 1; nothing made without a session.
TEST_F(FrontSettingsAndOptions, OptionObjects) {
  using namespace ZEM;
  struct Made {
    const char* name;
    std::function<int(ResultType&)> create;
    ObjectType kind;
  };
  // The position in this table matters further down: tags[0] is used as the connector options and
  // tags[1] as an object of another class. Add new kinds after these two.
  const std::vector<Made> made = {
      {"connector", [&](ResultType& r) { return session->CreateConnectorOptions(r); },
       ObjectTypeConnectorOptions},
      {"edit chamfers", [&](ResultType& r) { return session->CreateEditChamfersOptions(r); },
       ObjectTypeEditChamfersOptions},
      {"find chamfers",
       [&](ResultType& r) { return session->CreateFindGeometricChamfersOptions(r); },
       ObjectTypeFindGeometricChamfersOptions},
      {"identify blends", [&](ResultType& r) { return session->CreateIdentifyBlendsOptions(r); },
       ObjectTypeIdentifyBlendsOptions},
      {"identify chamfers",
       [&](ResultType& r) { return session->CreateIdentifyChamfersOptions(r); },
       ObjectTypeIdentifyChamfersOptions},
      {"missed relationships",
       [&](ResultType& r) { return session->CreateOperationGetMissedRelationshipsOptions(r); },
       ObjectTypeOperationGetMissedRelationshipsOptions},
      {"copy", [&](ResultType& r) { return session->CreateCopyOptions(r); }, ObjectTypeCopyOptions},
      {"cut", [&](ResultType& r) { return session->CreateCutOptions(r); }, ObjectTypeCutOptions},
      {"delete faces", [&](ResultType& r) { return session->CreateDeleteFacesOptions(r); },
       ObjectTypeDeleteFacesOptions},
      {"taper", [&](ResultType& r) { return session->CreateTaperOptions(r); },
       ObjectTypeTaperOptions},
      {"replace", [&](ResultType& r) { return session->CreateReplaceOptions(r); },
       ObjectTypeReplaceOptions},
      {"replace with sheet",
       [&](ResultType& r) { return session->CreateReplaceFacesWithSheetOptions(r); },
       ObjectTypeReplaceFacesWithSheetOptions},
      {"create offset", [&](ResultType& r) { return session->CreateCreateOffsetOptions(r); },
       ObjectTypeCreateOffsetOptions},
      {"make offset", [&](ResultType& r) { return session->CreateMakeOffsetOptions(r); },
       ObjectTypeMakeOffsetOptions},
      {"body expand construction bodies",
       [&](ResultType& r) { return session->CreateBodyExpandConstructionBodiesOptions(r); },
       ObjectTypeBodyExpandConstructionBodiesOptions},
      {"body is paste tool",
       [&](ResultType& r) { return session->CreateBodyIsPasteToolOptions(r); },
       ObjectTypeBodyIsPasteToolOptions},
      {"delete profile edges",
       [&](ResultType& r) { return session->CreateDeleteProfileEdgesOptions(r); },
       ObjectTypeDeleteProfileEdgesOptions},
      {"extract persistent data",
       [&](ResultType& r) { return session->CreateExtractBodyPersistentDataOptions(r); },
       ObjectTypeExtractBodyPersistentDataOptions},
      {"feature remove topols",
       [&](ResultType& r) { return session->CreateFeatureRemoveTopolsOptions(r); },
       ObjectTypeFeatureRemoveTopolsOptions},
      {"feature restore topols",
       [&](ResultType& r) { return session->CreateFeatureRestoreTopolsOptions(r); },
       ObjectTypeFeatureRestoreTopolsOptions},
      {"feature set unders",
       [&](ResultType& r) { return session->CreateFeatureSetUndersOptions(r); },
       ObjectTypeFeatureSetUndersOptions},
      {"find clone features",
       [&](ResultType& r) { return session->CreateFindGeometricCloneFeaturesOptions(r); },
       ObjectTypeFindGeometricCloneFeaturesOptions},
      {"find feature patterns",
       [&](ResultType& r) { return session->CreateFindGeometricFeaturePatternsOptions(r); },
       ObjectTypeFindGeometricFeaturePatternsOptions},
      {"find hole features",
       [&](ResultType& r) { return session->CreateFindGeometricHoleFeaturesOptions(r); },
       ObjectTypeFindGeometricHoleFeaturesOptions},
      {"make feature", [&](ResultType& r) { return session->CreateMakeFeatureOptions(r); },
       ObjectTypeMakeFeatureOptions},
      {"offset faces", [&](ResultType& r) { return session->CreateOffsetFacesOptions(r); },
       ObjectTypeOffsetFacesOptions},
      {"paste", [&](ResultType& r) { return session->CreatePasteOptions(r); },
       ObjectTypePasteOptions},
      {"plate", [&](ResultType& r) { return session->CreatePlateOptions(r); },
       ObjectTypePlateOptions},
      {"remove shell persistent data",
       [&](ResultType& r) { return session->CreateRemoveFaceShellPersistentDataOptions(r); },
       ObjectTypeRemoveFaceShellPersistentDataOptions},
      {"reorder blends", [&](ResultType& r) { return session->CreateReorderBlendsOptions(r); },
       ObjectTypeReorderBlendsOptions},
      {"restore persistent data",
       [&](ResultType& r) { return session->CreateRestoreBodyPersistentDataOptions(r); },
       ObjectTypeRestoreBodyPersistentDataOptions},
      {"section add geometry",
       [&](ResultType& r) { return session->CreateSectionAddGeometryOptions(r); },
       ObjectTypeSectionAddGeometryOptions},
      {"section generate geometry",
       [&](ResultType& r) { return session->CreateSectionGenerateGeometryOptions(r); },
       ObjectTypeSectionGenerateGeometryOptions},
      {"shell", [&](ResultType& r) { return session->CreateShellOptions(r); },
       ObjectTypeShellOptions},
  };
  const auto typedTag = fronttest::Raw<slots::ValidateTypedTag>();
  const auto anyTag = fronttest::Raw<slots::ValidateAnyTag>();
  // Taken before any of the objects exists. It is used only at the end of the test, where one roll
  // has to remove them all.
  const int mark = Mark();
  std::vector<int> tags;
  for (const Made& m : made) {
    SCOPED_TRACE(m.name);
    ResultType result = kSuccess;
    const int tag = m.create(result);
    EXPECT_EQ(result, kSuccess);
    // Stops the test on a failed creation. This keeps tags and made the same length and in step,
    // which the lookup by kind below relies on.
    ASSERT_NE(tag, 0);
    tags.push_back(tag);
    ResultType verdict = kSuccess;
    typedTag(session, m.kind, tag, &verdict);
    EXPECT_EQ(verdict, kSuccess);
    // The kind asked for must differ from the object's own. It is the cut options for every entry
    // except the cut options themselves, which are asked for as connector options.
    const ObjectType other =
        m.kind == ObjectTypeCutOptions ? ObjectTypeConnectorOptions : ObjectTypeCutOptions;
    typedTag(session, other, tag, &verdict);
    EXPECT_EQ(verdict, kNotFound);
    // Without a session: no object, 5.
    ZEM::SessionHandle dead = HandleFor(0);
    ResultType raw = kSuccess;
    EXPECT_EQ(fronttest::Raw<slots::CreateConnectorOptions>()(&dead, &raw), 0);
    EXPECT_EQ(raw, kNoSession);
  }

  // Connector options: defaults, an axis type past 4 refused, equal values change nothing.
  const int connector = tags[0];
  ResultType result = kSuccess;
  EXPECT_EQ(session->ConnectorOptionsGetAxisOffset(connector, result), 0.0);
  EXPECT_EQ(session->ConnectorOptionsGetAxisType(connector, result), 0);
  EXPECT_EQ(result, kSuccess);
  // Taken after the defaults were read and before the first change, so the roll below must undo
  // the offset and the axis type together.
  const int beforeChange = Mark();
  session->ConnectorOptionsSetAxisOffset(connector, 1.25, result);
  EXPECT_EQ(session->ConnectorOptionsGetAxisOffset(connector, result), 1.25);
  // One entry point reads a relation's value and a connector's offset; the front's argument
  // check lets only relations through its relation call.
  EXPECT_EQ(session->RelationGetValue(connector, result), 0.0);
  EXPECT_EQ(result, kNotFound);
  // With the argument check off, the same call with the same tag reaches the shared entry and
  // reads the offset of 1.25 set above.
  session->SetCheckArguments(false);
  EXPECT_EQ(session->RelationGetValue(connector, result), 1.25);
  EXPECT_EQ(result, kSuccess);
  // Turned on again at once, so that the refusal of axis type 5 below is tested with the front's
  // checks in place.
  session->SetCheckArguments(true);
  // 5 is the first type that is refused and 4, tried next, the last that is accepted. Reading 0 in
  // between shows that the refused value was neither stored nor cut down to 4.
  session->ConnectorOptionsSetAxisType(connector, 5, result);
  EXPECT_EQ(result, kNotFound);
  EXPECT_EQ(session->ConnectorOptionsGetAxisType(connector, result), 0);
  session->ConnectorOptionsSetAxisType(connector, 4, result);
  EXPECT_EQ(result, kSuccess);
  EXPECT_EQ(session->ConnectorOptionsGetAxisType(connector, result), 4);
  RollTo(beforeChange);
  EXPECT_EQ(session->ConnectorOptionsGetAxisOffset(connector, result), 0.0);
  EXPECT_EQ(session->ConnectorOptionsGetAxisType(connector, result), 0);

  // The cut and create-offset accessors on their own objects: set, read back, rolled back.
  auto madeOf = [&](ObjectType kind) {
    // Finds a tag through its position, as entry i of made was created as tags[i]. A kind that is
    // not in the table gives 0, which is the tag of no object.
    for (size_t i = 0; i < made.size(); ++i)
      if (made[i].kind == kind) return tags[i];
    return 0;
  };
  const int cut = madeOf(ObjectTypeCutOptions), offset = madeOf(ObjectTypeCreateOffsetOptions);
  // The flag's default is read and then inverted, so the edit is a real change whichever way the
  // default goes.
  const bool reportsBefore = session->CutOptionsGetReportMethods(cut, result);
  const int beforeEdits = Mark();
  session->CutOptionsSetReportMethods(cut, !reportsBefore, result);
  EXPECT_EQ(result, kSuccess);
  EXPECT_EQ(session->CutOptionsGetReportMethods(cut, result), !reportsBefore);
  // A face is given with no method to go with it, and the call is refused. The next call, with one
  // entry in each list, is accepted.
  session->CutOptionsSetMappingsAndMethods(cut, Ints({m_top}), Ints({}), result);
  EXPECT_EQ(result, kNotFound) << "one list empty";
  session->CutOptionsSetMappingsAndMethods(cut, Ints({m_top}), Ints({1}), result);
  EXPECT_EQ(result, kSuccess);
  {
    Array<int> mappings, methods;
    session->CutOptionsGetMappingsAndMethods(cut, mappings, methods, result);
    ASSERT_EQ(mappings.GetSize(), 1);
    EXPECT_EQ(mappings.GetAt(0), m_top);
    ASSERT_EQ(methods.GetSize(), 1);
  }
  session->CreateOffsetOptionsSetReblendFaces(offset, Ints({m_top}), result);
  EXPECT_EQ(result, kSuccess);
  // The getter returns the number of faces, and a null array asks for that number alone. It must
  // be 1 here and 0 again after the roll.
  EXPECT_EQ(session->CreateOffsetOptionsGetReblendFaces(offset, nullptr, result), 1);
  RollTo(beforeEdits);
  EXPECT_EQ(session->CutOptionsGetReportMethods(cut, result), reportsBefore);
  EXPECT_EQ(session->CreateOffsetOptionsGetReblendFaces(offset, nullptr, result), 0);

  // Every accessor refuses a tag of another class, or of nothing, with 1 and reads nothing:
  // the front's kind check when argument checking is on, the engine's own lookup when it is off.
  const int reference = Reference(m_top);
  for (const bool checking : {true, false})
    for (int wrong : {reference, tags[1], 0, 987654}) {
      SCOPED_TRACE(std::to_string(wrong) + (checking ? " checked" : " unchecked"));
      session->SetCheckArguments(checking);
      // Built anew on each pass, because the lambdas hold wrong by reference. A list kept beyond
      // the pass would refer to a variable that no longer exists.
      std::vector<std::function<void(ResultType&)>> calls = {
          [&](ResultType& r) { session->ConnectorOptionsGetAxisType(wrong, r); },
          [&](ResultType& r) { session->ConnectorOptionsSetAxisType(wrong, 1, r); },
          [&](ResultType& r) { session->ConnectorOptionsSetAxisOffset(wrong, 1.0, r); },
          [&](ResultType& r) { session->RelationGetValue(wrong, r); },
          [&](ResultType& r) { session->CutOptionsGetHealAction(wrong, r); },
          [&](ResultType& r) { session->CutOptionsSetHealAction(wrong, 2, r); },
          [&](ResultType& r) { session->CutOptionsGetReportMethods(wrong, r); },
          [&](ResultType& r) { session->CutOptionsSetReportMethods(wrong, true, r); },
          [&](ResultType& r) { session->CutOptionsGetIncludeDependentBlends(wrong, r); },
          [&](ResultType& r) { session->CutOptionsSetIncludeDependentBlends(wrong, false, r); },
          [&](ResultType& r) {
            Array<int> a, b;
            session->CutOptionsGetMappingsAndMethods(wrong, a, b, r);
          },
          [&](ResultType& r) {
            session->CutOptionsSetMappingsAndMethods(wrong, Ints({1}), Ints({2}), r);
          },
          [&](ResultType& r) { session->CreateOffsetOptionsGetAlignments(wrong, nullptr, r); },
          [&](ResultType& r) {
            Array<AlignmentType> alignments;
            alignments.Add(AlignmentTypeAligned);
            session->CreateOffsetOptionsSetAlignments(wrong, alignments, r);
          },
          [&](ResultType& r) { session->CreateOffsetOptionsGetReblendFaces(wrong, nullptr, r); },
          [&](ResultType& r) { session->CreateOffsetOptionsGetRechamferFaces(wrong, nullptr, r); },
          [&](ResultType& r) {
            session->CreateOffsetOptionsSetReblendFaces(wrong, Ints({m_top}), r);
          },
          [&](ResultType& r) {
            session->CreateOffsetOptionsSetRechamferFaces(wrong, Ints({m_top}), r);
          },
      };
      for (size_t i = 0; i < calls.size(); ++i) {
        // A fresh code for each call, so that the refusal of one accessor cannot be taken for that
        // of the next. The index in the message is the position in the list above.
        ResultType r = kSuccess;
        calls[i](r);
        EXPECT_EQ(r, kNotFound) << "accessor " << i;
      }
    }
  // The last passes ran with the check off, and it has to be on again for what follows. The
  // connector's axis type must still be 0, although setters were called with a wrong tag just
  // before.
  session->SetCheckArguments(true);
  EXPECT_EQ(session->ConnectorOptionsGetAxisType(connector, result), 0);

  // A roll to the mark before the objects were made takes them away.
  RollTo(mark);
  // All the tags are asked about, not just one, and through the check that accepts any kind.
  // kNotFound therefore means that the object is gone, not that its kind is wrong.
  for (int tag : tags) {
    ResultType verdict = kSuccess;
    anyTag(session, tag, &verdict);
    EXPECT_EQ(verdict, kNotFound) << tag;
  }
}

// Host callbacks of every kind, and the calls around them.
ZEM::FeatureProcedureCallbackStatus ComplexRemove(int, int, int, int, int, int) { return {}; }
// The callbacks here do nothing and return value-initialized results. The tests only store their
// addresses and compare them, so what matters is that each signature matches the one its setter
// takes.
ZEM::FeatureProcedureCallbackStatus ComplexRecreate(int, int, int, int, int) { return {}; }
ZEM::FeaturePriority ComplexPriority(int, int, int) { return {}; }
ZEM::FeatureProcedureCallbackStatus ComplexConstruction(
    int, int, int, int, ZEM::Array<int>&, ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>&) {
  return {};
}
void PostApply(int, int, int, const double[4][4], bool, ZEM::ResultType&) {}
void Procedure(int, int, int, int&, int&, ZEM::ResultType&) {}
void Remake(int, int, int, int, int&, ZEM::ResultType&) {}
void Transform(int, int, double[4][4], ZEM::ResultType&) {}
ZEM::FeatureProcedureCallbackStatus ReplaceToolBody(int, int, int, int, int, int) { return {}; }
ZEM::FeatureProcedureCallbackStatus RigidRemove(
    int, const ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>&, int) {
  return {};
}
ZEM::FeatureProcedureCallbackStatus RigidRecreate(
    int, const ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>&, int) {
  return {};
}
ZEM::SurfaceExtensionCallbackStatus SurfaceExtension(int, ZEM::Array<ZEM::SurfaceChangeData>&, int,
                                                     ZEM::Array<int>&) {
  return {};
}
void Clash(int, ZEM::ClashType, ZEM::Array<int>&, ZEM::Array<int>&, ZEM::Array<int>&, void*,
           ZEM::ClashCallbackBehaviour*) {}

// Every callback setter leaves the result as it was with a session and answers 5 without one;
// the connector axis type refuses the default type and keeps the stored one.
TEST_F(FrontSettingsAndOptions, CallbacksAndTheConnectorAxisType) {
  using namespace ZEM;
  int userData = 0;
  // Each setter receives the session as an argument, so the same entry can be run on a live
  // session and on a destroyed one.
  const std::vector<std::function<void(Interface&, ResultType&)>> setters = {
      [&](Interface& s, ResultType& r) { s.SetClashCallback(&Clash, &userData, "clash", r); },
      [](Interface& s, ResultType& r) {
        s.SetComplexProceduralFeatureCallbacks(&ComplexRemove, &ComplexRecreate, &ComplexPriority,
                                               &ComplexConstruction, r);
      },
      [](Interface& s, ResultType& r) { s.SetFeaturePostApplyCallback(&PostApply, r); },
      [](Interface& s, ResultType& r) { s.SetFeatureProcedureCallback(&Procedure, r); },
      [](Interface& s, ResultType& r) { s.SetFeatureRemakeCallback(&Remake, r); },
      [](Interface& s, ResultType& r) { s.SetFeatureTransformCallback(&Transform, r); },
      [](Interface& s, ResultType& r) { s.SetReplaceToolBodyCallback(&ReplaceToolBody, r); },
      [](Interface& s, ResultType& r) {
        s.SetRigidProceduralFeatureRemoveRecreateCallbacks(&RigidRemove, &RigidRecreate, r);
      },
      [](Interface& s, ResultType& r) { s.SetSurfaceExtensionCallback(&SurfaceExtension, r); },
  };
  ResultType fresh = kSuccess;
  Interface* other = NewSession(fresh);
  ASSERT_NE(other, nullptr);
  // Ends the session but leaves the interface object usable for calls, which is what the loop
  // needs: a host that still holds the pointer must get a code back.
  other->DestroyInteraction();
  for (size_t i = 0; i < setters.size(); ++i) {
    ResultType result = kSuccess;
    setters[i](Session(), result);
    EXPECT_EQ(result, kSuccess) << i;
    // The interface of a destroyed session carries no tag: 5.
    setters[i](*other, result);
    EXPECT_EQ(result, kNoSession) << i;
  }

  ResultType result = kSuccess;
  session->SetConnectorAxisType(ConnectorAxisTypeOutside, result);
  EXPECT_EQ(result, kSuccess);
  session->SetConnectorAxisType(ConnectorAxisTypeDefault, result);
  EXPECT_EQ(result, kNotFound);
  session->SetConnectorAxisType(ConnectorAxisTypeOutside, result);
  EXPECT_EQ(result, kSuccess);
  other->SetConnectorAxisType(ConnectorAxisTypeOutside, result);
  EXPECT_EQ(result, kNoSession);
}

// The one-shot update: refused while an edit is set (6, status 0, the block untouched); with
// nothing set it evaluates the block after a reference to its top was made: solved, the result
// untouched, the block where it was.
TEST_F(FrontSettingsAndOptions, OneShotUpdate) {
  // Read before the session does any work, to be compared with the amount at the end. That
  // comparison allows less than this, since an update may also release memory held earlier.
  const long memory = LXT_memory_outstanding();
  ResultType result = kSuccess;
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  SetDrag();
  EXPECT_EQ(session->Update(result), ZEM::UpdateStatusFailed);
  EXPECT_EQ(result, kOperationSet);
  ClearDrag();
  // The update needs something to evaluate. The selection made by SetDrag has been cleared with
  // the edit, and this reference is made with no edit set.
  Reference(fx::Faces(m_block)[0]);
  // Twice: the second finds the update manager cleared by the first.
  for (int pass = 0; pass < 2; ++pass) {
    // Either status counts as solved, and what the test insists on is the geometry checked below.
    // result still holds kOperationSet from the refused call, so the first pass finds kSuccess
    // only if the update has replaced it.
    const ZEM::UpdateStatus status = session->Update(result);
    EXPECT_TRUE(status == ZEM::UpdateStatusModelUnchanged ||
                status == ZEM::UpdateStatusModelChanged)
        << status;
    EXPECT_EQ(result, kSuccess);
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), kBlockVolume, 1e-9 * kBlockVolume);
    // The search must return the same face tag as in SetUp, so a rebuilt top face in the same
    // place would fail even with the volume unchanged.
    EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, 40), m_top) << "the top kept, in place";
  }
  ZEM::SessionHandle dead = HandleFor(0);
  ResultType raw = kSuccess;
  // The status is the same as for the refusal with an edit set. A host can tell the two cases
  // apart only by the code, kNoSession here and kOperationSet there.
  EXPECT_EQ(fronttest::Raw<ZEM::slots::Update>()(&dead, &raw), ZEM::UpdateStatusFailed);
  EXPECT_EQ(raw, kNoSession);
  EXPECT_LE(LXT_memory_outstanding(), memory) << "no kernel memory left by the update";
}

// An object's entity id set by the host: written to the snapshot, 1 for a tag of no object or
// without a session, and, being journalled, given back by a roll.
TEST_F(FrontSettingsAndOptions, TaggedEntityId) {
  const int reference = Reference(m_top);
  // Returns the text as a string of its own, because the representation it is taken from ends with
  // the lambda and its character pointer must not be used after that.
  const auto snapshot = [&] {
    ZEM::SnapshotRepresentation text;
    ResultType result = kSuccess;
    fronttest::Raw<slots::GetSnapshotRepresentation>()(session, text, &result);
    EXPECT_EQ(result, kSuccess);
    return std::string(text.GetCharRep());
  };
  const int mark = Mark();
  ResultType result = kSuccess;
  session->SetTaggedEntityId(reference, 4242, result);
  EXPECT_EQ(result, kSuccess);
  // The quotes belong to the search. Without them 4242 would also be found inside a longer number
  // such as 14242, and the check after the roll could fail for no good reason.
  EXPECT_NE(snapshot().find("\"4242\""), std::string::npos);
  // Ids handed out later lie above it.
  const int next = Reference(fx::Faces(m_block)[0]);
  EXPECT_NE(next, 0);
  const std::string after = snapshot();
  // The next object made after the id was set to 4242 gets 4243. The numbering continues from the
  // highest id in use, so an id set by the host is not handed out a second time.
  EXPECT_NE(after.find("\"4243\""), std::string::npos);
  session->SetTaggedEntityId(987654, 1, result);
  EXPECT_EQ(result, kNotFound);
  RollTo(mark);
  EXPECT_EQ(snapshot().find("\"4242\""), std::string::npos);
}

// Table A's shared checks through the front's table: without a session 1; any tag the session
// knows; a kind check that accepts any live session's tag for kind 1 and only this session's
// objects of the exact kind otherwise; the front's usage policies, asked once per partition.
int g_partitionQuestions = 0;
// The policy is registered as a plain function pointer, which can carry no state, so the count is
// kept in a global. Set it to zero before each call whose questions are to be counted.
ResultType CountPartition(int, int) {
  ++g_partitionQuestions;
  return kSuccess;
}
// Refuses every entity with a code that none of the checks in this test gives on its own, so that
// a refusal by the policy can be recognised.
ResultType RefuseEntity(int, int) { return ZEM::ResultTypeWrongEntityClass; }

TEST_F(FrontSettingsAndOptions, TableAChecks) {
  using namespace ZEM;
  const auto any = fronttest::Raw<slots::ValidateAnyTag>();
  const auto typed = fronttest::Raw<slots::ValidateTypedTag>();
  const auto typedMany = fronttest::Raw<slots::ValidateTypedTags>();
  const auto entity = fronttest::Raw<slots::ValidateEntityForInteraction>();
  const auto partitions = fronttest::Raw<slots::ValidateEntityArrayPartitionUsage>();
  const auto partitionsOfArrays = fronttest::Raw<slots::ValidateEntityArrayArrayPartitionUsage>();
  // The entries are called directly below, so a missing one has to end the test here and not crash
  // it.
  ASSERT_TRUE(any && typed && typedMany && entity && partitions && partitionsOfArrays);

  ResultType fresh = kSuccess;
  Interface* other = NewSession(fresh);
  ASSERT_NE(other, nullptr);
  const int reference = Reference(m_top);
  const int mark = Mark();
  // Runs one check with a code that starts at kSuccess and returns what the check has made of it.
  // Each expectation is therefore independent of the ones before.
  const auto verdict = [](auto&& check) {
    ResultType result = kSuccess;
    check(&result);
    return result;
  };
  // Any tag: the session's own, an object's, a mark's; not a kernel face's.
  for (int tag : {session->GetTag(), reference, mark})
    EXPECT_EQ(verdict([&](ResultType* r) { any(session, tag, r); }), kSuccess) << tag;
  EXPECT_EQ(verdict([&](ResultType* r) { any(session, m_top, r); }), kNotFound);
  // The reference exists, but in the first session. A tag is only known to the session that made
  // it.
  EXPECT_EQ(verdict([&](ResultType* r) { any(other, reference, r); }), kNotFound);

  // Kind checks.
  EXPECT_EQ(verdict([&](ResultType* r) { typed(session, ObjectTypeReference, reference, r); }),
            kSuccess);
  EXPECT_EQ(verdict([&](ResultType* r) { typed(session, ObjectTypeRelation, reference, r); }),
            kNotFound);
  EXPECT_EQ(verdict([&](ResultType* r) { typed(other, ObjectTypeReference, reference, r); }),
            kNotFound);
  // Asks the first session about the tag of the second. This is the one kind for which the tag
  // need not belong to the session asked; the line after it shows that an object that is no
  // session is still refused.
  EXPECT_EQ(
      verdict([&](ResultType* r) { typed(session, ObjectTypeInteraction, other->GetTag(), r); }),
      kSuccess);
  EXPECT_EQ(verdict([&](ResultType* r) { typed(session, ObjectTypeInteraction, reference, r); }),
            kNotFound);
  // A list with nothing in it passes on a live session. The last block of this test makes the same
  // call on a destroyed session, where it does not.
  EXPECT_EQ(verdict([&](ResultType* r) { typedMany(session, ObjectTypeReference, Ints({}), r); }),
            kSuccess);
  // The same tag twice is accepted, so the check looks at each entry by itself and does not ask
  // for distinct tags.
  EXPECT_EQ(verdict([&](ResultType* r) {
              typedMany(session, ObjectTypeReference, Ints({reference, reference}), r);
            }),
            kSuccess);
  // The bad tag stands between two good ones. A check that kept only the verdict of the last
  // entry, or looked at the first alone, would miss it.
  EXPECT_EQ(verdict([&](ResultType* r) {
              typedMany(session, ObjectTypeReference, Ints({reference, m_top, reference}), r);
            }),
            kNotFound);

  // The front's usage policies.
  EXPECT_EQ(verdict([&](ResultType* r) { entity(session, m_top, r); }), kSuccess);
  // The policy belongs to the interface manager and not to a session. It stays registered for the
  // rest of this test, which the last block makes use of.
  InterfaceManager::SetEntityUsageCheck(&RefuseEntity);
  EXPECT_EQ(verdict([&](ResultType* r) { entity(session, m_top, r); }), ResultTypeWrongEntityClass);
  InterfaceManager::SetPartitionUsageCheck(&CountPartition);
  g_partitionQuestions = 0;
  const std::vector<int> faces = fx::Faces(m_block);
  EXPECT_EQ(verdict([&](ResultType* r) {
              partitions(session, Ints({faces[0], faces[1]}), r);
            }),
            kSuccess);
  EXPECT_EQ(g_partitionQuestions, 1) << "two faces of one body: one question";
  Array<Array<int>> nested;
  nested.Add(Ints({faces[0]}));
  // All these faces belong to the one block although they are spread over two inner arrays. Asking
  // once per inner array would give a count of 2.
  nested.Add(Ints({faces[2], faces[3]}));
  g_partitionQuestions = 0;
  EXPECT_EQ(verdict([&](ResultType* r) { partitionsOfArrays(session, nested, r); }), kSuccess);
  EXPECT_EQ(g_partitionQuestions, 1) << "one partition set for the whole call";
  g_partitionQuestions = 0;
  EXPECT_EQ(verdict([&](ResultType* r) {
              partitions(session, Ints({987654, faces[0]}), r);
            }),
            kNoSession)
      << "no kernel entity: 5";
  // The bad entry comes first and a good face follows it. No question at all may have been asked,
  // so the call ends before the policy is consulted.
  EXPECT_EQ(g_partitionQuestions, 0);

  // Without a session every check answers 1, the front's entity check too.
  other->DestroyInteraction();
  EXPECT_EQ(verdict([&](ResultType* r) { any(other, 0, r); }), kNotFound);
  EXPECT_EQ(verdict([&](ResultType* r) { typed(other, ObjectTypeInteraction, 0, r); }), kNotFound);
  // The empty list that passed above is refused here, which shows that the session is tested
  // before the entries are looked at.
  EXPECT_EQ(verdict([&](ResultType* r) { typedMany(other, ObjectTypeReference, Ints({}), r); }),
            kNotFound);
  // RefuseEntity is still registered and would answer ResultTypeWrongEntityClass. Getting
  // kNotFound means that the session is checked before the policy is asked.
  EXPECT_EQ(verdict([&](ResultType* r) { entity(other, m_top, r); }), kNotFound);
  EXPECT_EQ(verdict([&](ResultType* r) { partitions(other, Ints({}), r); }), kNotFound);
  EXPECT_EQ(verdict([&](ResultType* r) { partitionsOfArrays(other, nested, r); }), kNotFound);
}

// What the callback setters store, read back from the session: each callback set through the
// front, cleared, and given back by a roll to a mark before the clearing; the rigid pair's flag;
// the clash callback's name kept as a copy that outlives the host's text.
class SessionCallbackStorage : public FrontSettingsAndOptions {};

TEST_F(SessionCallbackStorage, EveryCallbackStoredAndRolledBack) {
  using namespace ZEM;
  // The front offers setters for these callbacks, and the test reads them back from the engine's
  // own session object behind the interface.
  ZEMUNIT015::Interaction* engine = Engine(session);
  ASSERT_NE(engine, nullptr);
  // set switches a callback between the host function and null; isSet compares the stored pointers
  // with the functions that were given. isSet returns false for any other pointer, not only for
  // null.
  struct Stored {
    const char* name;
    std::function<void(bool set, ResultType&)> set;
    std::function<bool()> isSet;
  };
  int userData = 0;
  const std::vector<Stored> callbacks = {
      {"clash",
       [&](bool on, ResultType& r) {
         session->SetClashCallback(on ? &Clash : nullptr, on ? &userData : nullptr, nullptr, r);
       },
       [&] {
         // data starts as null, so the comparison with the address of userData holds only if the
         // getter has really written it. The null second argument leaves out the name.
         void* data = nullptr;
         return engine->GetClashCallback(&data, nullptr) == &Clash && data == &userData;
       }},
      {"complex",
       [&](bool on, ResultType& r) {
         session->SetComplexProceduralFeatureCallbacks(
             on ? &ComplexRemove : nullptr, on ? &ComplexRecreate : nullptr,
             on ? &ComplexPriority : nullptr, on ? &ComplexConstruction : nullptr, r);
       },
       [&] {
         // One setter stores all four functions, so all four are compared. A mix-up of two of them
         // with the same type could not be seen from the result code.
         return engine->GetComplexFeatureProcedureRemoveCallback() == &ComplexRemove &&
                engine->GetComplexFeatureProcedureRecreateCallback() == &ComplexRecreate &&
                engine->GetComplexFeaturePriorityCallback() == &ComplexPriority &&
                engine->GetComplexFeatureConstructionCallback() == &ComplexConstruction;
       }},
      {"post apply",
       [&](bool on, ResultType& r) {
         session->SetFeaturePostApplyCallback(on ? &PostApply : nullptr, r);
       },
       [&] { return engine->GetFeaturePostApplyCallback() == &PostApply; }},
      {"procedure",
       [&](bool on, ResultType& r) {
         session->SetFeatureProcedureCallback(on ? &Procedure : nullptr, r);
       },
       [&] { return engine->GetFeatureProcedureCallback() == &Procedure; }},
      {"remake",
       [&](bool on, ResultType& r) {
         session->SetFeatureRemakeCallback(on ? &Remake : nullptr, r);
       },
       [&] { return engine->GetFeatureRemakeCallback() == &Remake; }},
      {"transform",
       [&](bool on, ResultType& r) {
         session->SetFeatureTransformCallback(on ? &Transform : nullptr, r);
       },
       [&] { return engine->GetFeatureTransformCallback() == &Transform; }},
      {"replace tool body",
       [&](bool on, ResultType& r) {
         session->SetReplaceToolBodyCallback(on ? &ReplaceToolBody : nullptr, r);
       },
       [&] { return engine->GetReplaceToolBodyCallback() == &ReplaceToolBody; }},
      {"rigid pair",
       [&](bool on, ResultType& r) {
         session->SetRigidProceduralFeatureRemoveRecreateCallbacks(
             on ? &RigidRemove : nullptr, on ? &RigidRecreate : nullptr, r);
       },
       [&] {
         // The flag is checked together with the two pointers, since it has to follow them when
         // they are set, cleared and rolled back.
         return engine->GetRigidFeatureProcedureRemoveCallback() == &RigidRemove &&
                engine->GetRigidFeatureProcedureRecreateCallback() == &RigidRecreate &&
                engine->RPFRemoveRecreateCallbacksAreSet();
       }},
      {"surface extension",
       [&](bool on, ResultType& r) {
         session->SetSurfaceExtensionCallback(on ? &SurfaceExtension : nullptr, r);
       },
       [&] {
         return engine->GetSurfaceExtensionCallback() == &SurfaceExtension &&
                engine->SurfaceExtensionCallbackIsSet();
       }},
  };
  // All the callbacks use the same session and each is left set by its final roll. Later entries
  // therefore run with the earlier ones in place, and the rigid pair's flag can be checked again
  // after the loop.
  for (const Stored& callback : callbacks) {
    SCOPED_TRACE(callback.name);
    ResultType result = kSuccess;
    callback.set(true, result);
    EXPECT_EQ(result, kSuccess);
    EXPECT_TRUE(callback.isSet());
    // Taken while the callback is set, so the roll has to restore a pointer that was replaced by
    // null, not just remove one that was added.
    const int mark = Mark();
    callback.set(false, result);
    EXPECT_FALSE(callback.isSet()) << "a null pointer is stored";
    RollTo(mark);
    EXPECT_TRUE(callback.isSet()) << "the roll gives the callback back";
  }
  EXPECT_TRUE(engine->RPFRemoveRecreateCallbacksAreSet());
  ResultType result = kSuccess;
  session->SetRigidProceduralFeatureRemoveRecreateCallbacks(nullptr, nullptr, result);
  EXPECT_FALSE(engine->RPFRemoveRecreateCallbacksAreSet());

  // The clash callback's name: copied, so the host may free or reuse its text.
  std::string name = "host clash";
  session->SetClashCallback(&Clash, &userData, name.c_str(), result);
  // Overwrites or abandons the characters that the setter was given. If the engine had kept the
  // host's pointer, reading it now would not give the old name.
  name.assign(40, 'x');
  const char* stored = nullptr;
  engine->GetClashCallback(nullptr, &stored);
  ASSERT_NE(stored, nullptr);
  EXPECT_STREQ(stored, "host clash");
  session->SetClashCallback(&Clash, &userData, nullptr, result);
  // stored still holds the pointer to the old name, so null is found only if the getter writes it.
  // Passing a null name thus removes the earlier one instead of leaving it.
  engine->GetClashCallback(nullptr, &stored);
  EXPECT_EQ(stored, nullptr) << "no name";
}

}  // namespace
