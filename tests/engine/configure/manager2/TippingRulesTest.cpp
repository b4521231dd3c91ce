// Tipping rule clusters of algorithm 2 on a block 100 x 60 x 40 whose top edges are rounded by
// 5, with a profile (a line closed by a half circle) as the tipping seed: single-condition and
// dual-condition clusters as the behaviour graph receives them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ManagerTwoTest.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterDualConditionTippingRule.h"
#include "configure/base/TippingCondition.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Pairs = std::vector<RefDefPair>;

class TippingRules : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    const int32_t body = fx::FilletedTopBlock(100, 60, 40, 5);
    ASSERT_NE(body, 0);
    Start(body, kwmtest::Volume(body));
    m_side = kwmtest::FaceNear(m_body, 50, 0, 20);
    m_back = kwmtest::FaceNear(m_body, 50, 60, 20);
    ASSERT_NE(m_side, 0);
    ASSERT_NE(m_back, 0);
    const int32_t wire = fx::LineAndArcWire();
    MakeProfile(wire);
    LXUtils lx;
    for (int32_t edge : fx::Edges(wire))
      if (lx.EntityAskGeometryClass(edge) == LX_CLASS_line) m_line = edge;
    ASSERT_NE(m_line, 0);
    ASSERT_TRUE(m_session->IsProfileOrSketchEntity(m_line));
  }
  TippingCondition Tangent(int32_t face, bool prevent) {
    Pairs tangents{{face, nullptr}};
    TippingCondition condition({m_line, nullptr}, tangents);
    condition.SetReferenceEntities({{m_line, nullptr}});
    if (prevent) condition.SetIntentIsToPreventTipping();
    return condition;
  }
  const BehaviourGraph::ClusterList& Clusters() {
    return m_manager->GetBehaviourGraph()->GetDefinedRuleClusters();
  }
  int32_t m_side = 0, m_back = 0, m_line = 0;
};

TEST_F(TippingRules, OneConditionDefinesOneClusterMarkedByItsIntent) {
  for (bool prevent : {false, true}) {
    const size_t before = Clusters().size();
    TippingCondition condition = Tangent(prevent ? m_back : m_side, prevent);
    m_manager->ProcessSingleConditionTippingRule({m_line, nullptr}, condition);
    ASSERT_EQ(Clusters().size(), before + 1) << prevent;
    const ConfigureRuleCluster* cluster = Clusters().back();
    EXPECT_EQ(cluster->GetConfigureRuleClusterType(),
              ConfigureRuleCluster::ConfigureRuleClusterTypeSingleConditionTippingRule);
    EXPECT_EQ(cluster->GetBehaviourClass(), ConfigureRuleCluster::RuleBehaviourClassTipping);
    EXPECT_EQ(cluster->GetDebugName(), "single condition tipping");
    EXPECT_EQ(cluster->ClusterIntentIsPrevent(), prevent);
    ASSERT_EQ(cluster->GetRules().size(), 1u);
    EXPECT_EQ(cluster->GetRules().front().GetRefDefPair(),
              (RefDefPair{prevent ? m_back : m_side, nullptr}));
  }
}

TEST_F(TippingRules, AConditionWithoutRulesDefinesNoCluster) {
  Pairs none;
  for (int32_t seed : {m_line, m_side}) {
    TippingCondition condition({seed, nullptr}, none);
    m_manager->ProcessSingleConditionTippingRule({seed, nullptr}, condition);
    // Nor does its partner in a dual pair.
    TippingCondition partner = Tangent(m_side, false);
    m_manager->ProcessDualConditionTippingRules({seed, nullptr}, condition, partner);
  }
  EXPECT_TRUE(Clusters().empty());
}

