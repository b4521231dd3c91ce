// The propagate configure on a block with a through hole: where its seeds come from, how it
// answers the found-data, rule and redundant-condition queries, and a propagate call of the
// session from the hole's face to the end of the emulated configure.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../manager2/HeldBodyTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionOffsetRelation.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRule.h"
#include "configure/behaviour/ConfigureExhaustivePropagationManager.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/support/RedundantCondition.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/InteractionTestData.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using RefDefPairSet = ConfigureManagerBase::RefDefPairSet;

// The volume is the 10 x 20 x 30 block less a hole of radius 2 through its full height: 6000 - 120
// pi, about 5623.01.
const double kVolume = 10.0 * 20 * 30 - M_PI * 4 * 30;
// The drag starts on the top plane z = 30, goes along z, and ends 5 higher at z = 35.
double kPoint[3] = {5, 10, 30};
double kUp[3] = {0, 0, 1};
double kTarget[3] = {5, 10, 35};

class ExhaustivePropagationTest : public HeldBodyTest {
 protected:
  // Runs before every test and leaves the session on algorithm 2 with no selection, operation or
  // manager. Each test adds just the ones it is about.
  void SetUp() override {
    HeldBodyTest::SetUp();
    Hold(fx::BlockWithHole(10, 20, 30, 2), kVolume);
    // The point lies on the hole's axis, 2 away from the rim of the top face and equally 2 away
    // from the hole's wall, so the class argument is what separates the plane from the cylinder.
    m_top = kwmtest::FaceNear(m_body, 5, 10, 30, LX_CLASS_plane);
    // The wall is met at x = 5 + 2 = 7, halfway up the block.
    m_hole = kwmtest::FaceNear(m_body, 7, 10, 15, LX_CLASS_cyl);
    m_side = kwmtest::FaceNear(m_body, 0, 10, 15, LX_CLASS_plane);
    ASSERT_TRUE(m_top != 0 && m_hole != 0 && m_side != 0);
    // The session's propagate call answers not applicable under algorithm 1, as the first row of
    // the refusals test shows.
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  }
  // The manager goes first because it was built over the session's update and operations managers,
  // which are cleared next while the session still exists. The update manager may be null here,
  // since gtest runs TearDown even when an assertion in SetUp has failed.
  void TearDown() override {
    m_manager.reset();
    m_session->GetOperationsManager()->Clear();
    if (m_session->GetUpdateManager() != nullptr) m_session->GetUpdateManager()->Clear();
    HeldBodyTest::TearDown();
  }
  // Builds a new manager over the session's current operation and the given seeds. The fixture
  // owns it, and the next call destroys it, so a reference kept from an earlier call must not be
  // used afterwards. The update manager and its solver are made once and then shared by later
  // managers of the same test.
  ConfigureExhaustivePropagationManager& Manager(const std::vector<RefDefPair>& seeds) {
    m_manager.reset();
    // An ASSERT cannot stand here, as it returns void from a function that returns a reference.
    if (m_session->GetUpdateManager() == nullptr) { EXPECT_TRUE(m_session->CreateUpdateManager()); }
    UpdateManager* update = m_session->GetUpdateManager();
    if (update->GetSolver() == nullptr) update->CreateSolver();
    m_manager = std::make_unique<ConfigureExhaustivePropagationManager>(
        m_session, update, m_session->GetOperationsManager(), seeds, nullptr);
    return *m_manager;
  }
  // Gives a rule by value. It belongs to no manager until a test hands it to AddRule, which lets
  // one test compare an added rule with one that was never added.
  static ConfigureRule DoNotMove(int32_t face) {
    return ConfigureRule(RefDefPair(face, nullptr), ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1,
                         RuleData::CSysRuleTypeNone, RuleData::PatternRuleType(0));
  }

  int32_t m_top = 0;
  int32_t m_hole = 0;
  int32_t m_side = 0;
  std::unique_ptr<ConfigureExhaustivePropagationManager> m_manager;
};

