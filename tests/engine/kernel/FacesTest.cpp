// Face wrappers on real bodies: a reversed sheet, a face with a hole, periodic and conical faces.
#include <numbers>

#include "KernelTestSupport.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using Faces = KernelTest;


TEST_F(Faces, TopologyOfAFaceWithAHole) {
  LXUtils lx;
  const LX_TAG_t body = fx::BlockWithHole();
  const LX_TAG_t top = FaceFacing(body, Dir(0, 0, 1));
  ASSERT_NE(top, 0);
  std::vector<int32_t> edges{7};
  lx.FaceAskEdges(top, edges);
  EXPECT_EQ(edges.size(), 6u);  // appended after the 7: four sides and the hole's ring
  std::set<int32_t> set;
  lx.FaceAddEdgesToSet(top, set);
  // Four sides and the ring. The set started empty, so it has one entry fewer than the vector
  // above.
  EXPECT_EQ(set.size(), 5u);
  std::vector<int32_t> vertices;
  lx.FaceAskVertices(top, vertices);
  // The four corners only: the hole's ring is a closed edge and contributes no vertex.
  EXPECT_EQ(vertices.size(), 4u);
  std::vector<int32_t> both;
  lx.FaceAskEdgesAndVertices(top, both);
  // Five edges and four vertices in one vector.
  EXPECT_EQ(both.size(), 9u);
  std::vector<int32_t> loops;
  EXPECT_EQ(lx.FaceAskLoops(top, &loops), 2);
  // The count does not depend on the vector, so null is accepted when only the number matters. A
  // dead tag counts as 0 loops.
  EXPECT_EQ(lx.FaceAskLoops(top, nullptr), 2);
  EXPECT_EQ(lx.FaceAskLoops(DeadTag(), nullptr), 0);
  int32_t outer = 0;
  ASSERT_TRUE(lx.FaceFindOuterLoop(top, outer));
  // The outer loop is the first in the list, which has two entries here.
  EXPECT_EQ(outer, loops[0]);
  // The inner loop's type is not among those collected.
  std::set<int32_t> loopEdges;
  // The four sides are counted and the ring of the hole is not.
  EXPECT_EQ(lx.FaceAskLoopEdges(top, loopEdges), 4);
  EXPECT_EQ(lx.FaceAskLoopEdges(DeadTag(), loopEdges), 0);
  std::vector<int32_t> circles;
  lx.FaceAskEdgesOfClass(top, LX_CLASS_circle, circles);
  EXPECT_EQ(circles.size(), 1u);

  // A face of a solid has material on one side and the outside on the other, so it does not have a
  // single shell. The sheet face in the next test gives the opposite answer.
  EXPECT_FALSE(lx.FaceHasSingleShell(top));
  int32_t shells[2] = {0, 0};
  EXPECT_TRUE(lx.FaceAskShells(top, shells));
  EXPECT_FALSE(lx.FaceAskShells(DeadTag(), shells));
  std::vector<int32_t> open;
  // Each edge of the top has another face of the body on its other side, so none is open and the
  // answer is false.
  EXPECT_FALSE(lx.FaceAskOpenEdges(top, &open));
  EXPECT_TRUE(open.empty());
  std::vector<int32_t> wires;
  // Unlike the open-edge query, this one answers true even when it finds nothing, so a caller must
  // look at the vector.
  EXPECT_TRUE(lx.FaceAskWireEdges(top, wires));
  EXPECT_TRUE(wires.empty());
}

TEST_F(Faces, SheetFacesHaveOneShellAndOpenEdges) {
  LXUtils lx;
  const LX_TAG_t face = fx::Faces(fx::Sheet(false))[0];
  EXPECT_TRUE(lx.FaceHasSingleShell(face));
  std::vector<int32_t> open;
  // The sheet has no face beyond its border, so its four edges count as open, and as wire edges
  // further down.
  EXPECT_TRUE(lx.FaceAskOpenEdges(face, &open));
  EXPECT_EQ(open.size(), 4u);
  EXPECT_TRUE(lx.FaceAskOpenEdges(face, nullptr));
  std::vector<int32_t> wires;
  EXPECT_TRUE(lx.FaceAskWireEdges(face, wires));
  EXPECT_EQ(wires.size(), 4u);
}

