// The tangent and tangent-at-edge queries: faces of a filleted block, a cylinder with its caps,
// a cone, a dome and a plain block; the closed-form verdicts for pairs of surfaces and curves;
// and profile edges (lines, arcs, ellipses and b-curves) meeting at a vertex.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relations/RelationQuery.h"
#include "finders/relationships/GeometryData.h"
#include "fixtures/Fixtures.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using Verdict = RelationQuery::TAEGeomResult;

// The fixture holds one query per test and the bodies the test hands to Keep. Faces are picked by
// their geometry class and their neighbours through common edges, so no test relies on where a
// fixture body lists a given face, and each fixture below reuses the same cleanup.
class RelationQueryTangent : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_query = std::make_unique<RelationQuery>(m_session);
  }
  void TearDown() override {
    // The query is dropped while its session and the bodies it has looked at still exist; the
    // bodies follow, then the session.
    m_query.reset();
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    SessionTest::TearDown();
  }
  // Hands a body over to TearDown for deletion and returns it, so a creating call can be wrapped
  // in place. A tag of 0 is reported but the test runs on.
  int32_t Keep(int32_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    return body;
  }
  // A planar face of the body meeting the face along an edge of the class (any when 0).
  int32_t PlanarNeighbour(int32_t body, int32_t face, int32_t edgeClass = 0) {
    for (int32_t other : fx::Faces(body)) {
      std::vector<int32_t> common;
      // The call that collects the common edges is part of the condition, so it runs only for
      // planar faces other than the given one, and the list is filled by the time the edge's class
      // is read below.
      if (other == face || m_lx.EntityAskGeometryClass(other) != 4001 ||
          m_lx.FaceFindEdgesCommon(face, other, common) == 0 || common.empty())
        continue;
      // Only the first common edge is looked at. The class matters for a fillet, which meets the
      // planes it blends into along straight edges and the end faces along arcs; without it an end
      // face could be returned, and that one is not tangent.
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
  // Each face of a block shares an edge with four others, which leaves exactly one that qualifies:
  // the parallel face on the far side.
  int32_t opposite = 0;
  for (int32_t face : faces)
    if (face != faces[0] && !m_lx.FaceHasCommonEdge(faces[0], face)) opposite = face;
  Instance* instance = Instance::Create(m_session, ZEMBody(block), nullptr);
  ASSERT_NE(instance, nullptr);

  // The field result is the return value, satisfied the answer at the common edge, and plain the
  // optional answer of the ordinary tangent query. Pairs that cannot be judged at an edge, such as
  // two planes, a face with itself or faces in different instances, expect all three to be false.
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
    // Every pair is asked with and without the plain answer, because asking for it must not change
    // the return value or the answer at the edge for these pairs.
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
  // Here the optional pointer does change the return value. Without it the query reports a judged
  // pair that is not tangent; with it the plain question must also be put, two planes cannot be
  // judged that way, and the call returns false.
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
  // The tube reaches up to z = 2, so the plane z = 2 rests on it and the plane z = 3 passes 1
  // above. The table gives the torus once as the first and once as the second record, so both
  // orders are covered.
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
    // No case expects a radius of -1 or a cone flag of true, so both must have been written by the
    // call, even when it returns false.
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
  // The list is read right below through front(), so an empty one has to stop the test here.
  ASSERT_GT(m_lx.FaceFindEdgesCommon(coneFace.tag, base.tag, rim), 0);
  // The rim has no vertex to measure from.
  EXPECT_DOUBLE_EQ(m_query->TestComputeSmoothConeEdgeTolerance(coneFace, base, rim.front()),
                   1e-11);
  // A block edge from (0, 0, 0) to (10, 0, 0) against a cone about the z axis: its ends lie 0
  // and 10 from the axis, 5 on average; with two cones the nearer axis counts.
  const int32_t block = Keep(fx::Block(10, 20, 30));
  int32_t edge = 0;
  // Searches for the one edge that lies on the x axis: both ends must have y = 0 and z = 0. The
  // size check comes first because a closed edge has no two ends to index.
  for (int32_t e : fx::Edges(block)) {
    std::vector<Vec> ends;
    m_lx.EdgeAskVertexPositions(e, ends);
    if (ends.size() == 2 && ends[0].y == 0 && ends[1].y == 0 && ends[0].z == 0 && ends[1].z == 0)
      edge = e;
  }
  ASSERT_NE(edge, 0);
  const GeometryData aboutZ = GeometryData::CreateCone(o, z, 1, 0.5);
  // This axis lies 20 and about 22.4 from the two ends, 21.2 on average against 5 for the z axis.
  // The result must therefore stay at 2e-9 when both cones are given.
  const GeometryData aboutFar = GeometryData::CreateCone(Vec(0, 20, 0), z, 1, 0.5);
  EXPECT_DOUBLE_EQ(m_query->TestComputeSmoothConeEdgeTolerance(aboutZ, base, edge), 2e-9);
  // The cone may come as either record; the plane has no axis to measure from and adds nothing.
  EXPECT_DOUBLE_EQ(m_query->TestComputeSmoothConeEdgeTolerance(base, aboutZ, edge), 2e-9);
  EXPECT_NEAR(m_query->TestComputeSmoothConeEdgeTolerance(aboutFar, aboutZ, edge), 2e-9, 1e-20);
  // A fillet's edges are smooth with its radius' tolerance, a sharp one not even loosely.
  const int32_t filleted = Keep(fx::FilletedBlock(2));
  const GeometryData fillet({fx::FaceOfClass(filleted, 4002), nullptr});
  const GeometryData plane({PlanarNeighbour(filleted, fillet.tag, 3001), nullptr});
  std::vector<int32_t> common;
  ASSERT_GT(m_lx.FaceFindEdgesCommon(fillet.tag, plane.tag, common), 0);
  // Both calls get the same faces, edge and radius, so the class passed along with the edge is all
  // that separates them.
  EXPECT_TRUE(m_query->TestHasSmoothLinearOrCircularEdge(fillet, plane, common, {3001}, 2, false));
  EXPECT_FALSE(m_query->TestHasSmoothLinearOrCircularEdge(fillet, plane, common, {3005}, 2, false))
      << "only straight and circular edges count";
}

// Wire edges of a profile: one curve over its interval, each made into its own wire body so the
// ends meet only where the test puts them.
class SketchTangents : public RelationQueryTangent {
 protected:
  // A curve with the part of it that becomes an edge, as start and end parameters. For a line
  // these are distances from its start, for arcs and ellipses angles in radians, and for a b-curve
  // the values 0 and 1.
  struct Piece {
    int32_t curve;
    double t0, t1;
  };
  // The two points must differ, since the direction is divided by their distance.
  int32_t Line(const Vec& a, const Vec& b) {
    const Vec d = b - a;
    LX_LINE_sf_t sf{{fx::Vec(a.x, a.y, a.z), fx::Vec(d.x, d.y, d.z)}};
    const double length = Vec::Length(d);
    // With a unit direction the parameter equals the distance along the line, so the interval from
    // 0 to length ends exactly at b. From (0, 0, 0) to (10, 0, 0) the axis is (1, 0, 0) and the
    // interval runs from 0 to 10.
    for (int i = 0; i < 3; ++i) sf.basis_set.axis.coord[i] /= length;
    int32_t tag = 0;
    EXPECT_EQ(LX_LINE_create(&sf, &tag), 0);
    m_pieces.push_back({tag, 0, length});
    return tag;
  }
  // Centre, radius and the angles from +x.
  void Arc(const Vec& c, double r, double from, double to) {
    // The axes are z and +x, so angles grow counterclockwise seen from above. Centre (10, 5, 0),
    // radius 5 and angles -pi / 2 to 0 give an arc from (10, 0, 0) to (15, 5, 0) that sets off
    // along +x.
    LX_CIRCLE_sf_t sf{fx::Axes(fx::Vec(c.x, c.y, c.z), fx::Vec(0, 0, 1), fx::Vec(1, 0, 0)), r};
    int32_t tag = 0;
    EXPECT_EQ(LX_CIRCLE_create(&sf, &tag), 0);
    m_pieces.push_back({tag, from, to});
  }
  // The major axis lies along +x. For centre (0, 0, 0) and radii 4 and 2 the parameters 0 to pi /
  // 2 run from (4, 0, 0) to (0, 2, 0). Where the curve meets its major axis it is vertical and its
  // radius of curvature is 2 * 2 / 4 = 1, the value the cases expect.
  void Ellipse(const Vec& c, double major, double minor, double from, double to) {
    LX_ELLIPSE_sf_t sf{fx::Axes(fx::Vec(c.x, c.y, c.z), fx::Vec(0, 0, 1), fx::Vec(1, 0, 0)),
                       major, minor};
    int32_t tag = 0;
    EXPECT_EQ(LX_ELLIPSE_create(&sf, &tag), 0);
    m_pieces.push_back({tag, from, to});
  }
  // A quadratic b-curve through three control points over [0, 1].
  void Bcurve(const Vec& p0, const Vec& p1, const Vec& p2) {
    const int32_t tag = fx::QuadraticBcurve(fx::Vec(p0.x, p0.y, p0.z), fx::Vec(p1.x, p1.y, p1.z),
                                            fx::Vec(p2.x, p2.y, p2.z));
    EXPECT_NE(tag, 0);
    m_pieces.push_back({tag, 0, 1});
  }
  // The pieces so far as the two edges of one wire, in a profile when asked.
  std::pair<int32_t, int32_t> Wire(bool profile) {
    std::vector<int32_t> curves;
    std::vector<LX_INTERVAL_t> intervals;
    for (const Piece& piece : m_pieces) {
      curves.push_back(piece.curve);
      intervals.push_back(LX_INTERVAL_t{{piece.t0, piece.t1}});
    }
    // The next wire must start from an empty list, since several are built within one test.
    m_pieces.clear();
    LX_CURVE_make_wire_body_o_t options;
    int32_t body = 0;
    EXPECT_EQ(LX_CURVE_make_wire_body_2(static_cast<int>(curves.size()), curves.data(),
                                        intervals.data(), &options, &body, nullptr, nullptr,
                                        nullptr),
              0);
    // The curves were only needed as input. The wire stays usable without them, as its edges are
    // read further down, and it is deleted with the other kept bodies.
    LX_ENTITY_delete(static_cast<int>(curves.size()), curves.data());
    Keep(body);
    if (profile) {
      m_session->BodySeen(ZEMBody(body));
      EXPECT_NE(Profile::Create(m_session, {ZEMBody(body)}, Vec(0, 0, 0), Dir(0, 0, 1),
                                Dir(1, 0, 0)),
                nullptr);
    }
    // Anything but two edges is returned as a pair of zeros, which the tests catch through the
    // product of the tags. The order is the one fx::Edges gives, so the first edge need not come
    // from the first piece.
    const std::vector<int32_t> all = fx::Edges(body);
    EXPECT_EQ(all.size(), 2u);
    return all.size() == 2 ? std::make_pair(all[0], all[1]) : std::make_pair(0, 0);
  }

  // Curves waiting for the next call of Wire, which turns them all into one body and empties the
  // list.
  std::vector<Piece> m_pieces;
};

// Most pairs join at (10, 0, 0) or (4, 0, 0), and the expected radius is the smaller one there.
// The b-curve from (10, 0, 0) through (15, 0, 0) to (20, 5, 0) has its first leg 5 long and its
// last point 5 off the tangent, which gives a curvature of 0.5 * 5 / 25 = 0.1 and a radius of 10.
// Next to an arc of radius 5 the result is 5. The line touched in its middle shows that a line and
// an arc need no common end.
TEST_F(SketchTangents, CurvesMeetingAtAVertex) {
  const Vec o(10, 0, 0);
  struct Case {
    const char* what;
    // Queues the pieces only when the loop calls it. Building them with the table would put the
    // curves of all the cases into the one list that Wire consumes.
    std::function<void()> make;
    // Whether the wire is made into a profile. The same line and b-curve are tangent inside one
    // and refused outside, so the flag alone changes the outcome.
    bool profile, result, satisfied;
    Verdict verdict;
    double radius;
  } cases[] = {
      {"a line running into a b-curve's start",
       [&] { Line(Vec(0, 0, 0), o), Bcurve(o, Vec(15, 0, 0), Vec(20, 5, 0)); }, true, true, true,
       Verdict::TAEGeomResultTangent, 10},
      {"a b-curve leaving the line at an angle",
       [&] { Line(Vec(0, 0, 0), o), Bcurve(o, Vec(12, 3, 0), Vec(20, 5, 0)); }, true, true, false,
       Verdict::TAEGeomResultNotTangent, 0},
      {"the same outside any profile",
       [&] { Line(Vec(0, 0, 0), o), Bcurve(o, Vec(15, 0, 0), Vec(20, 5, 0)); }, false, false,
       false, Verdict::TAEGeomResultNotTangent, 0},
      {"two b-curves with one tangent at their joint",
       [&] { Bcurve(Vec(0, 5, 0), Vec(5, 0, 0), o), Bcurve(o, Vec(15, 0, 0), Vec(20, 5, 0)); },
       true, true, true, Verdict::TAEGeomResultTangent, 10},
      {"an arc running into a b-curve: the arc's radius is the smaller",
       [&] { Bcurve(Vec(0, 5, 0), Vec(5, 0, 0), o), Arc(Vec(10, 5, 0), 5, -M_PI / 2, 0); }, true,
       true, true, Verdict::TAEGeomResultTangent, 5},
      {"an arc and an ellipse with a common tangent: the ellipse's radius 1 is the smaller",
       [&] { Ellipse(Vec(0, 0, 0), 4, 2, 0, M_PI / 2), Arc(Vec(7, 0, 0), 3, M_PI, 1.5 * M_PI); },
       true, true, true, Verdict::TAEGeomResultTangent, 1},
      {"an arc meeting the ellipse at an angle",
       [&] { Ellipse(Vec(0, 0, 0), 4, 2, 0, M_PI / 2), Arc(Vec(4, 3, 0), 3, 1.5 * M_PI, 2 * M_PI); },
       true, true, false, Verdict::TAEGeomResultNotTangent, 0},
      {"two ellipses tangent end to end",
       [&] { Ellipse(Vec(0, 0, 0), 4, 2, 0, M_PI / 2), Ellipse(Vec(8, 0, 0), 4, 2, M_PI, 1.5 * M_PI); },
       true, true, true, Verdict::TAEGeomResultTangent, 1},
      {"two ellipses whose tangent lines agree at a cusp: tangent, but not smooth",
       [&] { Ellipse(Vec(0, 0, 0), 4, 2, 0, M_PI / 2), Ellipse(Vec(8, 0, 0), 4, 2, M_PI / 2, M_PI); },
       true, true, false, Verdict::TAEGeomResultTangent, 1},
      {"an ellipse running into a b-curve",
       [&] { Ellipse(Vec(0, 0, 0), 4, 2, 0, M_PI / 2), Bcurve(Vec(4, 0, 0), Vec(4, -5, 0), Vec(8, -8, 0)); },
       true, true, true, Verdict::TAEGeomResultTangent, 1},
      {"an arc meeting a line tangentially at the line's middle",
       [&] { Line(Vec(0, 0, 0), Vec(20, 0, 0)), Arc(Vec(10, 5, 0), 5, -M_PI / 2, 0); }, true,
       true, true, Verdict::TAEGeomResultTangent, 5},
  };
  for (Case& c : cases) {
    c.make();
    auto [a, b] = Wire(c.profile);
    ASSERT_NE(a * b, 0) << c.what;
    bool satisfied = !c.satisfied;
    EXPECT_EQ(m_query->DoTangentAtEdgeIsSatisfiedQuery({a, nullptr}, {b, nullptr}, satisfied,
                                                       nullptr),
              c.result)
        << c.what;
    EXPECT_EQ(satisfied, c.satisfied) << c.what;
    // The same edges are also put to the geometric step, because the two can differ. At the cusp
    // both ellipses leave (4, 0, 0) upwards: their tangent lines agree and the verdict is tangent
    // with radius 1, yet the edges double back and the query is not satisfied.
    GeometryData first({a, nullptr}), second({b, nullptr});
    Verdict verdict = Verdict::TAEGeomResultUndecided;
    double radius = 0;
    bool cone = false;
    EXPECT_EQ(m_query->TestDoTangentAtEdgeGeometricTests(first, second, verdict, radius, cone),
              c.result)
        << c.what;
    EXPECT_EQ(verdict, c.verdict) << c.what;
    EXPECT_NEAR(radius, c.radius, 1e-9) << c.what;
  }
}

// Curves that cross away from any vertex have no contact to compare.
TEST_F(SketchTangents, EllipsesCrossingAwayFromTheirVerticesHaveNoContact) {
  Ellipse(Vec(0, 0, 0), 4, 2, 0, M_PI);
  Ellipse(Vec(0, 1, 0), 4, 2, M_PI, 2 * M_PI);
  auto [a, b] = Wire(true);
  ASSERT_NE(a * b, 0);
  GeometryData first({a, nullptr}), second({b, nullptr});
  Verdict verdict = Verdict::TAEGeomResultUndecided;
  double radius = 0;
  bool cone = false;
  // The pair still counts as judged: the call returns true, and the verdict is not tangent rather
  // than undecided.
  EXPECT_TRUE(m_query->TestDoTangentAtEdgeGeometricTests(first, second, verdict, radius, cone));
  EXPECT_EQ(verdict, Verdict::TAEGeomResultNotTangent);
}

}  // namespace
}  // namespace modeltest
