// Geometric queries of edges, vertices and faces: tangents, containment, smoothness, planarity,
// convexity, projections, uv boxes, ranges and boxes, discontinuities and intersections.
#include <cmath>
#include <numbers>

#include "KernelTestSupport.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using Queries = KernelTest;

// A wire body of one straight edge.
LX_TAG_t WireLine(const Vec& a, const Vec& b) {
  LX_VECTOR_t points[] = {fx::Vec(a.x, a.y, a.z), fx::Vec(b.x, b.y, b.z)};
  LX_TAG_t body = 0;
  // EXPECT is used because ASSERT needs a function that returns void. On failure the caller gets
  // whatever body holds, which starts as 0.
  EXPECT_EQ(LXT_wire_polyline(2, points, 0, &body), 0);
  return body;
}

// Counts the geometries the current partition lists. Comparing the number before and after a call
// shows whether the call left temporary geometry behind.
size_t GeometriesInCurrentPartition() {
  LX_TAG_t partition = 0;
  LX_SESSION_ask_curr_partition(&partition);
  int n = 0;
  LX_TAG_t* tags = nullptr;
  LX_PARTITION_ask_geoms(partition, &n, &tags);
  return fx::Take(n, tags).size();
}

TEST_F(Queries, EdgeTangentsAndContainment) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t e = EdgeBetween(block, Vec(0, 0, 0), Vec(10, 0, 0));
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(e, ends);
  std::vector<Vec> at;
  lx.EdgeAskEndPositions(e, at);
  // The edge may run either way between the two corners, so the expected direction comes from its
  // own end order and not from the arguments of EdgeBetween.
  const Dir along = Dir::FromVec(at[1] - at[0]);
  Dir t0;
  Dir t1;
  Vec p0;
  ASSERT_TRUE(lx.EdgeFindEndTangents(e, t0, t1, &p0, nullptr));
  ExpectVecNear(t0, along);
  ExpectVecNear(t1, along);
  ExpectVecNear(p0, at[0]);
  // At either end the tangent keeps the edge's direction.
  Dir t;
  Vec where;
  ASSERT_TRUE(lx.EdgeAskEndTangents(e, ends[1], t, &where));
  ExpectVecNear(t, along);
  ExpectVecNear(where, at[1]);
  // The corner (10, 20, 30) is not an end of this edge, so there is no tangent to give.
  EXPECT_FALSE(lx.EdgeAskEndTangents(e, VertexAt(block, Vec(10, 20, 30)), t, nullptr));
  // A cylinder's circular edge closes on itself and has no end vertex to name, so 0 is passed and
  // refused.
  const LX_TAG_t ring = fx::Edges(fx::SolidCylinder())[0];
  EXPECT_FALSE(lx.EdgeAskEndTangents(ring, 0, t, nullptr));

  int32_t topol = 0;
  // The third argument receives the most specific entity at the point: the edge itself in its
  // interior, but the vertex when the point is an end.
  EXPECT_TRUE(lx.EdgeContainsVector(e, Vec(5, 0, 0), &topol));
  EXPECT_EQ(topol, e);
  EXPECT_TRUE(lx.EdgeContainsVector(e, at[0], &topol));
  EXPECT_EQ(topol, ends[0]);
  EXPECT_FALSE(lx.EdgeContainsVector(e, Vec(5, 1, 0), &topol));

  // A vertex shared by two edges is found once; an edge crossing another's end finds that end.
  const LX_TAG_t other = EdgeBetween(block, Vec(0, 0, 0), Vec(0, 20, 0));
  // The stale 5 must be gone afterwards, since the shared vertex is expected at index 0. The
  // return value is the number of contacts.
  std::vector<int32_t> contact{5};
  EXPECT_EQ(lx.EdgeFindContactPoints(e, other, contact), 1);
  EXPECT_EQ(contact[0], VertexAt(block, Vec(0, 0, 0)));
  EXPECT_EQ(lx.EdgeFindContactPoints(e, EdgeBetween(block, Vec(10, 20, 30), Vec(0, 20, 30)), contact),
            0);
}

