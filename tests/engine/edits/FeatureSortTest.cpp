// The dependency graph of toolkit features and the two orders made from it: groups of rigid
// features in remove order, and one list in recreate order, on features of a real block.
#include <gtest/gtest.h>

#include "FeatureDependencySupport.h"
#include "edits/FeatureBodyId.h"
#include "edits/FeatureSort.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

using Groups = std::vector<std::vector<int>>;

// Small dependency patterns, such as a chain, a diamond, two roots or a ring, are built on the
// block and handed to FeatureSort. The graph is tested first, since both orders are derived from
// it: remove order walks down from the requested features and may refuse, while recreate order
// keeps taking features whose parents are done. Both pull in features that were not asked for, and
// the tests pin down which of these show up in the result.
class FeatureSortTest : public FeatureDependencyTest {
 protected:
  std::vector<int> Tags(const std::vector<FeatureBodyId>& records) {
    std::vector<int> tags;
    for (const FeatureBodyId& id : records) tags.push_back(id.feature);
    return tags;
  }
};

TEST_F(FeatureSortTest, AChainIsOneGraphWhoseEdgesBothSidesList) {
  const int a = Rigid(1, {0});
  const int b = Rigid(2, {1}, {0});
  const int c = Rigid(3, {2}, {1});
  std::vector<FeatureGraph> graphs;
  EXPECT_EQ(FeatureSort::TestCreateGraphsForFeatures(m_session, {b, c}, graphs), 1u)
      << "c is in b's graph already";
  const FeatureGraph& graph = graphs.front();
  EXPECT_TRUE(graph.IsFeaturePartOfGraph(a)) << "reached through b's under";
  std::set<int> children;
  // Only direct dependants count: c stands on b, so it is not among the children of a.
  EXPECT_EQ(graph.GetAllChildren(a, children), 1u);
  EXPECT_EQ(children, (std::set<int>{b})) << "a feature is not its own child";
  EXPECT_EQ(graph.GetAllChildren(0, children), 0u);
  std::vector<int> orphans;
  graph.GetOrphans(orphans);
  EXPECT_EQ(orphans, (std::vector<int>{a}));

  FeatureGraph copy = graph;
  std::vector<int> released;
  copy.RemoveFeature(a, released);
  EXPECT_EQ(released, (std::vector<int>{b}));
  EXPECT_TRUE(copy.IsFeaturePartOfGraph(a)) << "the entry stays";
  // The output list is not cleared by the call: {b} is still there from the first removal, and the
  // second adds nothing to it.
  copy.RemoveFeature(a, released);
  EXPECT_EQ(released, (std::vector<int>{b})) << "nothing more to release";
}

TEST_F(FeatureSortTest, RemoveOrderGroupsTheRigidFeaturesBelowEachRequestedFeature) {
  const int a = Rigid(1, {0});
  const int b = Rigid(2, {1}, {0});
  const int c = Rigid(3, {2}, {1});
  Groups groups;
  EXPECT_TRUE(FeatureSort::GetSortedArrayOfFeaturesAndDependenciesInRemoveOrder(m_session, {a},
                                                                                 groups));
  EXPECT_EQ(groups, (Groups{{a, b, c}}));
  EXPECT_TRUE(FeatureSort::GetSortedArrayOfFeaturesAndDependenciesInRemoveOrder(m_session, {b, c},
                                                                                 groups));
  EXPECT_EQ(groups, (Groups{{b, c}})) << "c lies below b and opens no group of its own";
}

TEST_F(FeatureSortTest, AComplexFeatureOpensAGroupOfItsRigidDependantsOnly) {
  const int k = Complex(1, {0});
  const int r = Rigid(2, {1}, {0});
  Groups groups;
  // The complex feature starts the walk but is left out of its own group, which holds just the
  // rigid r.
  EXPECT_TRUE(FeatureSort::GetSortedArrayOfFeaturesAndDependenciesInRemoveOrder(m_session, {k},
                                                                                 groups));
  EXPECT_EQ(groups, (Groups{{r}}));
}

TEST_F(FeatureSortTest, RemoveOrderRefusesAGraphWithTwoRoots) {
  Rigid(1, {0});
  Rigid(2, {1});
  const int d = Rigid(3, {2}, {0, 1});
  // The junk group shows that this refusal empties the output.
  Groups groups{{7}};
  EXPECT_FALSE(FeatureSort::GetSortedArrayOfFeaturesAndDependenciesInRemoveOrder(m_session, {d},
                                                                                  groups));
  EXPECT_TRUE(groups.empty());
}

