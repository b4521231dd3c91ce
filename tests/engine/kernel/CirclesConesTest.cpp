// Circle and cone queries, circles put under edges, blend surfaces, hole details and sections.
#include <cmath>
#include <numbers>

#include "KernelTestSupport.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
constexpr double Pi = std::numbers::pi;

using CirclesCones = KernelTest;

// Failure is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. The test then goes on with whatever tag the call left, 0 if it wrote none.
LX_TAG_t Point(double x, double y, double z) {
  LX_POINT_sf_t sf{fx::Vec(x, y, z)};
  LX_TAG_t point = 0;
  EXPECT_EQ(LX_POINT_create(&sf, &point), 0);
  return point;
}

TEST_F(CirclesCones, CirclesAndArcs) {
  LXUtils lx;
  const LX_TAG_t half = WireEdge(MakeCircle(2), 0, Pi);
  // The height is the largest distance from chord to arc. The chord of a half circle runs through
  // the centre, so the height is the radius, 2.
  EXPECT_NEAR(lx.EdgeArcHeight(half, Point(2, 0, 0), Point(-2, 0, 0)), 2.0, 1e-9);
  const LX_TAG_t quarter = WireEdge(MakeCircle(2), 0, Pi / 2);
  // The middle of this chord lies 2 * cos(45°) = 1.414 from the centre, which leaves 2 - 1.414 =
  // 0.586.
  EXPECT_NEAR(lx.EdgeArcHeight(quarter, Point(2, 0, 0), Point(0, 2, 0)), 2 - std::sqrt(2.0), 1e-9);
  const LX_TAG_t ring = fx::Edges(fx::SolidCylinder(2, 5))[0];
  // Both points lie on the ring, but a full circle has no end vertices for them to match, and -1
  // is the refusal.
  EXPECT_EQ(lx.EdgeArcHeight(ring, Point(2, 0, 0), Point(-2, 0, 0)), -1.0);
  // The angle an edge spans on its circle; none off a circle.
  EXPECT_NEAR(lx.EdgeEvalAngleOfCircle(half), Pi, 1e-12);
  EXPECT_NEAR(lx.EdgeEvalAngleOfCircle(quarter), Pi / 2, 1e-12);
  EXPECT_NEAR(lx.EdgeEvalAngleOfCircle(ring), 2 * Pi, 1e-12);
  EXPECT_EQ(lx.EdgeEvalAngleOfCircle(fx::Edges(fx::Block())[0]), 0.0);
  // The point at x = 3 is off the circle of radius 2, so it cannot be an end of the arc.
  EXPECT_EQ(lx.EdgeArcHeight(half, Point(3, 0, 0), Point(-2, 0, 0)), -1.0);

  const LX_TAG_t cylinder = fx::SolidCylinder(2, 5);
  const std::vector<LX_TAG_t> rings = fx::Edges(cylinder);
  EXPECT_NEAR(lx.CircleCentreDistanceOfEdges(rings[0], rings[1]), 5.0, 1e-12);
  // Zero also stands for no answer, here because a block edge is straight.
  EXPECT_EQ(lx.CircleCentreDistanceOfEdges(rings[0], fx::Edges(fx::Block())[0]), 0.0);
  Vec axis;
  Vec x;
  // The nines make it visible that the centre is really written.
  double centre[3] = {9, 9, 9};
  double radius = 0;
  lx.CircleAsk(MakeCircle(3, fx::Vec(1, 2, 3)), axis, x, centre, radius);
  EXPECT_EQ(radius, 3);
  EXPECT_EQ(centre[2], 3);
}

TEST_F(CirclesCones, ConeRadii) {
  LXUtils lx;
  const LX_TAG_t face = fx::FaceOfClass(fx::Cone(2, 2), LX_CLASS_cone);
  Vec origin;
  Dir axis;
  double r = 0;
  double angle = 0;
  // The expected radii are worked out from the cone's own origin, axis, radius and half-angle, so
  // the test does not depend on how the fixture places the cone.
  lx.GetAnalyticData(face, nullptr, nullptr, &origin, &axis, &r, &angle, nullptr, nullptr, nullptr);
  double radius = -1;
  ASSERT_TRUE(lx.ConeRadiusAtPoint(face, origin, radius));
  EXPECT_NEAR(radius, r, 1e-12);
  ASSERT_TRUE(lx.ConeRadiusAtPoint(face, origin + 0.5 * axis, radius));
  // Along the axis the radius changes by distance times tan(angle), growing with the axis
  // direction and shrinking against it.
  EXPECT_NEAR(radius, r + 0.5 * std::tan(angle), 1e-12);
  ASSERT_TRUE(lx.ConeRadiusAtPoint(face, origin - 0.5 * axis, radius));
  EXPECT_NEAR(radius, r - 0.5 * std::tan(angle), 1e-12);
  EXPECT_FALSE(lx.ConeRadiusAtPoint(face, origin + Vec(1, 1, 0), radius));
  // A refusal overwrites the radius with 0, so the result of the call before does not survive.
  EXPECT_EQ(radius, 0.0);
  EXPECT_FALSE(lx.ConeRadiusAtPoint(fx::Faces(fx::Block())[0], Vec(), radius));
}

