// Handing a held rule back to the solver, and dropping the faces of a face's rigid feature from a
// list, on a block 100 x 60 x 40 with a boss of radius 10 and height 10 made a rigid feature
// standing on the block's top.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "../../toolkit/FeatureSupport.h"
#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureRule.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class RuleRefresh : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::BlockWithBoss(100, 60, 40, 10, 10), 100.0 * 60 * 40 + std::numbers::pi * 100 * 10);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    m_bossSide = kwmtest::FaceNear(m_body, 50, 30, 45);
    m_bossTop = kwmtest::FaceNear(m_body, 50, 30, 50);
    m_blockSide = kwmtest::FaceNear(m_body, 0, 30, 20);
    m_bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
    m_boss = toolkittest::MakeFeature({m_bossSide, m_bossTop}, {1, 2}, 0, 31, KWM_feat_rigid_c,
                                      {m_top}, {1});
    ASSERT_NE(m_boss, 0);
    ASSERT_EQ(m_session->TopolGetRigidFeature(m_bossTop), m_boss);
    ASSERT_EQ(m_session->TopolGetRigidFeature(m_blockSide), 0);
    m_edge = fx::Edges(m_body).front();
  }
  int m_top = 0, m_bossSide = 0, m_bossTop = 0, m_blockSide = 0, m_bottom = 0, m_boss = 0,
      m_edge = 0;
};

TEST_F(RuleRefresh, TheFacesOfTheGivenFacesRigidFeatureLeaveTheList) {
  // The block's own faces and an edge are no faces of the boss; its under is left out, being
  // a face the boss depends on.
  const struct {
    const char* what;
    int face;
    std::vector<int> list, left;
  } cases[] = {
      {"a face of no rigid feature goes alone", m_blockSide,
       {m_bottom, m_blockSide, m_edge, m_blockSide}, {m_bottom, m_edge, m_blockSide}},
      {"the feature's faces go wherever they stand, the given face twice too", m_bossSide,
       {m_bossTop, m_bottom, m_bossSide, m_edge, m_bossTop, m_bossSide}, {m_bottom, m_edge}},
      {"an empty list stays empty", m_bossTop, {}, {}},
      {"an edge changes nothing", m_edge, {m_edge, m_bossTop}, {m_edge, m_bossTop}},
  };
  for (const auto& c : cases) {
    std::vector<int> list = c.list;
    m_manager->RemoveFacesOfSameRigidFeature(c.face, list);
    EXPECT_EQ(list, c.left) << c.what;
  }
}

TEST_F(RuleRefresh, OnlyARuleTheSolverHoldsIsHandedBack) {
  Solver* solver = m_manager->GetSolver();
  auto dnm = [](int face) {
    return ConfigureRule({face, nullptr}, ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1,
                         RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  };
  ConfigureRule unheld = dnm(m_blockSide);
  m_manager->ReAddRuleToSolver(unheld);
  EXPECT_EQ(solver->FindRuleNode(unheld), nullptr);

  // A held rule is rebuilt: a new node in place of the old one.
  ConfigureRule rule = dnm(m_bottom);
  ASSERT_TRUE(m_manager->AddRule(rule));
  RuleNode* node = solver->FindRuleNode(rule);
  ASSERT_NE(node, nullptr);
  std::vector<RuleNode*> before;
  solver->TestGetRuleNodes(before);
  rule.SetExplicitRulePriority(3);
  m_manager->ReAddRuleToSolver(rule);
  RuleNode* rebuilt = solver->FindRuleNode(rule);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, node);
  std::vector<RuleNode*> after;
  solver->TestGetRuleNodes(after);
  EXPECT_EQ(after.size(), before.size());
}

}  // namespace
}  // namespace modeltest