TEST_F(Queries, CurvatureAlongEdgesAndCurves) {
  LXUtils lx;
  const LX_TAG_t cylinder = fx::SolidCylinder(2, 5);
  const LX_TAG_t ring = fx::Edges(cylinder)[0];
  std::vector<Vec> points;
  // A circle needs more than its ends to stay within 1e-3, so points[1] is a position on the ring
  // away from the start.
  ASSERT_GT(lx.EdgeOutputVectors(ring, points, 1e-3), 2);
  const Vec onRing = points[1];
  Dir tangent;
  Dir normal(9, 9, 9);
  ASSERT_TRUE(lx.EdgeEvalCurvatureAtPoint(ring, onRing, tangent, normal));
  // The ring may be at either end of the cylinder, so the centre is built from the point's own z.
  // The tangent must be at right angles to the radius there.
  EXPECT_NEAR(Vec::Dot(tangent, onRing - Vec(0, 0, onRing.z)), 0.0, 1e-9);
  // The principal normal of a circle points from the curve towards its centre.
  ExpectVecNear(normal, Dir::FromVec(Vec(0, 0, onRing.z) - onRing), 1e-9);
  // The origin is on the axis, at least the radius of 2 away from either ring, so a point off the
  // edge is refused.
  EXPECT_FALSE(lx.EdgeEvalCurvatureAtPoint(ring, Vec(0, 0, 0), tangent, normal));
  // A line has no principal normal: it stays as it was.
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(0, 1, 0));
  Dir unchanged(1, 0, 0);
  // The tag is a bare curve and not an edge, and the call still succeeds: the tangent is written
  // and only the normal is left alone.
  ASSERT_TRUE(lx.EdgeEvalCurvatureAtPoint(line, Vec(0, 3, 0), tangent, unchanged));
  ExpectVecNear(tangent, Dir(0, 1, 0));
  ExpectVecNear(unchanged, Dir(1, 0, 0));
  EXPECT_TRUE(lx.EdgeEvalCurvatureAtPointCallback(line, Vec(0, 3, 0), tangent));
}

TEST_F(Queries, EdgesOnGeometryAndPlanes) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t e = EdgeBetween(block, Vec(0, 0, 0), Vec(10, 0, 0));
  std::vector<Vec> points;
  // Even at the very fine tolerance of 1e-8 a straight edge needs no points besides its two ends.
  EXPECT_EQ(lx.EdgeOutputVectors(e, points, 1e-8), 2);
  // The edge lies at z = 0 and the plane at z = -2 with its normal along z, so each point of the
  // edge is 2 away.
  EXPECT_NEAR(lx.EdgeMaxDistanceToPlane(e, Vec(0, 0, -2), Dir(0, 0, 1)), 2.0, 1e-12);
  // A failure is told by -1, which no real distance can be.
  EXPECT_EQ(lx.EdgeMaxDistanceToPlane(DeadTag(), Vec(), Dir()), -1.0);

  // The edge runs along the x axis. The plane y = 0 contains it, while the parallel plane y = 1
  // misses it by 1 throughout.
  struct Case {
    const char* name;
    LX_TAG_t geometry;
    bool shares;
  } cases[] = {
      {"its own line", lx.EdgeAskGeometry(e), true},
      {"a plane through it", MakePlane(fx::Vec(0, 0, 0), fx::Vec(0, 1, 0)), true},
      {"a plane beside it", MakePlane(fx::Vec(0, 1, 0), fx::Vec(0, 1, 0)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lx.EntitiesShareGeometry(e, c.geometry), c.shares);
  }

  // A circle's plane is asked for and deleted again.
  const LX_TAG_t ring = fx::Edges(fx::SolidCylinder(2, 5))[1];
  // Counted only after the cylinder exists, or its own geometry would be part of the difference.
  // The count must be the same after EdgeIsPlanar.
  const size_t before = GeometriesInCurrentPartition();
  Vec position;
  Dir normal;
  ASSERT_TRUE(lx.EdgeIsPlanar(ring, &position, &normal));
  // Which way the normal points along the axis is left open, hence the absolute value.
  EXPECT_NEAR(std::fabs(normal.z), 1.0, 1e-12);
  EXPECT_EQ(GeometriesInCurrentPartition(), before);
  // Many planes pass through a straight line; it still counts as planar, and both outputs may be
  // null.
  EXPECT_TRUE(lx.EdgeIsPlanar(e, nullptr, nullptr));

  EXPECT_FALSE(lx.EdgeIsSmooth(e, 1e-11));
  EXPECT_EQ(lx.EdgeAskConvexity(e), LX_convexity_convex_c);
  // A wire edge has no faces to form an angle, so its convexity is unknown. A dead tag gives the
  // same answer, so the result alone does not separate the two.
  EXPECT_EQ(lx.EdgeAskConvexity(fx::Edges(fx::LWire())[0]), LX_convexity_unknown_c);
  EXPECT_EQ(lx.EdgeAskConvexity(DeadTag()), LX_convexity_unknown_c);
}

