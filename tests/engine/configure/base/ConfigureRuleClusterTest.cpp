// Rule clusters as values over rules on the faces of a real block: what a cluster keeps of its
// rules, what a copy starts afresh, its texts, and the set order that is not transitive.
#include "ConfigureTestSupport.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "kernel/LXUtils.h"

#include <memory>

namespace modeltest {
namespace {

using Cluster = ConfigureRuleCluster;

// The clusters are built directly from rules on the fixture's face pairs; apart from one held
// pointer, no behaviour graph is involved.
class RuleClusters : public InstancedFaceTest {
 protected:
  // Only the pair and the type vary. The zero vector and the None kinds keep direction, coordinate
  // system and pattern from making two rules differ.
  ConfigureRule Rule(RefDefPair pair, ZEM::RuleType type) const {
    return ConfigureRule(pair, type, Vec(), 0, RuleData::CSysRuleTypeNone,
                         RuleData::PatternRuleTypeNone);
  }
};

TEST_F(RuleClusters, RulesAddTheirTagsAndOnlyTheFirstSetsTheRank) {
  ConfigureRule radius = Rule(m_faces[0], ZEM::RuleTypeKeepRadius);
  Cluster cluster(Cluster::RuleBehaviourClassTipping, radius);
  EXPECT_EQ(cluster.GetFirstRuleTypeRank(), 1);
  // One rule over two pairs, so adding it must bring in two tags at once.
  std::vector<RefDefPair> two{m_faces[1], m_seen};
  ConfigureRule pair(two, ZEM::RuleTypeKeepParallel, Vec(), 0, RuleData::CSysRuleTypeNone);
  cluster.AddRuleToEndOfCluster(pair);
  EXPECT_EQ(cluster.GetFirstRuleTypeRank(), 1) << "later rules do not change it";
  EXPECT_EQ(ConfigureRuleClusterTester::TestGetClusterTags(cluster),
            (std::set<int>{m_faces[0].first, m_faces[1].first, m_seen.first}));
  // The vector starts with an unrelated pair to show that GetRefDefPairs replaces the contents
  // instead of appending to them.
  std::vector<RefDefPair> pairs{{1, nullptr}};
  cluster.GetRefDefPairs(pairs);
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{m_faces[0], m_faces[1], m_seen}));
  EXPECT_EQ(cluster.GetSize(), 2);
  EXPECT_EQ(cluster.GetRule(1)->GetType(), ZEM::RuleTypeKeepParallel);
  // An index at or past the end, or below zero, gives null rather than an access out of range.
  EXPECT_EQ(cluster.GetRule(2), nullptr);
  EXPECT_EQ(cluster.GetRule(-1), nullptr);

  LXUtils lx;
  EXPECT_EQ(cluster.GetClusterIDs(), (std::set<int32_t>{lx.EntityAskIdentifier(m_faces[0].first),
                                                        lx.EntityAskIdentifier(m_faces[1].first),
                                                        lx.EntityAskIdentifier(m_seen.first)}));

  // These are set before copying to separate what a copy keeps, the prevent intent and the attempt
  // flag, from what it starts afresh, such as the debug name.
  cluster.SetClusterIntentAsPreventRules();
  cluster.SetClusterShouldBeAttempted(false);
  cluster.SetDebugName("plate");
  cluster.TestSetClusterDepth(4);
  const Cluster copy(cluster);
  EXPECT_TRUE(copy.ClusterIntentIsPrevent());
  EXPECT_FALSE(copy.GetClusterShouldBeAttempted());
  EXPECT_TRUE(copy.GetDebugName().empty());
  EXPECT_EQ(copy.GetBehaviourGraph(), nullptr);
  EXPECT_TRUE(ConfigureRuleClusterTester::TestEquiventTo(copy, cluster));
  // Only held, never followed: the copy must drop it.
  int standIn = 0;
  auto* graph = reinterpret_cast<BehaviourGraph*>(&standIn);
  // Built with a graph pointer from the same two rules. It still equals the copy, which has no
  // graph, so the graph plays no part in equivalence.
  std::unique_ptr<Cluster> made(ConfigureRuleClusterTester::TestCreateCluster(
      graph, Cluster::RuleBehaviourClassTipping, radius, pair));
  EXPECT_EQ(ConfigureRuleClusterTester::TestGetBehaviourGraph(*made), graph);
  EXPECT_EQ(Cluster(*made).GetBehaviourGraph(), nullptr);
  EXPECT_TRUE(made->EquivalentTo(&copy));
  EXPECT_EQ(cluster.GetClusterDepth(), 4);
  ConfigureRuleClusterTester::TestResetCachedData(cluster);
  EXPECT_EQ(cluster.GetFirstRuleTypeRank(), 1) << "the rank is never reset";

