// Geometric queries on real bodies: boxes, ranges, containment, uv boxes
// across the seam, edge smoothness and convexity, polylines, discontinuities,
// intersections, areas and redundant topology.
#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <gp_Ax3.hxx>
#include <cmath>

#include "fixtures/Fixtures.h"

using namespace zem::fixtures;

namespace {

// The tests here share one pattern: build bodies or geometry in a live session, query them, and
// compare with values worked out by hand. Outstanding memory is noted before the test and must be
// equal afterwards, so returned arrays are freed in the test body. The session member outlives
// both readings.
class KernelQuery : public ::testing::Test {
 protected:
  void SetUp() override { memory = LXT_memory_outstanding(); }
  void TearDown() override { EXPECT_EQ(LXT_memory_outstanding(), memory); }
  KernelSession session;
  long memory = 0;
};

// The six numbers are the low corner x, y, z followed by the high corner x, y, z.
LX_BOX_t Box(LX_TAG_t t) {
  LX_BOX_t b{};
  EXPECT_EQ(LX_TOPOL_find_box(t, &b), 0);
  return b;
}

LX_range_1_r_t Range(LX_TAG_t t, LX_VECTOR_t p) {
  LX_TOPOL_range_vector_o_t o;
  LX_range_1_r_t r{};
  // Starting from unset means that a result of found can only come from the call itself.
  r.result = LX_range_unset_c;
  EXPECT_EQ(LX_TOPOL_range_vector(t, &p, &o, &r), 0);
  return r;
}

// Yields 0 when the call writes no class, the same value the tables below use for a point that is
// off the face.
int Class(LX_TAG_t t) {
  int c = 0;
  LX_ENTITY_ask_class(t, &c);
  return c;
}

// The block's face whose surface normal is n (planes only).
LX_TAG_t PlaneFace(LX_TAG_t body, LX_VECTOR_t n, double offset) {
  for (LX_TAG_t f : Faces(body)) {
    LX_TAG_t s = 0;
    LX_LOGICAL_t o = 0;
    LX_FACE_ask_oriented_surf(f, &s, &o);
    if (Class(s) != LX_CLASS_plane) continue;
    LX_PLANE_sf_t sf;
    LX_PLANE_ask(s, &sf);
    // The surface normal is turned round when the face runs against its surface, so n is compared
    // with the face's own normal. The offset is measured along n, not along a world axis: a bottom
    // face at z = 1 with n = (0, 0, -1) has offset -1.
    double sign = o ? 1 : -1, dot = 0, at = 0;
    for (int i = 0; i < 3; ++i) {
      dot += sign * sf.basis_set.axis.coord[i] * n.coord[i];
      at += sf.basis_set.location.coord[i] * n.coord[i];
    }
    // Both tests are needed, since parallel faces of a block differ only in direction sign and
    // offset.
    if (dot > 0.999 && std::fabs(at - offset) < 1e-9) return f;
  }
  // No match gives 0, which several callers assert against before using the tag.
  return 0;
}

TEST_F(KernelQuery, BoxesAreTightAndMoveWithTheBody) {
  LX_TAG_t a = Block(10, 20, 30), b = Block(10, 20, 30, Vec(100, -50, 7));
  LX_BOX_t ba = Box(a), bb = Box(b);
  double expect[6] = {0, 0, 0, 10, 20, 30};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(ba.coord[i], expect[i], 1e-12);
  // The index modulo 3 applies the same shift to the low and the high corner.
  double shift[3] = {100, -50, 7};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(bb.coord[i] - ba.coord[i], shift[i % 3], 1e-8);
  // Two faces mirrored in x = 5 have mirrored boxes in a frame on that plane.
  LX_TAG_t faces[2] = {PlaneFace(a, Vec(-1, 0, 0), 0), PlaneFace(a, Vec(1, 0, 0), 10)};
  // The frame has its z along world x from x = 5, its x along world y and so its y along world z.
  // The two faces at x = 0 and x = 10 therefore lie at local z = -5 and +5, while their other two
  // extents agree.
  LX_TOPOL_find_nabox_o_t o;
  o.have_axes = 1;
  o.location = Vec(5, 0, 0);
  o.axis = Vec(1, 0, 0);
  o.ref_direction = Vec(0, 1, 0);
  LX_nabox_t n0{}, n1{};
  ASSERT_EQ(LX_TOPOL_find_nabox(1, &faces[0], nullptr, &o, &n0), 0);
  ASSERT_EQ(LX_TOPOL_find_nabox(1, &faces[1], nullptr, &o, &n1), 0);
  EXPECT_NEAR(n0.low.coord[2], -n1.high.coord[2], 1e-9);
  EXPECT_NEAR(n0.low.coord[0], n1.low.coord[0], 1e-9);
  EXPECT_NEAR(n0.high.coord[1], n1.high.coord[1], 1e-9);
}

TEST_F(KernelQuery, RangeToAFaceNamesWhatHoldsTheNearestPoint) {
  LX_TAG_t block = Block(10, 20, 30);
  LX_TAG_t top = PlaneFace(block, Vec(0, 0, 1), 30);
  ASSERT_NE(top, 0);
  // The expected class tells which entity holds the foot point. From (5, -2, 31) the foot is on
  // the edge y = 0, z = 30, with an offset of 2 and 1, giving the root of 5. From (-1, -1, 30) it
  // is the corner (0, 0, 30), giving the root of 2.
  struct Row {
    LX_VECTOR_t p;
    int cls;
    double distance;
  } rows[] = {
      {Vec(5, 5, 30), LX_CLASS_face, 0.0},   {Vec(5, 5, 30 + 1e-7), LX_CLASS_face, 1e-7},
      {Vec(5, 5, 33), LX_CLASS_face, 3.0},   {Vec(5, -2, 31), LX_CLASS_edge, std::sqrt(5.0)},
      {Vec(-1, -1, 30), LX_CLASS_vertex, std::sqrt(2.0)},
  };
  for (const Row& r : rows) {
    LX_range_1_r_t got = Range(top, r.p);
    EXPECT_EQ(got.result, LX_range_found_c);
    // The tolerance must stay far below 1e-7, or the second row could not be told from a distance
    // of zero.
    EXPECT_NEAR(got.distance, r.distance, 1e-12);
    EXPECT_EQ(Class(got.end.entity), r.cls) << r.p.coord[0] << " " << r.p.coord[1];
  }
  // The engine's "on the face" test: within 1e-8 on, 1e-7 off.
  EXPECT_LT(Range(top, Vec(5, 5, 30)).distance, 1e-8);
  EXPECT_GT(Range(top, Vec(5, 5, 30 + 1e-7)).distance, 1e-8);
  // Two sets: the nearest pair of members.
  LX_TAG_t other = Block(1, 1, 1, Vec(0, 0, 40));
  // The top face is at z = 30 and the small block starts at z = 40 above it, so the gap is 10.
  LX_TAG_t mine[1] = {top}, theirs[1] = {other};
  LX_TOPOL_range_array_o_t ao;
  LX_range_2_r_t r2{};
  ASSERT_EQ(LX_TOPOL_range_array(1, mine, 1, theirs, &ao, &r2), 0);
  EXPECT_NEAR(r2.distance, 10.0, 1e-12);
  // The ends name the members that were passed in, here a face and a whole body, not the face of
  // the body that is nearest.
  EXPECT_EQ(r2.ends[0].entity, top);
  EXPECT_EQ(r2.ends[1].entity, other);
}

TEST_F(KernelQuery, FaceWithHoleContainsPoints) {
  LX_TAG_t body = BlockWithHole(10, 20, 30, 2);
  LX_TAG_t top = PlaneFace(body, Vec(0, 0, 1), 30);
  ASSERT_NE(top, 0);
  // The hole has radius 2 about (5, 10): its centre is off the face although it lies within the
  // outer boundary, and (7, 10, 30) is on the rim, so an edge is expected. The point at z = 30.001
  // projects into the face but is too far above it.
  struct Row {
    LX_VECTOR_t p;
    int cls;  // 0: off the face
  } rows[] = {
      {Vec(1, 1, 30), LX_CLASS_face},  {Vec(5, 0, 30), LX_CLASS_edge},
      {Vec(0, 0, 30), LX_CLASS_vertex}, {Vec(5, 10, 30), 0},
      {Vec(7, 10, 30), LX_CLASS_edge},  {Vec(1, 1, 30.001), 0},
      {Vec(-1, 1, 30), 0},
  };
  LX_FACE_contains_vectors_o_t o;
  for (const Row& r : rows) {
    // Since 0 means off the face, the tag starts at -1 so that an answer of 0 has to be written by
    // the call.
    LX_TAG_t t = -1;
    ASSERT_EQ(LX_FACE_contains_vectors(top, &o, 1, &r.p, &t), 0);
    EXPECT_EQ(t ? Class(t) : 0, r.cls) << r.p.coord[0] << " " << r.p.coord[1] << " " << r.p.coord[2];
  }
  // An interior point is on the face and not in the hole.
  LX_FACE_find_interior_vec_o_t io;
  LX_VECTOR_t in{};
  ASSERT_EQ(LX_FACE_find_interior_vec(top, &io, &in), 0);
  LX_TAG_t t = 0;
  ASSERT_EQ(LX_FACE_contains_vectors(top, &o, 1, &in, &t), 0);
  EXPECT_EQ(t, top);
  // The distance from the hole's axis must be strictly above the radius; a point on the rim would
  // not be interior.
  EXPECT_GT(std::hypot(in.coord[0] - 5, in.coord[1] - 10), 2.0);
}

TEST_F(KernelQuery, PartialCylinderAcrossItsOriginHasAContinuousUVBox) {
  // A quarter of a cylinder of radius 5 from -45 to +45 degrees about x, on a
  // surface whose reference direction points into the face (u = 0 inside it).
  Handle(Geom_CylindricalSurface) cyl = new Geom_CylindricalSurface(gp_Ax3(gp::XOY()), 5.0);
  // The face is built over u from -45 to +45 degrees and v from 0 to 3, so it straddles u = 0.
  TopoDS_Face face = BRepBuilderAPI_MakeFace(cyl, -M_PI / 4, M_PI / 4, 0, 3, 1e-7);
  LX_TAG_t body = 0;
  ASSERT_EQ(LXT_body_from_shape(face, 0, &body), 0);
  LX_TAG_t f = Faces(body).at(0);
  LX_UVBOX_t box{};
  ASSERT_EQ(LX_FACE_find_uvbox(f, &box), 0);
  // The order is low u, low v, high u, high v. The u range is moved up by one full turn, from
  // -pi/4 and pi/4 to 7pi/4 and 9pi/4: it runs past 2pi instead of being split at the seam or
  // widened to the whole circle.
  EXPECT_NEAR(box.param[0], 7 * M_PI / 4, 1e-9);
  EXPECT_NEAR(box.param[2], 9 * M_PI / 4, 1e-9);
  EXPECT_NEAR(box.param[1], 0, 1e-9);
  EXPECT_NEAR(box.param[3], 3, 1e-9);
  // The centre of the box lies on the face.
  LX_TAG_t s = 0;
  LX_FACE_ask_surf(f, &s);
  LX_VECTOR_t p[1];
  // The centre is u = 2pi, v = 1.5, which evaluates to x = 5 in the middle of the face. A box
  // widened to a full turn would have put it at u = pi, on the opposite side.
  LX_UV_t uv{{0.5 * (box.param[0] + box.param[2]), 0.5 * (box.param[1] + box.param[3])}};
  ASSERT_EQ(LX_SURF_eval(s, uv, 0, 0, 0, p), 0);
  EXPECT_NEAR(p[0].coord[0], 5, 1e-9);
  LX_FACE_contains_vectors_o_t o;
  LX_TAG_t t = 0;
  ASSERT_EQ(LX_FACE_contains_vectors(f, &o, 1, p, &t), 0);
  EXPECT_EQ(t, f);
}

// A point of the surface lies on a periodic face only within its parameter range: the lower
// half of the sphere is not on the dome, whose pole lies on it though no topology marks it.
TEST_F(KernelQuery, DomeHoldsOnlyItsOwnHalfOfTheSphere) {
  LX_TAG_t body = Dome(3);
  LX_TAG_t dome = FaceOfClass(body, LX_CLASS_sphere);
  ASSERT_NE(dome, 0);
  // The rows pair points that differ only in the sign of the latitude. At 0.5 radians the point is
  // about (2.63, 0, 1.44) and on the dome; at -0.5 it has the same x and z = -1.44, still on the
  // sphere but off the face. The point (0, 3, 0) is on the rim and so belongs to an edge.
  struct Row {
    LX_VECTOR_t p;
    int cls;  // 0: off the face
  } rows[] = {
      {Vec(0, 0, 3), LX_CLASS_face},
      {Vec(0, 0, -3), 0},
      {Vec(3 * std::cos(0.5), 0, 3 * std::sin(0.5)), LX_CLASS_face},
      {Vec(3 * std::cos(-0.5), 0, 3 * std::sin(-0.5)), 0},
      {Vec(0, -3 * std::cos(-0.5), 3 * std::sin(-0.5)), 0},
      {Vec(0, 3, 0), LX_CLASS_edge},
  };
  LX_FACE_contains_vectors_o_t o;
  for (const Row& r : rows) {
    LX_TAG_t t = -1;
    ASSERT_EQ(LX_FACE_contains_vectors(dome, &o, 1, &r.p, &t), 0);
    EXPECT_EQ(t ? Class(t) : 0, r.cls) << r.p.coord[0] << " " << r.p.coord[1] << " " << r.p.coord[2];
  }
}

TEST_F(KernelQuery, EdgeSmoothnessConvexityAndPlanarity) {
  LX_TAG_t fillet = FilletedBlock(2), boss = BlockWithBoss(10, 20, 30, 3, 4);
  LX_TAG_t filletFace = FaceOfClass(fillet, LX_CLASS_cyl);
  LX_TAG_t bossFace = FaceOfClass(boss, LX_CLASS_cyl);
  ASSERT_NE(filletFace, 0);
  ASSERT_NE(bossFace, 0);
  // The fillet's two tangent edges are its straight ones.
  int smoothSeen = 0;
  for (LX_TAG_t e : FaceEdges(filletFace)) {
    LX_TAG_t c = 0;
    LX_EDGE_ask_curve(e, &c);
    // Only the straight edges are tangent joins to check here, so edges on other curves are passed
    // over.
    if (Class(c) != LX_CLASS_line) continue;
    LX_LOGICAL_t smooth = 0;
    ASSERT_EQ(LX_EDGE_is_smooth(e, 1e-11, &smooth), 0);
    EXPECT_TRUE(smooth);
    LX_EDGE_ask_convexity_o_t o;
    int conv = 0;
    ASSERT_EQ(LX_EDGE_ask_convexity(e, &o, &conv), 0);
    // A tangent edge still carries a bend sense, and the code for smooth convex is distinct from
    // the one for a sharp convex edge.
    EXPECT_EQ(conv, LX_convexity_smooth_convex_c);
    ++smoothSeen;
  }
  // The count keeps the loop from passing without having checked anything, and fails if one of the
  // two edges is not on a line.
  EXPECT_EQ(smoothSeen, 2);
  // A plain block edge is sharp and convex; the boss root is concave.
  LX_TAG_t block = Block(10, 20, 30);
  LX_TAG_t blockEdge = Edges(block).at(0);
  // Seeded with 1 so that the false answer must come from the call.
  LX_LOGICAL_t smooth = 1;
  ASSERT_EQ(LX_EDGE_is_smooth(blockEdge, 1e-11, &smooth), 0);
  EXPECT_FALSE(smooth);
  LX_EDGE_ask_convexity_o_t o;
  int conv = 0;
  ASSERT_EQ(LX_EDGE_ask_convexity(blockEdge, &o, &conv), 0);
  EXPECT_EQ(conv, LX_convexity_convex_c);
  int rootSeen = 0;
  for (LX_TAG_t e : FaceEdges(bossFace)) {
    LX_BOX_t b = Box(e);
    // Index 2 is the low z of the edge's box, which is 30 for the root circle and higher for the
    // rim at the free end of the boss.
    if (std::fabs(b.coord[2] - 30) > 1e-9) continue;  // the root circle sits on the top
    ASSERT_EQ(LX_EDGE_ask_convexity(e, &o, &conv), 0);
    EXPECT_EQ(conv, LX_convexity_concave_c);
    LX_LOGICAL_t planar = 0;
    LX_TAG_t plane = 0;
    // Asking for the plane creates a new plane entity, which the test deletes further down once
    // its normal has been read.
    ASSERT_EQ(LX_EDGE_is_planar(e, 1, &planar, &plane), 0);
    EXPECT_TRUE(planar);
    LX_PLANE_sf_t sf;
    ASSERT_EQ(LX_PLANE_ask(plane, &sf), 0);
    // The normal may point up or down, so only its size along z is compared.
    EXPECT_NEAR(std::fabs(sf.basis_set.axis.coord[2]), 1.0, 1e-12);
    EXPECT_EQ(LX_ENTITY_delete(1, &plane), 0);
    ++rootSeen;
  }
  // At least one is required rather than exactly one, which leaves room for a root circle split
  // into several edges.
  EXPECT_GE(rootSeen, 1);
  // End tangents run with the edge; the midpoint lies on it.
  LX_VECTOR_t s, st, e, et;
  // The outputs are the start point, its tangent, the end point and its tangent.
  ASSERT_EQ(LX_EDGE_find_end_tangents(blockEdge, &s, &st, &e, &et), 0);
  double chord[3], len = 0;
  for (int i = 0; i < 3; ++i) {
    chord[i] = e.coord[i] - s.coord[i];
    len += chord[i] * chord[i];
  }
  len = std::sqrt(len);
  double dot = 0;
  // On a straight edge the unit start tangent and the unit chord coincide, so the product is 1. A
  // tangent running against the edge would give -1.
  for (int i = 0; i < 3; ++i) dot += st.coord[i] * chord[i] / len;
  EXPECT_NEAR(dot, 1.0, 1e-12);
  LX_VECTOR_t mid = Vec((s.coord[0] + e.coord[0]) / 2, (s.coord[1] + e.coord[1]) / 2,
                        (s.coord[2] + e.coord[2]) / 2);
  LX_TAG_t on = 0;
  ASSERT_EQ(LX_EDGE_contains_vector(blockEdge, &mid, &on), 0);
  EXPECT_EQ(on, blockEdge);
  // The start point lies on the edge as well, but the answer names the vertex, the lower entity
  // that holds it.
  ASSERT_EQ(LX_EDGE_contains_vector(blockEdge, &s, &on), 0);
  EXPECT_EQ(Class(on), LX_CLASS_vertex);
}

TEST_F(KernelQuery, PolylinesAndDiscontinuities) {
  LX_CIRCLE_sf_t csf{Axes(), 2.0};
  LX_TAG_t circle = 0;
  ASSERT_EQ(LX_CIRCLE_create(&csf, &circle), 0);
  LX_CURVE_output_vectors_o_t o;
  // A full turn of 2pi in steps of at most pi/10 needs 20 chords, hence at least 21 points with
  // both ends counted.
  o.angular_tolerance = M_PI / 10;
  int n = 0;
  LX_VECTOR_t* pts = nullptr;
  double* ts = nullptr;
  ASSERT_EQ(LX_CURVE_output_vectors(circle, LX_INTERVAL_t{{0, 2 * M_PI}}, &o, &n, &pts, &ts), 0);
  EXPECT_GE(n, 21);
  // The ends are compared exactly: the first and last parameters have to be the interval's own
  // limits, not values reached by adding steps.
  EXPECT_EQ(ts[0], 0.0);
  EXPECT_EQ(ts[n - 1], 2 * M_PI);
  for (int i = 1; i < n; ++i) EXPECT_GT(ts[i], ts[i - 1]);
  LX_MEMORY_free(pts);
  LX_MEMORY_free(ts);
  LX_LINE_sf_t lsf{LX_AXIS1_sf_t{Vec(0, 0, 0), Vec(1, 0, 0)}};
  LX_TAG_t line = 0;
  ASSERT_EQ(LX_LINE_create(&lsf, &line), 0);
  // A line needs only its two ends whatever the angular tolerance. The parameter array is
  // optional, and a null in its place leaves only the points to free.
  ASSERT_EQ(LX_CURVE_output_vectors(line, LX_INTERVAL_t{{-1, 3}}, &o, &n, &pts, nullptr), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(pts[1].coord[0], 3.0);
  LX_MEMORY_free(pts);

  // Two cubic b-curves with a triple knot at 0.5: a corner, and a tangent join.
  auto cubic = [](const std::vector<LX_VECTOR_t>& cps) {
    // The multiplicities add up to 11, which is 7 control points plus degree 3 plus 1. The triple
    // inner knot makes the curve pass through the fourth control point, where the two cubic pieces
    // meet.
    int mults[3] = {4, 3, 4};
    double knots[3] = {0, 0.5, 1};
    // The form only points at these arrays, so they have to live until the create call has
    // returned.
    std::vector<double> v;
    for (auto& p : cps) v.insert(v.end(), p.coord, p.coord + 3);
    LX_BCURVE_sf_t sf{};
    sf.degree = 3;
    sf.n_vertices = int(cps.size());
    sf.vertex_dim = 3;
    sf.is_rational = 0;
    sf.vertex = v.data();
    sf.n_knots = 3;
    sf.knot_mult = mults;
    sf.knot = knots;
    LX_TAG_t t = 0;
    EXPECT_EQ(LX_BCURVE_create(&sf, &t), 0);
    return t;
  };
  // At (3, 0, 0) the control polygon arrives along x and leaves along y, so the direction itself
  // jumps.
  LX_TAG_t corner = cubic({Vec(0, 0, 0), Vec(1, 0, 0), Vec(2, 0, 0), Vec(3, 0, 0), Vec(3, 1, 0),
                           Vec(3, 2, 0), Vec(3, 3, 0)});
  // Here the legs on both sides of (3, 0, 0) are (1, 0, 0), so the tangent agrees. The first piece
  // is straight, while the second turns towards (5, 2, 0), so the curvature jumps.
  LX_TAG_t tangent = cubic({Vec(0, 0, 0), Vec(1, 0, 0), Vec(2, 0, 0), Vec(3, 0, 0), Vec(4, 0, 0),
                            Vec(5, 2, 0), Vec(6, 3, 0)});
  // Returns the level of each break and drops the parameters. The level asked for sets how fine
  // the search is: the tangent join shows nothing at g1 and one break at g2.
  auto breaks = [](LX_TAG_t c, int level) {
    LX_GEOM_find_discontinuity_o_t o;
    o.level = level;
    int n = 0;
    double* ts = nullptr;
    int* ls = nullptr;
    EXPECT_EQ(LX_CURVE_find_discontinuity(c, &o, &n, &ts, &ls), 0);
    std::vector<int> out(ls, ls + n);
    LX_MEMORY_free(ts);
    LX_MEMORY_free(ls);
    return out;
  };
  EXPECT_EQ(breaks(corner, LX_discontinuity_g1_c), std::vector<int>{LX_discontinuity_g1_c});
  EXPECT_TRUE(breaks(tangent, LX_discontinuity_g1_c).empty());
  EXPECT_EQ(breaks(tangent, LX_discontinuity_g2_c), std::vector<int>{LX_discontinuity_g2_c});
  EXPECT_TRUE(breaks(circle, LX_discontinuity_g2_c).empty());
  LX_TAG_t all[] = {circle, line, corner, tangent};
  EXPECT_EQ(LX_ENTITY_delete(4, all), 0);
}

TEST_F(KernelQuery, Intersections) {
  auto plane = [](LX_VECTOR_t at, LX_VECTOR_t n) {
    // The reference direction must not be parallel to the normal, so a normal near the x axis
    // takes y instead of x.
    LX_PLANE_sf_t sf{Axes(at, n, std::fabs(n.coord[0]) > 0.9 ? Vec(0, 1, 0) : Vec(1, 0, 0))};
    LX_TAG_t t = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &t), 0);
    return t;
  };
  LX_CYL_sf_t cs{Axes(), 2.0};
  LX_TAG_t cyl = 0;
  ASSERT_EQ(LX_CYL_create(&cs, &cyl), 0);
  LX_TORUS_sf_t ts{Axes(), 10.0, 2.0};
  LX_TAG_t torus = 0;
  ASSERT_EQ(LX_TORUS_create(&ts, &torus), 0);
  LX_TAG_t p1 = plane(Vec(0, 0, 0), Vec(0, 0, 1)), p2 = plane(Vec(0, 0, 0), Vec(1, 0, 0));
  LX_TAG_t p3 = plane(Vec(0, 0, 5), Vec(0, 0, 1));
  // The plane x = 0 holds the cylinder's axis and cuts it in two straight lines, while z = 0 and z
  // = 5 are parallel and give no curve at all.
  struct Row {
    LX_TAG_t a, b;
    int curves;
  } rows[] = {{p1, p2, 1}, {p2, cyl, 2}, {p1, p3, 0}};
  for (const Row& r : rows) {
    LX_SURF_intersect_surf_o_t o;
    int n = 0, np = 0;
    // Inside the loop this name hides the cylinder's form of the same name above.
    LX_TAG_t* cs = nullptr;
    LX_INTERVAL_t* iv = nullptr;
    int* types = nullptr;
    LX_VECTOR_t* pts = nullptr;
    ASSERT_EQ(LX_SURF_intersect_surf(r.a, r.b, &o, &n, &cs, &iv, &types, &np, &pts), 0);
    EXPECT_EQ(n, r.curves);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(Class(cs[i]), LX_CLASS_line);
      // The intersection lines have no natural ends, so each must come with a finite interval no
      // longer than 4000.
      EXPECT_LE(iv[i].value[1] - iv[i].value[0], 4000.0 + 1e-9);
    }
    // The curves are new entities owned by the caller. They are deleted before the array is freed,
    // because the array holds their tags; with no curves there is nothing to delete.
    if (n) { EXPECT_EQ(LX_ENTITY_delete(n, cs), 0); }
    LX_MEMORY_free(cs);
    LX_MEMORY_free(iv);
    LX_MEMORY_free(types);
  }
  // A line along x through the torus meets it four times.
  LX_LINE_sf_t lsf{LX_AXIS1_sf_t{Vec(0, 0, 0), Vec(1, 0, 0)}};
  LX_TAG_t line = 0;
  ASSERT_EQ(LX_LINE_create(&lsf, &line), 0);
  LX_SURF_intersect_curve_o_t o;
  int n = 0;
  LX_VECTOR_t* pts = nullptr;
  LX_UV_t* uvs = nullptr;
  double* params = nullptr;
  // The parameter equals x, since the line starts at the origin with a unit direction. The major
  // radius 10 and tube radius 2 give crossings at 10 - 2 = 8 and 10 + 2 = 12 on either side,
  // expected in ascending order.
  ASSERT_EQ(LX_SURF_intersect_curve(torus, line, LX_INTERVAL_t{{-500, 500}}, &o, &n, &pts, &uvs,
                                    &params, nullptr),
            0);
  ASSERT_EQ(n, 4);
  double expect[4] = {-12, -8, 8, 12};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(params[i], expect[i], 1e-9);
  LX_MEMORY_free(pts);
  LX_MEMORY_free(uvs);
  LX_MEMORY_free(params);
  // The nearest point of a cylinder, with and without a bound.
  LX_GEOM_range_vector_o_t ro;
  LX_range_1_r_t r{};
  // The point is 3 from the axis of a cylinder of radius 2, so the distance is 1.
  LX_VECTOR_t off = Vec(3, 0, 1);
  ASSERT_EQ(LX_GEOM_range_vector(cyl, &off, &ro, &r), 0);
  EXPECT_EQ(r.result, LX_range_found_c);
  EXPECT_NEAR(r.distance, 1.0, 1e-12);
  ro.have_bound = 1;
  // With a bound of 0.5 below the true distance of 1, the call still succeeds and reports not
  // found in the result. Callers therefore have to look at the result as well as the return code.
  ro.bound = 0.5;
  ASSERT_EQ(LX_GEOM_range_vector(cyl, &off, &ro, &r), 0);
  EXPECT_EQ(r.result, LX_range_not_found_c);
  LX_TAG_t all[] = {cyl, torus, p1, p2, p3, line};
  EXPECT_EQ(LX_ENTITY_delete(6, all), 0);
}

