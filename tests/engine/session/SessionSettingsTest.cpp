// The settings contract: every setter against an unchanged value, a changed value and a set
// operation, with its code, whether the session was journalled after a mark and the value after
// undo; then the callbacks, the find levels, and the two option records of the session.
#include <functional>

#include "../model/base/ModelTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/relationships/GeometricFindOptions.h"

namespace modeltest {
namespace {

// These three describe a linear drag along x. The drag itself does not matter: it only puts an
// operation on the session, so that the settings can be tried against one.
double kPoint[3] = {0, 0, 0};
double kDirection[3] = {1, 0, 0};
double kDragPoint[3] = {1, 2, 0};
// Stands for a setter that returns nothing. It must differ from every code a setter can return, or
// the two sorts could not be told apart.
constexpr int kNoCode = -1;

// Looks for the session itself among the changed entities. The option records are entities of
// their own, so a change reported only by one of them gives false here.
bool SessionJournalled(Interaction* session, int32_t mark) {
  std::map<RollableEntity*, RollbackAction*> changes;
  session->GetChangesAfterMark(mark, changes);
  return changes.count(session) != 0;
}

template <class F>
int Code(F&& call) {
  // The branch not taken is discarded at compile time. With a plain if, the cast of a void result
  // to int below would not compile.
  if constexpr (std::is_void_v<decltype(call())>) {
    call();
    return kNoCode;
  } else {
    return static_cast<int>(call());
  }
}

// The kinds differ in two ways. Edit settings are refused while an operation is set; the others
// are not. Plain and Edit journal a real change only, AlwaysJournals also journals an equal value,
// and NeverJournals records nothing, so undo does not bring its old value back.
enum Kind { Plain, Edit, AlwaysJournals, NeverJournals };

struct SettingRow {
  const char* name;
  Kind kind;
  // Has to be the default of a session made by Fresh(), since the test compares it before setting
  // anything. Values travel as double so that bool, enum, integer and real settings fit one table.
  double initial;
  // Must differ from the initial value, or the row could not show a change being journalled and
  // undone.
  double changed;
  // Gives the setter's code, or kNoCode when the setter returns void.
  std::function<int(Interaction&, double)> set;
  std::function<double(Interaction&)> get;
};

// The setter's name becomes the trace text, so a failure names its row. The value is turned from
// double into the setter's own type by type(v): 4 for SetStepFaceType becomes
// ZEM::StepFaceType(4). That form needs a type written as a single name, so a type of two words
// would not compile.
#define ZEM_SETTING(kind, initial, changed, setter, getter, type)                              \
  SettingRow {                                                                                 \
    #setter, kind, initial, changed,                                                           \
        [](Interaction& s, double v) { return Code([&] { return s.setter(type(v)); }); },     \
        [](Interaction& s) { return double(s.getter()); }                                      \
  }

// A new setting needs a row here and nothing else. Its kind decides what the test expects, so a
// setter that starts to journal equal values, or to refuse during an operation, has to change its
// kind as well.
const SettingRow kSettings[] = {
    ZEM_SETTING(Edit, 1, 0, SetExactDragging, GetExactDragging, bool),
    ZEM_SETTING(Edit, 1e-6, 1e-5, SetModellingTolerance, GetModellingTolerance, double),
    ZEM_SETTING(Edit, 0, 2, SetStepFaceTypeDragging, GetStepFaceTypeDragging, ZEM::StepFaceType),
    ZEM_SETTING(Edit, 1, 3, SetGrowFaceType, GetGrowFaceType, ZEM::GrowFaceType),
    ZEM_SETTING(Plain, 1, 3, SetConnectorAxisType, GetConnectorAxisType, ZEM::ConnectorAxisType),
    ZEM_SETTING(Plain, 0, 1, SetAdaptiveLiftMode, GetAdaptiveLiftMode, bool),
    ZEM_SETTING(Plain, 0, 1, SetIncludeMutuallyDependentBlends, GetIncludeMutuallyDependentBlends,
                bool),
    ZEM_SETTING(AlwaysJournals, 0, 4, SetStepFaceType, GetStepFaceType, ZEM::StepFaceType),
    ZEM_SETTING(Plain, 0, 1, SetAllowCallbackBendConstructions, GetAllowCallbackBendConstructions,
                bool),
    ZEM_SETTING(Plain, 1, 0, SetAllowSelfIntersectingProfileBodies,
                GetAllowSelfIntersectingProfileBodies, bool),
    ZEM_SETTING(Plain, 0, 1, SetAutoRelaxOverdefined, GetAutoRelaxOverdefined, bool),
    ZEM_SETTING(Plain, 0, 1, SetBetweenStatusChecking, GetBetweenStatusChecking, bool),
    ZEM_SETTING(Plain, 8.0, 2.5, SetBlendRadiusChangeBehaviourAutomaticRadiusRatio,
                GetBlendRadiusChangeAutomaticRadiusRatio, double),
    ZEM_SETTING(Plain, 0, 1, SetBlendRadiusChangeBehaviourAutomaticType,
                GetBlendRadiusChangeBehaviourAutomaticType,
                ZEM::BlendRadiusChangeBehaviourAutomaticType),
    ZEM_SETTING(Plain, 1, 0, SetConfigureSolveChecking, GetConfigureSolveChecking, bool),
    ZEM_SETTING(Plain, 0, 1, SetCreateFoundDataOption, GetCreateFoundDataOption,
                ZEM::CreateFoundDataType),
    ZEM_SETTING(Plain, 2, 1, SetDiscoveredCPFUpdateBehaviour, GetDiscoveredCPFUpdateBehaviour,
                ZEM::DiscoveredCPFUpdateBehaviourType),
    ZEM_SETTING(Plain, 1, 0, SetMergeFaces, GetMergeFaces, bool),
    ZEM_SETTING(Plain, 0, 1, SetPositionContourFlangeBends, GetPositionContourFlangeBends, bool),
    ZEM_SETTING(Plain, 0, 2, SetPreviewMode, GetPreviewMode, ZEM::PreviewMode),
    ZEM_SETTING(Plain, 1, 0, SetProfileSolverType, GetProfileSolverType, ZEM::ProfileSolverType),
    ZEM_SETTING(Plain, 1, 0, SetRPFFeaturesMultibodySupportFlag,
                GetRPFFeaturesMultibodySupportFlag, bool),
    ZEM_SETTING(Plain, 0, 1, SetRepairDistantClashMode, GetRepairDistantClashMode,
                ZEM::RepairDistantClashMode),
    ZEM_SETTING(Plain, 0, 1, SetSmallChangeReportingFlag, GetSmallChangeReportingFlag, bool),
    ZEM_SETTING(Plain, 0, 1, SetSolutionDataMode, GetSolutionDataMode, ZEM::SolutionDataMode),
    ZEM_SETTING(Plain, 0, 2, SetUpdateMethod, GetUpdateMethod, int32_t),
    ZEM_SETTING(Plain, 0, 1, SetUpdateSteppingMode, GetUpdateSteppingMode,
                ZEM::UpdateSteppingMode),
    ZEM_SETTING(Plain, 0, 1, SetUseBlendRadiusChangeBehaviourControl,
                GetUseBlendRadiusChangeBehaviourControl, bool),
    ZEM_SETTING(NeverJournals, 1, 0, SetSolverOverDefinedRegionsUsingAPI,
                IsSolverOverdefinedRegionsUsingAPI, bool),
};

class SessionSettings : public SessionTest {
 protected:
  // Replaces the session held by the fixture. Any reference or pointer to the old one is dead
  // after this call and has to be taken again from m_session.
  void Fresh() {
    m_session->Destroy();
    m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
    // Auto-relax reads as set only under configure algorithm 2.
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  }
};

TEST_F(SessionSettings, EverySetterAgainstUnchangedChangedAndOperationSet) {
  for (const SettingRow& row : kSettings) {
    SCOPED_TRACE(row.name);
    Fresh();
    Interaction& s = *m_session;
    // The comparison is exact. That works because both sides hold the same literal value and no
    // arithmetic is done on it.
    ASSERT_EQ(row.get(s), row.initial) << "default";
    // The first call finds out what success looks like for this setter: 0 if it returns a code,
    // kNoCode if it is void. Later steps compare against that instead of keeping a separate column
    // in the table.
    const int success = Code([&] { return row.set(s, row.initial); });
    const bool returnsCode = success != kNoCode;
    if (returnsCode) { EXPECT_EQ(success, 0); }

    // Unchanged: only SetStepFaceType journals.
    int32_t mark = s.CreateMark();
    row.set(s, row.initial);
    EXPECT_EQ(SessionJournalled(&s, mark), row.kind == AlwaysJournals);

    // Changed: journalled unless never; undo gives the old value back unless never.
    mark = s.CreateMark();
    // This runs against a second mark, because for AlwaysJournals the first one already has a
    // session entry from the unchanged value.
    EXPECT_EQ(row.set(s, row.changed), returnsCode ? 0 : kNoCode);
    EXPECT_EQ(row.get(s), row.changed);
    EXPECT_EQ(SessionJournalled(&s, mark), row.kind != NeverJournals);
    s.RollToMark(mark);
    // Only a journalled change can be rolled back, so a NeverJournals setting keeps the changed
    // value after the undo.
    EXPECT_EQ(row.get(s), row.kind == NeverJournals ? row.changed : row.initial) << "after undo";

    // With an operation set the edit settings refuse with 6, unchanged values included.
    Fresh();
    ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0);
    // The session was replaced just above, so the row now works on *m_session; the reference s
    // belongs to the destroyed one. Edit rows expect 6 even for the value already stored, while
    // the others succeed as before.
    EXPECT_EQ(row.set(*m_session, row.initial), row.kind == Edit ? 6 : success);
    EXPECT_EQ(row.set(*m_session, row.changed), row.kind == Edit ? 6 : success);
    // A refused setter must also leave the value alone, so Edit rows still read their initial
    // value and the rest read the changed one.
    EXPECT_EQ(row.get(*m_session), row.kind == Edit ? row.initial : row.changed);
  }
}

TEST_F(SessionSettings, ConnectorAxisDefaultIsRefusedUnlessAlreadyStored) {
  // Code 1 is the refusal, and the stored value has to come through it unchanged. Inside is what a
  // new session holds.
  EXPECT_EQ(m_session->SetConnectorAxisType(ZEM::ConnectorAxisTypeDefault), 1);
  EXPECT_EQ(m_session->GetConnectorAxisType(), ZEM::ConnectorAxisTypeInside);
}

ZEM::SurfaceExtensionCallbackStatus Extend(int, ZEM::Array<ZEM::SurfaceChangeData>&, int,
                                           ZEM::Array<int>&) {
  // The callbacks here are never meant to run; the tests need only their addresses, and an empty
  // status satisfies the signature.
  return {};
}
ZEM::FeatureProcedureCallbackStatus Recreate(int, const ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>&,
                                             int) {
  return {};
}

TEST_F(SessionSettings, CallbackFlagsFollowThePointersAndRollWithTheSession) {
  // One of the two pointers is enough for the flag to read as set; here only the recreate callback
  // is given.
  m_session->SetRigidProceduralFeatureRemoveRecreateCallbacks(nullptr, &Recreate);
  EXPECT_TRUE(m_session->RPFRemoveRecreateCallbacksAreSet());
  int32_t mark = m_session->CreateMark();
  m_session->SetRigidProceduralFeatureRemoveRecreateCallbacks(nullptr, nullptr);
  EXPECT_FALSE(m_session->RPFRemoveRecreateCallbacksAreSet());
  m_session->RollToMark(mark);
  EXPECT_TRUE(m_session->RPFRemoveRecreateCallbacksAreSet());
  // Undo has to bring back the pointer itself and not just the flag, or the session would claim a
  // callback it cannot call.
  EXPECT_EQ(m_session->GetRigidFeatureProcedureRecreateCallback(), &Recreate);

  m_session->SetSurfaceExtensionCallback(&Extend);
  EXPECT_TRUE(m_session->SurfaceExtensionCallbackIsSet());
  mark = m_session->CreateMark();
  // The mark was taken after the first registration, so a session entry could only come from this
  // repeat.
  m_session->SetSurfaceExtensionCallback(&Extend);
  EXPECT_FALSE(SessionJournalled(m_session, mark)) << "the same pointer records nothing";

  m_session->SetFoundRelationshipCallbackData(42);
  mark = m_session->CreateMark();
  // The callback data lies outside the journal: changing 42 to 43 records nothing, and rolling
  // back to the mark leaves 43 in place.
  m_session->SetFoundRelationshipCallbackData(43);
  EXPECT_FALSE(SessionJournalled(m_session, mark));
  m_session->RollToMark(mark);
  EXPECT_EQ(m_session->GetFoundRelationshipCallbackData(), 43u);
}

TEST_F(SessionSettings, FindDataCopiesLevelsButNotOneOrAllForEllipses) {
  ZEM::GeometricFindData data;
  // The plane level is expected to arrive unchanged, while One for the ellipse is expected to end
  // up as None without the call reporting an error.
  data.SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindGeometryTypePlane,
                    ZEM::GeometricFindLevelAll);
  data.SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                    ZEM::GeometricFindGeometryTypeEllipse, ZEM::GeometricFindLevelOne);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_session->SetGeometricFindData(data, result);
  EXPECT_EQ(result, 0);
  // The reference is used again after the second copy, so the test relies on the session filling
  // this same record rather than replacing it.
  GeometricFindOptions& options = *m_session->GetGeometricFindOptions();
  EXPECT_EQ(options.GetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                                 ZEM::GeometricFindGeometryTypePlane),
            ZEM::GeometricFindLevelAll);
  EXPECT_EQ(options.GetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                                 ZEM::GeometricFindGeometryTypeEllipse),
            ZEM::GeometricFindLevelNone);

  // NotSupported is not a level that a caller may ask for. It sits on the plane entry, which the
  // copy reaches before the torus entry set next, so the torus level is never copied and stays
  // None while the result is 5.
  data.SetFindLevel(ZEM::GeometricFindRelationshipTypeSamePlane,
                    ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelNotSupported);
  data.SetFindLevel(ZEM::GeometricFindRelationshipTypeSamePlane,
                    ZEM::GeometricFindGeometryTypeTorus, ZEM::GeometricFindLevelAll);
  m_session->SetGeometricFindData(data, result);
  EXPECT_EQ(result, 5);
  EXPECT_EQ(options.GetFindLevel(ZEM::GeometricFindRelationshipTypeSamePlane,
                                 ZEM::GeometricFindGeometryTypeTorus),
            ZEM::GeometricFindLevelNone)
      << "the copy stops at the refused level";
}

