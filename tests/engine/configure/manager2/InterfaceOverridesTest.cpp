// The second configure's answers to the configure-manager interface, on a block with rounded
// top edges: fixed references, the configured state of rules and found data, the blend radius
// change rules of one face and the relations the operations added.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include <cmath>
#include <set>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "ManagerTwoTest.h"
#include "configure/base/ConfigureFoundData.h"
#include "fixtures/Fixtures.h"
#include "model/structure/Relation.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Builds one filleted block per test, looks up four of its faces by position, and puts questions
// straight to the manager; no test here runs a whole configure. The state that decides an answer
// is set by hand first: references and relations in the session, a status in the solver, or a
// blend record in the manager. The rule and cluster tests compare counts taken before and after a
// call, so they do not depend on what the manager held at the start. The last test replaces the
// manager once a selection and a drag exist.
constexpr double kPi = 3.14159265358979323846;

class InterfaceOverridesTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    const double r = 5;
    // Expected volume: each rounded edge loses r²(1 - π/4) of cross-section over its full length,
    // 2 * (100 + 60) in all. Where two roundings meet, that counts the overlap twice, so r³(5/3 -
    // π/2) is added back at each of the four corners. With r = 5 this gives 240000 - 1716.8 +
    // 47.9, about 238331.1. Start checks it to a relative 1e-6, and so does TearDown.
    Start(fx::FilletedTopBlock(100, 60, 40, 5),
          100.0 * 60 * 40 - r * r * (1 - kPi / 4) * 2 * (100 + 60) +
              4 * r * r * r * (5.0 / 3 - kPi / 2));
    // Middle of the fillet arc: the axis lies 5 in from the side and 5 below the top, so the 45
    // degree point is 5 - 5/√2, about 1.464, from both. The first fillet is therefore looked up at
    // (50, 1.464, 38.536).
    const double near = 5 - 5 / std::sqrt(2.0);
    m_fillet = kwmtest::FaceNear(m_body, 50, near, 40 - near, LX_CLASS_cyl);
    m_otherFillet = kwmtest::FaceNear(m_body, 50, 60 - near, 40 - near, LX_CLASS_cyl);
    m_top = kwmtest::FaceNear(m_body, 30, 30, 40, LX_CLASS_plane);
    m_bottom = kwmtest::FaceNear(m_body, 30, 30, 0, LX_CLASS_plane);
    ASSERT_TRUE(m_fillet && m_otherFillet && m_top && m_bottom);
  }
  ConfigureRule DoNotMove(int entity) {
    return ConfigureRule(RefDefPair(entity, nullptr), ZEM::RuleTypeDoNotMove, Vec(), -1,
                         RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  }
  size_t Clusters() { return m_manager->GetBehaviourGraph()->GetDefinedRuleClusters().size(); }
  size_t Rules() { return m_manager->GetRules().GetRuleVector().size(); }

  int32_t m_fillet = 0, m_otherFillet = 0, m_top = 0, m_bottom = 0;
};

TEST_F(InterfaceOverridesTest, AFixedReferenceNeedsItsOneReferenceHeldByAFixedRelation) {
  EXPECT_FALSE(m_manager->IsFixedReference({m_top, nullptr})) << "no reference";
  Reference* top = Ref(m_top);
  EXPECT_FALSE(m_manager->IsFixedReference({m_top, nullptr})) << "nothing holds it";
  auto* fixed = new Relation(m_session, ZEM::RelationTypeFixed, std::vector<Reference*>{top});
  fixed->RegisterWithInteraction();
  EXPECT_TRUE(m_manager->IsFixedReference({m_top, nullptr}));
  EXPECT_FALSE(m_manager->IsFixedForKind({m_top, nullptr}, 0)) << "the kind query stays false";
  // The bottom now has a reference and a relation holding it, and its partner is fixed, so the
  // relation's type is what has to make the answer false.
  auto* coplanar = new Relation(m_session, ZEM::RelationTypeCoPlanar,
                                std::vector<Reference*>{Ref(m_bottom), top});
  coplanar->RegisterWithInteraction();
  EXPECT_FALSE(m_manager->IsFixedReference({m_bottom, nullptr})) << "not a fixed relation";
}

TEST_F(InterfaceOverridesTest, ARuleIsConfiguredByItsSolverStatus) {
  const ConfigureRule rule = DoNotMove(m_top);
  bool configured = true;
  EXPECT_FALSE(m_manager->GetRuleInSolverStatus(rule, configured)) << "never added";
  ASSERT_TRUE(m_manager->AddRule(rule));
  Solver* solver = m_manager->GetSolver();
  // While the solver's own status is marked unavailable, the answer follows the status stored for
  // the rule, which the loop sets by hand. Of the five values, 2 and 4 count as configured.
  solver->SetKSVConfigureStatusIsAvailable(false);
  for (int32_t status : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(status);
    solver->SetConfigureRuleStatus(rule, status);
    ASSERT_EQ(solver->GetConfigureRuleStatus(rule), status);
    ASSERT_TRUE(m_manager->GetRuleInSolverStatus(rule, configured));
    EXPECT_EQ(configured, status == 2 || status == 4);
  }
  // The stored status is still 4 from the last pass and the flag still true, so a false here shows
  // that the stored value is no longer consulted.
  solver->SetKSVConfigureStatusIsAvailable(true);
  EXPECT_TRUE(m_manager->GetRuleInSolverStatus(rule, configured));
  EXPECT_FALSE(configured) << "no rule node before the solver's configure";
}

