// Setting, stepping and asking about the operation of an edit through the front, with the rows
// that select a face and choose the find: each entry point's own codes (no session, tags of
// nothing or of another kind, null points, values refused before the engine), the engine's
// codes passed on, and what a refusal leaves untouched.
#include <zem/Slots.h>

#include <functional>
#include <string>

#include "../model/base/ModelTestSupport.h"
#include "FrontTestSupport.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/structure/Relation.h"
#include "solver/operations/OperationsManager.h"
#include "xml/InfoCollector.h"

namespace {

using namespace ZEMUNIT015;
using modeltest::TestObject;
namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;

// Checks result codes with tables of named calls. A row wraps one slot call in a lambda, and
// ExpectCodes runs it on a fresh result, compares the code and counts the engine's operations to
// show that a refusal added none. Other tests call the session directly and then look at the
// engine behind it, which the fixture fetches in SetUp. Order matters within a test: one linear
// drag, once set, changes the answers of later set calls, queries and the find option.
const double kPoint[3] = {50, 30, 40};
const double kUp[3] = {0, 0, 1};
// Same coordinates as kPoint, so the drag point already lies on the drag line. The query test uses
// a different point to see the projection at work.
const double kOn[3] = {50, 30, 40};

// Gives each test a 100 by 60 by 40 block, its first listed face and direct access to the engine,
// so that the state under the front can be checked as well as the codes.
class OperationEntryPoints : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    // Taken from the session after the base SetUp has made it. The fixture uses the pointer but
    // does not delete it.
    m_engine = Engine(session);
    m_body = fx::Block(100, 60, 40);
    m_face = fx::Faces(m_body)[0];
  }
  // The test made the body itself and deletes it before the base class tears down the rest.
  void TearDown() override {
    LXUtils().EntityDelete(m_body);
    KernelFront::TearDown();
  }
  // The operations manager is asked for only when an operation is set; otherwise the count is 0
  // without touching it.
  int Operations() const {
    return m_engine->IsOperationSet() ? m_engine->GetOperationsManager()->Count() : 0;
  }
  Interaction* m_engine = nullptr;
  int32_t m_body = 0, m_face = 0;
};

using Call = std::function<void(ZEM::SessionHandle*, ZEM::ResultType*)>;

// Pairs a call with its expected code. The result is written through the pointer given to the
// lambda, and values returned by the getters are dropped.
struct Row {
  const char* what;
  Call call;
  int code;  // the answer the row checks
};

// Runs each row on a fresh result and checks its code and that no operation came of it.
void ExpectCodes(const std::vector<Row>& rows, ZEM::SessionHandle handle,
                 const std::function<int()>& operations, int expectedOperations) {
  // The handle is a local copy shared by the rows, while the result starts at success for each
  // one. The count is read again after every call, so the row that wrongly adds an operation is
  // the one named in the failure.
  for (const Row& row : rows) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    row.call(&handle, &result);
    EXPECT_EQ(result, row.code) << row.what;
    EXPECT_EQ(operations(), expectedOperations) << row.what;
  }
}

