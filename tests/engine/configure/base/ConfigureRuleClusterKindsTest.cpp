// The kinds of rule cluster over rules on a real block's faces, before any behaviour graph has
// accepted them: the kind each names, when two are the same, what stands for them, and the
// answers they give without a graph.
#include "ConfigureTestSupport.h"
#include "configure/base/ConfigureRuleClusterBlendBehaviour.h"
#include "configure/base/ConfigureRuleClusterRPFCsysRules.h"
#include "configure/base/ConfigureRuleClusterConnectorAxisRigidity.h"
#include "configure/base/ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule.h"
#include "configure/base/ConfigureRuleClusterPatternOccurrence.h"
#include "configure/base/ConfigureRuleClusterPatternSpacing.h"
#include "configure/base/ConfigureRuleClusterPlateBase.h"
#include "configure/base/ConfigureRuleClusterProfileVertexRigidity.h"
#include "configure/base/ConfigureRuleClusterRPFPlanarUnderStacked.h"
#include "configure/base/ConfigureRuleClusterRPFRigityRules.h"
#include "configure/base/ConfigureRuleClusterSelfSymmetry.h"
#include "configure/base/ConfigureRuleClusterSlotdogParallel.h"
#include "configure/base/ConfigureRuleClusterThicknessFaceRigidity.h"
#include "configure/base/ConfigureRuleClusterVertexTippingRule.h"
#include "configure/base/ConfigureRuleClusterWrapCutConnectorRigidity.h"

#include <memory>

