// UV loops: seam crossings, winding, seam points, mid parameters of periodic arcs, degenerate
// points and splitting at the seams. Loops are plain (u, v) polygons, so they are written out.
#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <vector>

#include "finders/support/UVLoop.h"

namespace ZEMUNIT015 {
void PrintTo(const UVLoop& loop, std::ostream* out) {
  for (const UVPoint& p : loop.GetPoints()) *out << "(" << p.first << ", " << p.second << ") ";
}
void PrintTo(const AlignedBox& b, std::ostream* out) {
  *out << b.minX << " " << b.minY << " " << b.maxX << " " << b.maxY;
}
}  // namespace ZEMUNIT015

namespace {

using ZEMUNIT015::AlignedBox;
using ZEMUNIT015::UVLoop;
using ZEMUNIT015::UVPoint;
using ZEMUNIT015::UVSeamCrossing;
using Crossings = std::vector<UVSeamCrossing>;

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;

TEST(UVLoopTest, CrossingsAndWinding) {
  struct Row {
    const char* name;
    std::vector<UVPoint> points;
    Crossings crossings;
    bool winds;
    bool positive;  // read only when the loop winds
  };
  const Row rows[] = {
      {"a square inside the period", {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, {}, false, false},
      {"three steps around", {{0.5, 0}, {2.5, 0}, {4.5, 0}}, {{2, true}}, true, true},
      {"backwards around", {{4.5, 0}, {2.5, 0}, {0.5, 0}}, {{2, false}}, true, false},
      {"the seam line alone", {{0, 1}, {TwoPi, 1}}, {{1, true}}, true, true},
      {"over the seam and back",
       {{6.0, 0}, {0.5, 0}, {0.5, 1}, {6.0, 1}},
       {{0, true}, {2, false}},
       false,
       false},
      // Up the seam at 2 pi, across, and on up at 0: one crossing.
      {"along the seam, on in the same sense",
       {{2, 0}, {4, 0}, {TwoPi, 0}, {TwoPi, 1}, {0, 1}, {0, 2}, {2, 2}},
       {{3, true}},
       true,
       true},
      // A seam edge used twice: up one side, down the other.
      {"up one side, down the other",
       {{4, 0}, {TwoPi, 0}, {TwoPi, 1}, {0, 1}, {0, 0}, {2, 0}},
       {},
       false,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const UVLoop loop(row.points);
    Crossings crossings{{9, false}};
    EXPECT_EQ(loop.GetUSeamPositions(crossings), static_cast<int32_t>(row.crossings.size()));
    EXPECT_EQ(crossings, row.crossings);
    bool positive = !row.positive;
    EXPECT_EQ(loop.IsWindingInU(&positive), row.winds);
    if (row.winds) { EXPECT_EQ(positive, row.positive); }
  }
  // v winding is u winding of the swapped loop.
  UVLoop upright({{0, 0.5}, {0, 2.5}, {0, 4.5}});
  bool positive = false;
  EXPECT_FALSE(upright.IsWindingInU());
  EXPECT_TRUE(upright.IsWindingInV(&positive));
  EXPECT_TRUE(positive);
}

TEST(UVLoopTest, SeamPointsAreInsertedAtEveryCrossing) {
  UVLoop around({{0.5, 0}, {2.5, 0}, {4.5, 0}});
  Crossings crossings;
  EXPECT_EQ(around.InsertSeamValuesInU(&crossings), 1);
  EXPECT_EQ(around, UVLoop({{0.5, 0}, {2.5, 0}, {4.5, 0}, {TwoPi, 0}, {0, 0}}));
  EXPECT_EQ(crossings, (Crossings{{3, true}}));

  // The crossing v is interpolated across the wrapped step, both ways.
  const double vc = 1 + (2 - 1) * (TwoPi - 6.0) / (0.5 + TwoPi - 6.0);
  UVLoop forward({{3, 1}, {6.0, 1}, {0.5, 2}, {3, 2}});
  EXPECT_EQ(forward.InsertSeamValuesInU(&crossings), 1);
  EXPECT_EQ(forward, UVLoop({{3, 1}, {6.0, 1}, {TwoPi, vc}, {0, vc}, {0.5, 2}, {3, 2}}));
  EXPECT_EQ(crossings, (Crossings{{2, true}}));
  UVLoop backward({{3, 2}, {0.5, 2}, {6.0, 1}, {3, 1}});
  EXPECT_EQ(backward.InsertSeamValuesInU(&crossings), 1);
  EXPECT_EQ(backward, UVLoop({{3, 2}, {0.5, 2}, {0, vc}, {TwoPi, vc}, {6.0, 1}, {3, 1}}));
  EXPECT_EQ(crossings, (Crossings{{2, false}}));

  // A point already on the seam is not doubled.
  UVLoop onSeam({{5, 0}, {TwoPi, 0}, {0.5, 1}, {2, 1}, {3.5, 0.5}});
  EXPECT_EQ(onSeam.InsertSeamValuesInU(&crossings), 1);
  EXPECT_EQ(onSeam, UVLoop({{5, 0}, {TwoPi, 0}, {0, 0}, {0.5, 1}, {2, 1}, {3.5, 0.5}}));
  EXPECT_EQ(crossings, (Crossings{{1, true}}));
}

TEST(UVLoopTest, MidParamsOfPeriodicArcs) {
  EXPECT_DOUBLE_EQ(UVLoop::FindMidParam(6.0, 0.5, true), (6.5 + TwoPi) / 2 - TwoPi);
  EXPECT_DOUBLE_EQ(UVLoop::FindMidParam(0.5, 6.0, true), 3.25);
  EXPECT_DOUBLE_EQ(UVLoop::FindMidParam(0.5, 6.0, false), 3.25 + Pi - TwoPi) << "through 0";
  EXPECT_EQ(UVLoop::FindMidParam(Pi / 2, 3 * Pi / 2, false), 0.0) << "lands on 2 pi: 0";

  // A pole drawn as the box edge along its v line, from arriving u to leaving u.
  UVLoop cap({{1, 0}, {0, Pi / 2}, {3, 0}});
  EXPECT_TRUE(UVLoop::InsertUVBoxEdgeAtDegeneratePoint(cap, 1, true));
  EXPECT_EQ(cap, UVLoop({{1, 0}, {1, Pi / 2}, {2, Pi / 2}, {3, Pi / 2}, {3, 0}}));
  UVLoop other({{1, 0}, {0, Pi / 2}, {3, 0}});
  UVLoop::InsertUVBoxEdgeAtDegeneratePoint(other, 1, false);
  EXPECT_DOUBLE_EQ(other[2].first, 2 + Pi) << "the long way round";
}

TEST(UVLoopTest, SplittingAtTheSeams) {
  std::vector<UVLoop> pieces;
  const UVLoop inside({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  UVLoop::SplitUVLoopAtUSeam(inside, pieces);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], inside);

  // Over the seam and back: a piece on each sheet, lowest level first.
  pieces.clear();
  UVLoop::SplitUVLoopAtUSeam(UVLoop({{6.0, 0}, {0.5, 0}, {0.5, 1}, {6.0, 1}}), pieces);
  ASSERT_EQ(pieces.size(), 2u);
  // Each run starts just beyond the seam and ends on it.
  EXPECT_EQ(pieces[0], UVLoop({{TwoPi, 1}, {6.0, 1}, {6.0, 0}, {TwoPi, 0}})) << "level 0";
  EXPECT_EQ(pieces[1], UVLoop({{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}})) << "level 1";

  // Touching the seam at one point leaves a sliver of zero width, which is dropped.
  pieces.clear();
  UVLoop::SplitUVLoopAtUSeam(UVLoop({{6.0, 0}, {TwoPi, 0}, {0, 0.5}, {TwoPi, 1}, {6.0, 1}}),
                             pieces);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].ComputeBoundingBox().minX, 6.0);

  // The v seam: the same cut on swapped loops.
  pieces.clear();
  UVLoop::SplitUVLoopAtVSeam(UVLoop({{0, 6.0}, {0, 0.5}, {1, 0.5}, {1, 6.0}}), pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].ComputeBoundingBox(), (AlignedBox{0, 6.0, 0, 1, TwoPi, 0}));
  EXPECT_EQ(pieces[1].ComputeBoundingBox(), (AlignedBox{0, 0, 0, 1, 0.5, 0}));