// Without a session every set and step answers 5, except the scale value and the corners (1).
TEST_F(OperationEntryPoints, WithoutASessionTheRowsCode) {
  // Empty arrays and otherwise plausible points are enough here, because the missing session is
  // expected to decide the answer.
  const ZEM::Array<int> none;
  const ZEM::Array<double> noValues;
  const ZEM::Array<ZEM::Array<int>> noGroups;
  const double transform[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  // Lambdas that use only the namespace constants capture nothing; the others capture the local
  // arrays by reference, which works because the rows run before the test returns.
  const std::vector<Row> rows = {
      {"OperationSetDragLinear",
       [](auto h, auto r) { Raw<slots::OperationSetDragLinear>()(h, kPoint, kUp, kOn, r); }, 5},
      {"OperationSetDragPlanar",
       [](auto h, auto r) { Raw<slots::OperationSetDragPlanar>()(h, kPoint, kUp, kOn, r); }, 5},
      {"OperationSetDragByTransform",
       [](auto h, auto r) { Raw<slots::OperationSetDragByTransform>()(h, r); }, 5},
      {"OperationSetCreateOffset",
       [&](auto h, auto r) {
         Raw<slots::OperationSetCreateOffset>()(h, noGroups, noGroups, noValues, 0, r);
       },
       5},
      {"OperationSetDragScaleValue",
       [&](auto h, auto r) {
         Raw<slots::OperationSetDragScaleValue>()(h, none, kPoint, nullptr, r);
       },
       1},
      {"OperationSetEditCorners",
       [&](auto h, auto r) { Raw<slots::OperationSetEditCorners>()(h, none, nullptr, r); }, 1},
      {"OperationStepDragLinear",
       [](auto h, auto r) { Raw<slots::OperationStepDragLinear>()(h, kOn, r); }, 5},
      {"OperationStepDragByTransform",
       [&](auto h, auto r) { Raw<slots::OperationStepDragByTransform>()(h, transform, r); }, 5},
      {"OperationStepDragScaleValue",
       [](auto h, auto r) { Raw<slots::OperationStepDragScaleValue>()(h, 2.0, r); }, 1},
      {"OperationGetDragScaleValue",
       [](auto h, auto r) { Raw<slots::OperationGetDragScaleValue>()(h, r); }, 1},
      {"OperationGetType", [](auto h, auto r) { Raw<slots::OperationGetType>()(h, r); }, 5},
      {"OptionSetGeometricFindAlgorithm",
       [](auto h, auto r) {
         Raw<slots::OptionSetGeometricFindAlgorithm>()(h, ZEM::GeometricFindAlgorithmNone, r);
       },
       5},
  };
  // There is no engine to count operations in, so the counter is a constant 0 and the codes alone
  // are tested.
  ExpectCodes(
      rows, HandleFor(0), [] { return 0; }, 0);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::SessionHandle none0 = HandleFor(0);
  // Without a session the getter answers None, which differs from the default a live session
  // reports, so the value alone does not tell a host that the call failed.
  EXPECT_EQ(Raw<slots::OptionGetGeometricFindAlgorithm>()(&none0, &result),
            ZEM::GeometricFindAlgorithmNone);
  EXPECT_EQ(result, 5);
}

// A second set call while an operation is set answers 33 and adds nothing; the planar drag too,
// and the calls whose objects are looked up first refuse a tag of nothing or of another kind
// before the engine is asked.
TEST_F(OperationEntryPoints, ASecondSetCallAndBadTagsCreateNothing) {
  // A live object of the session that is not a relation, pattern, corner, instance or options
  // object. Its tag can be found, so the refusals rest on its kind and not on a missing tag.
  const int32_t other = (new TestObject(m_engine))->GetTag();
  ZEM::Array<int> faces;
  faces.Add(m_face);
  ZEM::Array<int> otherTags;
  otherTags.Add(other);
  const ZEM::Array<double> values;
  const ZEM::Array<ZEM::Array<int>> groups;
  const ZEM::EditCircularFacePatternData circular;
  const ZEM::EditRectangularFacePatternData rectangular;
  // The refusal code depends on the entry point: the pattern spacing and relation value drags
  // answer 5, while the edit, new-relation and options rows answer 1. A host cannot treat one
  // number as the bad tag code for all of them.
  const std::vector<Row> badTags = {
      {"OperationSetDragCircularFacePatternSpacing of another kind",
       [&](auto h, auto r) {
         Raw<slots::OperationSetDragCircularFacePatternSpacing>()(h, other, r);
       },
       5},
      {"OperationSetDragRectangularFacePatternXSpacing of nothing",
       [&](auto h, auto r) {
         Raw<slots::OperationSetDragRectangularFacePatternXSpacing>()(h, 0, r);
       },
       5},
      {"OperationSetDragRectangularFacePatternYSpacing of another kind",
       [&](auto h, auto r) {
         Raw<slots::OperationSetDragRectangularFacePatternYSpacing>()(h, other, r);
       },
       5},
      {"OperationSetDragRelationValue of another kind",
       [&](auto h, auto r) { Raw<slots::OperationSetDragRelationValue>()(h, other, r); }, 5},
      {"OperationSetEditCircularFacePattern of nothing",
       [&](auto h, auto r) {
         Raw<slots::OperationSetEditCircularFacePattern>()(h, 0, circular, nullptr, r);
       },
       1},
      {"OperationSetEditRectangularFacePattern of another kind",
       [&](auto h, auto r) {
         Raw<slots::OperationSetEditRectangularFacePattern>()(h, other, rectangular, nullptr, r);
       },
       1},
      {"OperationSetNewRelation of another kind",
       [&](auto h, auto r) { Raw<slots::OperationSetNewRelation>()(h, other, r); }, 1},
      {"OperationSetNewEquivalenceClass of another kind",
       [&](auto h, auto r) { Raw<slots::OperationSetNewEquivalenceClass>()(h, other, r); }, 1},
      {"OperationSetDragEqualRelationsValue with another kind",
       [&](auto h, auto r) { Raw<slots::OperationSetDragEqualRelationsValue>()(h, otherTags, r); },
       1},
      {"OperationSetEditCorners with another kind",
       [&](auto h, auto r) { Raw<slots::OperationSetEditCorners>()(h, otherTags, nullptr, r); }, 1},
      {"OperationSetDragOffsetValues options of another kind",
       [&](auto h, auto r) { Raw<slots::OperationSetDragOffsetValues>()(h, faces, other, r); }, 1},
      {"OperationSetCreateOffset options of nothing",
       [&](auto h, auto r) {
         // Options tag 0 is accepted further down as no options, so a nonzero tag that names
         // nothing is needed here to reach the refusal.
         Raw<slots::OperationSetCreateOffset>()(h, groups, groups, values, 999999, r);
       },
       1},
      {"OperationSetReplace options of another kind",
       [&](auto h, auto r) { Raw<slots::OperationSetReplace>()(h, faces, faces, faces, other, r); },
       1},
      {"OperationSetTaper options of another kind",
       [&](auto h, auto r) {
         // Faces and direction are given, so the options tag of another kind is what this row
         // tests.
         Raw<slots::OperationSetTaper>()(h, faces, groups, values, kUp, other, r);
       },
       1},
      {"OperationSetDragLinear without a direction",
       [](auto h, auto r) { Raw<slots::OperationSetDragLinear>()(h, kPoint, nullptr, kOn, r); }, 1},
      {"OperationSetDragRotate without an axis point",
       [](auto h, auto r) { Raw<slots::OperationSetDragRotate>()(h, nullptr, kUp, r); }, 1},
      {"OperationSetEditChamfers with a kind other than 0",
       [](auto h, auto r) { Raw<slots::OperationSetEditChamfers>()(h, {}, 1, r); }, 1},
  };
  // All these rows run in one session. That works only because none of them sets an operation; the
  // first that did would turn later answers into 33.
  ExpectCodes(
      badTags, HandleFor(session->GetTag()), [&] { return Operations(); }, 0);

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // This drag is accepted and stays set for the rest of the test. It is the operation that the
  // rows below run into.
  session->OperationSetDragLinear(kPoint, kUp, kOn, result);
  ASSERT_EQ(result, 0);
  ASSERT_EQ(Operations(), 1);
  // The arguments here get past the lookups that refused the rows above: options tags are 0, and
  // the corner list is empty, so there is no corner tag to reject. What remains is the engine's
  // own refusal, 33.
  const std::vector<Row> second = {
      {"OperationSetDragLinear",
       [](auto h, auto r) { Raw<slots::OperationSetDragLinear>()(h, kPoint, kUp, kOn, r); }, 33},
      {"OperationSetDragPlanar",
       [](auto h, auto r) { Raw<slots::OperationSetDragPlanar>()(h, kPoint, kUp, kOn, r); }, 33},
      {"OperationSetDragRotate",
       [](auto h, auto r) { Raw<slots::OperationSetDragRotate>()(h, kPoint, kUp, r); }, 33},
      {"OperationSetDragByTransform",
       [](auto h, auto r) { Raw<slots::OperationSetDragByTransform>()(h, r); }, 33},
      {"OperationSetDragBlendRadius",
       [&](auto h, auto r) { Raw<slots::OperationSetDragBlendRadius>()(h, faces, r); }, 33},
      {"OperationSetDragShellThickness",
       [&](auto h, auto r) { Raw<slots::OperationSetDragShellThickness>()(h, faces, true, r); },
       33},
      {"OperationSetDragScaleValue",
       [&](auto h, auto r) {
         Raw<slots::OperationSetDragScaleValue>()(h, faces, kPoint, nullptr, r);
       },
       33},
      {"OperationSetChangeConnectorNeutralFactor",
       [&](auto h, auto r) {
         // One face is passed with an empty list of values, and the answer is still 33, so the
         // operation already set is what gets reported.
         Raw<slots::OperationSetChangeConnectorNeutralFactor>()(h, faces, values, nullptr, r);
       },
       33},
      {"OperationSetChangeSheetMetalThicknessValues",
       [&](auto h, auto r) {
         Raw<slots::OperationSetChangeSheetMetalThicknessValues>()(h, faces, values, nullptr, r);
       },
       33},
      {"OperationSetEditFeatures",
       [&](auto h, auto r) { Raw<slots::OperationSetEditFeatures>()(h, faces, nullptr, r); }, 33},
      {"OperationSetEditCorners with no corners",
       [&](auto h, auto r) { Raw<slots::OperationSetEditCorners>()(h, {}, nullptr, r); }, 33},
      {"OperationSetEditChamfers",
       [](auto h, auto r) { Raw<slots::OperationSetEditChamfers>()(h, {}, 0, r); }, 33},
      {"OperationSetCreateOffset",
       [&](auto h, auto r) {
         Raw<slots::OperationSetCreateOffset>()(h, groups, groups, values, 0, r);
       },
       33},
      {"OperationSetReplace",
       [&](auto h, auto r) { Raw<slots::OperationSetReplace>()(h, faces, faces, faces, 0, r); },
       33},
      {"OperationSetTaper",
       [&](auto h, auto r) {
         Raw<slots::OperationSetTaper>()(h, faces, groups, values, kUp, 0, r);
       },
       33},
      {"OperationSetDragOffsetValues",
       [&](auto h, auto r) { Raw<slots::OperationSetDragOffsetValues>()(h, faces, 0, r); }, 33},
  };
  // The expected count is 1, the drag set above. A second set call must neither add to it nor
  // remove it.
  ExpectCodes(
      second, HandleFor(session->GetTag()), [&] { return Operations(); }, 1);
}

// A new offset relation between exactly two references is refused before the engine; a radius
// relation refuses a step to 0 or across 0 before the engine, a distance relation does not.
TEST_F(OperationEntryPoints, RelationRowsRefuseBeforeTheEngine) {
  // Exactly two references, on two different faces, because the refusal applies to an offset
  // relation of that size.
  std::vector<Reference*> two{Reference::TestCreate(m_engine, fx::Faces(m_body)[0], nullptr),
                              Reference::TestCreate(m_engine, fx::Faces(m_body)[1], nullptr)};
  Relation* offset = new Relation(m_engine, ZEM::RelationTypeOffset, two);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OperationSetNewRelation(offset->GetTag(), result);
  EXPECT_EQ(result, 1);
  // Confirms that the refusal left the engine without an operation. The steps below rely on this,
  // since 29 is the engine's answer when none is set.
  EXPECT_FALSE(m_engine->IsOperationSet());

  // Both relations start at 4.0 and differ only in type, so a different answer to the same step
  // comes from the type.
  const int32_t radius = (new Relation(m_engine, ZEM::RelationTypeRadius, 4.0))->GetTag();
  const int32_t distance = (new Relation(m_engine, ZEM::RelationTypeDistance, 4.0))->GetTag();
  // For the radius a step from 4 to 0 reaches zero and a step from 4 to -1 crosses it, so both
  // stop at 156. A step from 4 to 3 keeps the sign and goes on to the engine, which answers 29.
  // The distance relation gets 29 even for 0 and -1.
  struct Case {
    int32_t relation;
    double value;
    int code;  // 156 before the engine; 29 from the engine, which has no operation
  } cases[] = {{radius, 0.0, 156},
               {radius, -1.0, 156},
               {radius, 3.0, 29},
               {distance, 0.0, 29},
               {distance, -1.0, 29}};
  for (const Case& c : cases) {
    // The result is not reset between cases, so each expected code has to be written by its own
    // call; the change from 156 to 29 and the reverse order of causes show in the printed relation
    // and value.
    session->OperationStepDragRelationValue(c.relation, c.value, result);
    EXPECT_EQ(result, c.code) << c.relation << " to " << c.value;
  }
}

// The selection rows: a reference made once and found again, the instance tag checked, only
// references selected, the find algorithm set and read, refused while an operation is set.
TEST_F(OperationEntryPoints, SelectionAndFindAlgorithmRows) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int reference = session->CreateReference(m_face, 0, result);
  ASSERT_EQ(result, 0);
  ASSERT_NE(reference, 0);
  // Face and instance tag together identify a reference. Asking again for the same face with
  // instance 0 gives back the first tag, so hosts may repeat the call without piling up
  // references.
  EXPECT_EQ(session->CreateReference(m_face, 0, result), reference) << "the same pair found";
  const int32_t other = (new TestObject(m_engine))->GetTag();
  // Uses a face that has no reference yet, so an existing one cannot be returned before the
  // instance tag is looked at.
  EXPECT_EQ(session->CreateReference(fx::Faces(m_body)[1], other, result), 0);
  EXPECT_EQ(result, 1) << "an instance tag naming another kind";

  // The tag is live but not a reference. The selection is checked to be still empty, so the
  // refusal has no side effect.
  session->AddSelectedReference(other, result);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(m_engine->IsSelectionEmpty());
  session->AddSelectedReference(reference, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(m_engine->GetSelectionManager().GetSelectedReferenceCount(), 1);

  EXPECT_EQ(session->OptionGetGeometricFindAlgorithm(result),
            ZEM::GeometricFindAlgorithmRelationBased)
      << "the default";
  // Accepted because no operation is set yet. None also differs from the default, so a later read
  // can tell whether this value was kept.
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  EXPECT_EQ(result, 0);
  session->OperationSetDragLinear(kPoint, kUp, kOn, result);
  ASSERT_EQ(result, 0);
  // Once an operation is set the algorithm is fixed: the call answers 6 and the value chosen
  // before stays, as the next read shows.
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased,
                                           result);
  EXPECT_EQ(result, 6);
  // The result still holds 6 from the refused setter, so the 0 checked next shows that the getter
  // writes success itself.
  EXPECT_EQ(session->OptionGetGeometricFindAlgorithm(result), ZEM::GeometricFindAlgorithmNone);
  EXPECT_EQ(result, 0) << "the getter never refuses";
}

