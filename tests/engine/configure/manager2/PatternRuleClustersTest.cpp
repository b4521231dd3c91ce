// The rules and clusters of a face pattern in the second configure, on a 3 x 2 grid of holes of
// radius 2, pitch 10, through a 30 x 20 x 30 block whose ends x = 30 and y = 20 give the grid's
// directions: without the solver's pattern star only a grid of fixed spacing keeps its
// directions; with the star, the two directions kept in one cluster and both spacings in
// another; a grid whose spacing a parent changes keeps its four corner occurrences in place.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "ManagerTwoTest.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "fixtures/Fixtures.h"
#include "model/base/Reference.h"
#include "model/objects/RectangularPattern.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
// Checks which rules CreatePatternRuleClusters adds to the manager and how it groups them. The
// outcome turns on two things a test sets beforehand: the spacing behaviour, which comes from the
// grid or from a parent passed in, and whether the solver already has a star for the grid. The
// fixture builds the grid and then the manager, and two helpers filter the resulting rules by type
// and the clusters by class. A test must make the star before it creates the clusters, since the
// call does not make one itself.
constexpr int kColumns = 3, kRows = 2;
constexpr double kPitch = 10, kRadius = 2, kDepth = 30;

// SetUp leaves a filled grid with default behaviour, no parent and no star, so each test adds just
// the conditions it is about.
class PatternRuleClustersTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    // The expected volume is 18000 for the block less 720 * pi for the six holes, about 15738.
    Start(fx::BlockWithHoleGrid(kColumns, kRows, kPitch, kRadius, kDepth),
          kColumns * kPitch * kRows * kPitch * kDepth -
              kColumns * kRows * M_PI * kRadius * kRadius * kDepth);
    const int xEnd = kwmtest::FaceNear(m_body, kColumns * kPitch, 5, 15, LX_CLASS_plane);
    const int yEnd = kwmtest::FaceNear(m_body, 5, kRows * kPitch, 15, LX_CLASS_plane);
    ASSERT_NE(xEnd, 0);
    ASSERT_NE(yEnd, 0);
    std::vector<Object*> none;
    m_grid = RectangularPattern::Create(m_session, none, kColumns, kRows, kPitch, kPitch,
                                        Ref(xEnd), Ref(yEnd));
    ASSERT_NE(m_grid, nullptr);
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        // The probe point lies on the wall of the hole, one radius from its centre in x: the hole
        // at x = 2, y = 0 is centred at (25, 5) and looked for at (27, 5, 15).
        const int hole = kwmtest::FaceNear(m_body, (x + 0.5) * kPitch + kRadius,
                                           (y + 0.5) * kPitch, 15, LX_CLASS_cyl);
        ASSERT_NE(hole, 0);
        std::vector<Object*> members{Ref(hole)};
        ASSERT_TRUE(m_grid->SetOccurrence(members, x, y));
      }
    MakeManager();
  }
  // Keeps the order in which the rules were added. The tests index into the result, with x before
  // y, and so depend on that order.
  std::vector<ConfigureRule> RulesOf(ZEM::RuleType type) {
    std::vector<ConfigureRule> out;
    for (const ConfigureRule& rule : m_manager->GetRules().GetRuleVector())
      if (rule.GetType() == type) out.push_back(rule);
    return out;
  }
  // The rule count of each defined cluster of the class.
  std::vector<size_t> ClustersOf(ConfigureRuleCluster::ClusterBehaviourClass kind) {
    // A result of {2} says two things at once: there is exactly one cluster of this class, and it
    // holds two rules. Null entries in the cluster list are skipped.
    std::vector<size_t> out;
    for (const auto& cluster : m_manager->GetBehaviourGraph()->GetDefinedRuleClusters())
      if (cluster != nullptr && cluster->GetBehaviourClass() == kind)
        out.push_back(cluster->GetRules().size());
    return out;
  }

  // A parent of the grid that changes its spacing.
  RectangularPattern* ChangingParent() {
    std::vector<Object*> none;
    RectangularPattern* parent =
        RectangularPattern::Create(m_session, none, 1, 1, kPitch, kPitch, nullptr, nullptr);
    if (parent == nullptr) return nullptr;
    // The behaviour is what matters in this parent: spacing changed at level 1 is what the grid
    // then reports as its own spacing behaviour under it.
    parent->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
    // The link is made from the grid's side alone. The grid is not placed as an occurrence of the
    // parent, which is enough for the spacing query and the rule creation.
    m_grid->AddStructureObjectParent(parent);
    return parent;
  }

  RectangularPattern* m_grid = nullptr;
};

