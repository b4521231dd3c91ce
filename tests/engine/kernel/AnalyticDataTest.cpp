// Analytic descriptions of vertices, edges, faces and geometry.
#include <cmath>
#include <numbers>

#include "KernelTestSupport.h"
#include "foundation/Xform.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using AnalyticData = KernelTest;

// A direction no description writes.
Dir Unwritten() {
  // No component of a unit direction can be 9, so finding 9 after a call proves that the output
  // was left alone.
  Dir d;
  d.x = 9;
  return d;
}

// Holds one set of outputs, each preset to a value no valid answer has, so that a test can tell a
// written field from an untouched one.
struct Description {
  int32_t result = -1;
  int32_t geometry = -1;
  Vec position{9, 9, 9};
  Dir direction = Unwritten();
  Dir reference = Unwritten();
  double radius = -1, halfAngle = -1, minor = -1;
  std::string text;
};

// Asks for all outputs at once. Each call starts from a fresh Description, so nothing carries over
// from an earlier entity.
Description Describe(LXUtils& lx, int32_t tag, const Xform* transform = nullptr) {
  Description d;
  d.result = lx.GetAnalyticData(tag, &d.geometry, transform, &d.position, &d.direction, &d.radius,
                                &d.halfAngle, &d.minor, &d.reference, &d.text);
  return d;
}

TEST_F(AnalyticData, PlanarFacesKeepThePlanesOwnNormal) {
  LXUtils lx;
  const LX_TAG_t sheet = fx::Sheet(true);
  const LX_TAG_t face = fx::Faces(sheet).front();
  // The face must run against its plane; otherwise the face normal and the plane normal agree and
  // the comparison below would prove nothing.
  ASSERT_FALSE(lx.TopolHasSameSense(face));
  const Description d = Describe(lx, face);
  // The result is the class of the geometry found, 4001 for a plane, and not a success flag.
  EXPECT_EQ(d.result, 4001);
  EXPECT_EQ(d.geometry, lx.EntityAskGeometry(face));
  LX_PLANE_sf_t plane{};
  ASSERT_EQ(LX_PLANE_ask(d.geometry, &plane), 0);
  ExpectVecNear(d.direction, Vec(plane.basis_set.axis.coord[0], plane.basis_set.axis.coord[1],
                                 plane.basis_set.axis.coord[2]));
  EXPECT_EQ(d.radius, -1);  // not filled for a plane
  EXPECT_EQ(d.minor, -1);
  EXPECT_EQ(d.text.find("    pos:    "), 0u);
  EXPECT_NE(d.text.find("    refDir: "), std::string::npos);
  // The capital labels belong to transformed values, and no transform was passed.
  EXPECT_EQ(d.text.find("POS"), std::string::npos);
}

TEST_F(AnalyticData, VerticesEdgesConesAndTori) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const LX_TAG_t vertex = fx::Vertices(block).front();
  Description d = Describe(lx, vertex);
  EXPECT_EQ(d.result, 2501);
  EXPECT_EQ(d.text.find('\n'), d.text.size() - 1);  // one line
  // A vertex has a position but no direction, so the preset must survive.
  EXPECT_EQ(d.direction.x, 9);

  const LX_TAG_t edge = fx::Edges(block).front();
  d = Describe(lx, edge);
  EXPECT_EQ(d.result, 3001);
  EXPECT_EQ(d.reference.x, 9);

  const LX_TAG_t cone = fx::FaceOfClass(fx::Cone(2, 2), 4003);
  d = Describe(lx, cone);
  EXPECT_EQ(d.result, 4003);
  // The half angle is in radians and lies strictly between 0 and a right angle.
  EXPECT_GT(d.halfAngle, 0);
  EXPECT_LT(d.halfAngle, std::numbers::pi / 2);
  EXPECT_EQ(d.minor, -1);
  EXPECT_NE(d.text.find(" 1/2Ang:    "), std::string::npos);

  const LX_TAG_t torus = fx::FaceOfClass(fx::Torus(10, 2), 4005);
  d = Describe(lx, torus);
  EXPECT_EQ(d.result, 4005);
  // For a torus, radius carries the major radius and minor the minor one; the text labels them maj
  // and min.
  EXPECT_DOUBLE_EQ(d.radius, 10);
  EXPECT_DOUBLE_EQ(d.minor, 2);
  EXPECT_EQ(d.halfAngle, -1);
  EXPECT_NE(d.text.find("    maj:    10\n    min:    2\n"), std::string::npos);

  // Fins and bodies have no geometry here.
  const LX_TAG_t fin = fx::Fins(fx::Loops(fx::Faces(block).front()).front()).front();
  // The geometry goes from its preset -1 to 0, so it is cleared even when there is nothing to
  // describe.
  for (const LX_TAG_t tag : {fin, block, 0}) {
    d = Describe(lx, tag);
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(d.geometry, 0);
    EXPECT_TRUE(d.text.empty());
  }
}