  struct Row {
    const char* what;
    Cluster other;
    bool equivalent;
  };
  std::vector<ConfigureRule> same{radius, pair}, reversed{pair, radius}, shorter{radius};
  // Equivalence needs the same class and the same rules in the same order. The reversed row has
  // the same tags as the cluster and still fails, and the shorter row shows that a matching start
  // is not enough.
  const Row rows[] = {
      {"same rules", Cluster(Cluster::RuleBehaviourClassTipping, same), true},
      {"another order", Cluster(Cluster::RuleBehaviourClassTipping, reversed), false},
      {"fewer rules", Cluster(Cluster::RuleBehaviourClassTipping, shorter), false},
      {"another class", Cluster(Cluster::RuleBehaviourClassSizeLocking, same), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.other.EquivalentTo(&cluster), row.equivalent);
  }
  std::vector<ConfigureRule> none;
  // Two clusters without rules are equivalent when their class agrees. Depth, rank and, on a copy,
  // the creation order all read -1.
  const Cluster emptyA(Cluster::RuleBehaviourClassUserDefined, none);
  const Cluster emptyB(Cluster::RuleBehaviourClassUserDefined, none);
  EXPECT_TRUE(emptyA.EquivalentTo(&emptyB));
  EXPECT_EQ(emptyA.GetClusterDepth(), -1);
  EXPECT_EQ(emptyA.GetFirstRuleTypeRank(), -1);
  EXPECT_EQ(Cluster(emptyA).GetRuleCreationOrderID(), -1);
}

TEST_F(RuleClusters, SetOrderAndTexts) {
  struct Row {
    std::set<int> a, b;
    int answer;
  };
  // The rows fit two rules: a proper subset goes before the set that contains it, and otherwise
  // the first differing number in ascending order decides. The cycle comes from mixing them: {2}
  // goes before {1, 2} as a subset, {1, 2} before {1, 3} because 2 is less than 3, and {1, 3}
  // before {2} because 1 is less than 2.
  const Row rows[] = {
      {{3}, {5}, -1},
      {{5}, {3}, 1},
      {{4}, {4}, 0},
      {{1, 2}, {1, 2, 3}, -1},
      {{1, 2, 3}, {1, 2}, 1},
      {{1, 4}, {2, 3}, -1},
      {{2, 9}, {1}, 1},
      {{1, 2}, {1, 2}, 0},
      {{}, {}, 0},
      {{}, {7}, -1},
      // Not transitive: {2} < {1, 2} < {1, 3} < {2}.
      {{2}, {1, 2}, -1},
      {{1, 2}, {1, 3}, -1},
      {{1, 3}, {2}, -1},
  };
  for (const Row& row : rows) EXPECT_EQ(Cluster::CompareIntSets(row.a, row.b), row.answer);

  // The flag chooses between the short text and the full enumerator name. The trailing blank of
  // the full name below is part of the expected text.
  EXPECT_EQ(Cluster::GetClassString(Cluster::RuleBehaviourClassTipping, true), "Tipping");
  EXPECT_EQ(Cluster::GetClassString(Cluster::ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder,
                                    false),
            "ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder ");
  // Two classes share one short text, so the text cannot be used to find the class again.
  EXPECT_EQ(Cluster::GetClassString(Cluster::ClusterBehaviourClassAxisLockingHotdog, true),
            Cluster::GetClassString(Cluster::ClusterBehaviourClassAxisLockingRotationAxis, true));
  // Values that have no text of their own fall back to the unknown text in both forms, including a
  // negative one.
  for (int value : {22, 29, 38, -1}) {
    EXPECT_EQ(Cluster::GetClassString(static_cast<Cluster::ClusterBehaviourClass>(value), true),
              "Unknown");
    EXPECT_EQ(Cluster::GetClassString(static_cast<Cluster::ClusterBehaviourClass>(value), false),
              "RuleBehaviourClassUnknown");
  }
  EXPECT_EQ(Cluster::RuleTypeToInt(static_cast<ZEM::RuleType>(17)), 0);
  // The result reads like CompareIntSets: -1 puts the first type ahead, 1 puts the second ahead.
  EXPECT_EQ(ConfigureRuleClusterTester::TestClusterArrayCompareRuleType(ZEM::RuleTypeKeepRadius,
                                                                        ZEM::RuleTypeDoNotMove),
            -1);
  EXPECT_EQ(ConfigureRuleClusterTester::TestClusterArrayCompareRuleType(ZEM::RuleTypeDoNotSlide,
                                                                        ZEM::RuleTypeKeepRigid),
            1);
  // Of the three classes asked here only the user-defined one is ordered by creation.
  EXPECT_TRUE(ConfigureRuleClusterTester::TestRuleClassUsesCreationOrder(
      Cluster::RuleBehaviourClassUserDefined));
  EXPECT_FALSE(ConfigureRuleClusterTester::TestRuleClassUsesCreationOrder(
      Cluster::RuleBehaviourClassCoplaxisPlane));
  EXPECT_FALSE(ConfigureRuleClusterTester::TestRuleClassUsesCreationOrder(
      Cluster::RuleBehaviourClassNotSet));
}

}  // namespace
}  // namespace modeltest