TEST_F(PatternRuleClustersTest, WithoutItsStarAGridKeepsItsDirectionsOnlyWhenItsSpacingIsFixed) {
  m_grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, 0);
  ASSERT_TRUE(m_grid->GetRigidOccurrences());
  // Without a parent the grid's own behaviour decides, and all rigid means fixed spacing. This is
  // the precondition for the two direction rules expected below.
  ASSERT_EQ(m_grid->GetSpacingBehaviour(nullptr), ZEM::FacePatternSpacingBehaviourTypeFixed);
  m_manager->CreatePatternRuleClusters(m_grid, nullptr);
  EXPECT_EQ(RulesOf(ZEM::RuleTypeDoNotRotate).size(), 2u);
  EXPECT_EQ(ClustersOf(ConfigureRuleCluster::RuleBehaviourClassPatternDirection),
            std::vector<size_t>{2});
  EXPECT_TRUE(RulesOf(ZEM::RuleTypeKeepPatternSpacing).empty()) << "no star, no spacing";

  // A parent changing the spacing, and no star: nothing.
  RectangularPattern* parent = ChangingParent();
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(m_grid->GetSpacingBehaviour(parent), ZEM::FacePatternSpacingBehaviourTypeChange);
  // A new manager starts without rules or clusters. With the old one, the two direction rules from
  // the first half would still be there and the checks for empty lists would fail.
  MakeManager();
  m_manager->CreatePatternRuleClusters(m_grid, parent);
  EXPECT_TRUE(m_manager->GetRules().GetRuleVector().empty());
  EXPECT_TRUE(m_manager->GetBehaviourGraph()->GetDefinedRuleClusters().empty());
  // A null pattern must be accepted. Nothing is checked afterwards, so the call passes by
  // returning.
  m_manager->CreatePatternRuleClusters(nullptr, nullptr);
}

TEST_F(PatternRuleClustersTest, WithItsStarTheDirectionsAndSpacingsAreKept) {
  m_grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, 0);
  ASSERT_TRUE(m_grid->GetRigidOccurrences());
  // Has to come before the clusters are created. The same grid without this step, in the test
  // above, gets its directions but no spacing rules.
  ASSERT_NE(m_manager->GetSolver()->GetOrMakeEntityPatternStar(m_grid, nullptr), nullptr);
  m_manager->CreatePatternRuleClusters(m_grid, nullptr);
  const std::vector<ConfigureRule> directions = RulesOf(ZEM::RuleTypeDoNotRotate);
  ASSERT_EQ(directions.size(), 2u);
  // The first definition pair of a direction rule names the face that gives the direction, x in
  // the first rule and y in the second.
  EXPECT_EQ(directions[0].GetRefDefPairs().at(0).first.first,
            m_grid->GetXDirectionReference()->GetEntityTag());
  EXPECT_EQ(directions[1].GetRefDefPairs().at(0).first.first,
            m_grid->GetYDirectionReference()->GetEntityTag());
  EXPECT_TRUE(directions[0].IsExternallyVisible());
  EXPECT_EQ(ClustersOf(ConfigureRuleCluster::RuleBehaviourClassPatternDirection),
            std::vector<size_t>{2});

  const std::vector<ConfigureRule> spacings = RulesOf(ZEM::RuleTypeKeepPatternSpacing);
  // One rule for each direction, as the grid has more than one occurrence both ways. Unlike the
  // direction rules, the first of them is checked to be hidden from outside.
  ASSERT_EQ(spacings.size(), 2u);
  EXPECT_EQ(spacings[0].GetPatternRuleType(), RuleData::PatternRuleTypeKeepXSpacing);
  EXPECT_EQ(spacings[1].GetPatternRuleType(), RuleData::PatternRuleTypeKeepYSpacing);
  EXPECT_FALSE(spacings[0].IsExternallyVisible());
  EXPECT_EQ(ClustersOf(ConfigureRuleCluster::RuleBehaviourClassPatternSpacing),
            std::vector<size_t>{2});
  EXPECT_TRUE(RulesOf(ZEM::RuleTypeDoNotMove).empty()) << "no occurrence is held";
}

TEST_F(PatternRuleClustersTest, AGridWhoseParentChangesItsSpacingKeepsItsCorners) {
  RectangularPattern* parent = ChangingParent();
  ASSERT_NE(parent, nullptr);
  // Nothing sets the grid's own behaviour in this test, so the rigid occurrences asserted here
  // come with the parent that changes the spacing.
  ASSERT_TRUE(m_grid->GetRigidOccurrences());
  ASSERT_EQ(m_grid->GetSpacingBehaviour(parent), ZEM::FacePatternSpacingBehaviourTypeChange);
  // The star is made for the grid with no parent given, and the rules created next with the parent
  // still find it.
  ASSERT_NE(m_manager->GetSolver()->GetOrMakeEntityPatternStar(m_grid, nullptr), nullptr);
  m_manager->CreatePatternRuleClusters(m_grid, parent);

  const std::vector<ConfigureRule> held = RulesOf(ZEM::RuleTypeDoNotMove);
  std::vector<int> occurrences;
  for (const ConfigureRule& rule : held) {
    EXPECT_EQ(rule.GetPatternRuleType(), RuleData::PatternRuleTypeDoNotMoveOccurrence);
    // The rule refers to the grid itself and not to a hole's face. Which occurrence is held is
    // stored separately, as an occurrence number.
    EXPECT_EQ(rule.GetRefDefPairs().at(0).first.first, m_grid->GetTag());
    EXPECT_FALSE(rule.IsExternallyVisible());
    occurrences.push_back(rule.GetPatternOccurrence());
  }
  // The order is first, last, end of the first row, start of the last row. Counting row by row
  // that is 0, 5, 2 and 3, so the two middle occurrences 1 and 4 are not held.
  EXPECT_EQ(occurrences, (std::vector<int>{0, kColumns * kRows - 1, m_grid->GetOccurrenceNum(2, 0),
                                           m_grid->GetOccurrenceNum(0, 1)}));
  EXPECT_EQ(ClustersOf(ConfigureRuleCluster::RuleBehaviourClassPatternOccurrence),
            std::vector<size_t>{4});
  EXPECT_TRUE(RulesOf(ZEM::RuleTypeKeepPatternSpacing).empty()) << "the spacing changes";
}

}  // namespace
}  // namespace modeltest