TEST_F(TippingRules, TwoConditionsDefineCrossedDualClustersWithWeights) {
  TippingCondition first = Tangent(m_side, true);
  TippingCondition second = Tangent(m_back, false);
  m_manager->ProcessDualConditionTippingRules({m_line, nullptr}, first, second);
  ASSERT_EQ(Clusters().size(), 2u);
  const auto* a = dynamic_cast<const ConfigureRuleClusterDualConditionTippingRule*>(Clusters()[0]);
  const auto* b = dynamic_cast<const ConfigureRuleClusterDualConditionTippingRule*>(Clusters()[1]);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetDebugName(), "dual-condition");
  EXPECT_EQ(a->GetFirstEntity(), m_side);
  EXPECT_EQ(a->GetSecondEntity(), m_back);
  EXPECT_EQ(b->GetFirstEntity(), m_back);
  EXPECT_EQ(b->GetSecondEntity(), m_side);
  EXPECT_EQ(a->GetTippingEntity(), m_line);
  // Only the preventing condition's own cluster is marked.
  EXPECT_TRUE(a->ClusterIntentIsPrevent());
  EXPECT_FALSE(b->ClusterIntentIsPrevent());
  // The rules made for the first call are reused, not made again.
  const size_t rules = m_manager->GetRules().GetRuleVector().size();
  EXPECT_EQ(first.GetCreatedRules().size(), 1u);
  m_manager->ProcessDualConditionTippingRules({m_line, nullptr}, second, first);
  EXPECT_EQ(m_manager->GetRules().GetRuleVector().size(), rules);
  // The weights are recorded against the seed.
  EXPECT_EQ(m_manager->TestGetDualConditionTippingRuleWeights({m_side, nullptr}).count(m_line), 1u);
  EXPECT_EQ(m_manager->TestGetDualConditionTippingRuleWeights({m_back, nullptr}).count(m_line), 1u);
}

TEST_F(TippingRules, AProcessedFaceGetsNoSecondTippingRule) {
  const RefDefPair face{m_side, nullptr};
  EXPECT_TRUE(m_manager->ShouldGenerateTippingRule(face, false));
  EXPECT_TRUE(m_manager->TestGetProcessedTippingEntities().empty()) << "the question adds nothing";
  std::vector<RefDefPair> walk{face};
  m_manager->GenerateTippingRules(walk);
  EXPECT_EQ(m_manager->TestGetProcessedTippingEntities().count(m_side), 1u);
  EXPECT_FALSE(m_manager->ShouldGenerateTippingRule(face, false));
  EXPECT_FALSE(m_manager->ShouldGenerateTippingRule(face, true));
}

// A model vertex is a tipping seed only while the session asks for rules on directed-distance
// ends, and only when a directed distance holds it.
TEST_F(TippingRules, AVertexTipsOnlyAtADirectedDistanceEndWhenTheSessionAsks) {
  const std::vector<int32_t> vertices = fx::Vertices(m_body);
  ASSERT_GE(vertices.size(), 2u);
  Reference* end = Reference::TestCreate(m_session, vertices[0], nullptr);
  Reference* face = Reference::TestCreate(m_session, m_side, nullptr);
  Reference::TestCreate(m_session, vertices[1], nullptr);
  Relation* distance = Relation::TestCreateInvalid(0, m_session, ZEM::RelationTypeDirectedDistance,
                                                   4.0, end, face, nullptr);
  ASSERT_NE(distance, nullptr);
  distance->RegisterWithInteraction();

  const RefDefPair held{vertices[0], nullptr}, free{vertices[1], nullptr};
  EXPECT_FALSE(m_session->GetGenerateTippingRulesOnDirectedDistanceEnds()) << "off by default";
  EXPECT_FALSE(m_manager->ShouldGenerateTippingRule(held, false));
  m_session->SetGenerateTippingRulesOnDirectedDistanceEnds(true);
  EXPECT_TRUE(m_session->GetGenerateTippingRulesOnDirectedDistanceEnds());
  EXPECT_TRUE(m_manager->ShouldGenerateTippingRule(held, false));
  EXPECT_FALSE(m_manager->ShouldGenerateTippingRule(free, false)) << "no directed distance";
  m_session->SetGenerateTippingRulesOnDirectedDistanceEnds(false);
  EXPECT_FALSE(m_manager->ShouldGenerateTippingRule(held, false));
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

// A member of an identical class brings the class's head into the walk: the head is examined
// although the caller did not list it, and once for both members.
TEST_F(TippingRules, AClassMemberBringsItsHeadIntoTheWalk) {
  Reference* side = Reference::TestCreate(m_session, m_side, nullptr);
  Reference* back = Reference::TestCreate(m_session, m_back, nullptr);
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeIdentical,
                                                   std::vector<Object*>{side, back});
  ASSERT_NE(cls, nullptr);
  Reference* head = cls->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  const RefDefPair headPair = head->GetRefDefPair();
  ASSERT_NE(headPair.first, m_side);
  std::vector<RefDefPair> walk{{m_side, nullptr}, {m_back, nullptr}};
  m_manager->GenerateTippingRules(walk);
  EXPECT_EQ(walk.size(), 2u) << "the caller's list is not grown";
  EXPECT_EQ(m_manager->TestGetProcessedTippingEntities().count(headPair.first), 1u);
}

