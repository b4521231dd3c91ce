// The solver's evaluation and status read-back, its equivalent entities, its queue of
// relationships for the auto-constrain module and the exits it takes in models without
// profiles, on the block 100 x 60 x 40 through a real solver.
#include <algorithm>
#include <memory>
#include <set>

#include "SolverBlockTest.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "fixtures/Fixtures.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/core/TemporarySolver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"
#include "update/SolverTime.h"

namespace {

using namespace solvertest;

// Each test starts from a solver without session and nodes for all faces of m_block, of which
// three are kept by direction. Only the bottom face is in the system and fixed at that point, so a
// test that needs the top or side face there must add it itself.
class SolverStatusTest : public solvertest::SolverBlockTest {
 protected:
  // The base SetUp runs first because the loop reads m_block, and the solver is made before the
  // nodes that go into its dimension system.
  void SetUp() override {
    SolverBlockTest::SetUp();
    m_solver = std::make_unique<Solver>(nullptr, nullptr, false, 510301);
    LXUtils lx;
    for (LX_TAG_t face : fx::Faces(m_block)) {
      Vec p;
      Dir n;
      lx.FaceEvalMidPointAndNormal(face, p, n);
      Geometry* g = Geometry::Create(Sys(), face, nullptr, nullptr, true, false, nullptr);
      // The block's faces lie along the axes, so the dot product with a unit axis is 1, 0 or -1
      // and 0.5 separates a match from the rest. Faces looking along -x or either way along y
      // match none of the three tests; they get a node too, but no pointer is kept.
      if (Vec::Dot(n, Vec(0, 0, 1)) > 0.5) m_top = g;
      if (Vec::Dot(n, Vec(0, 0, -1)) > 0.5) m_bottom = g;
      if (Vec::Dot(n, Vec(1, 0, 0)) > 0.5) m_side = g;
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the three
    // pointers without checking them.
    ASSERT_TRUE(m_top && m_bottom && m_side);
    ASSERT_TRUE(m_bottom->AddToQSM());
    // With the bottom held, a changed height has to be met by moving the top face.
    m_bottom->Fix(true);
  }
  TypedBond* Height(double value) { return Distance(m_top, m_bottom, value); }

  Geometry* m_top = nullptr;
  Geometry* m_bottom = nullptr;
  Geometry* m_side = nullptr;
};

// The bond is made at the height the block has, 40, and then set to 50, so the evaluation has a
// real change to carry out. The statuses are cached after the evaluation and before anything is
// read back.
TEST_F(SolverStatusTest, DrivenHeightSolvesAndReadsBackPerKind) {
  Solver& solver = *m_solver;
  EXPECT_EQ(solver.GetSolvedStatus(), 0) << "nothing solved yet";
  TypedBond* height = Height(40);
  VNode* measured = VNode::Create(Sys(), height);
  ASSERT_TRUE(measured->AddToQSM());
  ASSERT_TRUE(height->SetValue(50));
  // The solver time is a running total, so it is compared with its earlier value and not with
  // zero. An evaluation too short for the clock may add nothing, hence "greater or equal".
  const double before = GetTKTime();
  ASSERT_TRUE(solver.CallReEvaluate());
  EXPECT_FALSE(solver.TestIsTKTimerRunning());
  EXPECT_GE(GetTKTime(), before) << "the evaluation is added to the solver time";
  solver.CacheStatusesAndComputeSolvedStatus();
  EXPECT_EQ(solver.GetSolvedStatus(), 1);
  // The size is asserted before the first elements are read. The two cached lists run in parallel:
  // the status at an index belongs to the node at the same index.
  ASSERT_EQ(solver.TestGetCachedDNodes().size(), 1u);
  EXPECT_EQ(solver.TestGetCachedDNodes()[0], height);
  EXPECT_EQ(solver.TestGetCachedDNodeStatuses()[0], 10);
  EXPECT_EQ(solver.TestGetCachedGNodes().size(), solver.TestGetCachedGNodeStatuses().size());
  EXPECT_TRUE(solver.CheckAllConstraintsSatisfied());
}

TEST_F(SolverStatusTest, BetweenFixedBondsSpoilTheSolveUnlessAClassBondIsSatisfied) {
  // Both faces fixed: the height between them cannot move (status 8) yet it holds (40).
  ASSERT_TRUE(m_top->AddToQSM());
  m_top->Fix(true);
  TypedBond* height = Height(40);
  ASSERT_TRUE(m_solver->CallReEvaluate());
  // The system is evaluated once and only the two sets differ between rows. With the height in the
  // plain set the solved status takes over its 8; in the class set alone it stays 1, because 40 is
  // satisfied. In both sets the plain one decides, giving 8.
  struct Case {
    bool plain, ofClass;
    int32_t solved;
  } cases[] = {{false, false, 1}, {true, false, 8}, {false, true, 1}, {true, true, 8}};
  for (const Case& c : cases) {
    // Both sets are emptied for each row, or the height inserted by an earlier row would still
    // count.
    m_solver->TestGetBondsForBetweenStatusCheck().clear();
    m_solver->TestGetECBondsForBetweenStatusCheck().clear();
    if (c.plain) m_solver->TestGetBondsForBetweenStatusCheck().insert(height);
    if (c.ofClass) m_solver->TestGetECBondsForBetweenStatusCheck().insert(height);
    m_solver->CacheStatusesAndComputeSolvedStatus();
    // The bond's own status is 8 in all four rows, so a different solved status can only come from
    // the sets.
    ASSERT_EQ(m_solver->TestGetCachedDNodeStatuses(), std::vector<int32_t>{8});
    EXPECT_EQ(m_solver->GetSolvedStatus(), c.solved) << c.plain << c.ofClass;
  }
  // A class bond between fixed faces that does not hold does spoil it.
  TypedBond* wrong =
      TypedBond::Create(Sys(), DimSysDTypeDistance, {m_top, m_bottom}, 45, nullptr, nullptr);
  // This bond asks for 45 between fixed faces that are 40 apart, and no permitted move closes the
  // gap of 5.
  ASSERT_TRUE(wrong->AddToQSM());
  m_solver->CallReEvaluate();
  m_solver->TestGetBondsForBetweenStatusCheck().clear();
  // The assignment replaces the whole set, which drops the height left by the last row. The wrong
  // bond is then the only one checked.
  m_solver->TestGetECBondsForBetweenStatusCheck() = {wrong};
  m_solver->CacheStatusesAndComputeSolvedStatus();
  EXPECT_NE(m_solver->GetSolvedStatus(), 1);
  EXPECT_FALSE(m_solver->CheckAllConstraintsSatisfied());
}

// The side face's tag is attached to the top face's node, and the link is then read in three ways:
// the map, the node's own list of tags, and the lookup. The lookup passes true because the node
// was made for a different entity.
TEST_F(SolverStatusTest, EquivalentEntityAttachesToAnotherNodeAndDetachGuards) {
  Solver& solver = *m_solver;
  const int32_t sideTag = m_side->GetEntityTag();
  EXPECT_TRUE(solver.AttachEquivalentEntity(sideTag, m_top));
  EXPECT_EQ(solver.TestGetRefDefPairToGeometryMap().at({sideTag, nullptr}), m_top);
  std::vector<int> tags;
  m_top->GetEntityTags(tags);
  EXPECT_NE(std::find(tags.begin(), tags.end(), sideTag), tags.end());
  EXPECT_EQ(solver.FindGeometry({sideTag, nullptr}, true), m_top);
  // The node's own tag and a tag it never held leave the node as it is.
  EXPECT_EQ(solver.DetachEquivalentEntity(m_top->GetEntityTag(), m_top), m_top);
  EXPECT_EQ(solver.DetachEquivalentEntity(m_bottom->GetEntityTag(), m_top), m_top);
  // The bottom face was never attached as an equivalent, so detaching its pair must not disturb
  // the entry of the side face.
  solver.DetachEquivalentEntityOfRefDefPair({m_bottom->GetEntityTag(), nullptr});
  EXPECT_EQ(solver.TestGetRefDefPairToGeometryMap().count({sideTag, nullptr}), 1u);
}

TEST_F(SolverStatusTest, QueuedRelationshipsWithoutRelationAddBondsAndEmptyTheQueue) {
  Solver& solver = *m_solver;
  EXPECT_TRUE(solver.ProcessListsForAddBonds()) << "an empty queue";
  ASSERT_TRUE(m_top->AddToQSM());
  ASSERT_TRUE(m_side->AddToQSM());
  // Counted after the faces are added and before anything is queued, so growth seen later comes
  // from the queued relationship.
  const size_t before = [&] {
    std::vector<Node*> nodes;
    Sys()->ListDNodes(&nodes);
    return nodes.size();
  }();
  solver.ListRelationshipForAddBonds({m_top, m_bottom}, BRLRelationshipTypeCoplanar, nullptr);
  ASSERT_EQ(solver.TestGetRelationshipsToAdd().size(), 1u);
  EXPECT_EQ(solver.TestGetRelationshipsToAdd()[0].GetText(), "add_bonds");
  // The answer is stored rather than asserted at once, so that the emptied queue is still checked
  // when the answer is false.
  const bool added = solver.ProcessListsForAddBonds();
  EXPECT_TRUE(solver.TestGetRelationshipsToAdd().empty()) << "emptied whatever the answer";
  std::vector<Node*> nodes;
  Sys()->ListDNodes(&nodes);
  ASSERT_TRUE(added);
  EXPECT_GT(nodes.size(), before) << "the bonds stay in the dimension system";
  EXPECT_FALSE(solver.TestIsTKTimerRunning());
  // A relationship the library refuses stops the queue; what follows it is discarded.
  solver.ListRelationshipForAddBonds({m_top}, BRLRelationshipTypeCoplanar, nullptr);
  // This pair waits behind a relationship with a single geometry, which is refused. The unchanged
  // node count below shows that nothing of either was added.
  solver.ListRelationshipForAddBonds({m_top, m_side}, BRLRelationshipTypeCoplanar, nullptr);
  const size_t after = nodes.size();
  EXPECT_FALSE(solver.ProcessListsForAddBonds());
  EXPECT_TRUE(solver.TestGetRelationshipsToAdd().empty());
  // Cleared so that the size compared is that of this listing alone.
  nodes.clear();
  Sys()->ListDNodes(&nodes);
  EXPECT_EQ(nodes.size(), after);

  // One found data handed over answers the bond processing that follows it.
  ConfigureFoundData handed(ConfigureFoundDataTypeFeature, m_top->GetEntityTag(), true, 0);
  handed.SetWasAddedToSolver(true);
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(solver.AddFoundData(handed, &code)) << "nothing queued";
  solver.ListRelationshipForAddBonds({m_top}, BRLRelationshipTypeCoplanar, nullptr);
  // The same found data was accepted one step earlier with an empty queue. Only the queued
  // relationship differs, so the false answer is the queue's.
  EXPECT_FALSE(solver.AddFoundData(handed, &code)) << "the queued relationship is refused";
  EXPECT_TRUE(solver.TestGetRelationshipsToAdd().empty());
}

TEST_F(SolverStatusTest, ModelsWithoutProfilesTakeTheEarlyExits) {
  m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  TemporarySolver temporary(m_session, nullptr, true, 510301);
  // A braced list in a range-for needs one element type, hence the cast of the temporary solver to
  // its base.
  for (Solver* solver : {m_solver.get(), static_cast<Solver*>(&temporary)}) {
    const GeometryPurpose purpose = m_top->GetGeometryPurpose();
    solver->DetermineGeometryPurpose(m_top);
    EXPECT_EQ(m_top->GetGeometryPurpose(), purpose) << "no label without profiles";
    // Radius is a marker: the call answers false and must leave the caller's type as it was.
    DimSysDType type = DimSysDTypeRadius;
    EXPECT_FALSE(solver->DetermineProfileEntityConstraintType(m_top->GetEntityTag(), type));
    EXPECT_EQ(type, DimSysDTypeRadius);
  }
  Solver withSession(m_session, nullptr, false, 510301);
  // Nothing is compared here; the call only has to return for a solver that has a session but no
  // profiles.
  withSession.DetermineGeometryPurpose(m_top);
  const std::vector<LX_TAG_t> edges = fx::Edges(m_block);
  for (Solver* solver : {m_solver.get(), &withSession}) {
    EXPECT_TRUE(solver->AddProfileEntityConstraints(m_top->GetEntityTag(), m_top)) << "a face";
    EXPECT_TRUE(solver->AddProfileEntityConstraints(edges[0], nullptr)) << "not in a profile";
  }
  // The second call adds to the first instead of replacing it: {7, 3} and {3, 9} give {3, 7, 9},
  // with 3 held once.
  m_solver->AddEntitiesBeingModified({7, 3});
  m_solver->AddEntitiesBeingModified({3, 9});
  EXPECT_EQ(m_solver->GetEntitiesToFix(), (std::set<int32_t>{3, 7, 9}));
}

TEST_F(SolverStatusTest, EmptyAndSkippedInputsLeaveTheSolverUntouched) {
  Solver& solver = *m_solver;
  ConfigureRuleArray rules;
  EXPECT_TRUE(solver.AddRules(rules, Solver::RuleUpdateBehaviourNone)) << "an empty array";
  // A user-defined rule the finder did not find is never added, so there is no autodefine.
  ConfigureRule rule({m_top->GetEntityTag(), nullptr}, ZEM::RuleTypeDoNotMove, Vec(0, 0, 1), 0,
                     RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  rule.SetUserDefined(true);
  rule.SetFound(false);
  int position = -1;
  ASSERT_TRUE(rules.AddRule(rule, position));
  for (auto behaviour : {Solver::RuleUpdateBehaviourNone, Solver::RuleUpdateBehaviourUpdateOrder})
    EXPECT_TRUE(solver.AddRules(rules, behaviour));
  EXPECT_EQ(solver.AddOrUpdateRule(rule, Solver::RuleUpdateBehaviourNone, 0.0, nullptr), nullptr);
  // AddRules answered true both times, so the list of rule nodes is what shows that the rule was
  // skipped and not added.
  std::vector<Node*> ruleNodes;
  Sys()->ListRuleNodes(&ruleNodes);
  EXPECT_TRUE(ruleNodes.empty());

  solver.CreateBodyStars({});
  EXPECT_TRUE(solver.GetBodyStars().empty());
  solver.FixReferences({}, nullptr);

  // A face without an offset construction: nothing to add, and the result says so.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(94);
  // The result goes in as 94, so the 0 read afterwards must have been written by the call.
  solver.AddOffsetConstruction(m_top->GetEntityTag(), &result);
  EXPECT_EQ(static_cast<int>(result), 0);
  EXPECT_EQ(solver.GetOffsetConstruction(m_top->GetEntityTag()), nullptr);
  solver.TestAddOffsetConstruction(m_top->GetEntityTag());
}

}  // namespace
