/*
 * Exercises geometric predicates and intersection routines on points, lines, planes, circles,
 * cylinders, cones and boxes, with inputs mostly along the coordinate axes so that the answers can
 * be worked out by hand. Lines and planes are passed as a point plus a unit direction. Several
 * tests loop over a table of labelled rows: in the first one the calls run while the table is
 * built, in the others inside the loop. Where an output may lie anywhere on a line or point either
 * way along it, the predicates themselves check it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ExpectVec.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"

using namespace ZEMUNIT015;

namespace {

const Dir X = Dir::XAxis();
const Dir Y = Dir::YAxis();
const Dir Z = Dir::ZAxis();

}  // namespace

TEST(Predicates, PointsLinesAndPlanesAtTheirBounds) {
  struct Case {
    const char* what;
    bool result;
    bool expected;
  };
  const Vec o;
  // The tolerance rows sit on both sides of 1e-8: an offset of 0.99e-8 or exactly 1e-8 passes and
  // 1.01e-8 fails, on either side of a plane. Rows with -X or -Z show that the sense of a
  // direction does not matter. Lines along X and Y with points (0, 0, 0) and (2, 5, 0) cross at
  // (2, 0, 0); lifting the first to z = 1 leaves a gap of 1, so they no longer meet.
  const Case cases[] = {
      {"on line just inside", IsPointOnLine(Vec(5, 0.99e-8, 0), o, X), true},
      {"on line just outside", IsPointOnLine(Vec(5, 1.01e-8, 0), o, X), false},
      {"on line at exactly the tolerance", IsPointOnLine(Vec(0, 1e-8, 0), o, X), true},
      {"on plane just inside", IsPointOnPlane(Vec(3, 4, 0.99e-8), o, Z), true},
      {"on plane just outside", IsPointOnPlane(Vec(3, 4, -1.01e-8), o, Z), false},
      {"at distance from plane", IsPointAtDistanceFromPlane(Vec(1, 1, -2), 2, o, Z), true},
      {"mirror image", IsMirrorImageInPlane(Vec(1, 2, 3), Vec(1, 2, -3), o, Z), true},
      {"on circle", IsPointOnCircle(Vec(0, 2, 0), o, Z, 2), true},
      {"circle radius off", IsPointOnCircle(Vec(0, 2.1, 0), o, Z, 2), false},
      {"circle off plane", IsPointOnCircle(Vec(0, 2, 0.1), o, Z, 2), false},
      {"line in plane", IsLineInPlane(Vec(1, 1, 0), X, o, Z), true},
      {"line crossing plane", IsLineInPlane(Vec(1, 1, 0), Dir(1, 0, 1), o, Z), false},
      {"coincident lines, opposite senses", AreLinesCoincident(Vec(1, 0, 0), X, o, -X), true},
      {"parallel distinct lines", AreLinesCoincident(Vec(0, 1, 0), X, o, X), false},
      {"parallel lines coplanar at any distance", AreLinesCoplanar(Vec(0, 1e6, 3), X, o, X), true},
      {"skew lines not coplanar", AreLinesCoplanar(Vec(0, 0, 1), X, o, Y), false},
      {"crossing lines coplanar", AreLinesCoplanar(Vec(0, 0, 0), X, Vec(1, 1, 0), Y), true},
      {"lines at distance", AreLinesAtDistance(Vec(0, 3, 0), X, o, X, 3), true},
      {"non-parallel lines are at no distance", AreLinesAtDistance(Vec(0, 3, 0), X, o, Y, 3),
       false},
      {"coincident parallel lines intersect", DoLinesIntersect(Vec(4, 0, 0), X, o, X), true},
      {"distinct parallel lines do not", DoLinesIntersect(Vec(4, 1, 0), X, o, X), false},
      {"crossing lines intersect", DoLinesIntersect(Vec(0, 0, 0), X, Vec(2, 5, 0), Y), true},
      {"skew lines do not", DoLinesIntersect(Vec(0, 0, 1), X, Vec(2, 5, 0), Y), false},
      {"planes coincident, opposite normals", ArePlanesCoincident(Vec(1, 2, 0), Z, o, -Z), true},
      {"parallel planes apart", ArePlanesCoincident(Vec(1, 2, 1), Z, o, Z), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;

  // The x offset of 2 runs along the line and drops out, leaving sqrt(3 * 3 + 4 * 4) = 5.
  EXPECT_EQ(DistancePointToLine(Vec(2, 3, 4), o, X), 5.0);
  // The distance is unsigned: a point 4 below the plane gives 4, not -4.
  EXPECT_EQ(DistancePointToPlane(Vec(2, 3, -4), o, Z), 4.0);
  EXPECT_EQ(DistanceBetweenPlanes(Vec(0, 0, 3), -Z, o, Z), 3.0);
  // Planes that are not parallel meet somewhere, so their distance is 0 however far apart the
  // given points are.
  EXPECT_EQ(DistanceBetweenPlanes(Vec(0, 0, 3), X, o, Z), 0.0);
  // The common perpendicular of X and Y is the z axis, so the gap is the z difference of 2; the
  // offsets 7 and 1 lie along the lines.
  EXPECT_NEAR(DistanceBetweenLines(Vec(0, 0, 2), X, Vec(7, 1, 0), Y), 2.0, 1e-15);
  Vec mirrored;
  // The output is the second argument, ahead of the plane. The point is 2 above the plane z = 1,
  // so its image is 2 below it, at z = -1.
  MirrorPointInPlane(Vec(1, 2, 3), mirrored, Vec(0, 0, 1), Z);
  EXPECT_EQ(mirrored, Vec(1, 2, -1));
}

TEST(Predicates, ClosestPointsAndLinePlaneIntersection) {
  Vec a;
  Vec b;
  EXPECT_TRUE(ClosestPointsOfLines(Vec(0, 0, 2), X, Vec(7, 1, 0), Y, &a, &b));
  ExpectVec(a, Vec(7, 0, 2));
  ExpectVec(b, Vec(7, 0, 0));
  // Parallel lines: p1 and its foot, and false.
  EXPECT_FALSE(ClosestPointsOfLines(Vec(1, 2, 3), X, Vec(0, 0, 0), -X, &a, &b));
  // The false result still writes both outputs. The first is the given point unchanged; dropping
  // it onto the x axis gives (1, 0, 0).
  EXPECT_EQ(a, Vec(1, 2, 3));
  ExpectVec(b, Vec(1, 0, 0));
  EXPECT_TRUE(ClosestPointsOfLines(Vec(), X, Vec(), Y, nullptr, nullptr));

  Vec hit;
  EXPECT_TRUE(IntersectLineWithPlane(Vec(1, 1, 5), Dir(0, 0, -1), Vec(0, 0, 2), Z, &hit));
  ExpectVec(hit, Vec(1, 1, 2));
  EXPECT_FALSE(IntersectLineWithPlane(Vec(1, 1, 5), X, Vec(0, 0, 2), Z, &hit));
  // The z part of the direction decides what counts as parallel: 0.5e-11 is refused although the
  // line would reach the plane in the end, while 2e-11 in the next check is accepted, with the hit
  // about 2.5e11 units away.
  EXPECT_FALSE(IntersectLineWithPlane(Vec(1, 1, 5), Dir(1, 0, 0.5e-11), Vec(), Z, &hit));
  EXPECT_TRUE(IntersectLineWithPlane(Vec(1, 1, 5), Dir(1, 0, 2e-11), Vec(), Z, nullptr));
}

TEST(Predicates, IntersectPlanes) {
  Vec point;
  Dir dir;
  ASSERT_TRUE(IntersectPlanes(Vec(0, 0, 0), Z, Vec(0, 0, 0), X, &point, &dir));
  // The direction is the first normal crossed with the second, Z x X = Y, so swapping the planes
  // would turn it round.
  EXPECT_EQ(dir, Y);
  EXPECT_EQ(point, Vec(0, 0, 0));
  // The point has 0 in the direction's largest coordinate.
  ASSERT_TRUE(IntersectPlanes(Vec(0, 0, 3), Z, Vec(2, 0, 0), Dir(Y + 0.5 * X), &point, &dir));
  EXPECT_TRUE(IsPointOnPlane(point, Vec(0, 0, 3), Z));
  EXPECT_TRUE(IsPointOnPlane(point, Vec(2, 0, 0), Dir(Y + 0.5 * X)));
  // The direction is along (-1, 0.5, 0), so x is its largest part and is set to 0. The second
  // plane, 0.5 * (x - 2) + y = 0, then gives y = 1, and the point is (0, 1, 3).
  EXPECT_EQ(point.x, 0.0);
  // Ties go to the later coordinate.
  ASSERT_TRUE(IntersectPlanes(Vec(1, 1, 1), Z, Vec(1, 1, 1), Dir(1, -1, 0), &point, &dir));
  // Z crossed with (1, -1, 0) runs along (1, 1, 0), where x and y are equally large. Setting y to
  // 0 in x = y and z = 1 gives the point (0, 0, 1).
  EXPECT_EQ(point.y, 0.0);
  EXPECT_FALSE(IntersectPlanes(Vec(), Z, Vec(0, 0, 1), -Z, &point, &dir));
  EXPECT_TRUE(IntersectPlanes(Vec(), Z, Vec(), X, nullptr, nullptr));
}

TEST(Predicates, IntersectMultiplePlanes) {
  struct Case {
    const char* what;
    std::vector<Vec> points;
    std::vector<Dir> normals;
    int32_t expected;
    Vec point;
  };
  const Vec p(1, 2, 3);
  // In these rows 2501 goes with one common point, 3001 with a common line and 500 with the rest,
  // including lists of unequal length. In the prism row the planes x = 0, y = 0 and x + y = 1 meet
  // in pairs at (0, 0), (0, 1) and (1, 0), three separate lines along z. With p in all three
  // planes, the same normals share one line.
  const Case cases[] = {
      {"three coordinate planes", {p, p, p}, {X, Y, Z}, 2501, p},
      {"two planes meet in a line", {p, p}, {X, Y}, 3001, Vec()},
      {"parallel distinct planes", {p, Vec()}, {Z, Z}, 500, Vec()},
      {"one plane twice", {p, p}, {Z, -Z}, 500, Vec()},
      {"one plane", {p}, {Z}, 500, Vec()},
      {"lists of different lengths", {p, p}, {Z}, 500, Vec()},
      {"three planes through one line", {p, p, p}, {X, Y, Dir(1, 1, 0)}, 3001, Vec()},
      {"three planes in a prism", {Vec(), Vec(), Vec(0, 1, 0)}, {X, Y, Dir(1, 1, 0)}, 500, Vec()},
  };
  for (const Case& c : cases) {
    Vec point;
    Dir dir;
    EXPECT_EQ(IntersectMultiplePlanes(c.points, c.normals, &point, &dir), c.expected) << c.what;
    if (c.expected == 2501) ExpectVec(point, c.point);
    if (c.expected == 3001) {
      // The point may be anywhere on the common line and the direction may have either sense, so
      // both are tested by predicate. In the 3001 rows that line passes through p along z.
      EXPECT_TRUE(IsPointOnLine(point, p, Z)) << c.what;
      EXPECT_TRUE(Dir::IsParallel(dir, Z)) << c.what;
    }
  }
}

TEST(Predicates, MultiplePlanesWhoseLineSensesCancel) {
  // Four planes through the x axis at 0, 100, 200 and 300 degrees: their pairwise lines come
  // out three one way and three the other, so the directions sum to zero, yet the common line
  // is x (a zero sum would give (0, 0, 1)).
  const std::vector<Vec> points(4, Vec(0, 0, 0));
  std::vector<Dir> normals;
  // Normals at angles a and b have a cross product of sin(b - a) along x. The six differences are
  // 100, 200, 300, 100, 200 and 100 degrees, so three sines are positive and three negative, and
  // they cancel. Other angles may not reproduce this.
  for (int degrees : {0, 100, 200, 300}) {
    const double angle = degrees * std::numbers::pi / 180;
    normals.push_back(Dir(0, std::cos(angle), std::sin(angle)));
  }
  Vec point;
  Dir dir;
  ASSERT_EQ(IntersectMultiplePlanes(points, normals, &point, &dir), 3001);
  EXPECT_TRUE(Dir::IsParallel(dir, X));
}

TEST(Predicates, PlaneContainingLinesAndDir) {
  Vec point;
  Dir normal;
  // Line 1 and the direction span the plane z = 0, which holds line 2.
  EXPECT_TRUE(PlaneContainingLinesAndDir(Vec(), X, Vec(0, 4, 0), Dir(1, 1, 0), Y, point, normal));
  EXPECT_TRUE(Dir::IsParallel(normal, Z));
  EXPECT_FALSE(PlaneContainingLinesAndDir(Vec(), X, Vec(0, 4, 1), X, Y, point, normal));
  // Line 1 runs along the direction: line 2 spans it.
  EXPECT_TRUE(PlaneContainingLinesAndDir(Vec(0, 3, 0), Y, Vec(), X, Y, point, normal));
  EXPECT_EQ(point, Vec());
  // Both along the direction, on one line: the perpendicular axis.
  EXPECT_TRUE(PlaneContainingLinesAndDir(Vec(0, 0, 1), Z, Vec(0, 0, 5), Z, Z, point, normal));
  // Both lines are the z axis, so a whole family of planes would do; the exact comparison pins the
  // choice to X.
  EXPECT_EQ(normal, X);
  // Both along it, apart: the plane through both.
  EXPECT_TRUE(PlaneContainingLinesAndDir(Vec(), Z, Vec(0, 2, 0), Z, Z, point, normal));
  EXPECT_TRUE(Dir::IsParallel(normal, X));
}

TEST(Predicates, LinesAndCircles) {
  const Vec c(0, 0, 0);
  // The list starts with a stray point, so the size check after the first call shows that old
  // contents are dropped rather than added to.
  std::vector<Vec> points = {Vec(9, 9, 9)};
  // In the plane at the radius: one point, the foot.
  IntersectLineWithCircle(c, Z, 2, Vec(5, 2, 0), X, points);
  ASSERT_EQ(points.size(), 1u);
  ExpectVec(points[0], Vec(0, 2, 0));
  // In the plane through the circle: two points in order.
  IntersectLineWithCircle(c, Z, 2, Vec(5, 0, 0), -X, points);
  ASSERT_EQ(points.size(), 2u);
  // The order follows the line's direction: the foot is the origin and half the chord is 2, and
  // the first point is the foot plus 2 along -X. Reversing the line would swap the two points.
  ExpectVec(points[0], Vec(-2, 0, 0));
  ExpectVec(points[1], Vec(2, 0, 0));
  // Crossing the plane on the circle.
  IntersectLineWithCircle(c, Z, 2, Vec(2, 0, 7), Z, points);
  ASSERT_EQ(points.size(), 1u);
  ExpectVec(points[0], Vec(2, 0, 0));
  // Parallel to the plane, outside it.
  IntersectLineWithCircle(c, Z, 2, Vec(0, 0, 1), X, points);
  EXPECT_TRUE(points.empty());
  // In the plane beyond the radius.
  EXPECT_FALSE(DoesLineMeetCircle(Vec(0, 3, 0), X, c, Z, 2));
  EXPECT_TRUE(DoesLineMeetCircle(Vec(0, 1, 0), X, c, Z, 2));
  EXPECT_TRUE(IsLineTangentToCircle(Vec(0, -2, 0), X, c, Z, 2));
  // Seen from above this line touches the circle, but it runs 0.1 over the plane, so it is no
  // tangent.
  EXPECT_FALSE(IsLineTangentToCircle(Vec(0, -2, 0.1), X, c, Z, 2));
}

TEST(Predicates, CirclesMeet) {
  struct Case {
    const char* what;
    Vec c1;
    Dir n1;
    double r1;
    Vec c2;
    Dir n2;
    double r2;
    bool expected;
  };
  // The crossed circle about (2, 0, 0) reaches back to (1, 0, 0), which is on the first circle.
  // Moved to (1, 0, 0) it cuts the plane z = 0 at x = 0 and x = 2, neither at radius 1, so the
  // rings link without touching. The last circle spans z from 0.3 to 0.7 and misses that plane.
  const Case cases[] = {
      {"the same circle", Vec(), Z, 1, Vec(0.5e-8, 0, 0), -Z, 1, true},
      {"too far apart", Vec(), Z, 1, Vec(3, 0, 0), Z, 1, false},
      {"touching outside", Vec(), Z, 1, Vec(2, 0, 0), Z, 1, true},
      {"coplanar overlapping", Vec(), Z, 1, Vec(1, 0, 0), Z, 1, true},
      {"one inside the other", Vec(), Z, 3, Vec(0.5, 0, 0), Z, 1, false},
      {"coplanar overlapping, opposite normals", Vec(), Z, 1, Vec(1, 0, 0), -Z, 1, false},
      {"crossed planes, one shared point", Vec(), Z, 1, Vec(2, 0, 0), Y, 1, true},
      {"linked rings share no point", Vec(), Z, 1, Vec(1, 0, 0), Y, 1, false},
      {"crossed planes, not touching", Vec(), Z, 1, Vec(0, 0, 0.5), X, 0.2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoCirclesMeet(c.c1, c.n1, c.r1, c.c2, c.n2, c.r2), c.expected) << c.what;
  }
}

TEST(Predicates, CylindersConesAndContactLines) {
  // The axis points may differ along the axis and the senses may be opposite; a radius difference
  // of 1e-8 still passes. In the next check the axis is 1e-7 off sideways, which does not.
  EXPECT_TRUE(AreCylindersCoincident(Vec(), Z, 2, Vec(0, 0, 7), -Z, 2 + 1e-8));
  EXPECT_FALSE(AreCylindersCoincident(Vec(), Z, 2, Vec(0, 1e-7, 7), Z, 2));

  const double quarter = std::numbers::pi / 4;
  // A 45 degree cone: its radius grows by 1 per unit along the axis.
  EXPECT_TRUE(AreConesCoincident(Vec(0, 0, 1), Z, quarter, 2, Vec(), Z, quarter, 1));
  // Sense matters for a cone, unlike a cylinder: along -Z the second cone narrows upwards from
  // radius 1, so it cannot have radius 2 at z = 1.
  EXPECT_FALSE(AreConesCoincident(Vec(0, 0, 1), Z, quarter, 2, Vec(), -Z, quarter, 1));
  EXPECT_FALSE(AreConesCoincident(Vec(), Z, quarter, 1, Vec(), Z, quarter + 1e-10, 1));
  EXPECT_TRUE(AreConesCoincident(Vec(), Z, quarter, 1, Vec(0.9e-8, 0, 0), Z, quarter, 1));

  Vec point;
  Dir dir;
  // The axis runs 2 above the plane, exactly the radius, so the contact line is the axis dropped
  // onto z = 0. Tilting the axis or raising it to 3 breaks the contact.
  EXPECT_TRUE(CylinderPlaneContactLine(Vec(0, 0, 2), X, 2, Vec(), Z, &point, &dir));
  EXPECT_EQ(point, Vec());
  EXPECT_EQ(dir, X);
  EXPECT_FALSE(CylinderPlaneContactLine(Vec(0, 0, 2), Dir(1, 0, 1), 2, Vec(), Z, &point, &dir));
  EXPECT_FALSE(CylinderPlaneContactLine(Vec(0, 0, 3), X, 2, Vec(), Z, nullptr, nullptr));

  struct Contact {
    const char* what;
    double r1;
    Vec p2;
    double r2;
    bool expected;
    Vec point;
  };
  // Contact needs an axis distance equal to the sum or the difference of the radii: 3 = 1 + 2
  // outside, 1 = 3 - 2 inside. When cylinder 1 is the inner one, the contact at x = -1 is 1 from
  // its own axis and 2 from the axis at x = 1. Equal cylinders on one axis touch everywhere, so
  // there is no single line.
  const Contact contacts[] = {
      {"outside", 1, Vec(3, 0, 0), 2, true, Vec(1, 0, 0)},
      {"2 inside 1", 3, Vec(1, 0, 0), 2, true, Vec(3, 0, 0)},
      {"1 inside 2: on the far side", 1, Vec(1, 0, 0), 2, true, Vec(-1, 0, 0)},
      {"apart", 1, Vec(4, 0, 0), 2, false, Vec()},
      {"on one axis", 1, Vec(0, 0, 5), 1, false, Vec()},
  };
  for (const Contact& c : contacts) {
    const bool result = ParallelCylindersContactLine(Vec(), Z, c.r1, c.p2, -Z, c.r2, point, dir);
    EXPECT_EQ(result, c.expected) << c.what;
    if (result) {
      ExpectVec(point, c.point);
      // The point lies on both cylinders.
      EXPECT_NEAR(DistancePointToLine(point, Vec(), Z), c.r1, 1e-14) << c.what;
      EXPECT_NEAR(DistancePointToLine(point, c.p2, Z), c.r2, 1e-14) << c.what;
    }
  }
  EXPECT_FALSE(ParallelCylindersContactLine(Vec(), Z, 1, Vec(3, 0, 0), X, 2, point, dir));
}

TEST(Predicates, SurfacesCoincidentAfterXform) {
  Xform x;
  Xform::SetRotationAngle(x, Z, std::numbers::pi / 2);
  x.t[0] = 1;
  // Surface 2 at (0, -1, 0) along x moves to (1 + 1, 0, 0) along y.
  const Vec p2(0, -1, 0);
  const Vec p1(2, 0, 0);
  const double a = 0.3;
  struct Case {
    const char* what;
    int32_t surfaceClass;
    Vec p1;
    Dir d1;
    double r1, a1, b1, r2, a2, b2;
    bool answered;
    bool expected;
  };
  // The plane row passes because (2, 0, 0) lies in y = 0, and the cylinder row because y = 9 is on
  // the moved axis. In the cone row with radius 1.5 the point moves 0.5 / tan(a) along Y, which
  // widens the radius from 1 by exactly 0.5. Columns a surface does not need are 0.
  const Case cases[] = {
      {"plane", 4001, Vec(7, 0, 5), Y, 0, 0, 0, 0, 0, 0, true, true},
      {"plane moved off", 4001, Vec(7, 1, 5), Y, 0, 0, 0, 0, 0, 0, true, false},
      {"cylinder", 4002, Vec(2, 9, 0), -Y, 3, 0, 0, 3, 0, 0, true, true},
      {"cylinder radius", 4002, Vec(2, 9, 0), Y, 3, 0, 0, 3.1, 0, 0, true, false},
      {"cone needs the same sense", 4003, p1, -Y, 1, a, 0, 1, a, 0, true, false},
      {"cone", 4003, p1, Y, 1, a, 0, 1, a, 0, true, true},
      {"cone at another radius", 4003, p1 + Y * (std::tan(std::numbers::pi / 2 - a) * 0.5), Y, 1.5,
       a, 0, 1, a, 0, true, true},
      {"sphere", 4004, p1, X, 2, 0, 0, 2, 0, 0, true, true},
      {"torus", 4005, p1, -Y, 5, 0, 1, 5, 0, 1, true, true},
      {"tori that differ in the minor radius", 4005, p1, Y, 5, 0, 1, 5, 0, 1.1, true, false},
      {"b-surface class", 4006, p1, Y, 5, 0, 1, 5, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected value makes a missing write show up. For the
    // unanswered class it starts as true and has to stay true.
    bool out = !c.expected;
    const bool answered = AreSurfacesCoincidentAfterXform(c.surfaceClass, c.p1, c.d1, c.r1, c.a1,
                                                          c.b1, p2, X, c.r2, c.a2, c.b2, x, out);
    EXPECT_EQ(answered, c.answered) << c.what;
    EXPECT_EQ(out, c.answered ? c.expected : !c.expected) << c.what;  // else not written
  }
}

TEST(Predicates, Boxes) {
  // BoxOfPoints and IntersectLineWithBox use low and high per axis: x, x, y, y, z, z. TransformBox
  // below takes the low corner followed by the high corner instead, so the arrays cannot be
  // exchanged.
  double box[6];
  EXPECT_FALSE(BoxOfPoints({}, box));
  ASSERT_TRUE(BoxOfPoints({Vec(1, 2, 3)}, box));
  EXPECT_EQ(std::vector<double>(box, box + 6), (std::vector<double>{1, 1, 2, 2, 3, 3}));
  ASSERT_TRUE(BoxOfPoints({Vec(1, 2, 3), Vec(-1, 5, 0)}, box));
  EXPECT_EQ(std::vector<double>(box, box + 6), (std::vector<double>{-1, 1, 2, 5, 0, 3}));

  const double unit[6] = {0, 1, 0, 1, 0, 1};
  Vec mid;
  // The line runs along an edge of the box, which counts as meeting it. It enters at z = 0 and
  // leaves at z = 1, and the result is the middle of that stretch.
  ASSERT_TRUE(IntersectLineWithBox(unit, Vec(), Z, mid));
  ExpectVec(mid, Vec(0, 0, 0.5));
  ASSERT_TRUE(IntersectLineWithBox(unit, Vec(-3, -3, -3), Dir(1, 1, 1), mid));
  ExpectVec(mid, Vec(0.5, 0.5, 0.5));
  // Touching the box at one point of an edge.
  ASSERT_TRUE(IntersectLineWithBox(unit, Vec(1, 1, 0.5), Dir(1, -1, 0), mid));
  ExpectVec(mid, Vec(1, 1, 0.5));
  EXPECT_FALSE(IntersectLineWithBox(unit, Vec(2, 2, 0), Z, mid));

  double corners[6] = {0, 0, 0, 1, 2, 3};
  Xform x;
  Xform::SetRotationAngle(x, Z, std::numbers::pi / 2);
  x.t[2] = 10;
  TransformBox(corners, x);
  // The quarter turn sends (x, y) to (-y, x), so y from 0 to 2 becomes x from -2 to 0, and z moves
  // up by 10. The result is sorted into low and high corners again. The margin is needed because
  // the cosine of pi / 2 is not exactly 0 in doubles.
  const double expected[6] = {-2, 0, 10, 0, 1, 13};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(corners[i], expected[i], 1e-15) << i;
}
