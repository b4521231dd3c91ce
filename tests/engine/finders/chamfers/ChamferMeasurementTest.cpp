// Offsets, orientation, convexity, the unders' intersection and the angle between the unders of
// real chamfer faces.
#include <numbers>

#include "ChamferTestSupport.h"

namespace modeltest {
namespace {

// The block x <= 0, z <= 0 with its edge chamfered to x = -3 on the top and z = -2 on the side.
class ChamferMeasurementTest : public ChamferTest {
 protected:
  // An ASSERT that fails here makes GoogleTest skip the test body, so the tests can use these
  // faces without checking them again.
  void SetUp() override {
    ChamferTest::SetUp();
    m_body = Keep(fx::AsymmetricChamferedBlock(3, 2));
    ASSERT_NE(m_body, 0);
    const std::vector<int32_t> canted = CantedPlanes(m_body, 2);
    ASSERT_EQ(canted.size(), 1u);
    m_face = canted[0];
    m_top = PlaneAlong(m_body, Dir(0, 0, 1), 0);
    m_side = PlaneAlong(m_body, Dir(1, 0, 0), 0);
    // The bottom is parallel to the top and does not touch the chamfer, which makes it the
    // unsuitable under in the refusal cases.
    m_bottom = PlaneAlong(m_body, Dir(0, 0, 1), -10);
    ASSERT_NE(m_top, 0);
    ASSERT_NE(m_side, 0);
    ASSERT_NE(m_bottom, 0);
  }
  int32_t m_body = 0, m_face = 0, m_top = 0, m_side = 0, m_bottom = 0;
};

TEST_F(ChamferMeasurementTest, OffsetsByChamferTypeLeaveNoCurveBehind) {
  const size_t geometries = GeometryCount();
  struct Case {
    ZEM::ChamferType type;
    double first, second;
  };
  // FaceOffset: the offset of each under; EdgeOffset: the distance from the sharp corner.
  for (const Case& c : {Case{ZEM::ChamferTypeFaceOffset, 2, 3}, Case{ZEM::ChamferTypeEdgeOffset, 3, 2}}) {
    // A new finder for each type keeps results stored for this face in one pass from answering in
    // the next.
    TestUtilChamferFinder util(m_session);
    ChamferDataUnit unit;
    unit.SetChamferEntity(m_face);
    unit.SetUnders(m_top, m_side);
    unit.SetChamferType(c.type);
    ASSERT_TRUE(util.GetFinder()->ChamferGetOffsets(unit)) << c.type;
    ASSERT_EQ(unit.GetParams().size(), 2u);
    // The parameters follow the order of the unders, top then side. The chamfer meets the top at x
    // = -3, so the edge offset along the top is 3. Moving the top plane down by 2 brings it to the
    // chamfer's edge on the side, so its face offset is 2. The side gives the same two numbers the
    // other way round.
    EXPECT_NEAR(unit.GetParams()[0], c.first, 1e-8) << c.type;
    EXPECT_NEAR(unit.GetParams()[1], c.second, 1e-8) << c.type;
  }
  EXPECT_EQ(GeometryCount(), geometries) << "the unders' intersection curve is deleted";
}

TEST_F(ChamferMeasurementTest, RefusedUnderSetsGiveNoOffsetsAndNoOrientation) {
  TestUtilChamferFinder util(m_session);
  ChamferDataUnit three;
  three.SetChamferEntity(m_face);
  three.SetUnders(std::vector<int32_t>{m_top, m_side, m_bottom});
  // The 7s are markers: a refused call must not overwrite parameters the unit already has.
  three.SetParams(7, 7);
  EXPECT_FALSE(util.GetFinder()->ChamferGetOffsets(three));
  EXPECT_EQ(three.GetParams(), (std::vector<double>{7, 7})) << "parameters kept on failure";
  ChamferDataUnit one;
  one.SetChamferEntity(m_face);
  one.SetUnders(std::vector<int32_t>{m_top});
  EXPECT_FALSE(util.GetFinder()->ChamferGetOffsets(one));

  // Starting from Side1 shows that a failed call writes Side0 instead of leaving the old value.
  ZEM::ChamferOrientationType orientation = ZEM::ChamferOrientationTypeSide1;
  EXPECT_FALSE(ChamferFinder::ChamferGetOrientation(m_face, {m_top, m_bottom}, orientation))
      << "parallel planar unders";
  EXPECT_EQ(orientation, ZEM::ChamferOrientationTypeSide0);
  EXPECT_TRUE(ChamferFinder::ChamferGetOrientation(m_face, {m_top, m_side}, orientation));
  EXPECT_EQ(orientation, ZEM::ChamferOrientationTypeSide1) << "a convex chamfer";
}

TEST_F(ChamferMeasurementTest, ConvexityCornerAndAngleOfTheUnders) {
  int32_t code = 0;
  EXPECT_TRUE(ChamferFinder::GetConvexityBetweenChamferFaceAndUnder(m_face, m_top, code));
  EXPECT_EQ(code, ChamferFinder::kConvexityConvex);
  ChamferFinder::FindFaceConvexity(m_face, {m_top, m_side}, code);
  EXPECT_EQ(code, ChamferFinder::kConvexityConvex);
  // The code still holds convex from the call before, so reading none proves that it was reset.
  ChamferFinder::FindFaceConvexity(m_face, {m_top}, code);
  EXPECT_EQ(code, ChamferFinder::kConvexityNone) << "fewer than two unders";
  // The bottom meets the chamfer face nowhere.
  EXPECT_TRUE(ChamferFinder::GetConvexityBetweenChamferFaceAndUnder(m_face, m_bottom, code));
  // An under that does not touch the face is a valid answer of none and returns true; only the
  // missing face, tag 0, returns false.
  EXPECT_EQ(code, ChamferFinder::kConvexityNone);
  EXPECT_FALSE(ChamferFinder::GetConvexityBetweenChamferFaceAndUnder(m_face, 0, code));

  const size_t geometries = GeometryCount();
  Vec corner;
  Dir d0, d1;
  ASSERT_EQ(ChamferFinder::ChamferGetCornerPointAndDirections(m_face, {m_top, m_side}, corner, d0, d1), 0);
  // The top and side planes meet along the whole line x = 0, z = 0, so y is free and is not
  // checked.
  EXPECT_NEAR(corner.x, 0, 1e-8);
  EXPECT_NEAR(corner.z, 0, 1e-8);
  // The directions follow the order of the unders and start at the sharp corner, each running
  // within its under to the chamfer's edge.
  EXPECT_TRUE(Vec::IsEqual(d0, Dir(-1, 0, 0))) << "towards the chamfer on the top";
  EXPECT_TRUE(Vec::IsEqual(d1, Dir(0, 0, -1))) << "towards the chamfer on the side";
  EXPECT_EQ(ChamferFinder::ChamferGetCornerPointAndDirections(m_face, {m_top, m_bottom}, corner, d0, d1), -1);
  EXPECT_EQ(GeometryCount(), geometries);

  double angle = 0, normalAngle = 0;
  bool perpendicular = false;
  ChamferFinder::ChamferGetAngleBetweenFaces(m_face, m_top, m_side, angle, normalAngle, perpendicular);
  EXPECT_TRUE(perpendicular);
  EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-9);
  // Rounding can lift the dot product of equal normals just above 1, where acos gives NaN. Equal
  // normals mean that the faces continue each other, so the angle between them is pi and not 0.
  ChamferFinder::ChamferGetAngleBetweenFaces(m_face, m_top, m_top, angle, normalAngle, perpendicular);
  EXPECT_FALSE(std::isnan(normalAngle)) << "the dot product of equal normals is clamped";
  EXPECT_NEAR(angle, std::numbers::pi, 1e-9);
}

TEST_F(ChamferMeasurementTest, NearestOfSeveralIntersectionCurvesIsKept) {
  // The plane x = 0 cuts the cylinder x^2 + y^2 = 4 along y = 2 and y = -2.
  const int32_t cylinder = Keep(fx::SolidCylinder(2, 5));
  const int32_t wall = fx::FaceOfClass(cylinder, LX_CLASS_cyl);
  const int32_t block = Keep(fx::Block(10, 20, 30));
  // The three faces come from two separate bodies. The face y = 20 only serves as the place from
  // which nearness is judged: the line y = 2 is 18 away from it and y = -2 is 22 away.
  const int32_t plane = PlaneAlong(block, Dir(1, 0, 0), 0);
  const int32_t farSide = PlaneAlong(block, Dir(0, 1, 0), 20);
  ASSERT_NE(wall, 0);
  ASSERT_NE(plane, 0);
  ASSERT_NE(farSide, 0);
  const size_t geometries = GeometryCount();
  std::pair<double, double> bounds;
  // The 7 shows that the call really writes the status of 0.
  int32_t status = 7;
  const int32_t curve = ChamferFinder::ChamferGetUnderIntersectionCurve(farSide, {wall, plane}, bounds, status);
  ASSERT_NE(curve, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(GeometryCount(), geometries + 1) << "only the answer survives";
  double distance = 0;
  EXPECT_TRUE(m_lx.CurveRangeLocalVector(curve, Vec(0, 2, 1), distance));
  EXPECT_NEAR(distance, 0, 1e-8) << "the line nearer the face y = 20";
  // The returned curve belongs to the caller, who must delete it; the line that was not chosen is
  // already gone.
  m_lx.EntityDelete(curve);
  EXPECT_EQ(GeometryCount(), geometries);
}

TEST_F(ChamferMeasurementTest, CommonPointOfStraightEdges) {
  // 5 is neither 0 nor 20, the two possible y values of a corner, so a point left untouched would
  // fail the check.
  Vec point(5, 5, 5);
  ChamferFinder::GetCommonPointOfStraightEdges(m_face, point);
  // The chamfer's first and last straight edges meet at one of its corners.
  EXPECT_TRUE(std::fabs(point.y) < 1e-8 || std::fabs(point.y - 20) < 1e-8);
  const int32_t sphere = Keep(fx::Sphere(3));
  // The point still holds a chamfer corner, so the call must overwrite it. The origin is also a
  // possible real corner, and the result alone does not tell the two apart.
  ChamferFinder::GetCommonPointOfStraightEdges(fx::Faces(sphere)[0], point);
  EXPECT_TRUE(Vec::IsEqual(point, Vec(0, 0, 0))) << "no straight edge gives the origin";
}

}  // namespace
}  // namespace modeltest
