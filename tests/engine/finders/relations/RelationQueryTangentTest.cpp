// The tangent and tangent-at-edge queries: faces of a filleted block, a cylinder with its caps,
// a cone, a dome and a plain block, and the closed-form verdicts for pairs of surfaces and
// curves.
#include <gtest/gtest.h>

#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relations/RelationQuery.h"
#include "finders/relationships/GeometryData.h"
#include "fixtures/Fixtures.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using Verdict = RelationQuery::TAEGeomResult;

class RelationQueryTangent : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_query = std::make_unique<RelationQuery>(m_session);
  }
  void TearDown() override {
    m_query.reset();
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    SessionTest::TearDown();
  }
  int32_t Keep(int32_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    return body;
  }
  // A planar face of the body meeting the face along an edge of the class (any when 0).
  int32_t PlanarNeighbour(int32_t body, int32_t face, int32_t edgeClass = 0) {
    for (int32_t other : fx::Faces(body)) {
      std::vector<int32_t> common;
      if (other == face || m_lx.EntityAskGeometryClass(other) != 4001 ||
          m_lx.FaceFindEdgesCommon(face, other, common) == 0 || common.empty())
        continue;
      if (edgeClass == 0 || m_lx.EntityAskGeometryClass(common.front()) == edgeClass)
        return other;
    }
    return 0;
  }

  LXUtils m_lx;
  std::vector<int32_t> m_bodies;
  std::unique_ptr<RelationQuery> m_query;
};

TEST_F(RelationQueryTangent, FacesAlongTheirCommonEdge) {
  const int32_t filleted = Keep(fx::FilletedBlock(2));
  const int32_t fillet = fx::FaceOfClass(filleted, 4002);
  const int32_t cylinder = Keep(fx::SolidCylinder(2, 5));
  const int32_t side = fx::FaceOfClass(cylinder, 4002);
  const int32_t cone = Keep(fx::Cone(2, 2));
  const int32_t dome = Keep(fx::Dome(3));
  const int32_t block = Keep(fx::Block(10, 20, 30));
  const std::vector<int32_t> faces = fx::Faces(block);
  int32_t opposite = 0;
  for (int32_t face : faces)
    if (face != faces[0] && !m_lx.FaceHasCommonEdge(faces[0], face)) opposite = face;
  Instance* instance = Instance::Create(m_session, ZEMBody(block), nullptr);
  ASSERT_NE(instance, nullptr);

  struct Case {
    const char* what;
    RefDefPair a, b;
    bool result, satisfied, plain;
  } cases[] = {
      {"a fillet and the plane it runs into", {fillet, nullptr},
       {PlanarNeighbour(filleted, fillet, 3001), nullptr}, true, true, true},
      {"a cylinder and its end cap", {side, nullptr}, {PlanarNeighbour(cylinder, side), nullptr},
       true, false, false},
      {"a cone and its base", {fx::FaceOfClass(cone, 4003), nullptr},
       {fx::FaceOfClass(cone, 4001), nullptr}, true, false, false},
      {"a dome on its base: undecided, the plain answer asked of the solver",
       {fx::FaceOfClass(dome, 4001), nullptr}, {fx::FaceOfClass(dome, 4004), nullptr}, true,
       false, false},
      {"two planes at a right angle", {faces[0], nullptr}, {PlanarNeighbour(block, faces[0]),
       nullptr}, false, false, false},
      {"one face twice", {faces[0], nullptr}, {faces[0], nullptr}, false, false, false},
      {"a face and an edge", {faces[0], nullptr}, {fx::FaceEdges(faces[0]).front(), nullptr},
       false, false, false},
      {"faces seen through different instances", {faces[0], instance},
       {PlanarNeighbour(block, faces[0]), nullptr}, false, false, false},
      {"a dead tag", {faces[0], nullptr}, {987654, nullptr}, false, false, false},
  };
  for (const Case& c : cases) {
    for (bool askPlain : {false, true}) {
      bool satisfied = !c.satisfied, plain = !c.plain;
      EXPECT_EQ(m_query->DoTangentAtEdgeIsSatisfiedQuery(c.a, c.b, satisfied,
                                                         askPlain ? &plain : nullptr),
                c.result)
          << c.what << (askPlain ? " (plain answer asked)" : "");
      EXPECT_EQ(satisfied, c.satisfied) << c.what;
      if (askPlain) {
        EXPECT_EQ(plain, c.plain) << c.what;
      }
    }
  }
  // Faces that share no edge take the plain path: asked, the solver refuses two planes.
  bool satisfied = true, plain = true;
  EXPECT_TRUE(m_query->DoTangentAtEdgeIsSatisfiedQuery({faces[0], nullptr}, {opposite, nullptr},
                                                       satisfied, nullptr));
  EXPECT_FALSE(satisfied);
  EXPECT_FALSE(m_query->DoTangentAtEdgeIsSatisfiedQuery({faces[0], nullptr}, {opposite, nullptr},
                                                        satisfied, &plain));
  EXPECT_FALSE(satisfied);
  EXPECT_FALSE(plain);
}