using GeometricFindOptionsTest = SessionTest;

TEST_F(GeometricFindOptionsTest, PresetsAndTheRefusalsOfTheTables) {
  // A record made without a session can be read and changed alone, so these checks touch no
  // journal.
  GeometricFindOptions options(nullptr);
  EXPECT_EQ(options.GetGeometricFindAlgorithm(), ZEM::GeometricFindAlgorithmRelationBased);
  int supported = 0;
  // The table has 9 x 13 x 13 = 1521 cells. 447 of them are 0, supported but not switched on, and
  // the other 1074 are -1, a combination that cannot be set. Supporting a new combination changes
  // the expected count.
  for (int r = 0; r < 9; ++r)
    for (int a = 0; a < 13; ++a)
      for (int b = 0; b < 13; ++b) {
        const int cell = options.GetRelationGeometryOption(ZEM::FindRelationType(r),
                                                           ZEM::FindGeometryType(a),
                                                           ZEM::FindGeometryType(b));
        EXPECT_TRUE(cell == 0 || cell == -1);
        supported += cell == 0;
      }
  EXPECT_EQ(supported, 447);
  // The call returns true although this combination is not supported, and the stored level stays
  // NotSupported. The return value alone does not tell a caller that the level was taken.
  EXPECT_TRUE(options.SetFindLevel(ZEM::GeometricFindRelationshipTypeSamePlane,
                                   ZEM::GeometricFindGeometryTypeCylinder,
                                   ZEM::GeometricFindLevelAll));
  EXPECT_EQ(options.GetFindLevel(ZEM::GeometricFindRelationshipTypeSamePlane,
                                 ZEM::GeometricFindGeometryTypeCylinder),
            ZEM::GeometricFindLevelNotSupported);
  // Here the level itself is refused, and that does give false.
  EXPECT_FALSE(options.SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                                    ZEM::GeometricFindGeometryTypePlane,
                                    ZEM::GeometricFindLevelNotSupported));
  // The order of the two geometry types matters: cylinder then plane has no cell and gives -1,
  // while plane then cylinder takes the value and returns the 2 it was given.
  EXPECT_EQ(options.SetRelationGeometryOption(ZEM::FindRelationTypeParallel,
                                              ZEM::FindGeometryTypeCylinderFull,
                                              ZEM::FindGeometryTypePlane, 2),
            -1);
  EXPECT_EQ(options.SetRelationGeometryOption(ZEM::FindRelationTypeParallel,
                                              ZEM::FindGeometryTypePlane,
                                              ZEM::FindGeometryTypeCylinderFull, 2),
            2);
  // Not every relation type can be searched for; false means that the type was turned down.
  EXPECT_FALSE(options.SetFindZEMRelationType(ZEM::RelationTypeDirectedDistance, true));
  EXPECT_TRUE(options.SetFindZEMRelationType(ZEM::RelationTypeParallel, true));
  EXPECT_TRUE(options.IsFindZEMRelationType(ZEM::RelationTypeParallel));

  // The first answer for a class is kept.
  GeometricFindOptions asked(nullptr);
  // Asking fixes the answer. The option set next would make class 4001 wanted, as the other record
  // shows when it is set before the first question, but this record goes on saying no. Options
  // therefore have to be complete before anyone asks.
  EXPECT_FALSE(asked.IsGeometryTypeWanted(4001));
  asked.SetRelationGeometryOption(ZEM::FindRelationTypeCoPlanar, ZEM::FindGeometryTypePlane,
                                  ZEM::FindGeometryTypePlane, 1);
  EXPECT_FALSE(asked.IsGeometryTypeWanted(4001));
  options.SetRelationGeometryOption(ZEM::FindRelationTypeCoPlanar, ZEM::FindGeometryTypePlane,
                                    ZEM::FindGeometryTypePlane, 1);
  EXPECT_TRUE(options.IsGeometryTypeWanted(4001));
  EXPECT_FALSE(options.IsGeometryTypeWanted(3003));

  // The first tag of each group is not itself excluded: {7, 11, 12} gives 11 and 12, and {8} gives
  // nothing.
  options.SetTagsOfEntitiesToExcludeFromFind({{7, 11, 12}, {8}});
  std::set<int> excluded;
  options.GetGeometricEntitiesToExclude(excluded);
  EXPECT_EQ(excluded, (std::set<int>{11, 12}));
}