// A reference made from a host callback during configure is counted and timed under stage 175;
// one made before any configure is not.
TEST_F(OperationEntryPoints, AReferenceMadeDuringConfigureIsTimed) {
  InfoCollector& info = m_engine->GetInfoCollector();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Made while no collection is running, so the count for stage 175 must still be 0 when it is
  // read below.
  EXPECT_NE(session->CreateReference(fx::Faces(m_body)[1], 0, result), 0);
  // Starting at -1 makes the final check on the time meaningful: the value must have been
  // overwritten to be zero or more.
  double seconds = -1.0;
  int calls = 0;
  info.GetGenericTimer(175, seconds, calls);
  EXPECT_EQ(calls, 0);
  // Collection for the configure function is started by hand, so the test gets the timing
  // condition without setting up and configuring an operation.
  ASSERT_TRUE(info.StartInfoCollectionForFunction(InfocollectorOperationConfigure));
  // The first reference was made on another face, so this call creates a new one instead of
  // finding the old one.
  EXPECT_NE(session->CreateReference(m_face, 0, result), 0);
  // Collection is stopped before the timer is read again. The count of 1 then covers the reference
  // made in between and not the one made before.
  info.StopInfoCollectionForFunction(InfocollectorOperationConfigure, 0.0);
  info.GetGenericTimer(175, seconds, calls);
  EXPECT_EQ(calls, 1);
  // Zero is allowed because the call may be shorter than the clock can resolve.
  EXPECT_GE(seconds, 0.0);
}