TEST_F(Queries, SmoothEdgesAndTangentEdges) {
  LXUtils lx;
  const LX_TAG_t filleted = fx::FilletedBlock(2);
  const LX_TAG_t fillet = fx::FaceOfClass(filleted, LX_CLASS_cyl);
  ASSERT_NE(fillet, 0);
  std::vector<int32_t> smooth;
  // The fillet runs tangentially into the two faces it blends. Those are its smooth neighbours;
  // the faces across its ends meet it at an angle and are not counted.
  EXPECT_EQ(lx.FaceFindSmoothNeighbours(fillet, false, smooth), 2);
  std::vector<int32_t> analytic;
  EXPECT_EQ(lx.FaceFindSmoothNeighbours(fillet, true, analytic), 2);
  EXPECT_TRUE(lx.FacesMeetSmoothly(fillet, smooth[0]));
  const LX_TAG_t block = fx::Block();
  EXPECT_FALSE(lx.FacesMeetSmoothly(FaceFacing(block, Dir(0, 0, 1)), FaceFacing(block, Dir(1, 0, 0))));
  // Opposite faces of a block share no edge, so there is nowhere for them to meet smoothly.
  EXPECT_FALSE(lx.FacesMeetSmoothly(FaceFacing(block, Dir(0, 0, 1)), FaceFacing(block, Dir(0, 0, -1))));
  const int32_t seam = lx.FaceFindFirstCommonEdge(fillet, smooth[0]);
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(seam, ends);
  // The vertex is taken from the edge that joins the fillet to its smooth neighbour, so at least
  // that common edge qualifies. At the block's corner below, the two faces share only a sharp
  // edge.
  EXPECT_TRUE(lx.VertexHasSmoothCommonEdge(ends[0], fillet, smooth[0]));
  EXPECT_FALSE(lx.VertexHasSmoothCommonEdge(VertexAt(block, Vec(0, 0, 0)),
                                            FaceFacing(block, Dir(0, 0, -1)),
                                            FaceFacing(block, Dir(-1, 0, 0))));

  // Collinear edges continue each other; a right angle does not.
  LX_VECTOR_t straight[] = {fx::Vec(0, 0, 0), fx::Vec(4, 0, 0), fx::Vec(9, 0, 0)};
  LX_TAG_t line = 0;
  ASSERT_EQ(LXT_wire_polyline(3, straight, 0, &line), 0);
  const std::vector<LX_TAG_t> lineEdges = fx::Edges(line);
  // The middle vertex at x = 4 ends the first edge and starts the second, both running along x.
  EXPECT_TRUE(lx.VertexFindTangentEdges(VertexAt(line, Vec(4, 0, 0)), lineEdges[0], lineEdges[1],
                                        1e-8));
  const LX_TAG_t wire = fx::LWire();
  const std::vector<LX_TAG_t> wireEdges = fx::Edges(wire);
  // The corner of the wire at (10, 0, 0) joins two edges at a right angle, far outside the
  // tolerance of 1e-8.
  EXPECT_FALSE(lx.VertexFindTangentEdges(VertexAt(wire, Vec(10, 0, 0)), wireEdges[0],
                                         wireEdges[1], 1e-8));
  // The vertex inside the other edge: compared by direction.
  const LX_TAG_t crossing = WireLine(Vec(-2, 0, 0), Vec(20, 0, 0));
  EXPECT_TRUE(lx.VertexFindTangentEdges(VertexAt(line, Vec(4, 0, 0)), lineEdges[0],
                                        fx::Edges(crossing)[0], 1e-8));
}