// The closed-form verdicts, with the radius the tangency is made at.
TEST_F(RelationQueryTangent, GeometricVerdictsByPairOfKinds) {
  const Vec o(0, 0, 0);
  const Dir x(1, 0, 0), z(0, 0, 1);
  const int32_t filleted = Keep(fx::FilletedBlock(2));
  const int32_t fillet = fx::FaceOfClass(filleted, 4002);
  const GeometryData torus = GeometryData::CreateTorus(o, z, 10, 2);
  struct Case {
    const char* what;
    GeometryData a, b;
    bool result;
    Verdict verdict;
    double radius;
  } cases[] = {
      {"a fillet and its plane", GeometryData({fillet, nullptr}),
       GeometryData({PlanarNeighbour(filleted, fillet, 3001), nullptr}), true,
       Verdict::TAEGeomResultTangent, 2},
      {"a plane across a cylinder's axis", GeometryData::CreatePlane(o, z),
       GeometryData::CreateCylinder(o, z, 2), true, Verdict::TAEGeomResultNotTangent, 0},
      {"a plane and a sphere", GeometryData::CreatePlane(Vec(0, 0, 3), z),
       GeometryData::CreateSphere(o, z, 3), true, Verdict::TAEGeomResultUndecided, 0},
      {"a torus resting on a plane", torus, GeometryData::CreatePlane(Vec(0, 0, 2), z), true,
       Verdict::TAEGeomResultTangent, 2},
      {"a plane off the torus", GeometryData::CreatePlane(Vec(0, 0, 3), z), torus, true,
       Verdict::TAEGeomResultUndecided, 0},
      {"a cylinder round the tube", GeometryData::CreateCylinder(o, z, 12), torus, true,
       Verdict::TAEGeomResultTangent, 2},
      {"a sphere capping a cylinder", GeometryData::CreateSphere(Vec(0, 0, 5), z, 3),
       GeometryData::CreateCylinder(o, z, 3), true, Verdict::TAEGeomResultTangent, 3},
      {"touching circles", GeometryData::CreateCircle(o, z, 1),
       GeometryData::CreateCircle(Vec(3, 0, 0), z, 2), true, Verdict::TAEGeomResultTangent, 1},
      {"circles apart", GeometryData::CreateCircle(o, z, 1),
       GeometryData::CreateCircle(Vec(4, 0, 0), z, 2), true, Verdict::TAEGeomResultUndecided, 0},
      {"a line touching a circle", GeometryData::CreateLine(Vec(0, 1, 0), x),
       GeometryData::CreateCircle(o, z, 1), true, Verdict::TAEGeomResultTangent, 1},
      {"a line off the circle", GeometryData::CreateCircle(o, z, 1),
       GeometryData::CreateLine(Vec(0, 2, 0), x), true, Verdict::TAEGeomResultNotTangent, 0},
      {"two lines", GeometryData::CreateLine(o, x), GeometryData::CreateLine(Vec(0, 1, 0), x),
       false, Verdict::TAEGeomResultUndecided, 0},
      {"a point", GeometryData::CreatePoint(o), GeometryData::CreatePlane(o, z), false,
       Verdict::TAEGeomResultUndecided, 0},
  };
  for (Case& c : cases) {
    Verdict verdict = Verdict::TAEGeomResultNotTangent;
    double radius = -1;
    bool cone = true;
    EXPECT_EQ(m_query->TestDoTangentAtEdgeGeometricTests(c.a, c.b, verdict, radius, cone),
              c.result)
        << c.what;
    EXPECT_EQ(verdict, c.verdict) << c.what;
    EXPECT_DOUBLE_EQ(radius, c.radius) << c.what;
    EXPECT_FALSE(cone) << c.what;
  }
}

