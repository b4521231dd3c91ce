// Sorting recognised features into groups that share faces, and the status of each: listed
// (first list), overlapping (second list, or sharing a face with a listed feature) or free.
#include <gtest/gtest.h>

#include "finders/patterns/FeatureFinder.h"

namespace ZEMUNIT015 {
namespace {

// A status is 0 for a free feature, 1 for a listed one and 2 for an overlapping one, and only free
// features are put into groups. With 0 and 1 both on face {10, 0} and 1 in the first list, 1 gets
// status 1, 0 gets 2, and feature 2 is left as the only group.
TEST(FeatureGroupStatus, StatusesAndGroupsOfSharedFaces) {
  using Faces = FeatureFinder::FeatureFaces;
  struct Case {
    const char* what;
    int count;
    // Keyed by feature index; both numbers of a pair must match for a face to be shared. A feature
    // may have no entry, which is why the count is passed separately.
    Faces faces;
    std::vector<int> first, second;
    std::vector<int> statuses;
    std::vector<std::vector<int>> groups;
  } cases[] = {
      {"0 and 2 share a face", 3, {{0, {{10, 0}}}, {1, {{11, 0}}}, {2, {{10, 0}, {12, 0}}}},
       {}, {}, {0, 0, 0}, {{0, 2}, {1}}},
      {"a shared tag with another index is no shared face", 2, {{0, {{10, 0}}}, {1, {{10, 1}}}},
       {}, {}, {0, 0}, {{0}, {1}}},
      {"overlapping a listed feature", 3, {{0, {{10, 0}}}, {1, {{10, 0}}}, {2, {{12, 0}}}},
       {1}, {}, {2, 1, 0}, {{2}}},
      {"an index in both lists is listed", 2, {{0, {{10, 0}}}, {1, {{11, 0}}}}, {0}, {0, 1},
       {1, 2}, {}},
      {"a later feature merges two groups", 3, {{0, {{10, 0}}}, {1, {{11, 0}}}, {2, {{10, 0}, {11, 0}}}},
       {}, {}, {0, 0, 0}, {{0, 1, 2}}},
      {"a feature without faces stands alone", 3, {{0, {{10, 0}}}, {2, {{10, 0}}}}, {}, {},
       {0, 0, 0}, {{0, 2}, {1}}},
      {"groups ordered by their smallest member", 4,
       {{0, {{10, 0}}}, {1, {{11, 0}}}, {2, {{12, 0}}}, {3, {{10, 0}, {11, 0}}}}, {}, {},
       {0, 0, 0, 0}, {{0, 1, 3}, {2}}},
      {"indices outside the features are passed over", 2, {{0, {{10, 0}}}, {1, {{11, 0}}}},
       {5, -1}, {7}, {0, 0}, {{0}, {1}}},
  };
  for (const Case& c : cases) {
    ZEM::Array<ZEM::FeatureGroupStatus> statuses;
    // Starts with a group that no case expects, so a call that appended without clearing would
    // fail, even where no groups are due.
    std::vector<std::vector<int>> groups{{99}};
    FeatureFinder::GetFeatureGroupStatus(c.count, c.faces, c.first, c.second, statuses, groups);
    std::vector<int> got;
    for (int i = 0; i < statuses.GetSize(); ++i) got.push_back(static_cast<int>(statuses[i]));
    EXPECT_EQ(got, c.statuses) << c.what;
    EXPECT_EQ(groups, c.groups) << c.what;
  }
}

}  // namespace
}  // namespace ZEMUNIT015