TEST_F(GeometricFindOptionsTest, ReportsAlwaysOrOnChangeAndRollsWithTheJournal) {
  GeometricFindOptions& options = *m_session->GetGeometricFindOptions();
  std::map<RollableEntity*, RollbackAction*> changes;
  int32_t mark = m_session->CreateMark();
  // Both values equal what the record already holds, so neither call may leave an entry for it.
  options.SetFindGeometricChamfers(false);
  options.SetTagsOfEntitiesToExcludeFromFind({});
  m_session->GetChangesAfterMark(mark, changes);
  EXPECT_EQ(changes.count(&options), 0u) << "on-change setters with equal values";
  options.SetCreateRelations(true);
  // The same mark and map are used again. This works only because the first check found no entry
  // for the record, so the one found now must come from SetCreateRelations.
  m_session->GetChangesAfterMark(mark, changes);
  EXPECT_EQ(changes.count(&options), 1u) << "always-reporting setter";

  // A new mark keeps the earlier report out of this part: the roll undoes the level and the ratio
  // set below and nothing before them.
  mark = m_session->CreateMark();
  options.SetFindLevel(ZEM::GeometricFindRelationshipTypeOffset, ZEM::GeometricFindGeometryTypePlane,
                       ZEM::GeometricFindLevelAll);
  options.SetMinimumOffsetSizeRatio(9.0);
  m_session->RollToMark(mark);
  EXPECT_EQ(options.GetFindLevel(ZEM::GeometricFindRelationshipTypeOffset,
                                 ZEM::GeometricFindGeometryTypePlane),
            ZEM::GeometricFindLevelNone);
  // 5.0 is the value from before the mark; both kinds of setting return with one roll.
  EXPECT_EQ(options.GetMinimumOffsetSizeRatio(), 5.0);

  GeometricFindOptions other(nullptr);
  EXPECT_TRUE(options.Compare(&other, TaggedEntity::CompareModeByContent));
  other.SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  other.SetFindZEMGeometryType(4001, true);
  // The algorithm and the wanted geometry types take no part in the comparison, so the records
  // still count as equal. The excluded tags do take part, and a single group is enough to make
  // them differ.
  EXPECT_TRUE(options.Compare(&other, TaggedEntity::CompareModeByContent));
  other.SetTagsOfEntitiesToExcludeFromFind({{1, 2}});
  EXPECT_FALSE(options.Compare(&other, TaggedEntity::CompareModeByContent));
  // Comparing with nothing is answered with false rather than treated as an error.
  EXPECT_FALSE(options.Compare(nullptr, TaggedEntity::CompareModeByContent));

  // Reference lists by pointer: adding skips present entries, removal takes one from each list.
  auto* a = reinterpret_cast<Reference*>(0x10);
  auto* b = reinterpret_cast<Reference*>(0x20);
  std::vector<Reference*> list{a, b};
  other.AddSymmetryPlanes(list);
  // If the second call added its entries again, the list would be a, b, a, b, and removing one a
  // would leave three. The expected single b shows both that repeats are skipped and that the
  // removal reached this list.
  other.AddSymmetryPlanes(list);
  other.SetCoplaxisReferences(list);
  other.RemoveReference(a);
  EXPECT_EQ(other.GetSymmetryPlanes(), std::vector<Reference*>{b});
  EXPECT_EQ(other.GetCoplaxisReferences(), std::vector<Reference*>{b});
}