// The operation's own seeds win and mark the clash; propagation seeds serve only without them.
TEST_F(ExhaustivePropagationTest, SeedsComeFromTheOperationOrElseFromThePropagation) {
  // Here drag selects the top face and drags it, which gives the operation a seed of its own,
  // while propagationSeeds hands the hole and the side to the manager's constructor.
  struct Row {
    const char* what;
    bool drag;
    bool propagationSeeds;
    std::vector<int32_t> seeds;
    ZEM::ResultType result;
  };
  const Row rows[] = {
      {"propagation seeds alone", false, true, {m_hole, m_side}, ZEM::ResultTypeSuccess},
      {"both: the operation's win", true, true, {m_top}, ZEM::ResultTypeInconsistentOptions},
      {"the operation's alone", true, false, {m_top}, ZEM::ResultTypeSuccess},
      {"none at all", false, false, {}, ZEM::ResultTypeNoMatchingOperation},
  };
  for (const Row& row : rows) {
    // The rows share one session. Without clearing both, the drag and selection of the third row
    // would still be there for the last one, which expects no seeds.
    m_session->GetOperationsManager()->Clear();
    m_session->ClearSelections(nullptr);
    if (row.drag) {
      ASSERT_TRUE(m_session->TestAddSelectedReference(Ref(m_top))) << row.what;
      ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kUp, kTarget), 0) << row.what;
    }
    std::vector<RefDefPair> given;
    if (row.propagationSeeds) given = {{m_hole, nullptr}, {m_side, nullptr}};
    ConfigureExhaustivePropagationManager& manager = Manager(given);
    // The list starts with the body's tag, which no row expects back, so GetSeedData has to
    // replace the contents and not append to them. In the last row it must even leave the list
    // empty.
    std::vector<RefDefPair> out = {{m_body, nullptr}};
    manager.GetSeedData(out);
    std::vector<int32_t> tags;
    for (const RefDefPair& pair : out) tags.push_back(pair.first);
    // The vectors compare in order, so the first row also demands the hole before the side, as
    // they were given.
    EXPECT_EQ(tags, row.seeds) << row.what;
    // The result is read after GetSeedData. In the clash row the call still delivers the top face,
    // and only this result tells that the other seeds were passed over.
    EXPECT_EQ(manager.GetConfigureResult(), row.result) << row.what;
  }
}

// Whatever the operation, the preview entities are the seed tags, no expansion rule is made and
// profile-vertex symmetry is never ignored.
TEST_F(ExhaustivePropagationTest, FixedAnswersOfTheManager) {
  // The option is switched on so that the manager's false at the end cannot simply be the option's
  // value passed through.
  m_session->GetGeometricFindOptions()->SetIgnoreProfileVertexSymmetry(true);
  ASSERT_TRUE(m_session->TestAddSelectedReference(Ref(m_top)));
  ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kUp, kTarget), 0);
  ConfigureExhaustivePropagationManager& manager =
      Manager({{m_side, nullptr}, {m_hole, nullptr}, {m_side, nullptr}});
  EXPECT_EQ(manager.TestGetSeeds().size(), 3u) << "kept as given, in order";
  // The set starts with the dragged top face, which has to be gone afterwards. The side, given
  // twice, appears once: three seeds become two preview entities.
  RefDefPairSet preview = {{m_top, nullptr}};
  manager.GetPreviewConfigureEntities(preview);
  EXPECT_EQ(preview, (RefDefPairSet{{m_hole, nullptr}, {m_side, nullptr}}));
  EXPECT_FALSE(manager.ShouldGenerateExpansionRules());
  EXPECT_FALSE(manager.GetIgnoreProfileVertexSymmetry());
}