TEST_F(AnalyticData, ClassOnlyWithoutOutputs) {
  LXUtils lx;
  double vertex[] = {0, 0, 0, 1, 0, 0, 2, 1, 0, 3, 1, 0};
  int mult[] = {4, 4};
  double knots[] = {0, 1};
  // A clamped cubic: four vertices of dimension 3, and knot multiplicities that add up to 4 + 3 +
  // 1 = 8.
  LX_BCURVE_sf_t sf{3, 4, 3, 0, vertex, 0, 2, mult, knots, 0, 0};
  LX_TAG_t bcurve = 0;
  ASSERT_EQ(LX_BCURVE_create(&sf, &bcurve), 0);
  int32_t geometry = 0;
  // With no descriptive output requested, the class of a b-curve is returned. Asking for any
  // detail, as Describe does below, gives 0 instead, although the geometry is still filled.
  EXPECT_EQ(lx.GetAnalyticData(bcurve, &geometry, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
            3005);
  EXPECT_EQ(geometry, bcurve);
  const Description d = Describe(lx, bcurve);
  EXPECT_EQ(d.result, 0);
  EXPECT_EQ(d.geometry, bcurve);
  EXPECT_EQ(d.position.x, 9);
  EXPECT_TRUE(d.text.empty());

  const LX_TAG_t circle = MakeCircle(1);
  // The label alone turns the reported class from 3002, a circle, into 3003, an ellipse, even with
  // equal radii.
  lx.GetEllipseDataCache()->Label(circle, Vec(), Dir(), Dir(1, 0, 0), 1, 1);
  EXPECT_EQ(lx.GetAnalyticData(circle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
            3003);
}

TEST_F(AnalyticData, CirclesAndEllipses) {
  LXUtils lx;
  const LX_TAG_t circle = MakeCircle(2, fx::Vec(1, 2, 3));
  Description d = Describe(lx, circle);
  EXPECT_EQ(d.result, 3002);
  EXPECT_DOUBLE_EQ(d.radius, 2);
  EXPECT_EQ(d.minor, -1);
  EXPECT_NE(d.text.find("    rad:    2\n"), std::string::npos);

  // Labels the same circle that was just reported as 3002, so the change in the answer comes from
  // the cache.
  lx.GetEllipseDataCache()->Label(circle, Vec(), Dir(), Dir(1, 0, 0), 2, 2);
  d = Describe(lx, circle);
  EXPECT_EQ(d.result, 3003);
  EXPECT_DOUBLE_EQ(d.radius, 2);
  EXPECT_DOUBLE_EQ(d.minor, 2);
  // The centre is still that of the kernel circle, although the label was given Vec().
  ExpectVecNear(d.position, Vec(1, 2, 3));

  const LX_TAG_t swapped = MakeEllipse(2, 1, fx::Vec(0, 1, 0));
  // The kernel ellipse was made with radii 2 and 1, the label says 1 and 2. The label's order
  // wins, so radius may be smaller than minor.
  lx.GetEllipseDataCache()->Label(swapped, Vec(), Dir(), Dir(1, 0, 0), 1, 2);
  d = Describe(lx, swapped);
  EXPECT_EQ(d.result, 3003);
  EXPECT_DOUBLE_EQ(d.radius, 1);
  EXPECT_DOUBLE_EQ(d.minor, 2);
  ExpectVecNear(d.reference, Vec(1, 0, 0));
}

TEST_F(AnalyticData, ATransformMovesPositionsAndTurnsDirections) {
  LXUtils lx;
  LX_CYL_sf_t sf{fx::Axes(fx::Vec(1, 0, 0), fx::Vec(0, 0, 1), fx::Vec(1, 0, 0)), 2.0};
  LX_TAG_t cyl = 0;
  ASSERT_EQ(LX_CYL_create(&sf, &cyl), 0);
  Xform turn;
  // A quarter turn about y takes z to x and x to -z. With the shift of 5 along y, the position (1,
  // 0, 0) ends at (0, 5, -1), the direction at (1, 0, 0) and the reference at (0, 0, -1).
  Xform::SetRotationAngle(turn, Vec(0, 1, 0), std::numbers::pi / 2);
  turn.t[1] = 5.0;
  const Description d = Describe(lx, cyl, &turn);
  EXPECT_EQ(d.result, 4002);
  ExpectVecNear(d.position, Xform::TransformedPoint(turn, Vec(1, 0, 0)));
  ExpectVecNear(d.direction, Xform::RotateDir(turn, Vec(0, 0, 1)));
  ExpectVecNear(d.reference, Xform::RotateDir(turn, Vec(1, 0, 0)));
  // Lengths are not touched by the transform.
  EXPECT_DOUBLE_EQ(d.radius, 2.0);
  // The small labels keep the untransformed values and the capital ones add the moved values,
  // while the output arguments carry only the moved ones.
  for (const char* line :
       {"    pos:    1    0     0\n", "    POS:    ", "    DIR:    ", "    refDIR: "})
    EXPECT_NE(d.text.find(line), std::string::npos) << line;

  // The capital lines come with the identity too, with the same values.
  const Description same = Describe(lx, cyl, &Xform::Identity());
  EXPECT_NE(same.text.find("    POS:    1    0     0\n"), std::string::npos);
}

}  // namespace
}  // namespace kerneltest
