// Latent rules of the second configure on a block: a vertex tipping rule kept for an adjacent
// face is added to the manager and the solver once that face is expanded, and rebuilt in the
// solver when it stands there already.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/TippingPointData.h"
#include "fixtures/Fixtures.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class LatentRulesTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
    m_top = kwmtest::FaceNear(m_body, 5, 10, 30, LX_CLASS_plane);
    ASSERT_NE(m_top, 0);
    std::vector<int32_t> vertices;
    m_lx.FaceAskVertices(m_top, vertices);
    ASSERT_FALSE(vertices.empty());
    m_vertex = vertices.front();
  }
  // The tipping point the rule holds, as the tipping stage hands it on before its rule.
  void AddTippingPoint() {
    ASSERT_TRUE(m_manager->TestAddFoundDataThenAddToSolver(
        ConfigureFoundData(ConfigureFoundDataTypeTippingPoint,
                           TippingPointData(m_vertex, m_top, {}, true, false, false), false, 0)));
  }
  int CountInArray(const ConfigureRule& rule) {
    const std::vector<ConfigureRule>& rules = m_manager->GetRules().GetRuleVector();
    return static_cast<int>(std::count(rules.begin(), rules.end(), rule));
  }
  bool InSolver(const ConfigureRule& rule) {
    return m_manager->GetSolver()->FindRuleNode(rule.GetRuleData()) != nullptr;
  }

  int32_t m_top = 0, m_vertex = 0;
};

TEST_F(LatentRulesTest, ALatentRuleIsAddedOnceAndRebuiltAfterwards) {
  const ConfigureRule rule = ConfigureRule::CreateDNMEntityForVertexTippingRule(m_vertex);
  ASSERT_EQ(CountInArray(rule), 0);
  AddTippingPoint();
  m_manager->GenerateLatentRule(rule);
  EXPECT_EQ(CountInArray(rule), 1);
  EXPECT_TRUE(InSolver(rule));
  m_manager->GenerateLatentRule(rule);
  EXPECT_EQ(CountInArray(rule), 1) << "an equal rule is not added twice";
  EXPECT_TRUE(InSolver(rule)) << "its node rebuilt";
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
}

TEST_F(LatentRulesTest, TheExpansionOfTheAdjacentFaceGeneratesIt) {
  const ConfigureRule rule = ConfigureRule::CreateDNMEntityForVertexTippingRule(m_vertex);
  AddTippingPoint();
  m_manager->GetLatentRuleRecords().emplace_back(RefDefPair(m_top, nullptr), rule);
  m_manager->SetInitialSeedEntities({{m_top, nullptr}});
  ASSERT_TRUE(m_manager->ExpandData({{m_top, nullptr}}));
  EXPECT_EQ(CountInArray(rule), 1);
  EXPECT_TRUE(InSolver(rule));
}

}  // namespace
}  // namespace modeltest
