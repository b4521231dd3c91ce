// Offset chains: the order of offset pairs, runs and two-pair links, strength at the threshold,
// which side an entity lies on, and merging. Chains hold tags only, so plain tags serve.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "finders/support/OffsetChain.h"

namespace {

using ZEMUNIT015::OffsetChain;
using ZEMUNIT015::OffsetEntityPair;
using ZEMUNIT015::OffsetEntityPairLessThan;
using Overlaps = std::map<int, double>;

// Pairs built without a value share the offset -2, so a test spells out a value only where values
// must differ.
OffsetEntityPair P(int a, int b, double value = -2.0, double overlap = 1.0) {
  return OffsetEntityPair(a, b, value, overlap);
}

TEST(OffsetChainTest, PairOrderIsThatOfUnorderedTags) {
  const OffsetEntityPairLessThan less;
  // Neither pair being less than the other is what makes a set treat (3,7) and (7,3) as one key.
  EXPECT_FALSE(less(P(3, 7), P(7, 3)));
  EXPECT_FALSE(less(P(7, 3), P(3, 7)));
  // The smaller tags tie at 3, so the larger ones decide: 7 before 8.
  EXPECT_TRUE(less(P(7, 3), P(3, 8)));
  EXPECT_TRUE(less(P(-5, 9), P(1, 2))) << "signed comparison of the smaller tags";
  // Value and overlap take no part in the order, so the second pair is dropped although its value
  // is 5.
  std::set<OffsetEntityPair, OffsetEntityPairLessThan> keys{P(3, 7, 1.0), P(7, 3, 5.0)};
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys.begin()->GetOffsetValue(), 1.0) << "the first inserted stays";
}

TEST(OffsetChainTest, RunsAreTakenOnlyAtOneValueAndWhenConnected) {
  OffsetChain chain(5.0);
  // An empty run is accepted and changes nothing, and a chain without pairs reports the value 0.
  EXPECT_TRUE(chain.AddConnectedOffsetPairs({}, {}));
  EXPECT_TRUE(chain.IsEmpty());
  EXPECT_EQ(chain.GetOffsetValue(), 0.0);

  ASSERT_TRUE(chain.AddConnectedOffsetPairs({P(1, 2, -3.0)}, {}));
  EXPECT_EQ(chain.GetOffsetEntityPairs().size(), 1u);
  EXPECT_EQ(chain.GetOffsetValue(), -3.0);
  EXPECT_TRUE(chain.GetConnections().empty()) << "a run of one pair links nothing";
  // The result is the pair's position in order of insertion, found with the tags in either order.
  EXPECT_EQ(chain.FindOffsetPair(P(2, 1)), 0);

  struct Row {
    const char* name;
    std::vector<OffsetEntityPair> run;
    bool accepted;
    size_t pairsAfter;
  };
  // The rows share one chain and must run in this order, because pairsAfter counts what earlier
  // rows added: one pair before the loop, two after the first row, three after the last. The
  // fourth row's pairs connect among themselves, yet the run is refused because none is in the
  // chain.
  const Row rows[] = {
      {"values 5e-9 apart are one", {P(1, 2, -3.0), P(2, 3, -3.0 + 5e-9)}, true, 2},
      {"values 2e-8 apart are two", {P(2, 3, -3.0), P(3, 4, -3.0 + 2e-8)}, false, 2},
      {"another value than the chain's", {P(2, 3, -4.0), P(3, 4, -4.0)}, false, 2},
      {"no pair in common", {P(7, 8, -3.0), P(8, 9, -3.0), P(9, 10, -3.0)}, false, 2},
      {"one pair twice is added once", {P(2, 3, -3.0), P(3, 5, -3.0), P(5, 3, -3.0)}, true, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const bool strong = chain.IsStrong();
    EXPECT_EQ(chain.AddConnectedOffsetPairs(row.run, {{99, 100.0}}), row.accepted);
    EXPECT_EQ(chain.GetOffsetEntityPairs().size(), row.pairsAfter);
    if (!row.accepted) { EXPECT_EQ(chain.IsStrong(), strong) << "a refusal changes nothing"; }
  }
  // Consecutive pairs of each run are linked both ways.
  const auto& links = chain.GetConnections();
  EXPECT_EQ(links.at(0), (std::set<int32_t>{1}));
  // Position 1 is (2,3), which both accepted runs contain: the first links it to (1,2) at 0, the
  // last to (3,5) at 2.
  EXPECT_EQ(links.at(1), (std::set<int32_t>{0, 2}));
}

TEST(OffsetChainTest, StrengthReachesTheThresholdWithinTheTolerance) {
  // Ratio 5 and value -2: the threshold is 10.
  struct Row {
    double overlap;
    bool strong;
  };
  for (const Row& row : {Row{9.999999995, true}, Row{9.9, false}, Row{10.0, true}}) {
    SCOPED_TRACE(row.overlap);
    // Each row needs a fresh chain, since strength once gained is kept. Entity 1 with 3.0 stays
    // below 10, so entity 2 decides.
    OffsetChain chain(5.0);
    ASSERT_TRUE(chain.AddConnectedOffsetPairs({P(1, 2)}, {{1, 3.0}, {2, row.overlap}}));
    EXPECT_EQ(chain.IsStrong(), row.strong);
  }
  // The first value of an entity stays, but strength reads the map of the call.
  OffsetChain chain(5.0);
  ASSERT_TRUE(chain.AddConnectedOffsetPairs({P(1, 2)}, {{2, 4.0}}));
  // Repeating (1,2) connects the run to the chain. The 11.0 passes the threshold of 10, while the
  // 4.0 stored for entity 2 would not.
  ASSERT_TRUE(chain.AddConnectedOffsetPairs({P(1, 2), P(2, 3)}, {{2, 11.0}}));
  EXPECT_EQ(chain.GetEntityOverlaps().at(2), 4.0);
  EXPECT_TRUE(chain.IsStrong());
  ASSERT_TRUE(chain.AddConnectedOffsetPairs({P(2, 3), P(3, 4)}, {{3, 0.0}}));
  EXPECT_TRUE(chain.IsStrong()) << "once strong, always strong";
}

TEST(OffsetChainTest, TwoPairLinksAddTheMissingPair) {
  OffsetChain chain(5.0);
  EXPECT_FALSE(chain.AddConnectedOffsetPairs(P(1, 2, -2.0), P(2, 3, -3.0))) << "two values";
  EXPECT_FALSE(chain.AddConnectedOffsetPairs(P(1, 2), P(2, 1))) << "one pair twice, empty chain";
  EXPECT_TRUE(chain.IsEmpty());
  // An empty chain takes two different pairs of one value even though they share no tag. After
  // that, one of the two must already be in the chain.
  ASSERT_TRUE(chain.AddConnectedOffsetPairs(P(1, 2), P(3, 4)));
  EXPECT_EQ(chain.GetOffsetEntityPairs().size(), 2u);
  EXPECT_FALSE(chain.AddConnectedOffsetPairs(P(5, 6), P(7, 8))) << "neither in the chain";
  EXPECT_FALSE(chain.AddConnectedOffsetPairs(P(2, 1), P(1, 2))) << "the same pair";
  EXPECT_FALSE(chain.AddConnectedOffsetPairs(P(3, 4, -5.0), P(9, 4, -5.0))) << "other value";
  // (4,3) is found as (3,4) at position 1, so only (9,4) is appended, at position 2, and linked to
  // 1.
  ASSERT_TRUE(chain.AddConnectedOffsetPairs(P(9, 4), P(4, 3)));
  EXPECT_EQ(chain.FindOffsetPair(P(4, 9)), 2);
  EXPECT_EQ(chain.GetConnections().at(1), (std::set<int32_t>{0, 2}));
  EXPECT_FALSE(chain.IsStrong()) << "links do not test strength";
}

TEST(OffsetChainTest, SameSideEntitiesFollowTheFirstPairHoldingTheEntity) {
  OffsetChain chain(5.0);
  ASSERT_TRUE(chain.AddConnectedOffsetPairs({P(1, 10), P(2, 10), P(2, 11)}, {}));
  std::vector<int> out{42};
  // Tag 10 is first met as the second entity of (1,10), so the second entities are returned. The
  // 42 shows that old content of the output is discarded.
  chain.GetSameSideEntities(10, out);
  EXPECT_EQ(out, (std::vector<int>{10, 10, 11})) << "second entities, repeats kept";
  // Tag 2 is first met in (2,10) as the first entity, which selects the first entities of all
  // three pairs.
  chain.GetSameSideEntities(2, out);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 2}));
  chain.GetSameSideEntities(77, out);
  EXPECT_TRUE(out.empty());
}