using ConfigureOptionsTest = SessionTest;

TEST_F(ConfigureOptionsTest, DefaultsReportsCompareAndRuleBits) {
  ConfigureOptions& options = *m_session->GetConfigureOptions();
  EXPECT_EQ(options.GetConfigureAlgorithm(), ZEM::ConfigureAlgorithm1);
  EXPECT_EQ(options.GetOrthoLockingMode(), ZEM::OrthoLockingModePrinciplePlanes);
  EXPECT_EQ(options.GetAxisLockingMode(), ZEM::AxisLockingModeOff);
  EXPECT_TRUE(options.GetUnsupportedGeometryChecking());
  EXPECT_TRUE(options.GetIdentifyLabelledChamfers());
  EXPECT_EQ(options.GetAutoIgnoreSelectedBoundaryBlendsType(),
            ZEM::AutoIgnoreSelectedBoundaryBlendsTypeAll);
  // The rule switches do not share one default: this one starts on and the next one off.
  EXPECT_TRUE(options.GetRuleBehaviour(ZEM::ConfigureRuleBehaviourTypeDirectedDistance));
  EXPECT_FALSE(options.GetRuleBehaviour(ZEM::ConfigureRuleBehaviourTypePlateConnector));
  // 4 lies just past the last rule, and the getter throws for it instead of answering false. 3 is
  // still accepted, as the undo check below shows.
  EXPECT_THROW(options.GetRuleBehaviour(static_cast<ZEM::ConfigureRuleBehaviourType>(4)),
               std::out_of_range);

  std::map<RollableEntity*, RollbackAction*> changes;
  int32_t mark = m_session->CreateMark();
  // The value is already true, so this setter stays silent. SetConfigureAlgorithm below is given
  // its current value too, yet it reports, so the two setters follow different rules.
  options.SetUnsupportedGeometryChecking(true);
  m_session->GetChangesAfterMark(mark, changes);
  EXPECT_EQ(changes.count(&options), 0u);
  options.SetConfigureAlgorithm(ZEM::ConfigureAlgorithm1);
  m_session->GetChangesAfterMark(mark, changes);
  EXPECT_EQ(changes.count(&options), 1u);

  // Taken after the checks on reporting, so the roll undoes just the algorithm and the rule set
  // below.
  mark = m_session->CreateMark();
  options.SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  options.SetRuleBehaviour(static_cast<ZEM::ConfigureRuleBehaviourType>(3), true);
  m_session->RollToMark(mark);
  EXPECT_EQ(options.GetConfigureAlgorithm(), ZEM::ConfigureAlgorithm1);
  // The rule switches roll back together with the algorithm.
  EXPECT_FALSE(options.GetRuleBehaviour(static_cast<ZEM::ConfigureRuleBehaviourType>(3)));

  ConfigureOptions other(nullptr);
  // Neither this mode nor the boundary blend type set next counts in the comparison, so two
  // records that differ only in these are equal. The torus lock does count. A field added to the
  // record has to be placed on one side or the other.
  other.SetAxisLockingMode(ZEM::AxisLockingModeOn);
  other.SetAutoIgnoreSelectedBoundaryBlendsType(ZEM::AutoIgnoreSelectedBoundaryBlendsTypeOff);
  EXPECT_TRUE(options.Compare(&other, TaggedEntity::CompareModeByContent));
  other.SetLockTorusMinorRadius(true);
  EXPECT_FALSE(options.Compare(&other, TaggedEntity::CompareModeByContent));

  auto* plane = reinterpret_cast<Reference*>(0x10);
  // Unlike AddSymmetryPlanes, this setter keeps repeats: the same plane is stored twice.
  // RemovePrinciplePlane takes out one entry per call, so one of the two is left.
  other.SetPrinciplePlanes({plane, plane});
  other.RemovePrinciplePlane(plane);
  EXPECT_EQ(other.GetPrinciplePlanes().size(), 1u);
}

}  // namespace
}  // namespace modeltest
