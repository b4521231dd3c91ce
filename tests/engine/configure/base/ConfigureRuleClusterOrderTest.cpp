// The order of rule clusters over rules on the faces of a real block: one row for each key that
// can decide without a behaviour graph, the distance pairs of the tipping conditions, the kinds
// the order reads, and a stable sort that stays in range whatever the relation does.
#include "ConfigureTestSupport.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterBlendBehaviour.h"
#include "configure/base/ConfigureRuleClusterDualConditionTippingRule.h"
#include "configure/base/ConfigureRuleClusterSingleConditionTippingRule.h"
#include "kernel/LXUtils.h"

#include <algorithm>
#include <memory>
#include <random>

namespace modeltest {
namespace {

using Cluster = ConfigureRuleCluster;
using Dual = ConfigureRuleClusterDualConditionTippingRule;

// Face numbers given to the helpers are indices into m_faces, not kernel tags. The helpers return
// unique_ptr, so a test owns its clusters and must keep them alive while raw pointers to them are
// compared or sorted.
class RuleClusterOrder : public InstancedFaceTest {
 protected:
  // One rule per index, in the order given. {0, 1} and {1, 0} therefore differ in their rules but
  // not in their set of identifiers, and an empty list makes a cluster without rules.
  std::unique_ptr<Cluster> Make(Cluster::ClusterBehaviourClass cls, std::vector<int> faces,
                                ZEM::RuleType type = ZEM::RuleTypeDoNotMove) const {
    std::vector<ConfigureRule> rules;
    for (int face : faces) rules.push_back(FaceRule(face, type));
    return std::make_unique<Cluster>(cls, rules);
  }
  // The only rule lies on face 0 whatever the conditions are, so the clusters differ in their
  // condition and tipping entities alone. Index 0 for tipping means tag 0, no entity, so face 0
  // cannot be the tipping entity through this helper. The last two arguments are the rule
  // positions; the first of them is read back as 3 below.
  std::unique_ptr<Dual> MakeDual(int first, int second, int tipping) const {
    std::vector<ConfigureRule> rules{FaceRule(0)};
    return std::make_unique<Dual>(m_session, Cluster::RuleBehaviourClassTipping, rules,
                                  m_faces[first].first, m_faces[second].first,
                                  tipping == 0 ? 0 : m_faces[tipping].first, 3, 4);
  }
  // The answer of a before b and of b before a: never both true.
  static std::pair<bool, bool> Both(const Cluster& a, const Cluster& b) {
    // Asking both ways tells three results apart: {true, false} and {false, true} are decisions,
    // {false, false} is a tie. {true, true} would break the strict order a standard sort relies
    // on.
    return {a.CompareCluster(&b), b.CompareCluster(&a)};
  }
};

TEST_F(RuleClusterOrder, EachKeyDecidesInItsTurn) {
  LXUtils lx;
  // The flag is set through GetRule(0) after construction, so it changes the rule held by the
  // cluster and not a temporary copy.
  auto asymmetric = [this](bool flag) {
    auto cluster = Make(Cluster::RuleBehaviourClassAsymmetricActivation_SM, {0});
    cluster->GetRule(0)->SetIsForAsymmetricBond(flag);
    return cluster;
  };
  // With the default face both clusters hold the same rule and tie on identifiers, which leaves
  // the weight as the only difference.
  auto weighted = [this](double weight, int face = 0) {
    ConfigureRule rule = FaceRule(face);
    auto cluster = std::make_unique<ConfigureRuleClusterSingleConditionTippingRule>(
        Cluster::RuleBehaviourClassTipping, rule, 1);
    cluster->SetRuleWeight(weight);
    return cluster;
  };
  // The rule stays on face 0 for each blend, so only the blend face passed as the last argument
  // can separate two of these clusters.
  auto blend = [this](int face) {
    std::vector<ConfigureRule> rules{FaceRule(0)};
    return std::make_unique<ConfigureRuleClusterBlendBehaviour>(
        Cluster::RuleBehaviourClassObjectBehaviour_BlendRadius, rules, m_faces[face].first);
  };
  // Blends 1 and 2 in the order of their kernel identifiers.
  const bool blendOneFirst =
      lx.EntityAskIdentifier(m_faces[1].first) < lx.EntityAskIdentifier(m_faces[2].first);
  // Faces 0 and 1 in the order of their kernel identifiers.
  const bool faceZeroFirst =
      lx.EntityAskIdentifier(m_faces[0].first) < lx.EntityAskIdentifier(m_faces[1].first);

  // The expected answer is stored once as aFirst; the answer for the swapped pair is its negation,
  // so a row cannot describe a tie.
  struct Row {
    const char* what;
    std::unique_ptr<Cluster> a, b;
    // The marker is -2 because -1 is a real depth that the empty-cluster row sets on b.
    int depthA, depthB;  // -2 leaves the depth to the cluster
    bool aFirst;
  };
  // Where a key must beat a later one, the later one points the other way. Depths 1 and 9 would
  // put b first, yet the class or the asymmetric flag puts a first. In the 1e-11 row a is heavier
  // by only 1e-12, which counts as level; a also gets the face with the later identifier, so b
  // goes first. A weight comparison without tolerance would answer the opposite.
  Row rows[] = {
      {"class before depth", Make(Cluster::ClusterBehaviourClassGeneralCornerRowConnectorsPlane, {0}),
       Make(Cluster::RuleBehaviourClassTipping, {0}), 1, 9, true},
      {"deepest first", Make(Cluster::RuleBehaviourClassObjectBehaviour_SMDoNotMovePlate, {0}),
       Make(Cluster::RuleBehaviourClassObjectBehaviour_SMDoNotMovePlate, {1}), 3, 7, false},
      {"asymmetric bond before depth", asymmetric(true), asymmetric(false), 1, 9, true},
      {"rule type rank", Make(Cluster::RuleBehaviourClassTipping, {0}, ZEM::RuleTypeKeepParallel),
       Make(Cluster::RuleBehaviourClassTipping, {0}, ZEM::RuleTypeKeepRadius), 2, 2, false},
      {"an empty cluster ranks -1", Make(Cluster::RuleBehaviourClassObjectBehaviour_SMDoNotMovePlate, {}),
       Make(Cluster::RuleBehaviourClassObjectBehaviour_SMDoNotMovePlate, {0}), -2, -1, true},
      {"blend identifiers", blend(1), blend(2), 4, 4, blendOneFirst},
      {"heavier single condition", weighted(0.5), weighted(0.25), 4, 4, true},
      {"weights within 1e-11 leave it to the identifiers",
       weighted(0.5 + 1e-12, faceZeroFirst ? 1 : 0), weighted(0.5, faceZeroFirst ? 0 : 1), 4, 4,
       false},
      {"identifiers", Make(Cluster::RuleBehaviourClassTipping, {0}),
       Make(Cluster::RuleBehaviourClassTipping, {1}), 4, 4, faceZeroFirst},
      {"a proper subset of identifiers", Make(Cluster::RuleBehaviourClassTipping, {0, 1}),
       Make(Cluster::RuleBehaviourClassTipping, {0, 1, 2}), 4, 4, true},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.depthA != -2) row.a->TestSetClusterDepth(row.depthA);
    if (row.depthB != -2) row.b->TestSetClusterDepth(row.depthB);
    // A tie gives {false, false} and fails here, so a row passes only if some key really decided.
    EXPECT_EQ(Both(*row.a, *row.b), std::make_pair(row.aFirst, !row.aFirst));
  }
  // Every key level: neither goes first.
  auto same = Make(Cluster::RuleBehaviourClassTipping, {0, 1});
  same->TestSetClusterDepth(2);
  // The same two faces in reverse order. Identifiers are compared as sets, so the order of the
  // rules must not separate the clusters.
  auto again = Make(Cluster::RuleBehaviourClassTipping, {1, 0});
  again->TestSetClusterDepth(2);
  EXPECT_EQ(Both(*same, *again), std::make_pair(false, false));
  // A null partner is a legal argument and is answered with false.
  EXPECT_FALSE(same->CompareCluster(nullptr));
}

TEST_F(RuleClusterOrder, ChainedDualConditionsAndTheirEquivalence) {
  // The two conditions form a chain: both have face 1 as a condition and face 2 as the tipping
  // entity. Equal depths keep the depth key from deciding before the attempt flag is read.
  auto ab = MakeDual(0, 1, 2);
  auto bc = MakeDual(1, 3, 2);
  ab->TestSetClusterDepth(5);
  bc->TestSetClusterDepth(5);
  bc->SetClusterShouldBeAttempted(false);
  EXPECT_EQ(Both(*ab, *bc), std::make_pair(true, false)) << "the one still to be attempted";
  // Moving the flag to the other cluster reverses the answer, which shows that the flag decides
  // and not the identifiers or the side of the call.
  bc->SetClusterShouldBeAttempted(true);
  ab->SetClusterShouldBeAttempted(false);
  EXPECT_EQ(Both(*ab, *bc), std::make_pair(false, true));

  struct Row {
    const char* what;
    std::unique_ptr<Dual> other;
    bool equivalent;
  };
  // All rows are compared with ab, which has conditions 0 and 1 and tipping entity 2. The
  // conditions count as an unordered pair, so 1 and 0 match, but both must match and the tipping
  // entity must be the same.
  Row rows[] = {
      {"same order", MakeDual(0, 1, 2), true},
      {"crossed", MakeDual(1, 0, 2), true},
      {"another tipping entity", MakeDual(0, 1, 3), false},
      {"one condition shared", MakeDual(0, 3, 2), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.other->EquivalentTo(ab.get()), row.equivalent);
  }
  // A base cluster with the same rules is not a dual condition.
  EXPECT_FALSE(ab->EquivalentTo(Make(Cluster::RuleBehaviourClassTipping, {0}).get()));

  EXPECT_EQ(ab->GetFirstEntityGeometryClass(), 4001) << "a face of the block is a plane";
  EXPECT_FALSE(ab->GetFirstEntityIsProfile());
  EXPECT_EQ(ab->TestGetRulePositionA(), 3);
  // Distances 5e-9 apart count as equal and distances 2e-8 apart do not, so the tolerance lies
  // between the two. An exact comparison would fail the first check.
  ab->SetConditionDistances(2.0, 2.0 + 5e-9);
  EXPECT_TRUE(ab->AreConditionDistancesEqual());
  ab->SetConditionDistances(2.0, 2.0 + 2e-8);
  EXPECT_FALSE(ab->AreConditionDistancesEqual());
  EXPECT_TRUE(MakeDual(0, 1, 0)->IsTippingEntityFreeToMove(nullptr)) << "no tipping entity";
}

TEST_F(RuleClusterOrder, ConditionEntitiesParallelAboutACylinder) {
  LXUtils lx;
  const int32_t cylinder = zem::fixtures::SolidCylinder(2, 5);
  const int32_t side = zem::fixtures::FaceOfClass(cylinder, 4002);
  ASSERT_NE(side, 0);
  // The block's faces come in opposite pairs: find a face parallel to face 0 and one across it.
  std::vector<int32_t> planes;
  for (const RefDefPair& face : m_faces) planes.push_back(face.first);
  Dir n0;
  lx.GetAnalyticData(planes[0], nullptr, nullptr, nullptr, &n0, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  int32_t parallel = 0, across = 0;
  // Starts at 1 because face 0 is parallel to itself and would hide a missing partner. Later faces
  // overwrite earlier ones, so across ends as the last face that is not parallel to face 0.
  for (size_t i = 1; i < planes.size(); ++i) {
    Dir n;
    lx.GetAnalyticData(planes[i], nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
    (Dir::IsParallel(n0, n) ? parallel : across) = planes[i];
  }
  ASSERT_NE(parallel, 0);
  std::vector<ConfigureRule> rules{FaceRule(0)};
  // Unlike MakeDual, this takes kernel tags, because the cylinder's side is not one of the
  // fixture's faces.
  auto dual = [&](int32_t first, int32_t second, int32_t tipping) {
    return Dual(m_session, Cluster::RuleBehaviourClassTipping, rules, first, second, tipping, 0, 1);
  };
  // The three calls change one thing at a time: parallel conditions about a cylinder hold, a
  // condition face across fails, and the same parallel conditions fail once the tipping entity is
  // a plane.
  EXPECT_TRUE(dual(planes[0], parallel, side).AreConditionEntitiesParallel());
  EXPECT_FALSE(dual(planes[0], across, side).AreConditionEntitiesParallel());
  EXPECT_FALSE(dual(planes[0], parallel, planes[0]).AreConditionEntitiesParallel())
      << "a plane tips about nothing";
  // The cylinder was made by this test and is not part of the fixture's block, so it is deleted
  // here.
  lx.EntityDelete(cylinder);
}

TEST_F(RuleClusterOrder, DistancePairsDecideTogether) {
  using Pairs = std::vector<TippingRuleDistances::CommonDistance>;
  struct Row {
    const char* what;
    Pairs pairs;
    int answer;
  };
  // The second number belongs to a and the third to b; -1 means a is farther. The order of the
  // pairs matters: {2, 2} then {3, 1} gives -1, because a level pair before any decision is passed
  // over, while {3, 2} then {4, 4} gives 0, because a level pair after a decision cancels it.
  const Row rows[] = {
      {"none", {}, 0},
      {"a farther", {{1, 3.0, 2.0}}, -1},
      {"b farther", {{1, 2.0, 3.0}}, 1},
      {"level within 1e-8", {{1, 2.0, 2.0 + 5e-9}}, 0},
      {"a level pair first does not decide", {{1, 2.0, 2.0}, {2, 3.0, 1.0}}, -1},
      {"agreeing pairs", {{1, 3.0, 2.0}, {2, 5.0, 1.0}}, -1},
      {"a disagreeing pair cancels", {{1, 3.0, 2.0}, {2, 1.0, 5.0}}, 0},
      {"a later level pair cancels", {{1, 3.0, 2.0}, {2, 4.0, 4.0}}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Cluster::CompareDistancePairs(row.pairs), row.answer);
  }
}

TEST_F(RuleClusterOrder, StableSortStaysInRangeAndKeepsTies) {
  // The set order alone has cycles; a stable sort must still give back every cluster once.
  std::mt19937 random(78);
  std::vector<std::unique_ptr<Cluster>> owned;
  std::vector<Cluster*> clusters;
  // A face is taken about one time in three and depths are 0 to 2, so empty and repeated sets and
  // many equal depths can occur. The seed is constant and the engine's sequence is fixed by the
  // C++ standard, so a failure can be repeated.
  for (int i = 0; i < 60; ++i) {
    std::vector<int> faces;
    for (int f = 0; f < static_cast<int>(m_faces.size()); ++f)
      if (random() % 3 == 0) faces.push_back(f);
    auto cluster = Make(Cluster::RuleBehaviourClassTipping, faces);
    cluster->TestSetClusterDepth(static_cast<int>(random() % 3));
    // The raw pointer stays valid after the move below, since moving a unique_ptr does not move
    // the cluster it owns.
    clusters.push_back(cluster.get());
    owned.push_back(std::move(cluster));
  }
  std::vector<Cluster*> sorted = clusters;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Cluster* a, const Cluster* b) { return a->CompareCluster(b); });
  // Both lists are ordered by address and compared, so a cluster that was lost or doubled by the
  // sort shows up whatever order the sort chose.
  std::vector<Cluster*> a = sorted, b = clusters;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  // Depth is asked before the identifiers, so cycles among the sets may shuffle clusters of one
  // depth but must not mix depths: the 2s come first, then the 1s, then the 0s.
  for (size_t i = 1; i < sorted.size(); ++i)
    EXPECT_GE(sorted[i - 1]->GetClusterDepth(), sorted[i]->GetClusterDepth()) << "deepest first";
}

TEST_F(RuleClusterOrder, DebugLineWithoutAGraph) {
  auto cluster = Make(Cluster::RuleBehaviourClassTipping, {0, 1});
  cluster->SetDebugName("pair");
  const std::string line = cluster->GetDebugString(3);
  const ZEM::Version version = m_session->GetVersion();
  // Pads short text but leaves longer text whole; a bare resize would cut it.
  auto padded = [](std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
  };
  // The rule texts are asked from the rules themselves at the session's version, so this fixes the
  // layout of the line and not the wording of a rule.
  const std::string expected =
      padded("Tipping pair", 40) + " [2 rule(s)]  " + "(-01)" +
      padded(FaceRule(0).GetRuleConfigureRuleString(version), 20) + "\n   " + "(-01)" +
      padded(FaceRule(1).GetRuleConfigureRuleString(version), 20);
  EXPECT_EQ(line, expected);
}

}  // namespace
}  // namespace modeltest
