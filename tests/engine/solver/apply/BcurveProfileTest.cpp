// The control polygon of a changed b-curve profile edge: the moved ends, the points between
// them stretched along the chord and kept across it, tangents given at the ends, and the new
// kernel curve made from a real b-curve.
#include <gtest/gtest.h>

#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "foundation/BcurveData.h"
#include "kernel/LXUtils.h"
#include "solver/apply/FaceChanger.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// The tests hand a polygon, two indices i and j and the new places of those two points to
// MoveControlPoints, which edits the polygon in place and returns whether it could. The last test
// takes the same change through a kernel curve and reads the result back with BcurveData. All the
// points lie in the plane z = 0, so this one normal serves every call.
const Dir kNormal = Dir::FromVec(Vec(0, 0, 1));

void ExpectPolygon(const std::vector<Vec>& got, const std::vector<Vec>& want) {
  // The sizes must agree before the loop indexes both lists. The assertion leaves only this
  // helper, so the calling test goes on after a failure.
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(got[k].x, want[k].x, 1e-12);
    EXPECT_NEAR(got[k].y, want[k].y, 1e-12);
    EXPECT_NEAR(got[k].z, want[k].z, 1e-12);
  }
}

// Both ends rise by 1, so the chord keeps its length and direction and the inner points rise by 1
// as well.
TEST(MoveControlPoints, BothEndsMovedAlikeTranslateThePolygon) {
  std::vector<Vec> polygon{Vec(0, 0, 0), Vec(1, 1, 0), Vec(3, -1, 0), Vec(4, 0, 0)};
  ASSERT_TRUE(FaceChanger::MoveControlPoints(polygon, kNormal, 0, 3, Vec(0, 1, 0), Vec(4, 1, 0),
                                             nullptr, nullptr));
  ExpectPolygon(polygon, {Vec(0, 1, 0), Vec(1, 2, 0), Vec(3, 0, 0), Vec(4, 1, 0)});
}

// The chord from point 1 to point 3 grows from 2 to 4. Point 2 therefore goes from x = 1 to x = 2,
// while its height of 1 across the chord stays.
TEST(MoveControlPoints, AChordTwiceAsLongDoublesTheChordCoordinatesBetweenTheEnds) {
  std::vector<Vec> polygon{Vec(5, 5, 0), Vec(0, 0, 0), Vec(1, 1, 0), Vec(2, 0, 0), Vec(3, 0.5, 0)};
  ASSERT_TRUE(FaceChanger::MoveControlPoints(polygon, kNormal, 1, 3, Vec(0, 0, 0), Vec(4, 0, 0),
                                             nullptr, nullptr));
  // Point 0 lies beyond j along the chord: it keeps its distance past the new end. Point 4 too.
  ExpectPolygon(polygon,
                {Vec(7, 5, 0), Vec(0, 0, 0), Vec(2, 1, 0), Vec(4, 0, 0), Vec(5, 0.5, 0)});
}