// Every rule counts as configured and never as solved; applied only through status 2 or 4.
TEST_F(ExhaustivePropagationTest, RulesAreConfiguredAndAppliedOnlyByTheirSolverStatus) {
  ConfigureExhaustivePropagationManager& manager = Manager({{m_hole, nullptr}});
  Solver* solver = manager.GetSolver();
  ASSERT_NE(solver, nullptr);
  const ConfigureRule rule = DoNotMove(m_hole);
  ASSERT_TRUE(manager.AddRule(rule));
  // It differs from the added rule only in its face and is not passed to AddRule.
  const ConfigureRule neverAdded = DoNotMove(m_side);
  bool configured = false;
  EXPECT_TRUE(manager.GetRuleInSolverStatus(neverAdded, configured));
  EXPECT_TRUE(configured) << "even a rule the manager never added";
  for (int status = 0; status <= 5; ++status) {
    // The status is stored for a given solver, so it must be set with the manager's own solver for
    // the manager's answers to follow it.
    rule.SetConfigureRuleStatus(solver, status);
    ASSERT_EQ(rule.GetConfigureRuleStatus(solver), status);
    // Starts true so that the false expected below must have been written by the call.
    bool solved = true;
    EXPECT_TRUE(manager.WasRuleSolved(rule, true, solved));
    EXPECT_FALSE(solved) << "status " << status;
    bool applied = true;
    EXPECT_TRUE(manager.WasRuleApplied(rule, false, applied));
    // With false as the second argument the answer is not applied, even for status 2 and 4. The
    // next call differs only in that argument, so for status 2 the same variable goes from false
    // to true.
    EXPECT_FALSE(applied) << "not asked, status " << status;
    EXPECT_TRUE(manager.WasRuleApplied(rule, true, applied));
    EXPECT_EQ(applied, status == 2 || status == 4) << "status " << status;
  }
}

// In the solver answers configured; otherwise a pure connection settles it, and without one the
// question stays with the solver.
TEST_F(ExhaustivePropagationTest, FoundDataAreConfiguredWhenEffectivelyInTheSolver) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The planes z = 30 and x = 0 are perpendicular, so the relation agrees with the body.
  std::vector<Reference*> ends = {Ref(m_top), Ref(m_side)};
  Relation* relation = Relation::Create(m_session, ZEM::RelationTypePerpendicular, ends, &result);
  ASSERT_NE(relation, nullptr);
  ConfigureExhaustivePropagationManager& manager = Manager({{m_top, nullptr}});
  for (bool added : {true, false}) {
    const ConfigureFoundData datum(ConfigureFoundDataTypeRelation, relation, added, 0, 0);
    // Starts as the opposite of the expected answer, so a call that left it alone would fail.
    bool configured = !added;
    bool answered = !added;
    EXPECT_TRUE(manager.IsFoundDataInSolver(datum, configured, answered));
    EXPECT_EQ(configured, added) << "added " << added;
    EXPECT_TRUE(answered) << "added " << added;
  }
  // A pure connection standing for the relation settles it: configured as the connection is
  // connected to a configured entity.
  auto* connection = new ConfigureConnectionOffsetRelation(relation);
  // The query receives only the datum, so the connection has to be registered in this manager's
  // array under the relation to be found from it.
  manager.TestGetConfigureConnectionArray()->AddConfigureConnectionOffsetRelation(connection,
                                                                                  relation);
  connection->SetPurity(true);
  for (bool connected : {true, false}) {
    connection->SetConnectedToAConfiguredEntity(connected);
    // The datum is marked as not added on purpose. An added one is configured at once, as the
    // first loop shows, and would hide the effect of the connection.
    const ConfigureFoundData datum(ConfigureFoundDataTypeRelation, relation, false, 0, 0);
    bool configured = !connected;
    bool answered = true;
    EXPECT_TRUE(manager.IsFoundDataInSolver(datum, configured, answered));
    EXPECT_FALSE(answered) << "connected " << connected;
    EXPECT_EQ(configured, connected);
  }
}

// Exactly the offset-face, fixed, fixed-axis, rigid-relation and offset-side conditions are
// suppressed; every other kind is searched as in algorithm 2.
TEST_F(ExhaustivePropagationTest, FiveKindsOfRedundantConditionAreSuppressed) {
  ConfigureExhaustivePropagationManager& manager = Manager({{m_hole, nullptr}});
  // The loop runs over integers and relies on the kinds from offset faces to offset relations
  // having consecutive values.
  for (int kind = RedundantConditionTypeOffsetFaces; kind <= RedundantConditionTypeOffsetRelations;
       ++kind) {
    const auto type = static_cast<RedundantConditionType>(kind);
    const bool expected = type == RedundantConditionTypeOffsetFaces ||
                          type == RedundantConditionTypeFixed ||
                          type == RedundantConditionTypeFixedAxis ||
                          type == RedundantConditionTypeRigidRelations ||
                          type == RedundantConditionTypeOffsetSides;
    EXPECT_EQ(manager.IsRedundantConditionTypeSuppressed(type), expected) << "kind " << kind;
    // The qualified name bypasses the override and asks the base class on the same object. It
    // suppresses none of the kinds, so the five come from the propagation manager alone.
    EXPECT_FALSE(manager.ConfigureManager2::IsRedundantConditionTypeSuppressed(type));
  }
}