TEST_F(Faces, NormalsFollowTheFaceSense) {
  LXUtils lx;
  const Vec onFace(2, 3, 0);
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed sheet" : "sheet");
    const LX_TAG_t face = fx::Faces(fx::Sheet(reversed))[0];
    const Dir expected = reversed ? Dir(0, 0, -1) : Dir(0, 0, 1);
    Dir n;
    // Starts away from the plane, so a z of 0 shows that the call wrote the origin. Just z is
    // checked, because any point of the plane may serve as origin.
    Vec origin(9, 9, 9);
    ASSERT_TRUE(lx.FaceAskPlaneNormal(face, n, &origin));
    ExpectVecNear(n, expected);
    EXPECT_EQ(origin.z, 0.0);
    Dir atPosition;
    // 1 means success and 0 failure, as the edge cases after the loop show.
    ASSERT_EQ(lx.FaceEvalNormalAtPosition(face, onFace, atPosition), 1);
    ExpectVecNear(atPosition, expected);
    Dir atPoint;
    Dir du;
    Dir dv;
    double u = -1;
    double v = -1;
    ASSERT_EQ(lx.FaceEvalNormalAtPoint(face, onFace, &atPoint, &du, &dv, &u, &v), 1);
    ExpectVecNear(atPoint, expected);
    EXPECT_NEAR(Vec::Dot(du, dv), 0.0, 1e-12);
    // The plane's own normal, whatever the face's sense.
    Dir own;
    lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &own, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    LX_TAG_t surface = 0;
    LX_LOGICAL_t sense = 1;
    LX_FACE_ask_oriented_surf(face, &surface, &sense);
    // The sense tells whether the face's normal agrees with its surface's. When it is false the
    // surface normal is the opposite of the expected one, so the check holds for either sheet.
    ExpectVecNear(own, sense ? expected : -expected);
    // Through a transform: a quarter turn about x takes the normal to -y (or +y).
    Xform turn;
    Xform::SetRotationAngle(turn, Vec(1, 0, 0), std::numbers::pi / 2);
    // The point has to be moved along with the face: (2, 3, 0) turns into (2, 0, 3). The normal z
    // turns into -y in the same way.
    const Vec moved = Xform::TransformedPoint(turn, onFace);
    Dir curvatureNormal;
    lx.FaceEvalCurvatureAtPoint(curvatureNormal, face, moved, turn);
    // The cosine of a quarter turn is not exactly zero in double, so the comparison takes a small
    // tolerance.
    ExpectVecNear(curvatureNormal, Xform::RotateDir(turn, expected), 1e-12);
  }
  // An edge has no surface; a position off a surface has no parameters.
  Dir n;
  const LX_TAG_t block = fx::Block();
  // The derivative and parameter outputs may be null.
  EXPECT_EQ(lx.FaceEvalNormalAtPoint(fx::Edges(block)[0], Vec(), &n, nullptr, nullptr, nullptr,
                                     nullptr),
            0);
  EXPECT_EQ(lx.FaceEvalNormalAtPosition(fx::Edges(block)[0], Vec(), n), 0);
}

TEST_F(Faces, RadiiAnglesPeriodicityAndAnalyticFaces) {
  LXUtils lx;
  const LX_TAG_t cylinder = fx::SolidCylinder(2, 5);
  const LX_TAG_t side = fx::FaceOfClass(cylinder, LX_CLASS_cyl);
  const LX_TAG_t cap = fx::FaceOfClass(cylinder, LX_CLASS_plane);
  // Both sizes are 2, which gives the half angle checked at the end: atan(2 / 2) = pi / 4.
  const LX_TAG_t cone = fx::FaceOfClass(fx::Cone(2, 2), LX_CLASS_cone);
  const LX_TAG_t sphere = fx::FaceOfClass(fx::Sphere(3), LX_CLASS_sphere);
  const LX_TAG_t torus = fx::FaceOfClass(fx::Torus(10, 2), LX_CLASS_torus);
  // Either rim of the cylinder will do, since both have radius 2.
  const LX_TAG_t ring = fx::Edges(cylinder)[0];

  struct Case {
    const char* name;
    LX_TAG_t topol;
    double radius;
    bool periodicU;
    bool periodicV;
  } cases[] = {
      {"cylinder", side, 2, true, false},  {"plane", cap, 0, false, false},
      {"cone", cone, 0, true, false},      {"sphere", sphere, 3, true, false},
      {"torus", torus, 10, true, true},    {"circle edge", ring, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The torus answers its larger radius, 10 and not 2. The plane and the cone answer 0, so 0
    // stands for having no single radius, not for a failure.
    EXPECT_NEAR(lx.TopolAskRadius(c.topol), c.radius, 1e-12);
    if (lx.EntityIsFace(c.topol)) {
      // A sphere closes around its axis in u but runs from pole to pole in v, so it is periodic in
      // u alone. The torus closes in both. The ring edge in the table skips this check, as it is
      // not a face.
      EXPECT_EQ(lx.FaceIsPeriodic(c.topol), std::make_pair(c.periodicU, c.periodicV));
      EXPECT_TRUE(lx.FaceIsAnalytic(c.topol));
    }
  }
  EXPECT_NEAR(lx.FaceAskConeHalfAngle(cone), std::numbers::pi / 4, 1e-12);
  // A face that is not a cone gives an angle of 0, so 0 alone does not tell a failure from a
  // cylinder.
  EXPECT_EQ(lx.FaceAskConeHalfAngle(side), 0.0);
  EXPECT_FALSE(lx.FaceIsAnalytic(ring));
  // A dead tag is answered as not periodic in either direction.
  EXPECT_EQ(lx.FaceIsPeriodic(DeadTag()), std::make_pair(false, false));
  EXPECT_TRUE(lx.TopolIsCircular(ring));
}

}  // namespace
}  // namespace kerneltest