TEST_F(CirclesCones, ReplacingTheCircleOfAnEdge) {
  LXUtils lx;
  const LX_TAG_t arc = WireEdge(MakeCircle(2), 0, Pi);
  std::vector<int32_t> before;
  lx.EdgeAskVertices(arc, before);
  // The new circle's axis is opposite: with a positive sense the edge is reversed to run with it.
  const LX_TAG_t flipped = MakeCircle(2, fx::Vec(0, 0, 0), fx::Vec(0, 0, -1));
  ASSERT_TRUE(lx.EdgeReplaceCircle(arc, flipped, 1));
  // The tags are equal, so the edge carries the given circle itself and not a copy.
  EXPECT_EQ(lx.EdgeAskGeometry(arc), flipped);
  std::vector<int32_t> after;
  lx.EdgeAskVertices(arc, after);
  // The reversal swaps the ends: the old end vertex now comes first.
  EXPECT_EQ(after[0], before[1]);
  EXPECT_TRUE(lx.TopolHasSameSense(arc));
  EXPECT_FALSE(lx.EdgeReplaceCircle(fx::Edges(fx::Block())[0], MakeCircle(1), 1));

  // A circle another edge uses cannot be attached: the edge is left as it was, curve and all.
  const LX_TAG_t other = WireEdge(MakeCircle(2), 0, Pi);
  // This circle already belongs to a wire edge. It also runs opposite to the edge's own circle, so
  // a reversal made before the failed attachment would show in the vertex order below.
  const int32_t used = lx.EdgeAskGeometry(WireEdge(MakeCircle(2, fx::Vec(0, 0, 0), fx::Vec(0, 0, -1)), 0, Pi));
  const int32_t own = lx.EdgeAskGeometry(other);
  lx.EdgeAskVertices(other, before);
  EXPECT_FALSE(lx.EdgeReplaceCircle(other, used, 1));
  EXPECT_EQ(lx.EdgeAskGeometry(other), own);
  lx.EdgeAskVertices(other, after);
  EXPECT_EQ(after, before);
}

TEST_F(CirclesCones, BlendsDetailsAndSections) {
  LXUtils lx;
  const LX_TAG_t block = fx::FilletedBlock(2);
  const LX_TAG_t fillet = fx::FaceOfClass(block, LX_CLASS_cyl);
  ASSERT_EQ(LXT_face_set_blend(fillet, 1, 2.0, 2.5), 0);
  const int32_t blend = lx.TopolAskGeometry(fillet);
  std::vector<double> values;
  ASSERT_TRUE(lx.BlendsfAsk(blend, values));
  EXPECT_EQ(values, (std::vector<double>{2.0, 2.5}));
  // Values are appended. The second call leaves 2 + 2 = 4 of them and answers false, so a caller
  // has to pass an empty vector.
  EXPECT_FALSE(lx.BlendsfAsk(blend, values));
  EXPECT_EQ(values.size(), 4u);

  const LX_TAG_t holed = fx::BlockWithHole();
  LX_BODY_identify_details_o_t options;
  LX_BODY_identify_details_o_m(&options);
  // Three entries go in and one comes out: the list is resized to the details found.
  std::vector<std::vector<int32_t>> faces(3);
  std::vector<int32_t> kinds;
  ASSERT_TRUE(lx.BodyIdentifyDetails(holed, {LX_detail_hole_c}, options, faces, kinds));
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(kinds, (std::vector<int32_t>{LX_detail_hole_c}));
  EXPECT_FALSE(faces[0].empty());

  std::vector<ZEMBody> sections;
  ScopedKernelRecord<LX_TOPOL_track_r_s> tracking(LX_TOPOL_track_r_f);
  // The plane z = 15 cuts the block, which is 30 high, halfway up, and the section is a rectangle
  // with four edges.
  EXPECT_EQ(lx.BodyMakeSectionWithSurfs({ZEMBody(fx::Block())}, {MakePlane(fx::Vec(0, 0, 15))},
                                        sections, &tracking),
            0);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(fx::Edges(sections[0].GetTag()).size(), 4u);
  EXPECT_NE(lx.BodyMakeSectionWithSurfs({ZEMBody(DeadTag())}, {MakePlane()}, sections, nullptr), 0);
  // After the failure the list still has its one entry from the call before, so the return code
  // must be checked before the list is used.
  EXPECT_EQ(sections.size(), 1u);
}

}  // namespace
}  // namespace kerneltest