// Two cylinders on the same axis, radii 5 and 3: their bottom circles as condition blends.
TEST_F(TippingRules, ConcentricBlendsAreTypedByRadius) {
  LXUtils lx;
  auto bottomCircle = [&](int32_t body) {
    for (int32_t edge : fx::Edges(body)) {
      if (lx.EntityAskGeometryClass(edge) != LX_CLASS_circle) continue;
      Vec axis, reference;
      double centre[3], radius = 0;
      lx.CircleAsk(lx.EntityAskGeometry(edge), axis, reference, centre, radius);
      if (std::abs(centre[2]) < 1e-9) return edge;
    }
    return 0;
  };
  const int32_t big = fx::SolidCylinder(5, 4), small = fx::SolidCylinder(3, 4);
  const int32_t bigCircle = bottomCircle(big), smallCircle = bottomCircle(small);
  ASSERT_NE(bigCircle, 0);
  ASSERT_NE(smallCircle, 0);
  const struct {
    const char* what;
    int32_t first, second;
    TippingCondition::OffsetBlendConfigurationType firstType, secondType;
    bool firstFlag, secondFlag;
  } cases[] = {
      {"larger first", bigCircle, smallCircle, TippingCondition::OffsetBlendConfigurationType2,
       TippingCondition::OffsetBlendConfigurationType1, false, true},
      {"smaller first", smallCircle, bigCircle, TippingCondition::OffsetBlendConfigurationType1,
       TippingCondition::OffsetBlendConfigurationType2, true, false},
  };
  for (const auto& c : cases) {
    std::vector<TippingCondition> first{TippingCondition({m_line, nullptr}, m_side)};
    std::vector<TippingCondition> second{TippingCondition({m_line, nullptr}, m_back),
                                         TippingCondition({m_line, nullptr}, m_back)};
    first[0].SetBlendEntity(c.first);
    second[0].SetBlendEntity(c.second);  // the second of the list has no blend
    bool firstFlag = false, secondFlag = false;
    m_manager->SetOffsetBlendTypesOfTippingConditions(first, second, firstFlag, secondFlag);
    EXPECT_EQ(first[0].GetOffsetBlendType(), c.firstType) << c.what;
    EXPECT_EQ(second[0].GetOffsetBlendType(), c.secondType) << c.what;
    EXPECT_EQ(second[1].GetOffsetBlendType(), TippingCondition::OffsetBlendConfigurationTypeUnset);
    EXPECT_EQ(firstFlag, c.firstFlag) << c.what;
    EXPECT_EQ(secondFlag, c.secondFlag) << c.what;
  }
  for (int32_t body : {big, small}) {
    EXPECT_TRUE(kwmtest::Valid(body));
    lx.EntityDelete(body);
  }
}

}  // namespace
}  // namespace modeltest