TEST(OffsetChainTest, MergeNeedsASharedPairUnlessOneChainIsEmpty) {
  OffsetChain strong(1.0);
  // With ratio 1 the threshold is 2. The overlap of 50 also passes the 10 of the ratio 5 chains
  // that merge this one below.
  ASSERT_TRUE(strong.AddConnectedOffsetPairs({P(1, 2), P(2, 3)}, {{2, 50.0}}));
  ASSERT_TRUE(strong.IsStrong());

  OffsetChain empty(5.0);
  ASSERT_TRUE(strong.Merge(empty));
  EXPECT_EQ(strong.GetOffsetEntityPairs().size(), 2u);

  OffsetChain copy(5.0);
  ASSERT_TRUE(copy.Merge(strong));
  EXPECT_TRUE(copy.IsStrong());
  EXPECT_EQ(copy.GetOffsetEntityPairs().size(), 2u);
  EXPECT_EQ(copy.FindOffsetPair(P(3, 2)), 1);

  OffsetChain apart(5.0);
  ASSERT_TRUE(apart.AddConnectedOffsetPairs({P(8, 9)}, {}));
  EXPECT_FALSE(apart.Merge(strong)) << "no shared pair";
  OffsetChain otherValue(5.0);
  // The tags match a pair of the other chain, so it is the value, -7 against -2, that prevents the
  // merge.
  ASSERT_TRUE(otherValue.AddConnectedOffsetPairs({P(1, 2, -7.0)}, {}));
  EXPECT_FALSE(otherValue.Merge(strong));
  EXPECT_EQ(otherValue.GetOffsetEntityPairs().size(), 1u);

  OffsetChain joined(5.0);
  // An overlap of 1 is below the threshold of 10, so this chain can only become strong through the
  // merge.
  ASSERT_TRUE(joined.AddConnectedOffsetPairs({P(3, 2), P(3, 4)}, {{4, 1.0}}));
  ASSERT_TRUE(joined.Merge(strong));
  EXPECT_EQ(joined.GetOffsetEntityPairs().size(), 3u);
  // (2,3) is recognised as the (3,2) already at position 0, so only (1,2) is new and goes to the
  // end.
  EXPECT_EQ(joined.FindOffsetPair(P(1, 2)), 2);
  // Other's link (1,2)-(2,3) arrives as positions 2 and 0 here.
  EXPECT_EQ(joined.GetConnections().at(0), (std::set<int32_t>{1, 2}));
  EXPECT_TRUE(joined.IsStrong()) << "other's overlaps re-test strength";
  EXPECT_EQ(strong.GetOffsetEntityPairs().size(), 2u) << "other is left as it was";
}

}  // namespace