TEST_F(InterfaceOverridesTest, FoundDataSkippingTheSolverOrWithoutItsVirtualVertex) {
  Solver* solver = m_manager->GetSolver();
  solver->SetKSVConfigureStatusIsAvailable(false);
  ConfigureFoundData vertex(ConfigureFoundDataTypeVirtualVertex, static_cast<Object*>(nullptr),
                            false, 0, 0);
  // Both flags start as the opposite of what is expected, so a call that left them untouched would
  // fail.
  bool configured = true;
  bool answered = false;
  EXPECT_TRUE(m_manager->IsFoundDataInSolver(vertex, configured, answered));
  EXPECT_FALSE(configured) << "a virtual-vertex datum without its vertex";
  EXPECT_TRUE(answered);
  vertex.SetSkipSolverCheck(true);
  EXPECT_TRUE(m_manager->IsFoundDataInSolver(vertex, configured, answered));
  EXPECT_TRUE(configured) << "the solver is not asked";
}

TEST_F(InterfaceOverridesTest, BlendRadiusChangeRulesOfAFaceAreMadeOnce) {
  BlendRadiusChangeRuleData soft;
  soft.blends = {m_fillet, m_otherFillet};
  soft.blend = m_fillet;
  m_manager->TestSetBlendRadiusChangeRuleData(m_top, soft);
  const size_t rules = Rules();
  const size_t clusters = Clusters();
  m_manager->FixEntity(m_top);
  EXPECT_EQ(Rules(), rules + 2) << "do not move, and do not move its axis";
  // One cluster for each of the two blends and one more: three in all.
  EXPECT_EQ(Clusters(), clusters + soft.blends.size() + 1);
  EXPECT_TRUE(m_manager->TestGetBlendRadiusChangeRuleData().at(m_top).made);
  m_manager->FixEntity(m_top);
  EXPECT_EQ(Rules(), rules + 2) << "made already";
  m_manager->FixEntity(m_bottom);
  EXPECT_EQ(Rules(), rules + 2) << "no record";

  BlendRadiusChangeRuleData hard;
  hard.blends = {m_fillet};
  // Being on a chain is what turns the record into a hard rule: it adds one rule where the soft
  // record added two.
  hard.onChain = true;
  m_manager->TestSetBlendRadiusChangeRuleData(m_bottom, hard);
  const size_t before = Clusters();
  m_manager->FixEntity(m_bottom);
  ASSERT_EQ(Rules(), rules + 3);
  EXPECT_TRUE(m_manager->GetRules().GetRuleVector().back().GetIsHardRule());
  EXPECT_EQ(Clusters(), before) << "a hard rule needs no cluster";
}

TEST_F(InterfaceOverridesTest, TheOperationsRelationsAnswerFalse) {
  // Filled beforehand so that a call leaving the set alone would be noticed.
  std::set<int> relations{42};
  EXPECT_FALSE(m_manager->GetOperationRelationIds(relations));
  EXPECT_TRUE(relations.empty()) << "emptied first";
}

}  // namespace
// The plate-side test through the purity bookkeeping: the dragged (selected) face is impure, so a
// pure side against it answers true and the sides swapped or both pure answer false.
TEST_F(InterfaceOverridesTest, APlateSideIsPureAgainstASideHoldingTheDraggedFace) {
  EXPECT_FALSE(m_manager->IsPlateSidePure(0, {m_top}, {m_bottom})) << "both sides pure";
  ASSERT_TRUE(m_session->TestAddSelectedReference(Ref(m_bottom)));
  double at[3] = {30, 30, 0}, down[3] = {0, 0, -1}, to[3] = {30, 30, -5};
  ASSERT_EQ(m_session->OperationSetDragLinear(at, down, to), 0);
  // Made again after the selection and the drag, so that the manager starts from both; the
  // selected entities are then loaded into its purity manager before any question is put.
  MakeManager();
  m_manager->TestGetPurityManager().InitialiseSelectedEntities();
  EXPECT_TRUE(m_manager->IsPlateSidePure(0, {m_top}, {m_bottom}));
  // One impure face makes the whole opposite side impure, even beside a pure fillet. The last
  // check below shows the same for the first side, where the bottom spoils the top.
  EXPECT_TRUE(m_manager->IsPlateSidePure(0, {m_top}, {m_otherFillet, m_bottom}));
  EXPECT_FALSE(m_manager->IsPlateSidePure(0, {m_bottom}, {m_top}));
  EXPECT_FALSE(m_manager->IsPlateSidePure(0, {m_top, m_bottom}, {m_bottom}));
}

}  // namespace modeltest