// With neither an operation nor seeds the pre-configure finds nothing to do: the configure
// succeeds at once and leaves the result of the missing seeds.
TEST_F(ExhaustivePropagationTest, NothingToPropagateStopsEarly) {
  ConfigureExhaustivePropagationManager& manager = Manager({});
  EXPECT_TRUE(manager.Configure());
  EXPECT_EQ(manager.GetConfigureResult(), ZEM::ResultTypeNoMatchingOperation);
  // No entity depth was recorded for a behaviour graph.
  EXPECT_TRUE(m_session->GetTestData().behaviourGraphEntityDepths.empty());
}

// The session's propagate refuses before it touches the update manager's state: the wrong
// algorithm, rules or found data of the session's own, and an update manager already started,
// configured or propagated.
TEST_F(ExhaustivePropagationTest, PropagateCallRefusals) {
  struct Row {
    const char* what;
    ZEM::ConfigureAlgorithm algorithm;
    bool rule;
    UpdateManagerState state;
    ZEM::ResultType result;
  };
  // The row with the rule stands last because its rule is not removed again; a row after it would
  // be refused for that rule too.
  const Row rows[] = {
      {"algorithm 1", ZEM::ConfigureAlgorithm1, false, UpdateManagerStateCleared,
       ZEM::ResultTypeNotApplicable},
      {"started", ZEM::ConfigureAlgorithm2, false, UpdateManagerStateStarted,
       ZEM::ResultTypeOperationStarted},
      {"configured", ZEM::ConfigureAlgorithm2, false, UpdateManagerStateConfigured,
       ZEM::ResultTypeUpdateStateConfigured},
      {"propagated", ZEM::ConfigureAlgorithm2, false, UpdateManagerStatePropagated,
       ZEM::ResultTypeUpdateStateSettingUp},
      {"a rule of the session", ZEM::ConfigureAlgorithm2, true, UpdateManagerStateCleared,
       ZEM::ResultTypeNotApplicable},
  };
  Reference* hole = Ref(m_hole);
  ASSERT_TRUE(m_session->CreateUpdateManager());
  UpdateManager* update = m_session->GetUpdateManager();
  // The update manager and its solver are made beforehand so that each row can check that the
  // refused call neither replaced the one nor dropped the other.
  update->CreateSolver();
  for (const Row& row : rows) {
    // Set for every row, since the first leaves the session on algorithm 1.
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(row.algorithm);
    update->TestSetState(row.state);
    Rule* rule = nullptr;
    if (row.rule) {
      ZEM::ResultType made = ZEM::ResultTypeSuccess;
      // The rule is on the side face while the hole is propagated, so a rule on an unrelated face
      // is enough for the refusal.
      std::vector<Reference*> references = {Ref(m_side)};
      rule = Rule::Create(m_session, references, ZEM::RuleTypeDoNotMove, ZEM::RuleStateApply,
                          Vec(0, 0, 0), false, true, made);
      ASSERT_NE(rule, nullptr) << row.what;
    }
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_session->OperationPropagate({hole}, result);
    EXPECT_EQ(result, row.result) << row.what;
    EXPECT_EQ(m_session->GetUpdateManager(), update) << row.what;
    EXPECT_EQ(update->GetState(), row.state) << row.what << ": left as it was";
    EXPECT_NE(update->GetSolver(), nullptr) << row.what;
  }
  update->TestSetState(UpdateManagerStateCleared);
}

}  // namespace
}  // namespace modeltest