TEST_F(Queries, FacePointsBoxesAndProjections) {
  LXUtils lx;
  // The first argument asks for a reversed sheet, which is why the normal expected below points to
  // -z although the sheet lies in the plane z = 0.
  const LX_TAG_t sheet = fx::Faces(fx::Sheet(true, 10, 20))[0];
  Vec mid;
  Dir normal;
  lx.FaceEvalMidPointAndNormal(sheet, mid, normal);
  ExpectVecNear(mid, Vec(5, 10, 0), 1e-9);
  ExpectVecNear(normal, Dir(0, 0, -1));
  double du = 0;
  double dv = 0;
  lx.FaceAskUVBoxSize(sheet, du, dv);
  // Only the product is checked, 10 * 20 = 200, so it does not matter which parameter runs along
  // which side.
  EXPECT_NEAR(du * dv, 200, 1e-9);
  LX_UVBOX_t box{};
  EXPECT_TRUE(lx.FaceFindUVBox(sheet, box));
  std::vector<Vec> corners;
  // The return value reports success and is not the number of points: it is 1 while four corners
  // are delivered.
  ASSERT_EQ(lx.FaceEvalUVBoxPoints(sheet, corners), 1);
  ASSERT_EQ(corners.size(), 4u);
  // (lo, lo) and (hi, hi) are opposite corners; (lo, hi) and (hi, lo) the other two.
  EXPECT_NEAR(Vec::DistanceTo(corners[0], corners[3]), std::sqrt(500.0), 1e-9);
  EXPECT_NEAR(Vec::DistanceTo(corners[1], corners[2]), std::sqrt(500.0), 1e-9);
  EXPECT_EQ(lx.FaceEvalUVBoxPoints(fx::Edges(fx::Block())[0], corners), 0);

  Vec inside;
  // Any interior point will do, so its position is not compared; it is handed to the containment
  // query instead.
  ASSERT_TRUE(lx.FaceFindInteriorVec(sheet, inside));
  int32_t topol = 0;
  EXPECT_TRUE(lx.FaceContainsVectors(sheet, inside, &topol));
  EXPECT_EQ(topol, sheet);
  // The point is in the plane of the sheet but beyond its 10 by 20 outline, so this tests the
  // bounded face and not the endless surface.
  EXPECT_FALSE(lx.FaceContainsVectors(sheet, Vec(50, 50, 0), &topol));
  Vec extreme;
  // The directions are applied in turn. The greatest x leaves the whole side x = 10, the greatest
  // y then picks (10, 20, 0), and z has nothing left to decide.
  ASSERT_TRUE(lx.FaceFindExtreme(sheet, Dir(1, 0, 0), Dir(0, 1, 0), Dir(0, 0, 1), extreme));
  ExpectVecNear(extreme, Vec(10, 20, 0), 1e-9);

  // Projection onto a cylindrical face: a position 1 off goes to the surface.
  const LX_TAG_t side = fx::FaceOfClass(fx::SolidCylinder(2, 5), LX_CLASS_cyl);
  Vec projected;
  ASSERT_TRUE(lx.FaceProjectVector(side, Vec(3, 0, 1), &projected));
  ExpectVecNear(projected, Vec(2, 0, 1), 1e-9);
  // A position already on the surface comes back unchanged.
  ASSERT_TRUE(lx.FaceProjectVector(side, Vec(0, 2, 1), &projected));
  ExpectVecNear(projected, Vec(0, 2, 1));
  EXPECT_TRUE(lx.FaceProjectVector(side, Vec(3, 0, 1), nullptr));
  EXPECT_FALSE(lx.FaceProjectVector(fx::Edges(fx::Block())[0], Vec(), &projected));

  const LX_TAG_t top = FaceFacing(fx::Block(), Dir(0, 0, 1));
  std::vector<int32_t> essential{1};
  lx.FaceAskEssentialVertices(top, essential);
  // A stale entry was put in the list first, so exactly 4 means the list was replaced and holds
  // the corners of the rectangular top.
  EXPECT_EQ(essential.size(), 4u);
  EXPECT_FALSE(lx.FaceHasRedundantEdge(top));
  // An edge passed as a face also gives false, so false alone does not prove that the tag was a
  // face.
  EXPECT_FALSE(lx.FaceHasRedundantEdge(fx::Edges(fx::Block())[0]));
}