// The queries before and after an operation is set: 29 from the engine without one, the type
// and drag geometry of a linear drag, null outputs refused, the snap entities' preview test.
TEST_F(OperationEntryPoints, QueriesOfTheOperation) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Type 0 comes back together with 29, so the code is what tells that there is no operation.
  EXPECT_EQ(session->OperationGetType(result), 0);
  EXPECT_EQ(result, 29);
  double point[3] = {-1, -1, -1};
  session->OperationGetDirection(point, result);
  EXPECT_EQ(result, 29);
  // The result held 29 before these three queries, so the 0 expected after them was written along
  // the way. Having no operation counts as a plain false here, not as an error.
  EXPECT_FALSE(session->OperationGetConfigured(result));
  EXPECT_FALSE(session->OperationGetStarted(result));
  EXPECT_FALSE(session->OperationGetSolved(result));
  EXPECT_EQ(result, 0) << "the state flags leave the result";

  // The offset from the line's point is (-40, -10, 0), which has no part along the z direction.
  // The projection therefore lands on the line's own point, and the start position read below is
  // (50, 30, 40), not this drag point.
  const double dragPoint[3] = {10, 20, 40};
  session->OperationSetDragLinear(kPoint, kUp, dragPoint, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(session->OperationGetType(result), ZEM::OperationTypeDragLinear);
  EXPECT_EQ(result, 0);
  session->OperationGetDirection(point, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::vector<double>(point, point + 3), std::vector<double>(kUp, kUp + 3));
  session->OperationGetStartPosition(point, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::vector<double>(point, point + 3), (std::vector<double>{50, 30, 40}))
      << "the drag point projected onto the line";
  ZEM::SessionHandle handle = HandleFor(session->GetTag());
  // The slot is called directly because it takes the output as a pointer that can be null. This
  // null output answers 1, whereas the entities query below answers 5 for its own.
  Raw<slots::OperationGetDragPosition>()(&handle, nullptr, &result);
  EXPECT_EQ(result, 1);
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::OperationGetOperationEntities>()(&handle, nullptr, &result), 0);
  EXPECT_EQ(result, 5);
  // Set to a value the query is not expected to give, so the 0 afterwards cannot be left over from
  // an earlier call.
  result = static_cast<ZEM::ResultType>(77);
  EXPECT_EQ(session->OperationGetOptions(5, result), 0);
  EXPECT_EQ(result, 0) << "the options query stores no code";
  ZEM::Array<int> first, second;
  // Puts one entry in the output array, so the test can tell a call that leaves it alone from one
  // that empties it.
  first.Add(9);
  // The preview test comes before the outputs are cleared: in this mode the call answers 4 and the
  // entry stays. With preview off it gets further, empties the array and then answers 147 because
  // no update has run.
  m_engine->SetPreviewMode(ZEM::PreviewModeAlways);
  session->OperationGetSnapEntities(first, second, result);
  EXPECT_EQ(result, 4);
  EXPECT_EQ(first.GetSize(), 1) << "untouched";
  m_engine->SetPreviewMode(ZEM::PreviewModeOff);
  session->OperationGetSnapEntities(first, second, result);
  EXPECT_EQ(result, 147) << "before the first update";
  EXPECT_EQ(first.GetSize(), 0) << "emptied";
  // The operation set is a linear drag, so the scale query gives 0.0 and code 5. Without a session
  // the same query answers 1.
  EXPECT_EQ(session->OperationGetDragScaleValue(result), 0.0);
  EXPECT_EQ(result, 5) << "not a scale drag";
  ZEM::SolveInformation information;
  // The code 88 does not mean the output was skipped: a status of Changed is still expected in it,
  // so a caller must check the code before trusting the status.
  session->OperationGetSolveInformation(m_face, information, result);
  EXPECT_EQ(result, 88) << "not solved yet";
  EXPECT_EQ(information.GetSolveStatus(), ZEM::SolveStatusChanged) << "the preset stored";
}

}  // namespace
