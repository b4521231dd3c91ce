// The product of alternatives a match search builds from its branches, and the boxes the
// branching manager places the next region with.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <stdexcept>

#include "finders/clones/AlignedBox.h"
#include "finders/clones/GraphMatchSolutionGroup.h"
#include "fixtures/Fixtures.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// A solution mapping face key -> value and edge key -> value.
GraphMatchSolutionGroup Group(std::initializer_list<std::pair<int, int>> faceEntries) {
  GraphMatchSolutionGroup group;
  for (const auto& [key, value] : faceEntries)
    group.AddSolution({{{key, 0}, {value, 0}}}, {{{key + 100, 0}, {value + 100, 0}}});
  return group;
}

TEST(GraphMatchSolutionGroupTest, CombineBuildsTheProductInItsOrder) {
  // Branch 1 has two alternatives (face 1 on 11 or 12), branch 2 three (face 2 on 21, 22, 23).
  GraphMatchSolutionGroup group = Group({{1, 11}, {1, 12}});
  group.CombineWith(Group({{2, 21}, {2, 22}, {2, 23}}));
  ASSERT_EQ(group.GetNumSolutions(), 6u);
  // The originals take alternative 0; the copies follow in (i, j) order.
  const int expected[6][2] = {{11, 21}, {12, 21}, {11, 22}, {11, 23}, {12, 22}, {12, 23}};
  for (size_t i = 0; i < 6; ++i) {
    const GraphMatchMapping& faces = group.GetFaceMapAtIndex(i);
    EXPECT_EQ(faces.at({1, 0}).first, expected[i][0]) << i;
    EXPECT_EQ(faces.at({2, 0}).first, expected[i][1]) << i;
    EXPECT_EQ(group.GetEdgeMapAtIndex(i).at({102, 0}).first, expected[i][1] + 100) << i;
  }
  EXPECT_THROW(group.GetFaceMapAtIndex(6), std::out_of_range);
  EXPECT_THROW(group.GetEdgeMapAtIndex(6), std::out_of_range);
}

TEST(GraphMatchSolutionGroupTest, EmptyAndSingleGroupsAndMergeKeepExistingEntries) {
  GraphMatchSolutionGroup empty;
  GraphMatchSolutionGroup group = Group({{1, 11}, {1, 12}});
  group.CombineWith(empty);
  EXPECT_EQ(group.GetNumSolutions(), 2u);
  empty.CombineWith(group);
  EXPECT_EQ(empty.GetNumSolutions(), 2u);

  // One alternative is merged into every solution; a key already mapped keeps its value.
  GraphMatchSolutionGroup single;
  single.AddSolution({{{1, 0}, {99, 0}}, {{3, 0}, {33, 0}}}, {});
  group.CombineWith(single);
  ASSERT_EQ(group.GetNumSolutions(), 2u);
  EXPECT_EQ(group.GetFaceMapAtIndex(0).at({1, 0}).first, 11);
  EXPECT_EQ(group.GetFaceMapAtIndex(1).at({1, 0}).first, 12);
  EXPECT_EQ(group.GetFaceMapAtIndex(1).at({3, 0}).first, 33);
}

TEST(BoxTest, OverlapGrowthCornersAndFrameChange) {
  Box a{0, 0, 0, 1, 1, 1};
  // Touching within twice the linear tolerance overlaps; farther apart does not.
  EXPECT_TRUE(a.Overlaps(Box{1 + 1.5e-8, 0, 0, 2, 1, 1}));
  EXPECT_FALSE(a.Overlaps(Box{1 + 3e-8, 0, 0, 2, 1, 1}));
  EXPECT_FALSE(a.Overlaps(Box{0, 0, -2, 1, 1, -1 - 3e-8}));

  // A flat box gets its minimum width about its middle; wide axes stay.
  Box flat{0, 0, 5, 4, 4, 5};
  flat.GrowToMinimumSize(1e-6);
  EXPECT_DOUBLE_EQ(flat.minZ, 5 - 5e-7);
  EXPECT_DOUBLE_EQ(flat.maxZ, 5 + 5e-7);
  EXPECT_DOUBLE_EQ(flat.maxX, 4);

  const auto corners = Box{0, 1, 2, 3, 4, 5}.GetCorners();
  EXPECT_EQ(corners[1], Vec(0, 1, 5));
  EXPECT_EQ(corners[2], Vec(0, 4, 2));
  EXPECT_EQ(corners[4], Vec(3, 1, 2));
  EXPECT_EQ(corners[7], Vec(3, 4, 5));

  // From the global frame into one turned a quarter about z and moved to (10, 0, 0).
  Box moved{1, 0, 0, 2, 1, 1};
  moved.ChangeFrame(Vec(), Dir::XAxis(), Dir::YAxis(), Dir::ZAxis(), Vec(10, 0, 0), Dir::YAxis(),
                    -Dir::XAxis(), Dir::ZAxis());
  EXPECT_NEAR(moved.minX, 9, 1e-12);
  EXPECT_NEAR(moved.maxX, 10, 1e-12);
  EXPECT_NEAR(moved.minY, 1, 1e-12);
  EXPECT_NEAR(moved.maxY, 2, 1e-12);
  EXPECT_EQ(moved.GetCentre().z, 0.5);

  // Intersections touch in z but not in x or y.
  Box out;
  EXPECT_TRUE(a.Intersect(Box{0, 0, 1, 1, 1, 2}, out));
  EXPECT_FALSE(a.Intersect(Box{1, 0, 0, 2, 1, 1}, out));
  EXPECT_EQ(out, Box());
  EXPECT_TRUE(a.Contains(Box{0.25, 0.25, 0.25, 0.5, 0.5, 0.5}));
}

TEST(BoxTest, OfTopologyReadsTheKernelBox) {
  ASSERT_EQ(LX_SESSION_start(nullptr), 0);
  const LX_TAG_t block = fx::Block(10, 20, 30);
  Box box;
  ASSERT_TRUE(box.OfTopology(block));
  EXPECT_NEAR(box.maxX - box.minX, 10, 1e-6);
  EXPECT_NEAR(box.maxZ - box.minZ, 30, 1e-6);
  Box untouched{1, 2, 3, 4, 5, 6};
  EXPECT_FALSE(untouched.OfTopology(0));
  EXPECT_EQ(untouched, (Box{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(LX_SESSION_stop(), 0);
}

}  // namespace