TEST_F(Queries, RangesAndBoxes) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const LX_TAG_t top = FaceFacing(block, Dir(0, 0, 1));
  LX_BOX_t box{};
  ASSERT_TRUE(lx.TopolFindBox(block, box));
  // The box holds the low x, y, z and then the high x, y, z, so index 5 is the top of the 30 high
  // block.
  EXPECT_NEAR(box.coord[5], 30, 1e-9);
  LX_nabox_t nabox{};
  ASSERT_TRUE(lx.TopolsFindNaboxInFrame({block}, nullptr, Vec(), Dir(0, 0, 1), Dir(1, 0, 0), nabox));
  // With z and x of the frame along the global axes, its y is the global y, and the extent is the
  // block's 20.
  EXPECT_NEAR(nabox.high.coord[1] - nabox.low.coord[1], 20, 1e-6);
  LX_TOPOL_find_nabox_o_t options;
  // The record is declared without values, so the macro must fill it before it is passed on.
  LX_TOPOL_find_nabox_o_m(&options);
  EXPECT_TRUE(lx.TopolFindNabox(top, nullptr, options, nabox));

  double distance = -1;
  // The point is above the middle of the top face: 35 - 30 = 5.
  ASSERT_TRUE(lx.TopolRangeVector(block, Vec(5, 10, 35), distance));
  EXPECT_NEAR(distance, 5, 1e-9);
  Vec closest;
  int32_t entity = 0;
  EXPECT_EQ(lx.TopolRangeVectorWithin(top, Vec(5, 10, 30), 1e-8, &closest, &entity), 1);
  EXPECT_EQ(entity, top);
  // The point is 1e-7 above the face, ten times the bound of 1e-8, so the answer is 0 and not 1.
  EXPECT_EQ(lx.TopolRangeVectorWithin(top, Vec(5, 10, 30 + 1e-7), 1e-8, &closest, nullptr), 0);
  ExpectVecNear(closest, Vec(5, 10, 30), 1e-9);

  const LX_TAG_t far = fx::Block(1, 1, 1, fx::Vec(0, 0, 40));
  int32_t ends[2] = {-1, -1};
  // The nearest pair is the top at z = 30 and the underside of the small block at z = 40, which
  // gives 10. The ends receive tags from the two lists.
  ASSERT_TRUE(lx.TopolRangeArray({top}, fx::Faces(far), distance, ends));
  EXPECT_NEAR(distance, 10, 1e-9);
  EXPECT_EQ(ends[0], top);
  EXPECT_FALSE(lx.TopolRangeArray({DeadTag()}, {top}, distance, ends));
  // A failure also sets the distance to 0, which would otherwise mean touching, so callers must
  // look at the return value first.
  EXPECT_EQ(distance, 0.0);

  // The plane of the top face: nearest point and parameters, or nothing within a bound.
  const int32_t plane = lx.TopolAskGeometry(top);
  double parameters[2] = {0, 0};
  // The null bound sets no limit. The point at z = 34 drops straight onto the plane z = 30, so the
  // distance is 4.
  ASSERT_TRUE(lx.GeomRangeVector(plane, Vec(1, 2, 34), distance, nullptr, false, &closest,
                                 parameters));
  EXPECT_NEAR(distance, 4, 1e-9);
  ExpectVecNear(closest, Vec(1, 2, 30), 1e-9);
  const double bound = 1.0;
  // The same query with a bound of 1 finds nothing, since the plane is 4 away.
  EXPECT_FALSE(lx.GeomRangeVector(plane, Vec(1, 2, 34), distance, &bound, false, nullptr, nullptr));

  // Between two geometries, whole or in their uv boxes.
  const LX_TAG_t low = MakePlane();
  // Parallel planes at z = 30 and z = 0 are equally far apart everywhere, so limiting the search
  // to uv boxes gives the same 30 as the whole surfaces.
  EXPECT_NEAR(lx.SurfRangeInUVBox(plane, low, true), 30, 1e-9);
  EXPECT_NEAR(lx.SurfRangeInUVBox(plane, low, false), 30, 1e-9);
  EXPECT_EQ(lx.SurfRangeInUVBox(DeadTag(), low, true), 0.0);
  std::vector<double> distances{1};
  std::vector<Vec> onA;
  std::vector<Vec> onB;
  const LX_TAG_t high = MakeLine(fx::Vec(0, 0, 5), fx::Vec(1, 0, 0));
  const LX_TAG_t across = MakeLine(fx::Vec(3, -4, 0), fx::Vec(0, 1, 0));
  // One line runs along x at z = 5, the other along y through x = 3 at z = 0. They come closest at
  // (3, 0, 5) and (3, 0, 0), and the stale distance is replaced by that single 5.
  ASSERT_TRUE(lx.GeomRangeLocal(high, across, &distances, &onA, &onB));
  ASSERT_EQ(distances.size(), 1u);
  EXPECT_NEAR(distances[0], 5, 1e-9);
  ExpectVecNear(onA[0], Vec(3, 0, 5), 1e-9);
  ExpectVecNear(onB[0], Vec(3, 0, 0), 1e-9);
  EXPECT_FALSE(lx.GeomRangeLocal(DeadTag(), across, &distances, nullptr, nullptr));
  EXPECT_TRUE(distances.empty());

  double u = 0;
  double v = 0;
  // The point is 4 above the plane. With the last argument false it is refused; with true the
  // parameters of its projection are given.
  EXPECT_FALSE(lx.EntityParameteriseVector(top, Vec(1, 2, 34), &u, &v, false));
  ASSERT_TRUE(lx.EntityParameteriseVector(top, Vec(1, 2, 34), &u, &v, true));
  Vec onPlane;
  const double uv[2] = {u, v};
  // Evaluating the parameters again checks them without assuming how the plane is parameterised.
  lx.SurfEvalWithNormal(plane, uv, onPlane, nullptr);
  ExpectVecNear(onPlane, Vec(1, 2, 30), 1e-9);
  // On a curve: its parameter, the second output 0.
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0));
  // A curve has one parameter only; the 7 proves that the second output is really set to 0.
  v = 7;
  ASSERT_TRUE(lx.EntityParameteriseVector(line, Vec(3, 0, 0), &u, &v, false));
  EXPECT_NEAR(u, 3, 1e-12);
  EXPECT_EQ(v, 0.0);
  EXPECT_FALSE(lx.EntityParameteriseVector(DeadTag(), Vec(), &u, &v, true));
}