TEST(MoveControlPoints, TangentsAtTheEndsPlaceTheirNeighbours) {
  const Dir up = Dir::FromVec(Vec(1, 1, 0));
  const Dir down = Dir::FromVec(Vec(-1, 1, 0));
  // The tangent lines y = x from the first point and y = 2 - x from the last meet at (1, 1), so
  // the old middle point (1, 3) has no say in the result.
  std::vector<Vec> three{Vec(0, 0, 0), Vec(1, 3, 0), Vec(2, 0, 0)};
  ASSERT_TRUE(FaceChanger::MoveControlPoints(three, kNormal, 0, 2, Vec(0, 0, 0), Vec(2, 0, 0),
                                             &up, &down));
  // The middle point is where the tangents meet.
  ExpectPolygon(three, {Vec(0, 0, 0), Vec(1, 1, 0), Vec(2, 0, 0)});

  // The same direction at both ends gives two parallel lines that never meet, so there is no place
  // for the middle point and the call fails.
  std::vector<Vec> parallel{Vec(0, 0, 0), Vec(1, 3, 0), Vec(2, 0, 0)};
  EXPECT_FALSE(FaceChanger::MoveControlPoints(parallel, kNormal, 0, 2, Vec(0, 0, 0),
                                              Vec(2, 0, 0), &up, &up));

  // Only the first end has a tangent. Its leg was 2 long, so the second point lies 2 / sqrt(2),
  // about 1.414, away in both x and y; the third point just rises by 1 with the chord.
  std::vector<Vec> four{Vec(0, 0, 0), Vec(0, 2, 0), Vec(2, 2, 0), Vec(2, 0, 0)};
  ASSERT_TRUE(FaceChanger::MoveControlPoints(four, kNormal, 0, 3, Vec(0, 1, 0), Vec(2, 1, 0),
                                             &up, nullptr));
  const double leg = 2.0 / std::sqrt(2.0);
  // The second point: the old leg length along the tangent from the new first point.
  ExpectPolygon(four, {Vec(0, 1, 0), Vec(leg, 1 + leg, 0), Vec(2, 3, 0), Vec(2, 1, 0)});
}

TEST(MoveControlPoints, RefusesIndicesOffThePolygonAndAZeroChord) {
  std::vector<Vec> polygon{Vec(0, 0, 0), Vec(1, 1, 0), Vec(0, 0, 0)};
  const std::vector<Vec> before = polygon;
  // The refused index pairs are two equal indices, a negative one, and 3 in a polygon whose last
  // index is 2.
  EXPECT_FALSE(FaceChanger::MoveControlPoints(polygon, kNormal, 0, 0, Vec(), Vec(), nullptr,
                                              nullptr));
  EXPECT_FALSE(FaceChanger::MoveControlPoints(polygon, kNormal, -1, 2, Vec(), Vec(), nullptr,
                                              nullptr));
  EXPECT_FALSE(FaceChanger::MoveControlPoints(polygon, kNormal, 0, 3, Vec(), Vec(), nullptr,
                                              nullptr));
  // Points 0 and 2 are both at the origin, so the old chord has no direction and no length to
  // scale by, even though the new ends differ.
  EXPECT_FALSE(FaceChanger::MoveControlPoints(polygon, kNormal, 0, 2, Vec(0, 1, 0), Vec(1, 1, 0),
                                              nullptr, nullptr))
      << "the ends coincide";
}

class BcurveProfileTest : public modeltest::SessionTest {};

TEST_F(BcurveProfileTest, TheNewCurveHasTheMovedPolygonAndTheOldKnots) {
  const int32_t curve = fx::QuadraticBcurve(fx::Vec(0, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 0, 0));
  ASSERT_NE(curve, 0);
  const BcurveData before(curve);
  ASSERT_TRUE(before.IsValid());
  // The list pairs a control point's index with its new position. Both ends rise by 1, and point
  // 1, which is not listed, must follow from (1, 1) to (1, 2).
  const int32_t made = FaceChanger::TestGenerateBcurveForChangedControlPoint(
      curve, kNormal, {{0, Vec(0, 1, 0)}, {2, Vec(2, 1, 0)}}, {});
  ASSERT_NE(made, 0);
  const BcurveData after(made);
  ExpectPolygon(after.vertices, {Vec(0, 1, 0), Vec(1, 2, 0), Vec(2, 1, 0)});
  EXPECT_EQ(after.knots, before.knots);
  EXPECT_EQ(after.degree, before.degree);
  LXUtils lx;
  // The new curve is a separate entity in the old one's partition, and the old curve stays alive,
  // so the test deletes both.
  EXPECT_EQ(lx.EntityAskPartition(made), lx.EntityAskPartition(curve));
  EXPECT_TRUE(lx.EntityDelete(made));

  EXPECT_EQ(FaceChanger::TestGenerateBcurveForChangedControlPoint(curve, kNormal,
                                                                  {{0, Vec(0, 1, 0)}}, {}),
            0)
      << "one moved point is no change of the chord";
  lx.EntityDelete(curve);
}

}  // namespace