// The tangent query refuses flat pairs; a cone's edges are judged from their distance to its
// axis.
TEST_F(RelationQueryTangent, FlatPairsAndConeTolerances) {
  const Vec o(0, 0, 0);
  const Dir x(1, 0, 0), z(0, 0, 1);
  bool satisfied = true;
  EXPECT_FALSE(m_query->DoTangentIsSatisfiedQuery(GeometryData::CreateLine(o, x),
                                                  GeometryData::CreateLine(o, z), satisfied,
                                                  nullptr));
  EXPECT_FALSE(satisfied);
  EXPECT_FALSE(m_query->DoTangentIsSatisfiedQuery(GeometryData::CreateLine(o, x),
                                                  GeometryData::CreatePlane(o, z), satisfied,
                                                  nullptr));
  EXPECT_TRUE(m_query->DoTangentIsSatisfiedQuery(GeometryData::CreatePlane(Vec(0, 0, 2), z),
                                                 GeometryData::CreateSphere(o, z, 2), satisfied,
                                                 nullptr));
  EXPECT_TRUE(satisfied);

  const int32_t cone = Keep(fx::Cone(2, 2));
  const GeometryData coneFace({fx::FaceOfClass(cone, 4003), nullptr});
  const GeometryData base({fx::FaceOfClass(cone, 4001), nullptr});
  std::vector<int32_t> rim;
  ASSERT_GT(m_lx.FaceFindEdgesCommon(coneFace.tag, base.tag, rim), 0);
  // The rim has no vertex to measure from.
  EXPECT_DOUBLE_EQ(m_query->TestComputeSmoothConeEdgeTolerance(coneFace, base, rim.front()),
                   1e-11);
  // A block edge from (0, 0, 0) to (10, 0, 0) against a cone about the z axis: its ends lie 0
  // and 10 from the axis, 5 on average; with two cones the nearer axis counts.
  const int32_t block = Keep(fx::Block(10, 20, 30));
  int32_t edge = 0;
  for (int32_t e : fx::Edges(block)) {
    std::vector<Vec> ends;
    m_lx.EdgeAskVertexPositions(e, ends);
    if (ends.size() == 2 && ends[0].y == 0 && ends[1].y == 0 && ends[0].z == 0 && ends[1].z == 0)
      edge = e;
  }
  ASSERT_NE(edge, 0);
  const GeometryData aboutZ = GeometryData::CreateCone(o, z, 1, 0.5);
  const GeometryData aboutFar = GeometryData::CreateCone(Vec(0, 20, 0), z, 1, 0.5);
  EXPECT_DOUBLE_EQ(m_query->TestComputeSmoothConeEdgeTolerance(aboutZ, base, edge), 2e-9);
  EXPECT_DOUBLE_EQ(m_query->TestComputeSmoothConeEdgeTolerance(base, aboutZ, edge), 2e-9);
  EXPECT_NEAR(m_query->TestComputeSmoothConeEdgeTolerance(aboutFar, aboutZ, edge), 2e-9, 1e-20);
  // A fillet's edges are smooth with its radius' tolerance, a sharp one not even loosely.
  const int32_t filleted = Keep(fx::FilletedBlock(2));
  const GeometryData fillet({fx::FaceOfClass(filleted, 4002), nullptr});
  const GeometryData plane({PlanarNeighbour(filleted, fillet.tag, 3001), nullptr});
  std::vector<int32_t> common;
  ASSERT_GT(m_lx.FaceFindEdgesCommon(fillet.tag, plane.tag, common), 0);
  EXPECT_TRUE(m_query->TestHasSmoothLinearOrCircularEdge(fillet, plane, common, {3001}, 2, false));
  EXPECT_FALSE(m_query->TestHasSmoothLinearOrCircularEdge(fillet, plane, common, {3005}, 2, false))
      << "only straight and circular edges count";
}

}  // namespace
}  // namespace modeltest