TEST_F(Queries, TopologyEditsOfRedundancyAndGeometry) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  // Every corner of a block is needed, so all 8 stay. The result 0 is no count of removals: it is
  // also 0 below, where a vertex does go.
  EXPECT_EQ(lx.TopolDeleteRedundant(fx::Vertices(block), nullptr), 0);
  EXPECT_EQ(fx::Vertices(block).size(), 8u);
  // A straight polyline's middle vertex is redundant.
  LX_VECTOR_t straight[] = {fx::Vec(0, 0, 0), fx::Vec(4, 0, 0), fx::Vec(9, 0, 0)};
  LX_TAG_t line = 0;
  ASSERT_EQ(LXT_wire_polyline(3, straight, 0, &line), 0);
  EXPECT_EQ(lx.TopolDeleteRedundant({VertexAt(line, Vec(4, 0, 0))}, nullptr), 0);
  // Removing the vertex at x = 4 merges its two collinear edges into one from 0 to 9.
  EXPECT_EQ(fx::Edges(line).size(), 1u);

  const LX_TAG_t wire = fx::LWire();
  const LX_TAG_t edge = fx::Edges(wire)[0];
  ASSERT_TRUE(lx.TopolDetachGeom(edge));
  // Detaching leaves the edge alive but without a curve, which is answered as 0.
  EXPECT_EQ(lx.EdgeAskGeometry(edge), 0);
  EXPECT_FALSE(lx.TopolDetachGeom(DeadTag()));
}

