// Tipping conditions of algorithm 2 on a block 100 x 60 x 40 whose top edges are rounded by 5:
// the visible do-not-move rule of a support condition of a rounded edge, and the weights of two
// conditions on a profile made of a line closed by a half circle. The collection of conditions
// runs the geometric find first; it is tested with it.
#include <gtest/gtest.h>

#include <vector>

#include "../manager1/RelatedFaces.h"
#include "ManagerTwoTest.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/TippingCondition.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Pairs = std::vector<RefDefPair>;

class TippingConditions : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    const int32_t body = fx::FilletedTopBlock(100, 60, 40, 5);
    ASSERT_NE(body, 0);
    Start(body, kwmtest::Volume(body));
    m_faces.SetSession(m_session);
    const double s = 5 - 5 * 0.7071067811865476, h = 35 + 5 * 0.7071067811865476;
    m_blend = kwmtest::FaceNear(m_body, 50, s, h);
    m_side = kwmtest::FaceNear(m_body, 50, 0, 20);
    m_back = kwmtest::FaceNear(m_body, 50, 60, 20);
    ASSERT_NE(m_blend, 0);
    ASSERT_NE(m_side, 0);
    ASSERT_NE(m_back, 0);
    m_faces.Ref(m_side);
    m_faces.Ref(m_back);
  }
  RelatedFaces m_faces;
  int32_t m_blend = 0, m_side = 0, m_back = 0;
};

TEST_F(TippingConditions, ASupportConditionGetsOneVisibleDoNotMoveOnItsFirstSupport) {
  Pairs supports{{m_side, nullptr}, {m_back, nullptr}};
  TippingCondition condition({m_blend, nullptr}, supports);
  std::vector<ConfigureRule> rules{ConfigureRule::CreateDNMEntityForVertexTippingRule(1)};
  m_manager->CreateTippingConditionRules(condition, rules);
  ASSERT_EQ(rules.size(), 1u) << "emptied first";
  EXPECT_EQ(rules.front().GetType(), ZEM::RuleTypeDoNotMove);
  EXPECT_EQ(rules.front().GetRefDefPair(), (RefDefPair{m_side, nullptr}));
  EXPECT_TRUE(rules.front().IsExternallyVisible());
  int position = -1;
  EXPECT_TRUE(m_manager->GetRulePosition(rules.front(), position));
  EXPECT_EQ(position, 0);
  EXPECT_EQ(condition.GetCreatedRules().size(), 1u);
  // The same condition again adds no second rule to the array.
  m_manager->CreateTippingConditionRules(condition, rules);
  EXPECT_EQ(m_manager->GetRules().GetRuleVector().size(), 1u);
}

// The wire in z = 0 from (-2, 0) to (2, 0) closed by a half circle of radius 2, made a profile.
class DualConditionWeights : public TippingConditions {
 protected:
  void SetUp() override {
    TippingConditions::SetUp();
    const int32_t wire = fx::LineAndArcWire();
    MakeProfile(wire);
    LXUtils lx;
    for (int32_t edge : fx::Edges(wire)) {
      if (lx.EntityAskGeometryClass(edge) == LX_CLASS_line) m_line = edge;
      if (lx.EntityAskGeometryClass(edge) == LX_CLASS_circle) m_arc = edge;
    }
    ASSERT_NE(m_line, 0);
    ASSERT_NE(m_arc, 0);
    ASSERT_TRUE(m_session->IsProfileOrSketchEntity(m_line));
    for (int32_t edge : fx::Edges(m_body))
      if (lx.EntityAskGeometryClass(edge) == LX_CLASS_line) m_blockLine = edge;
  }
  int32_t m_line = 0, m_arc = 0, m_blockLine = 0;
};

TEST_F(DualConditionWeights, ALineContactWeighsMoreThanACircleAndASharedContactMost) {
  const RefDefPair seed{m_side, nullptr};
  const Pairs onLine{{m_line, nullptr}};
  const struct {
    const char* what;
    int32_t first, second;
    Pairs firstList, secondList;
    bool answer;
    double w1, w2;
  } cases[] = {
      {"a circle contact and one in the list", m_arc, m_line, onLine, onLine, true, 0.8, 1.0},
      {"a line contact and a circle contact", m_blockLine, m_arc, onLine, onLine, true, 0.9, 0.8},
      {"a face contact", m_back, m_line, onLine, onLine, true, 0.0, 1.0},
      {"both contacts in the list", m_line, m_line, onLine, onLine, false, -1, -1},
      {"different lists", m_arc, m_blockLine, onLine, {{m_arc, nullptr}}, false, -1, -1},
      {"empty lists", m_arc, m_blockLine, {}, {}, false, -1, -1},
      {"a list led by a model entity", m_arc, m_line, {{m_blockLine, nullptr}},
       {{m_blockLine, nullptr}}, false, -1, -1},
  };
  for (const auto& c : cases) {
    TippingCondition first(seed, c.first), second(seed, c.second);
    first.SetReferenceEntities(c.firstList);
    second.SetReferenceEntities(c.secondList);
    double w1 = -1, w2 = -1;
    EXPECT_EQ(m_manager->ComputeDualConditionTippingWeights(first, second, w1, w2), c.answer)
        << c.what;
    EXPECT_DOUBLE_EQ(w1, c.w1) << c.what;
    EXPECT_DOUBLE_EQ(w2, c.w2) << c.what;
  }
}

}  // namespace
}  // namespace modeltest
