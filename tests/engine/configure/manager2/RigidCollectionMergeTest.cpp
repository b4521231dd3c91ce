// The one-shot merge of rigid collections: collections sharing a pair, directly or through a
// chain, become one in the first's place; repeats stay; emptied collections go.
#include <gtest/gtest.h>

#include "configure/manager2/ConfigureManager2.h"

namespace ZEMUNIT015 {
namespace {

using Collections = std::vector<std::vector<RefDefPair>>;

RefDefPair P(int tag) { return RefDefPair(tag, nullptr); }

TEST(RigidCollectionMerge, TableOfCases) {
  const RefDefPair A = P(1), B = P(2), C = P(3), D = P(4), E = P(5);
  struct Row {
    const char* what;
    Collections in, out;
  } rows[] = {
      {"empty list", {}, {}},
      {"nothing shared keeps empties", {{A, B}, {}, {C}}, {{A, B}, {}, {C}}},
      {"a repeat inside one collection is not shared", {{A, A}, {B}}, {{A, A}, {B}}},
      {"one shared pair", {{A, B}, {C}, {B, D}}, {{A, B, B, D}, {C}}},
      {"a chain joins transitively", {{A, B}, {B, C}, {C, D}}, {{A, B, B, C, C, D}}},
      {"a chain met from its far end", {{C, D}, {A, B}, {B, C}}, {{C, D, A, B, B, C}}},
      {"an input empty goes once something is shared", {{}, {A}, {A, E}}, {{A, A, E}}},
      {"three collections share one pair", {{A}, {B, A}, {A, C}}, {{A, B, A, A, C}}},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    ConfigureManager2::MergeRigidCollections(row.in);
    EXPECT_EQ(row.in, row.out);
  }
}

}  // namespace
}  // namespace ZEMUNIT015