TEST_F(Queries, DiscontinuitiesAndIntersections) {
  LXUtils lx;
  int32_t count = -1;
  EXPECT_TRUE(lx.CurveFindDiscontinuity(MakeCircle(2), &count, nullptr, 0));
  EXPECT_EQ(count, 0);
  // A cubic with a triple interior knot and a corner there.
  std::vector<double> vertex{0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0, 4, 1, 0, 5, 1, 0, 6, 0, 0};
  std::vector<int> mult{4, 3, 4};
  std::vector<double> knot{0, 0.5, 1};
  LX_BCURVE_sf_t sf{};
  sf.degree = 3;
  sf.n_vertices = 7;
  sf.vertex_dim = 3;
  // The record only points into the vectors, so they must stay alive and unresized until the curve
  // has been created.
  sf.vertex = vertex.data();
  sf.n_knots = 3;
  sf.knot_mult = mult.data();
  sf.knot = knot.data();
  LX_TAG_t kinked = 0;
  ASSERT_EQ(LX_BCURVE_create(&sf, &kinked), 0);
  double parameters[1] = {-1};
  EXPECT_TRUE(lx.CurveFindDiscontinuity(kinked, &count, parameters, 1));
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(parameters[0], 0.5, 1e-12);
  // No room: the count is still told and nothing is written.
  parameters[0] = -1;
  EXPECT_TRUE(lx.CurveFindDiscontinuity(kinked, &count, parameters, 0));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(parameters[0], -1);
  std::vector<double> found;
  // Here the result answers whether the curve is free of discontinuities, so finding one gives
  // false. CurveFindDiscontinuity above returns true in both cases and tells the difference by its
  // count.
  EXPECT_FALSE(lx.CurveFindDiscontinuities(kinked, nullptr, &found));
  EXPECT_EQ(found.size(), 1u);
  // The interval starts after the kink at 0.5, so the curve is smooth within it and the earlier
  // finding is cleared from the list.
  const double away[2] = {0.6, 1.0};
  EXPECT_TRUE(lx.CurveFindDiscontinuities(kinked, away, &found));
  EXPECT_TRUE(found.empty());
  EXPECT_TRUE(lx.CurveFindDiscontinuities(MakeCircle(1), nullptr, nullptr));

  std::vector<int32_t> curves{1};
  std::vector<std::pair<double, double>> intervals{{1, 1}};
  std::vector<int32_t> types;
  std::vector<Vec> points;
  // Parallel planes 5 apart do not meet. That is a success with no result, and the stale entries
  // are removed.
  EXPECT_TRUE(lx.SurfIntersectSurf(MakePlane(), MakePlane(fx::Vec(0, 0, 5)), curves, intervals,
                                   &types, &points));
  EXPECT_TRUE(curves.empty());
  EXPECT_TRUE(intervals.empty());
  const int32_t cylinder = lx.TopolAskGeometry(fx::FaceOfClass(fx::SolidCylinder(), LX_CLASS_cyl));
  // A plane across the axis cuts the cylinder in one circle, so one curve comes back with one
  // interval to match.
  ASSERT_TRUE(lx.SurfIntersectSurf(MakePlane(fx::Vec(0, 0, 1)), cylinder, curves, intervals,
                                   &types, nullptr));
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(intervals.size(), 1u);
  EXPECT_TRUE(lx.EntityIsCurve(curves[0]));

  int32_t n = -1;
  std::vector<std::pair<double, double>> uvs;
  // The line starts at z = -5 and reaches the plane z = 0 at parameter 5, inside the allowed -10
  // to 10.
  ASSERT_TRUE(lx.SurfIntersectCurve(MakeLine(fx::Vec(1, 1, -5), fx::Vec(0, 0, 1)), MakePlane(), -10,
                                    10, n, points, uvs));
  EXPECT_EQ(n, 1);
  ASSERT_EQ(points.size(), 1u);
  ExpectVecNear(points[0], Vec(1, 1, 0), 1e-9);
  EXPECT_EQ(uvs.size(), 1u);
}

TEST_F(Queries, CoincidentAndSplitFaces) {
  LXUtils lx;
  const LX_TAG_t a = fx::Block();
  const LX_TAG_t b = fx::Block();
  // Both blocks are built in the same place, so their tops coincide; the top of one and the
  // underside of the other do not.
  EXPECT_TRUE(lx.FaceIsCoincident(FaceFacing(a, Dir(0, 0, 1)), FaceFacing(b, Dir(0, 0, 1)), 1e-8));
  EXPECT_FALSE(lx.FaceIsCoincident(FaceFacing(a, Dir(0, 0, 1)), FaceFacing(b, Dir(0, 0, -1)), 1e-8));
  EXPECT_FALSE(lx.FaceIsCoincident(DeadTag(), FaceFacing(b, Dir(0, 0, -1)), 1e-8));

  const LX_TAG_t sheet = fx::Faces(fx::Sheet(false, 10, 20))[0];
  LX_UVBOX_t box{};
  ASSERT_TRUE(lx.FaceFindUVBox(sheet, box));
  std::vector<int32_t> faces{1, 2};
  std::vector<int32_t> edges{3};
  // Entries 0 and 2 of the box are the low and high u, so this cuts the sheet halfway. One cut
  // makes one new edge, and the stale entries in the lists are dropped.
  ASSERT_TRUE(lx.FaceSplitAtParam(sheet, 0.5 * (box.param[0] + box.param[2]),
                                  LX_PARAM_direction_u_c, &faces, &edges));
  EXPECT_EQ(edges.size(), 1u);
  EXPECT_TRUE(lx.EntityIsEdge(edges[0]));
  ASSERT_FALSE(faces.empty());
  EXPECT_TRUE(lx.EntityIsFace(faces[0]));
  // A parameter of 1e6 is far outside the sheet, so there is nothing to split.
  EXPECT_FALSE(lx.FaceSplitAtParam(sheet, 1e6, LX_PARAM_direction_u_c, &faces, &edges));
}