namespace modeltest {
namespace {

using Cluster = ConfigureRuleCluster;

// Builds rule clusters of many kinds from rules on the fixture's faces and checks how each
// identifies itself and what it answers with no graph behind it. The first test runs a table of
// clusters through one loop, comparing each with an equivalent and a differing partner; the second
// asks for answers particular to a kind, such as tags, face pairs and rule order. Output
// containers are often filled beforehand, so that adding, replacing and leaving alone can be told
// apart.
class RuleClusterKinds : public InstancedFaceTest {
 protected:
  int Face(int i) const { return m_faces[i].first; }
};

TEST_F(RuleClusterKinds, KindsClassesAndSameness) {
  std::vector<ConfigureRule> rules{FaceRule(0), FaceRule(1)};
  // Some kinds take a single rule instead of a list, and this one serves them.
  ConfigureRule one = FaceRule(0);
  const auto sm = Cluster::RuleBehaviourClassObjectBehaviour_SMDoNotMovePlate;
  const auto tipping = Cluster::RuleBehaviourClassTipping;
  // The clusters are held by base pointer so that different kinds fit one table and are asked
  // through the common interface. Here same must be equivalent to cluster and other must not.
  struct Row {
    const char* what;
    std::unique_ptr<Cluster> cluster, same, other;
    int type;
    int cls;
  };
  // The partners show which fields decide sameness, since the rules are identical within a row.
  // Stacked under compares the 5 and ignores 6, 7 against 9, 9. The rigid feature ignores 9
  // against 10, the flag and the second face, but reversing the faces changes the first one and
  // breaks the match. Vertex tipping ignores both 3 against 4 and true against false.
  Row rows[] = {
      {"plate", std::make_unique<ConfigureRuleClusterPlateBase>(sm, rules, 7),
       std::make_unique<ConfigureRuleClusterPlateBase>(sm, rules, 7),
       std::make_unique<ConfigureRuleClusterPlateBase>(sm, rules, 8), 0, sm},
      {"asymmetric plate", std::make_unique<ConfigureRuleClusterPlateAsymmetricRule>(sm, rules, 7),
       std::make_unique<ConfigureRuleClusterPlateAsymmetricRule>(sm, rules, 7),
       std::make_unique<ConfigureRuleClusterPlateSheetMetalRigidity>(sm, rules, 7), 1, sm},
      {"thickness faces",
       std::make_unique<ConfigureRuleClusterThicknessFaceRigidity>(
           sm, rules, std::vector<RefDefPair>{m_faces[2]}, std::set<int>{7}),
       std::make_unique<ConfigureRuleClusterThicknessFaceRigidity>(
           sm, rules, std::vector<RefDefPair>{m_faces[2]}, std::set<int>{7}),
       std::make_unique<ConfigureRuleClusterThicknessFaceRigidity>(
           sm, rules, std::vector<RefDefPair>{m_faces[3]}, std::set<int>{7}),
       3, sm},
      {"stacked under",
       std::make_unique<ConfigureRuleClusterRPFPlanarUnderStacked>(tipping, rules, 5, 6, 7),
       std::make_unique<ConfigureRuleClusterRPFPlanarUnderStacked>(tipping, rules, 5, 9, 9),
       std::make_unique<ConfigureRuleClusterRPFPlanarUnderStacked>(tipping, rules, 6, 6, 7), 9,
       tipping},
      {"rigid feature: the first face and the plate",
       std::make_unique<ConfigureRuleClusterRPFRigityRules>(
           tipping, rules, 9, std::vector<int>{Face(0), Face(1)}, false, nullptr),
       std::make_unique<ConfigureRuleClusterRPFRigityRules>(
           tipping, rules, 10, std::vector<int>{Face(0)}, true, nullptr),
       std::make_unique<ConfigureRuleClusterRPFRigityRules>(
           tipping, rules, 9, std::vector<int>{Face(1), Face(0)}, false, nullptr),
       8, tipping},
      {"blend", std::make_unique<ConfigureRuleClusterBlendBehaviour>(tipping, rules, Face(4)),
       std::make_unique<ConfigureRuleClusterBlendBehaviour>(tipping, rules, Face(4)),
       std::make_unique<ConfigureRuleClusterBlendBehaviour>(tipping, rules, Face(5)), 10, tipping},
      {"feature coordinate system",
       std::make_unique<ConfigureRuleClusterRPFCsysRules>(
           Cluster::RuleBehaviourClassObjectBehaviour_RPFCsys, rules, 21),
       std::make_unique<ConfigureRuleClusterRPFCsysRules>(
           Cluster::RuleBehaviourClassObjectBehaviour_RPFCsys, rules, 21),
       std::make_unique<ConfigureRuleClusterRPFCsysRules>(
           Cluster::RuleBehaviourClassObjectBehaviour_RPFCsys, rules, 22),
       7, Cluster::RuleBehaviourClassObjectBehaviour_RPFCsys},
      {"pattern occurrence", std::make_unique<ConfigureRuleClusterPatternOccurrence>(3, rules),
       std::make_unique<ConfigureRuleClusterPatternOccurrence>(3, rules),
       std::make_unique<ConfigureRuleClusterPatternOccurrence>(4, rules), 12,
       Cluster::RuleBehaviourClassPatternOccurrence},
      {"pattern spacing", std::make_unique<ConfigureRuleClusterPatternSpacing>(3, rules),
       std::make_unique<ConfigureRuleClusterPatternSpacing>(3, rules),
       std::make_unique<ConfigureRuleClusterPatternSpacing>(4, rules), 13,
       Cluster::RuleBehaviourClassPatternSpacing},
      {"connector axis", std::make_unique<ConfigureRuleClusterConnectorAxisRigidity>(tipping, one),
       std::make_unique<ConfigureRuleClusterConnectorAxisRigidity>(tipping, one),
       std::make_unique<Cluster>(tipping, one), 14, tipping},
      {"vertex tipping", std::make_unique<ConfigureRuleClusterVertexTippingRule>(tipping, rules, 3, true),
       std::make_unique<ConfigureRuleClusterVertexTippingRule>(tipping, rules, 4, false),
       std::make_unique<Cluster>(tipping, rules), 4, tipping},
      {"corner row plane", std::make_unique<ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule>(one),
       std::make_unique<ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule>(one),
       std::make_unique<ConfigureRuleClusterProfileVertexRigidity>(one), 0,
       Cluster::ClusterBehaviourClassGeneralCornerRowConnectorsPlane},
  };
  // Taken by reference because a row owns its clusters through unique_ptr and cannot be copied.
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The type number alone does not identify a kind: the plate and the corner row both report 0.
    // That is why the behaviour class is checked beside it.
    EXPECT_EQ(row.cluster->GetConfigureRuleClusterType(), row.type);
    EXPECT_EQ(row.cluster->GetBehaviourClass(), row.cls);
    EXPECT_TRUE(row.same->EquivalentTo(row.cluster.get()));
    // The question is put to the partner. In the connector axis and vertex tipping rows that is a
    // plain cluster with the same class and rules, so it must refuse on the kind alone.
    EXPECT_FALSE(row.other->EquivalentTo(row.cluster.get()));
    // Two rows have type 0, so the condition also looks at the class before expecting -2; the
    // remaining combinations expect -1.
    EXPECT_EQ(row.cluster->GetClusterDepth(), row.type == 0 && row.cls == 5 ? -2 : -1)
        << "no graph, no object";
  }
  // This constructor takes no behaviour class; the kind supplies its own. The table uses the kind
  // only as a differing partner, so its class is checked here.
  EXPECT_EQ(ConfigureRuleClusterProfileVertexRigidity(one).GetBehaviourClass(),
            Cluster::ClusterBehaviourClassProfileOpenEndRigidity);
  // A copy keeps the kind's own fields and still names its kind.
  const ConfigureRuleClusterBlendBehaviour blend(tipping, rules, Face(4));
  const ConfigureRuleClusterBlendBehaviour copy(blend);
  EXPECT_TRUE(copy.EquivalentTo(&blend));
  // A plain cluster answers 0, so getting Face(4) from the copy shows that the blend's own field
  // was carried over.
  EXPECT_EQ(ConfigureRuleClusterTester::TestGetTag(copy), Face(4));
  EXPECT_EQ(ConfigureRuleClusterTester::TestGetTag(Cluster(tipping, rules)), 0);
}

TEST_F(RuleClusterKinds, WhatStandsForAKind) {
  std::vector<ConfigureRule> rules{FaceRule(0), FaceRule(1), FaceRule(2)};
  // Index 3 lies beyond the rules and -1 before them: both are ignored.
  ConfigureRuleClusterSelfSymmetry symmetric(Cluster::RuleBehaviourClassSelfSymmetry, rules,
                                             {2, 3, -1, 0});
  // An ASSERT, because the next lines index the result and must not run on a shorter one. Of {2,
  // 3, -1, 0} against three rules, 2 and 0 survive, in the order given and not sorted.
  ASSERT_EQ(symmetric.GetSymmetryRules().size(), 2u);
  EXPECT_EQ(symmetric.GetSymmetryRules()[0], rules[2]);
  EXPECT_EQ(symmetric.GetSymmetryRules()[1], rules[0]);
  EXPECT_EQ(symmetric.GetClusterDepth(), -1);

  ConfigureRuleClusterPatternSpacing spacing(41, rules);
  // The number passed to the constructor comes back as the one cluster ID.
  EXPECT_EQ(spacing.GetClusterIDs(), (std::set<int32_t>{41}));

  // Without a graph a feature's coordinate system stands for what its rules name.
  ConfigureRuleClusterRPFCsysRules csys(Cluster::RuleBehaviourClassObjectBehaviour_RPFCsys, rules,
                                        21);
  // A plain cluster with the same class and rules serves as the yardstick, so the test does not
  // have to spell out which tags and pairs the rules name.
  Cluster plain(Cluster::RuleBehaviourClassObjectBehaviour_RPFCsys, rules);
  // Both sets start with the same 9, so a difference in how existing contents are treated would
  // show as well.
  std::set<int> own{9};
  std::set<int> base{9};
  csys.GetClusterTags(own);
  plain.GetClusterTags(base);
  EXPECT_EQ(own, base);
  std::vector<RefDefPair> ownPairs;
  std::vector<RefDefPair> basePairs;
  csys.GetRefDefPairs(ownPairs);
  plain.GetRefDefPairs(basePairs);
  EXPECT_EQ(ownPairs, basePairs);
  EXPECT_EQ(csys.GetCoordinateSystemTag(), 21);

  ConfigureRule slotRule = FaceRule(3);
  ConfigureRuleClusterSlotdogParallel slotdog(Cluster::KeepPlaneConnectorsOfSlotdogParallel,
                                              slotRule, 55);
  // The 1 put in beforehand must survive, which shows that tags are added to the caller's set and
  // do not replace it.
  std::set<int> tags{1};
  slotdog.GetClusterTags(tags);
  EXPECT_EQ(tags, (std::set<int>{1, 55})) << "the slotdog joins the set";
  // The preset pair reveals any write: both clearing the list and adding to it would break the
  // comparison.
  std::vector<RefDefPair> pairs{m_seen};
  slotdog.GetRefDefPairs(pairs);
  EXPECT_EQ(pairs, std::vector<RefDefPair>{m_seen}) << "not supported: left as it was";

  ConfigureRule wrapRule = ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(Face(4), Face(5));
  ConfigureRuleClusterWrapCutConnectorRigidity wrap(
      Cluster::ClusterBehaviourClassObjectBehaviour_WrapCutConnectorRigidity, wrapRule);
  // The set still holds 1 and 55 from the slotdog and is emptied so that the next expectation
  // covers the wrap cut's answer alone.
  tags.clear();
  wrap.GetClusterTags(tags);
  // The rule was created from Face(4) and Face(5), but only the second is reported.
  EXPECT_EQ(tags, (std::set<int>{Face(5)})) << "the connector the rule carries";
  // The list is deliberately not cleared: it still holds m_seen, so this kind too is shown to
  // leave it untouched.
  wrap.GetRefDefPairs(pairs);
  EXPECT_EQ(pairs, std::vector<RefDefPair>{m_seen});
  EXPECT_EQ(wrap.GetClusterDepth(), -1);

  // Without a solver to answer, a profile end is not worth attempting.
  ConfigureRule ends = ConfigureRule::CreateKeepProfileVertexRigidToEdgeRule(Face(0), Face(1));
  ConfigureRuleClusterProfileVertexRigidity profile(ends);
  // The check stores its verdict in the cluster and the getter reads it back, so it has to run
  // first. A null solver is accepted and leads to false.
  profile.CheckIfClusterShouldBeAttempted(nullptr);
  EXPECT_FALSE(profile.GetClusterShouldBeAttempted());
  // The pattern-occurrence order needs the graph: without one the rules keep their order.
  ConfigureRuleClusterPatternOccurrence occurrences(3, rules);
  // Sorting without a graph must neither fail nor drop or reorder anything, hence the comparison
  // with the full original list.
  occurrences.SortRules();
  EXPECT_EQ(occurrences.GetRules(), rules);
}

}  // namespace
}  // namespace modeltest
