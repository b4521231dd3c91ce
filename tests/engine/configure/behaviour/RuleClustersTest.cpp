// The rule clusters of an algorithm-2 manager's behaviour graph over the faces of a block with
// two holes: duplicates refused, the order by class, prevented positions, the axis-locking
// clusters of one depth, and the purge of composite tipping clusters on the next rule.
#include <gtest/gtest.h>

#include <memory>

#include "BehaviourGraphTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/manager2/ConfigureManager2.h"
#include "session/Interaction.h"

namespace behaviourtest {
namespace {

using Cluster = ConfigureRuleCluster;
using ClusterList = BehaviourGraph::ClusterList;

// Each test gets its own manager, and with it a fresh behaviour graph, so the cluster lists and
// sort counts start anew. The tests speak to the graph directly and name block faces by their
// index in m_faces.
class GraphRuleClusters : public BehaviourGraphTest {
 protected:
  void SetUp() override {
    BehaviourGraphTest::SetUp();
    m_manager = std::make_unique<ConfigureManager2>(m_session, nullptr,
                                                    m_session->GetOperationsManager(), nullptr);
    m_rules = m_manager->GetBehaviourGraph();
    // A fatal failure here makes gtest skip the test body, so the tests use m_rules without
    // checking it again.
    ASSERT_NE(m_rules, nullptr);
  }
  void TearDown() override {
    // The manager was built on m_session, so it goes before the base class tears down. m_rules
    // points into the manager and must not be used after this line.
    m_manager.reset();
    BehaviourGraphTest::TearDown();
  }
  // An index past the end throws from at() and fails the test instead of reading beyond the list.
  RefDefPair F(size_t i) const { return RefDefPair(m_faces.at(i), nullptr); }
  static ConfigureRule Rule(std::vector<RefDefPair> pairs, ZEM::RuleType type) {
    return ConfigureRule(pairs, type, Vec(), -1, RuleData::CSysRuleTypeNone);
  }
  // A cluster of the class over one rule of the pairs, at the depth given.
  static Cluster* Make(Cluster::ClusterBehaviourClass behaviourClass, std::vector<RefDefPair> pairs,
                       int depth = -1, ZEM::RuleType type = ZEM::RuleTypeDoNotRotate) {
    // The caller gets a raw pointer that it must hand to DefineRuleCluster, since the graph
    // deletes even a cluster it refuses. A depth of -1 means "leave the depth alone", so that
    // value cannot be set through this helper.
    ConfigureRule rule = Rule(pairs, type);
    auto* cluster = new Cluster(behaviourClass, rule);
    if (depth != -1) cluster->TestSetClusterDepth(depth);
    return cluster;
  }