TEST_F(Queries, CurveRangesBoxesAndIntersections) {
  LXUtils lx;
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0));
  double distance = -1;
  ASSERT_TRUE(lx.CurveRangeLocalVector(line, Vec(4, 3, 0), distance));
  EXPECT_NEAR(distance, 3, 1e-9);
  double t = -1;
  // The nearest point is (4, 0, 0), so the distance is 3 and the parameter 4; on a line the mapped
  // query gives the plain parameter.
  ASSERT_TRUE(lx.CurveRangeLocalVectorMapped(line, Vec(4, 3, 0), &t));
  EXPECT_NEAR(t, 4, 1e-9);
  EXPECT_FALSE(lx.CurveRangeLocalVector(MakePlane(), Vec(), distance));
  // Off a curve: the parameter of the nearest point.
  double u = -1;
  double v = 7;
  // The last argument is false as for the face in RangesAndBoxes, yet a point 3 off the curve is
  // accepted.
  ASSERT_TRUE(lx.EntityParameteriseVector(line, Vec(4, 3, 0), &u, &v, false));
  EXPECT_NEAR(u, 4, 1e-9);
  EXPECT_EQ(v, 0.0);

  // A labelled ellipse answers the engine parameter, a quarter turn ahead.
  const LX_TAG_t ellipse = MakeEllipse(2, 1);
  lx.GetEllipseDataCache()->Label(ellipse, Vec(), Dir(), Dir(1, 0, 0), 1, 2);
  // The nearest point is the end of the long axis at (2, 0, 0), parameter 0 on the curve itself,
  // so the quarter turn alone makes up the answer.
  ASSERT_TRUE(lx.CurveRangeLocalVectorMapped(ellipse, Vec(3, 0, 0), &t));
  EXPECT_NEAR(t, std::numbers::pi / 2, 1e-9);

  const double interval[2] = {0, 10};
  Vec centre;
  std::vector<Dir> axes;
  std::vector<double> extents;
  int32_t result = 0;
  // The interval cuts the endless line down to 0 to 10, with its middle at x = 5. The circle below
  // is bounded by itself and needs no interval.
  ASSERT_TRUE(lx.CurveFindNonAlignedBox(line, interval, &centre, &axes, &extents, &result));
  ExpectVecNear(centre, Vec(5, 0, 0), 1e-9);
  EXPECT_EQ(axes.size(), 3u);
  EXPECT_EQ(extents.size(), 3u);
  EXPECT_TRUE(lx.CurveFindNonAlignedBox(MakeCircle(1), nullptr, nullptr, nullptr, nullptr, nullptr));
  // The values are low u, low v, high u, high v: u from 0 to 2 and v from 0 to 4, hence the centre
  // (1, 2, 0).
  LX_UVBOX_t box{{0, 0, 2, 4}};
  ASSERT_TRUE(lx.SurfFindNonAlignedBox(MakePlane(), &box, &centre, &axes, &extents, &result));
  ExpectVecNear(centre, Vec(1, 2, 0), 1e-9);

  std::vector<Vec> points{Vec(9, 9, 9)};
  std::vector<double> onA;
  std::vector<double> onB;
  const LX_TAG_t cross = MakeLine(fx::Vec(2, -5, 0), fx::Vec(0, 1, 0));
  const double rangeA[2] = {-10, 10};
  // Only the first curve is limited; null leaves the second one whole. They meet at (2, 0, 0),
  // which is 2 along the first and 5 along the second, as that one starts at y = -5.
  ASSERT_TRUE(lx.CurveIntersectCurve(line, cross, rangeA, nullptr, 0, &points, &onA, &onB));
  ASSERT_EQ(points.size(), 1u);
  ExpectVecNear(points[0], Vec(2, 0, 0), 1e-9);
  EXPECT_NEAR(onA[0], 2, 1e-9);
  EXPECT_NEAR(onB[0], 5, 1e-9);
  EXPECT_FALSE(lx.CurveIntersectCurve(line, MakePlane(), nullptr, nullptr, 0, &points, nullptr,
                                      nullptr));

  // Analytic surfaces have no discontinuities; offsets are not asked.
  int32_t total = -1;
  int32_t us = -1;
  int32_t vs = -1;
  // Unlike the curve query, this one answers false when there is nothing to find. The offset below
  // gives false too, so the result does not tell the cases apart; the counts are set to 0 in both.
  EXPECT_FALSE(lx.SurfFindDiscontinuity(MakePlane(), &total, &us, &vs, nullptr, 0, nullptr, 0));
  EXPECT_EQ(total, 0);
  EXPECT_EQ(us, 0);
  EXPECT_FALSE(lx.SurfFindDiscontinuity(lx.OffsetCreateAndCompare(MakePlane(), 1), &total, &us, &vs,
                                        nullptr, 0, nullptr, 0));
  EXPECT_EQ(vs, 0);
}

}  // namespace
}  // namespace kerneltest