  // Both seams: a square over the corner where they meet gives four pieces.
  pieces.clear();
  UVLoop::SplitUVLoopAtUSeamAndVSeam(UVLoop({{6.0, 6.0}, {0.5, 6.0}, {0.5, 0.5}, {6.0, 0.5}}),
                                     pieces);
  EXPECT_EQ(pieces.size(), 4u);
  for (const UVLoop& piece : pieces) {
    const AlignedBox box = piece.ComputeBoundingBox();
    EXPECT_GT(box.Width(), 0.2);
    EXPECT_GT(box.Height(), 0.2);
  }
}

TEST(UVLoopTest, SmallLoopsAndCyclicAccess) {
  const UVLoop two({{0, 0}, {1, 1}});
  EXPECT_TRUE(two.IsEmpty());
  EXPECT_EQ(two.ComputeBoundingBox(), AlignedBox());
  double a = 7, b = 7, c = 7, d = 7;
  EXPECT_FALSE(two.ComputeBoundingBox(a, b, c, d));
  EXPECT_EQ(a, 7.0);
  UVLoop none;
  EXPECT_EQ(none.next(3), (UVPoint{0, 0}));
  none.Shift(2);
  UVLoop three({{0, 0}, {1, 0}, {1, 1}});
  EXPECT_EQ(three.prev(0), (UVPoint{1, 1}));
  EXPECT_EQ(three.next(2), (UVPoint{0, 0}));
  three.Shift(4);
  EXPECT_EQ(three[0], (UVPoint{1, 0})) << "shifts count modulo the size";
  three.Prepend({5, 5});
  three.SwapUVs();
  EXPECT_EQ(three[0], (UVPoint{5, 5}));
  EXPECT_EQ(three[1], (UVPoint{0, 1}));
}

}  // namespace