TEST_F(KernelQuery, AreasAndRedundantVertices) {
  LX_TAG_t block = Block(10, 20, 30);
  LX_TOPOL_eval_mass_props_o_t o;
  double total = 0;
  for (LX_TAG_t f : Faces(block)) {
    // The same output is an area for a face and a volume for a body. The -1 start can match none
    // of the three areas, so a value that was never written fails.
    double a = -1.0;
    ASSERT_EQ(LX_TOPOL_eval_mass_props(1, &f, 1.0, &o, &a, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(std::fabs(a - 200) < 1e-9 || std::fabs(a - 300) < 1e-9 || std::fabs(a - 600) < 1e-9);
    total += a;
  }
  // Each of 10 x 20, 10 x 30 and 20 x 30 occurs twice: 2 x (200 + 300 + 600) = 2200.
  EXPECT_NEAR(total, 2200, 1e-8);
  double volume = 0;
  ASSERT_EQ(LX_TOPOL_eval_mass_props(1, &block, 1.0, &o, &volume, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_NEAR(volume, 6000, 1e-8);
  // No vertex of a block face is redundant; the middle of three collinear wire
  // points is, the corner of an L is not.
  LX_TOPOL_identify_redundant_o_t ro;
  // The options are captured by reference, so the changes made to them later in this test take
  // effect in the next call.
  auto redundant = [&](std::vector<LX_TAG_t> vs) {
    int n = 0;
    LX_TAG_t* r = nullptr;
    EXPECT_EQ(LX_TOPOL_identify_redundant(int(vs.size()), vs.data(), &ro, &n, &r), 0);
    return Take(n, r);
  };
  EXPECT_TRUE(redundant(Vertices(block)).empty());
  // The point (1, 0, 0) lies between (0, 0, 0) and (3, 0, 0) and can go without changing the
  // shape. The point (3, 0, 0) is the corner, and the two ends bound the wire.
  LX_VECTOR_t pts[] = {Vec(0, 0, 0), Vec(1, 0, 0), Vec(3, 0, 0), Vec(3, 2, 0)};
  LX_TAG_t wire = 0;
  ASSERT_EQ(LXT_wire_polyline(4, pts, 0, &wire), 0);
  std::vector<LX_TAG_t> found = redundant(Vertices(wire));
  ASSERT_EQ(found.size(), 1u);
  LX_TAG_t pt = 0;
  LX_VERTEX_ask_point(found[0], &pt);
  LX_POINT_sf_t psf;
  LX_POINT_ask(pt, &psf);
  // Tells the middle point from the others by its x, as no other point of the wire has x = 1.
  EXPECT_EQ(psf.position.coord[0], 1.0);
  // A block face asked for its own redundant edges: none.
  ro.what = LX_redundant_edges_c;
  ro.where = LX_redundant_bounding_c;
  EXPECT_TRUE(redundant({Faces(block).at(0)}).empty());
}

TEST_F(KernelQuery, CoincidentFacesAndOrientedBoxes)
{
  LX_TAG_t a = Block(10, 20, 30), b = Block(10, 20, 30), c = Block(10, 20, 30, Vec(0, 0, 1));
  LX_TAG_t topA = PlaneFace(a, Vec(0, 0, 1), 30), topB = PlaneFace(b, Vec(0, 0, 1), 30);
  // Block c is raised by 1, so its top is at z = 31; its bottom at z = 1 faces down and has offset
  // -1 along its own normal.
  LX_TAG_t topC = PlaneFace(c, Vec(0, 0, 1), 31), bottomC = PlaneFace(c, Vec(0, 0, -1), -1);
  // Only faces in the same place with the same extent count as coincident: equal size and
  // direction are not enough when the planes are 1 apart, as with the two tops at 30 and 31.
  struct Row {
    LX_TAG_t f1, f2;
    int expect;
  } rows[] = {{topA, topB, LX_FACE_coincident_same_c},
              {topA, bottomC, LX_FACE_coincident_not_c},
              {topA, topC, LX_FACE_coincident_not_c},
              {topA, PlaneFace(b, Vec(0, 0, -1), 0), LX_FACE_coincident_not_c}};
  for (const Row& r : rows) {
    int got = 0;
    ASSERT_EQ(LX_FACE_is_coincident(r.f1, r.f2, 1e-8, &got), 0);
    EXPECT_EQ(got, r.expect);
  }
  LX_CIRCLE_sf_t csf{Axes(), 2.0};
  LX_TAG_t circle = 0;
  ASSERT_EQ(LX_CIRCLE_create(&csf, &circle), 0);
  LX_geom_nabox_t box{};
  // Half of a circle of radius 2 covers y from 0 to 2, so the box is centred on y = 1 rather than
  // on the circle's centre. That coordinate is held only to 1e-2.
  ASSERT_EQ(LX_CURVE_find_non_aligned_box(circle, LX_INTERVAL_t{{0, M_PI}}, &box), 0);
  EXPECT_EQ(box.result, 1);
  EXPECT_NEAR(box.centre.coord[2], 0, 1e-9);
  EXPECT_NEAR(box.centre.coord[1], 1, 1e-2);
  LX_PLANE_sf_t psf{Axes()};
  LX_TAG_t plane = 0;
  ASSERT_EQ(LX_PLANE_create(&psf, &plane), 0);
  // The box reads low u, low v, high u, high v: u from 1 to 3 and v from 2 to 6 give the centre
  // (2, 4).
  ASSERT_EQ(LX_SURF_find_non_aligned_box(plane, LX_UVBOX_t{{1, 2, 3, 6}}, &box), 0);
  EXPECT_NEAR(box.centre.coord[0], 2, 1e-9);
  EXPECT_NEAR(box.centre.coord[1], 4, 1e-9);
  LX_TAG_t all[] = {circle, plane};
  EXPECT_EQ(LX_ENTITY_delete(2, all), 0);
}

TEST_F(KernelQuery, SurfaceCreasesAreDiscontinuities)
{
  // A bilinear roof: its u knot line at 0.5 is a crease; the v direction has none.
  double v[] = {0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 2, 0, 0, 2, 1, 0};
  // Each multiplicity sum is the number of vertices plus degree plus 1: 5 = 3 + 1 + 1 in u and 4 =
  // 2 + 1 + 1 in v.
  int um[] = {2, 1, 2}, vm[] = {2, 2};
  double uk[] = {0, 0.5, 1}, vk[] = {0, 1};
  LX_BSURF_sf_t sf{};
  sf.u_degree = sf.v_degree = 1;
  sf.n_u_vertices = 3;
  sf.n_v_vertices = 2;
  sf.vertex_dim = 3;
  sf.vertex = v;
  sf.form = LX_BSURF_form_arbitrary_c;
  sf.n_u_knots = 3;
  sf.n_v_knots = 2;
  sf.u_knot_mult = um;
  sf.v_knot_mult = vm;
  sf.u_knot = uk;
  sf.v_knot = vk;
  LX_TAG_t roof = 0;
  ASSERT_EQ(LX_BSURF_create(&sf, &roof), 0);
  LX_GEOM_find_discontinuity_o_t o;
  int n = 0;
  double* ps = nullptr;
  int *dirs = nullptr, *levels = nullptr;
  ASSERT_EQ(LX_SURF_find_discontinuity(roof, &o, &n, &ps, &dirs, &levels), 0);
  ASSERT_EQ(n, 1);
  // The break is reported at the knot value itself, so exact equality is expected.
  EXPECT_EQ(ps[0], 0.5);
  EXPECT_EQ(dirs[0], LX_PARAM_direction_u_c);
  LX_MEMORY_free(ps);
  LX_MEMORY_free(dirs);
  LX_MEMORY_free(levels);
  LX_CYL_sf_t cs{Axes(), 2.0};
  LX_TAG_t cyl = 0;
  ASSERT_EQ(LX_CYL_create(&cs, &cyl), 0);
  // The direction and level arrays are optional; a smooth cylinder succeeds with a count of 0.
  ASSERT_EQ(LX_SURF_find_discontinuity(cyl, &o, &n, &ps, nullptr, nullptr), 0);
  EXPECT_EQ(n, 0);
  LX_TAG_t all[] = {roof, cyl};
  EXPECT_EQ(LX_ENTITY_delete(2, all), 0);
}

TEST_F(KernelQuery, CurvesMeetingCurvesAndLocalRanges)
{
  auto circle = [](double x, double r) {
    LX_CIRCLE_sf_t sf{Axes(Vec(x, 0, 0)), r};
    LX_TAG_t t = 0;
    EXPECT_EQ(LX_CIRCLE_create(&sf, &t), 0);
    return t;
  };
  LX_TAG_t c1 = circle(0, 1), c2 = circle(2, 1);
  // The parameter t gives y = t - 5, so the line crosses the unit circle at t = 4 and t = 6. The
  // interval 0 to 10 holds both, while 0 to 3 stops at y = -2 and meets nothing.
  LX_LINE_sf_t lsf{LX_AXIS1_sf_t{Vec(0, -5, 0), Vec(0, 1, 0)}};
  LX_TAG_t line = 0;
  ASSERT_EQ(LX_LINE_create(&lsf, &line), 0);
  LX_INTERVAL_t whole{{0, 2 * M_PI}}, span{{0, 10}};
  LX_CURVE_intersect_curve_o_t o;
  // The two circles have radius 1 and centres 2 apart, so they share the single point (1, 0, 0),
  // which must be classed as a touch and not as two crossings.
  struct Row {
    LX_TAG_t a;
    LX_INTERVAL_t ia;
    LX_TAG_t b;
    LX_INTERVAL_t ib;
    std::vector<int> types;
  } rows[] = {{c1, whole, c2, whole, {LX_intersect_touch_c}},
              {line, span, c1, whole, {LX_intersect_cross_c, LX_intersect_cross_c}},
              {line, LX_INTERVAL_t{{0, 3}}, c1, whole, {}}};
  for (const Row& r : rows) {
    int n = 0;
    LX_VECTOR_t* pts = nullptr;
    double *pa = nullptr, *pb = nullptr;
    int* ty = nullptr;
    ASSERT_EQ(LX_CURVE_intersect_curve(r.a, r.ia, r.b, r.ib, &o, &n, &pts, &pa, &pb, &ty), 0);
    EXPECT_EQ(std::vector<int>(ty, ty + n), r.types);
    // Circle c1 takes part in each row, so any point found must be at distance 1 from the origin.
    for (int i = 0; i < n; ++i) EXPECT_NEAR(std::hypot(pts[i].coord[0], pts[i].coord[1]), 1.0, 1e-7);
    LX_MEMORY_free(pts);
    LX_MEMORY_free(pa);
    LX_MEMORY_free(pb);
    LX_MEMORY_free(ty);
  }
  // The nearest points of a circle to an outside point: one minimum, not the far side.
  LX_GEOM_range_local_vector_o_t ro;
  // The nearest point of the circle is (1, 0, 0) at distance 2. The opposite point (-1, 0, 0) at 4
  // is also stationary but is a maximum, so it must not be listed.
  LX_VECTOR_t p = Vec(3, 0, 0);
  int n = 0;
  LX_range_1_r_t* rs = nullptr;
  ASSERT_EQ(LX_GEOM_range_local_vector(c1, &p, &ro, &n, &rs), 0);
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(rs[0].distance, 2.0, 1e-12);
  EXPECT_EQ(rs[0].end.kind, 0);
  LX_MEMORY_free(rs);
  LX_SPHERE_sf_t ss{Axes(), 2.0};
  LX_TAG_t sphere = 0;
  ASSERT_EQ(LX_SPHERE_create(&ss, &sphere), 0);
  ASSERT_EQ(LX_GEOM_range_local_vector(sphere, &p, &ro, &n, &rs), 0);
  ASSERT_EQ(n, 1);
  // The sphere has radius 2, so the same point at 3 from the centre is 1 away.
  EXPECT_NEAR(rs[0].distance, 1.0, 1e-12);
  LX_MEMORY_free(rs);
  LX_TAG_t all[] = {c1, c2, line, sphere};
  EXPECT_EQ(LX_ENTITY_delete(4, all), 0);
}

TEST_F(KernelQuery, RangesBetweenGeometries)
{
  // The second line runs along y at x = 7, z = 5. The closest points are (7, 0, 0) and (7, 0, 5),
  // which gives 5.
  LX_LINE_sf_t l1{LX_AXIS1_sf_t{Vec(0, 0, 0), Vec(1, 0, 0)}}, l2{LX_AXIS1_sf_t{Vec(7, 1, 5), Vec(0, 1, 0)}};
  LX_TAG_t a = 0, b = 0;
  ASSERT_EQ(LX_LINE_create(&l1, &a), 0);
  ASSERT_EQ(LX_LINE_create(&l2, &b), 0);
  LX_PLANE_sf_t psf{Axes()};
  LX_TAG_t plane = 0;
  ASSERT_EQ(LX_PLANE_create(&psf, &plane), 0);
  // Centre height 1 and radius 1 make the sphere touch the plane z = 0 at (5, 0, 0).
  LX_SPHERE_sf_t ssf{Axes(Vec(5, 0, 1)), 1.0};
  LX_TAG_t sphere = 0;
  ASSERT_EQ(LX_SPHERE_create(&ssf, &sphere), 0);
  LX_GEOM_range_o_t o;
  LX_range_2_r_t r{};
  // Skew lines, measured whole.
  ASSERT_EQ(LX_GEOM_range(a, b, &o, &r), 0);
  EXPECT_NEAR(r.distance, 5.0, 1e-9);
  // The sphere touches the whole plane, but not the plane's unit square.
  ASSERT_EQ(LX_GEOM_range(plane, sphere, &o, &r), 0);
  EXPECT_NEAR(r.distance, 0.0, 1e-7);
  // The scope is changed together with the bound, and the bound goes in the first slot because the
  // plane is the first argument.
  o.scope = LX_range_local_c;
  o.bound_1.have_bound = 1;
  o.bound_1.kind = LX_range_bound_uvbox_c;
  o.bound_1.uvbox = LX_UVBOX_t{{0, 0, 1, 1}};
  ASSERT_EQ(LX_GEOM_range(plane, sphere, &o, &r), 0);
  // The square's nearest point to the centre (5, 0, 1) is (1, 0, 0), offset by 4 and 1. The
  // distance is the root of 17 less the radius 1, about 3.12.
  EXPECT_NEAR(r.distance, std::sqrt(17.0) - 1.0, 1e-7);
  LX_TAG_t all[] = {a, b, plane, sphere};
  EXPECT_EQ(LX_ENTITY_delete(4, all), 0);
}

}  // namespace

// Every class is its own subclass and one of each ancestor's; unknown codes are subclasses of
// nothing and have none.
TEST(KernelClasses, SubclassesFollowTheTreeUpOnly) {
  // Each row asks whether cls descends from super, so order matters: a face is a topol but a topol
  // is not a face. A body appears under both part and topol, so the walk must accept more than one
  // ancestor.
  struct Case {
    int cls, super;
    bool is;
  } cases[] = {
      {LX_CLASS_face, LX_CLASS_face, true},     {LX_CLASS_face, LX_CLASS_topol, true},
      {LX_CLASS_face, LX_CLASS_entity, true},   {LX_CLASS_body, LX_CLASS_part, true},
      {LX_CLASS_body, LX_CLASS_topol, true},    {LX_CLASS_plane, LX_CLASS_surf, true},
      {LX_CLASS_plane, LX_CLASS_geom, true},    {LX_CLASS_entity, LX_CLASS_entity, true},
      {50540, LX_CLASS_group, true},            {LX_CLASS_topol, LX_CLASS_face, false},
      {LX_CLASS_face, LX_CLASS_geom, false},    {LX_CLASS_plane, LX_CLASS_curve, false},
      {LX_CLASS_face, 0, false},                {0, 0, false},
      {999999, 999999, false},                  {999999, LX_CLASS_entity, false},
      {LX_CLASS_face, 999999, false},
  };
  for (const Case& c : cases) {
    // The start value 2 reads as true, so the rows that expect false pass only if the call has
    // written its answer. Unknown codes must still return 0, with the answer false.
    LX_LOGICAL_t is = 2;
    ASSERT_EQ(LX_CLASS_is_subclass(c.cls, c.super, &is), 0);
    EXPECT_EQ(is != 0, c.is) << c.cls << " of " << c.super;
  }
}
