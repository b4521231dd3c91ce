// Rigid collections: collections that come to share a pair merge into the lowest index, emptied
// collections keep their slots, and the queries answer from the pair map alone.
#include <gtest/gtest.h>

#include "configure/behaviour/RigidCollections.h"

namespace ZEMUNIT015 {
namespace {

RefDefPair P(int tag) { return RefDefPair(tag, nullptr); }

TEST(RigidCollections, SeparateCollectionsAndTheirQueries) {
  RigidCollections collections;
  collections.AddCollection({P(1), P(2)});
  collections.AddCollection({P(3), P(4)});
  ASSERT_EQ(collections.GetData().size(), 2u);
  EXPECT_TRUE(collections.AreRefDefPairsInSameRigidCollection(P(1), P(2)));
  EXPECT_FALSE(collections.AreRefDefPairsInSameRigidCollection(P(1), P(3)));
  EXPECT_TRUE(collections.AreEntitiesInSameRigidCollection(3, 4, nullptr));
  EXPECT_TRUE(collections.AreEntitiesInSameRigidCollection(std::vector<int>{4, 3}, nullptr));
  EXPECT_FALSE(collections.AreEntitiesInSameRigidCollection(std::vector<int>{1, 2, 3}, nullptr));
  // A pair never added shares nothing, even with another pair never added.
  EXPECT_FALSE(collections.AreRefDefPairsInSameRigidCollection(P(9), P(9)));
  EXPECT_FALSE(collections.AreRefDefPairsInSameRigidCollection(P(1), P(9)));
  EXPECT_FALSE(collections.AreRefDefPairsInSameRigidCollection(std::vector<RefDefPair>{P(1), P(9)}));
  // Fewer than two pairs never answer true.
  EXPECT_FALSE(collections.AreRefDefPairsInSameRigidCollection(std::vector<RefDefPair>{P(1)}));
  EXPECT_FALSE(collections.AreRefDefPairsInSameRigidCollection(std::vector<RefDefPair>{}));
  EXPECT_TRUE(collections.IsRefDefPairInRigidCollection(P(4)));
  EXPECT_FALSE(collections.IsRefDefPairInRigidCollection(P(5)));
}

TEST(RigidCollections, AListThatBridgesTwoCollectionsMergesThemIntoTheFirst) {
  RigidCollections collections;
  collections.AddCollection({P(1), P(2)});
  collections.AddCollection({P(3), P(4)});
  collections.AddCollection({P(2), P(3), P(5)});
  const auto& data = collections.GetData();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0], (std::vector<RefDefPair>{P(1), P(2), P(3), P(4), P(5)}));
  EXPECT_TRUE(data[1].empty()) << "the merged slot stays, empty";
  EXPECT_TRUE(collections.AreEntitiesInSameRigidCollection(std::vector<int>{1, 2, 3, 4, 5}, nullptr));
  // The next new collection takes the index after the emptied one.
  collections.AddCollection({P(7), P(8)});
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[2], (std::vector<RefDefPair>{P(7), P(8)}));
  // A list whose pairs all stand in one collection changes nothing.
  collections.AddCollection({P(5), P(1)});
  EXPECT_EQ(data[0].size(), 5u);
  EXPECT_EQ(data.size(), 3u);
}

TEST(RigidCollections, EmptyListsRepeatsAndOrtholockingMarks) {
  RigidCollections collections;
  collections.AddCollection({});
  collections.AddCollection({P(1), P(1), P(2)});
  const auto& data = collections.GetData();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_TRUE(data[0].empty());
  EXPECT_EQ(data[1].size(), 3u) << "a list added whole keeps its repeats";
  EXPECT_TRUE(collections.AreEntitiesInSameRigidCollection(1, 2, nullptr));
  for (uint64_t index = 0; index < 3; ++index)
    EXPECT_FALSE(collections.IsCollectionIndexProcessedForOrtholocking(index));
  collections.SetCollectionIndexProcessedForOrtholocking(1);
  collections.SetCollectionIndexProcessedForOrtholocking(1);
  EXPECT_TRUE(collections.IsCollectionIndexProcessedForOrtholocking(1));
  EXPECT_FALSE(collections.IsCollectionIndexProcessedForOrtholocking(0));
}

}  // namespace
}  // namespace ZEMUNIT015