TEST_F(FeatureSortTest, RemoveOrderRefusesARigidFeatureReachedTwice) {
  // A diamond: b and c stand on a, d stands on both.
  const int a = Rigid(1, {0});
  const int b = Rigid(2, {1}, {0});
  const int c = Rigid(3, {2}, {0});
  const int d = Rigid(4, {3}, {1, 2});
  Groups groups;
  EXPECT_FALSE(FeatureSort::GetSortedArrayOfFeaturesAndDependenciesInRemoveOrder(m_session, {a},
                                                                                  groups));
  // Here the refusal leaves a partial group behind: the walk goes a, b, d, then c, and meets d
  // again. A caller must go by the returned flag, not by whether the groups are empty.
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.front(), (std::vector<int>{a, b, d, c})) << "stopped at d's second visit";
}

TEST_F(FeatureSortTest, RecreateOrderPutsEachFeatureAfterWhatItStandsOn) {
  // The identifiers run against the dependencies: sorted by number alone the result would be c, b,
  // a. Of the features without parents, free with 5 comes before a with 30, which gives free, a,
  // b, c, and a is then dropped.
  const int a = Rigid(30, {0});
  const int b = Complex(20, {1}, {0});
  const int c = Complex(10, {2}, {1});
  const int free = Complex(5, {3});
  std::vector<FeatureBodyId> records{FeatureBodyId(c), FeatureBodyId(free), FeatureBodyId(b)};
  FeatureSort::SortFeaturesInRecreateOrder(m_session, records);
  // a is pulled in to order b but was not asked for; the orphans go by identifier.
  EXPECT_EQ(Tags(records), (std::vector<int>{free, b, c}));
  // The records were made from a feature tag alone; sorting fills in the body and the identifier.
  EXPECT_EQ(records[1].body.GetTag(), m_block);
  EXPECT_EQ(records[1].identifier, 20);

  std::vector<int> tags{c, a, b};
  FeatureSort::SortFeaturesInRecreateOrder(m_session, tags);
  EXPECT_EQ(tags, (std::vector<int>{a, b, c}));

  // Body 77 and identifier 99 are made up, so any lookup would replace them.
  std::vector<FeatureBodyId> one{FeatureBodyId(c, ZEMBody(77), 99)};
  FeatureSort::SortFeaturesInRecreateOrder(m_session, one);
  EXPECT_EQ(one.front().body.GetTag(), 77) << "a single record is left as it was";
  EXPECT_EQ(one.front().identifier, 99);
}

// The callback is a plain function without a context argument, so the test passes it the expected
// session and the late feature through these variables. They must be set before the sort runs.
int s_sessionTag = 0;
int s_late = 0;
// The late feature after any other; no opinion on the rest.
ZEM::FeaturePriority LateLast(int session, int a, int b) {
  EXPECT_EQ(session, s_sessionTag);
  // With x late, 1 puts the first argument after the second, 0 puts it before, and 2 leaves the
  // pair to the usual rule, so y with identifier 2 still precedes z with 3.
  return static_cast<ZEM::FeaturePriority>(a == s_late ? 1 : b == s_late ? 0 : 2);
}

TEST_F(FeatureSortTest, TheHostsPriorityOrdersFeaturesThatAreReadyTogether) {
  const int x = Complex(1, {0});
  const int y = Complex(2, {1});
  const int z = Complex(3, {2});
  s_sessionTag = m_session->GetTag();
  s_late = x;
  m_session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, &LateLast, nullptr);
  std::vector<int> tags{x, y, z};
  FeatureSort::SortFeaturesInRecreateOrder(m_session, tags);
  EXPECT_EQ(tags, (std::vector<int>{y, z, x}));
}

TEST_F(FeatureSortTest, FeaturesInACycleAreStillRecreated) {
  // Each stands on the other: neither ever becomes an orphan, but both were removed.
  const int a = Complex(2, {0}, {1});
  const int b = Complex(1, {1}, {0});
  const int after = Complex(3, {2}, {0});
  // Neither a nor b becomes free, so b with identifier 1 is taken first. That releases a, and a in
  // turn releases the third feature: b, a, after.
  std::vector<int> tags{a, after, b};
  FeatureSort::SortFeaturesInRecreateOrder(m_session, tags);
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags.front(), b) << "the smaller identifier breaks the cycle";
  EXPECT_EQ(tags.back(), after);
}

}  // namespace
}  // namespace modeltest