  std::unique_ptr<ConfigureManager2> m_manager;
  BehaviourGraph* m_rules = nullptr;
  static constexpr Cluster::ClusterBehaviourClass kAxis = Cluster::ClusterBehaviourClassAxisLockingHotdog;
};

TEST_F(GraphRuleClusters, AnEquivalentClusterIsRefusedAndDeleted) {
  EXPECT_FALSE(m_rules->DefineRuleCluster(nullptr));
  Cluster* first = Make(kAxis, {F(0)});
  ASSERT_TRUE(m_rules->DefineRuleCluster(first));
  EXPECT_EQ(first->GetBehaviourGraph(), m_rules);
  // Same class and rules: deleted by the graph (the sanitizers see any later use).
  EXPECT_FALSE(m_rules->DefineRuleCluster(Make(kAxis, {F(0)})));
  // Only the face differs from the first cluster, which is enough to be accepted. The count of 2
  // below also shows that the refused one was not kept.
  EXPECT_TRUE(m_rules->DefineRuleCluster(Make(kAxis, {F(1)})));
  EXPECT_EQ(m_rules->GetDefinedRuleClusters().size(), 2u);
}

TEST_F(GraphRuleClusters, ClustersSortByClassAndPreventedRulesMarkTheirPositions) {
  Cluster* tipping = Make(Cluster::RuleBehaviourClassTipping, {F(0)});
  Cluster* axis = Make(kAxis, {F(1)});
  Cluster* rotation = Make(Cluster::ClusterBehaviourClassAxisLockingRotationAxis, {F(2)});
  Cluster* prevent = Make(Cluster::RuleBehaviourClassTipping, {F(3)}, -1, ZEM::RuleTypeDoNotMove);
  prevent->SetClusterIntentAsPreventRules();
  int position = -1;
  // The manager assigns the rule its position, and the prevented-position query further down is
  // asked with that number.
  ASSERT_TRUE(m_manager->TestAddRule(*prevent->GetRule(0), position, nullptr));
  // The rotation cluster is defined third and must come out first, so the expected order cannot
  // arise by leaving the list as it was.
  for (Cluster* cluster : {tipping, axis, rotation, prevent})
    ASSERT_TRUE(m_rules->DefineRuleCluster(cluster));

  ClusterList sorted;
  BehaviourGraphTester::TestOrderRuleClusters(m_rules, sorted);
  ASSERT_EQ(sorted.size(), 4u);
  // The remaining two slots hold the two clusters of the tipping class, whose order between
  // themselves is not checked.
  EXPECT_EQ(sorted[0], rotation);
  EXPECT_EQ(sorted[1], axis);
  EXPECT_EQ(m_rules->GetSortCount(), 1);
  EXPECT_EQ(m_rules->GetKeptOrderCount(), 0);
  EXPECT_EQ(m_rules->GetDefinedRuleClusters(), sorted) << "the order stays in the graph";
  EXPECT_TRUE(m_rules->IsRulePositionPrevented(position));
  EXPECT_FALSE(m_rules->IsRulePositionPrevented(position + 1));
  EXPECT_TRUE(tipping->GetClusterShouldBeAttempted());

  // Prevent clusters are never attempted; a two-pair axis-locking cluster only with axis locking
  // off.
  ASSERT_TRUE(m_rules->DefineRuleCluster(Make(kAxis, {F(4), F(5)})));
  ClusterList notAttempted;
  BehaviourGraphTester::TestRePopulateClustersToNotBeAttempted(m_rules, notAttempted);
  EXPECT_EQ(notAttempted, ClusterList{prevent});
  m_session->GetConfigureOptions()->SetAxisLockingMode(ZEM::AxisLockingModeOn);
  // The list still holds the prevent cluster from the first call. A size of 2 rather than 3 shows
  // that it is refilled, not appended to.
  BehaviourGraphTester::TestRePopulateClustersToNotBeAttempted(m_rules, notAttempted);
  ASSERT_EQ(notAttempted.size(), 2u);
  EXPECT_EQ(notAttempted[0], prevent);
  // The two-pair cluster was defined last, after the sort, so it stands at the back. Another sort
  // before this line would move it ahead of the tipping clusters.
  EXPECT_EQ(notAttempted[1], m_rules->GetDefinedRuleClusters().back());
}

TEST_F(GraphRuleClusters, SinglePairAxisLockingClustersOfOneDepthAreAmbiguous) {
  Cluster* a = Make(kAxis, {F(2)}, 3);
  Cluster* b = Make(kAxis, {F(1)}, 3);
  // Faces aside, each of the next three differs from a and b in one respect: this one in depth,
  // then one in its number of pairs, then one in class.
  Cluster* alone = Make(kAxis, {F(3)}, 5);
  Cluster* two = Make(kAxis, {F(4), F(5)}, 3);
  Cluster* other = Make(Cluster::ClusterBehaviourClassAxisLockingRotationAxis, {F(6)}, 3);
  for (Cluster* cluster : {a, b, alone, two, other}) ASSERT_TRUE(m_rules->DefineRuleCluster(cluster));

  ClusterList list = m_rules->GetDefinedRuleClusters();
  // The entry for F(7) is stale on purpose and must be gone after the call.
  BehaviourGraph::AxisLockingPairsMap map{{F(7), {F(7), F(0)}}};
  BehaviourGraphTester::TestPopulateAmbiguousAxisLockingRulesMap(m_rules, list, map);
  std::vector<RefDefPair> both{F(1), F(2)};
  // Face tags need not rise with the index in m_faces, so the expected list is sorted with the
  // pairs' own comparator. Each of the two pairs maps to the full list, itself included.
  std::sort(both.begin(), both.end(), RefDefPairLessThan());
  const BehaviourGraph::AxisLockingPairsMap expected{{F(1), both}, {F(2), both}};
  EXPECT_EQ(map, expected) << "emptied first; the lone cluster of its depth has no entry";

  const ConfigureRule& rule = *a->GetRule(0);
  // The rule and the map stay the same in all three calls and F(2) has an entry, so the differing
  // answers come from the cluster passed in.
  EXPECT_TRUE(BehaviourGraphTester::TestReplaceAxisLockingRuleWithComposite(m_rules, rule, a, map));
  EXPECT_FALSE(
      BehaviourGraphTester::TestReplaceAxisLockingRuleWithComposite(m_rules, rule, alone, map));
  EXPECT_FALSE(
      BehaviourGraphTester::TestReplaceAxisLockingRuleWithComposite(m_rules, rule, other, map));

  ClusterList listed;
  BehaviourGraphTester::TestUpdateRuleClustersToNotBeAttemptedMap(m_rules, a, listed);
  EXPECT_EQ(listed, (ClusterList{a, b})) << "the one-pair axis-locking clusters of a's depth";
  // Without this, a and b left from the first call could make the empty check below fail.
  listed.clear();
  BehaviourGraphTester::TestUpdateRuleClustersToNotBeAttemptedMap(m_rules, two, listed);
  EXPECT_TRUE(listed.empty()) << "a cluster of two pairs lists nothing";
}

TEST_F(GraphRuleClusters, TheNextRuleSearchesSortsAndPurgesCompositeTippingClusters) {
  EXPECT_EQ(BehaviourGraphTester::TestNextRule(m_rules), nullptr) << "no clusters";
  // A search over no clusters still counts as a sort, which is why the count below reaches 2 and
  // not 1.
  EXPECT_EQ(m_rules->GetSortCount(), 1);

  Cluster* composite = Make(Cluster::RuleBehaviourClassTipping, {F(0)});
  // This mark on the cluster's own rule is what sets it apart for the purge; kept has the same
  // class and stays.
  composite->GetRule(0)->SetInternalRuleType(RuleData::InternalRuleTypeDualConditionTippingComposite);
  // Prevent clusters offer no rule, so the selection asks nothing of the solver.
  Cluster* kept = Make(Cluster::RuleBehaviourClassTipping, {F(1)});
  kept->SetClusterIntentAsPreventRules();
  ASSERT_TRUE(m_rules->DefineRuleCluster(composite));
  ASSERT_TRUE(m_rules->DefineRuleCluster(kept));
  m_rules->AddKnownAmbiguousTippingCluster(4, kept);
  EXPECT_TRUE(BehaviourGraphTester::TestIsTippingClusterKnownToBeAmbiguous(m_rules, 4));
  EXPECT_EQ(BehaviourGraphTester::TestNextRule(m_rules), nullptr);
  EXPECT_EQ(m_rules->GetDefinedRuleClusters(), ClusterList{kept});
  EXPECT_EQ(m_rules->GetSortCount(), 2);
  // The entry for 4 disappears although its cluster is still in the graph, so entries do not
  // outlast a search just because their cluster does.
  EXPECT_FALSE(BehaviourGraphTester::TestIsTippingClusterKnownToBeAmbiguous(m_rules, 4))
      << "the ambiguity map is rebuilt";
  EXPECT_EQ(m_rules->DebugGetRuleString(1000), "");
}

}  // namespace
}  // namespace behaviourtest
