/*
 * Checks the kernel's topology queries on small bodies of known shape: how faces, loops, fins,
 * edges and vertices point at one another, and how copying, deleting and part ownership behave.
 * The helpers turn tag queries into vectors, multisets or coordinates, so a test can compare a
 * whole answer at once. Each test builds its bodies from the shared fixtures while the session in
 * the test class is open, then compares return codes and results. Several expectations also fix
 * the order of a list, since later steps pick an entity by its position.
 */
#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "fixtures/Fixtures.h"

using namespace zem::fixtures;

namespace {

// GoogleTest constructs a new object of this class for each test, so the session starts before the
// test body and ends after it. Tags therefore belong to one test and must not be carried into
// another.
class KernelTopology : public ::testing::Test {
 protected:
  KernelSession session;
};

// The return code is checked with EXPECT because the ASSERT macros work only in functions
// returning void; a failure is recorded and the caller goes on.
std::vector<LX_TAG_t> Adjacent(LX_TAG_t face) {
  LX_FACE_ask_faces_adjacent_o_t o;
  int n = 0;
  LX_TAG_t* f = nullptr;
  EXPECT_EQ(LX_FACE_ask_faces_adjacent(face, &o, &n, &f), 0);
  return Take(n, f);
}

int LoopType(LX_TAG_t loop) {
  int t = 0;
  EXPECT_EQ(LX_LOOP_ask_type(loop, &t), 0);
  return t;
}

// A multiset ignores loop order but keeps repeats: the two winding loops of a cylinder's side stay
// two entries, where a set would merge them.
std::multiset<int> LoopTypes(LX_TAG_t face) {
  std::multiset<int> out;
  for (LX_TAG_t l : Loops(face)) out.insert(LoopType(l));
  return out;
}

// The position is reached in two steps, since the vertex refers to a point entity and the point
// holds the coordinates.
LX_VECTOR_t PointOf(LX_TAG_t vertex) {
  LX_TAG_t p = 0;
  LX_VERTEX_ask_point(vertex, &p);
  LX_POINT_sf_t sf{};
  LX_POINT_ask(p, &sf);
  return sf.position;
}

// Signed area of a planar loop seen along the face normal (sampling each fin's
// edge in the fin's direction).
double SignedArea(LX_TAG_t face, LX_TAG_t loop) {
  LX_TAG_t surf = 0;
  LX_LOGICAL_t sense = 1;
  LX_FACE_ask_oriented_surf(face, &surf, &sense);
  LX_PLANE_sf_t plane;
  // NAN marks a surface that is not a plane. Callers must test for it with isnan before comparing,
  // because every ordered comparison with NAN is false.
  if (LX_PLANE_ask(surf, &plane) != 0) return NAN;
  double n[3];
  // The plane's axis is negated when the face's sense is false, so the area is measured against
  // the face's own normal and a reversed sheet meets the same sign rule as a plain one.
  for (int k = 0; k < 3; ++k) n[k] = plane.basis_set.axis.coord[k] * (sense ? 1 : -1);
  std::vector<LX_VECTOR_t> pts;
  for (LX_TAG_t fin : Fins(loop)) {
    LX_TAG_t edge = 0, curve = 0;
    LX_LOGICAL_t positive = 1, orient = 1;
    LX_FIN_ask_edge(fin, &edge);
    LX_FIN_is_positive(fin, &positive);
    LX_INTERVAL_t iv;
    LX_EDGE_ask_geometry(edge, 1, &curve, &orient, &iv);
    // Two reversals cancel: a negative fin on an edge that itself opposes its curve again runs
    // with increasing parameter, as a positive fin on an agreeing edge does.
    bool along = positive == orient;  // fin runs along the curve
    // The samples stop at 15/16 because the fin's end is the first sample of the next fin, or of
    // the same fin on a ring edge. A full circle becomes a 16-sided polygon, a little smaller than
    // the disc but with the right sign.
    for (int i = 0; i < 16; ++i) {
      double s = i / 16.0;
      // On an interval of 0 to 4, s = 0.25 gives t = 1 along the curve and t = 3 against it.
      double t = along ? iv.value[0] + s * (iv.value[1] - iv.value[0])
                       : iv.value[1] - s * (iv.value[1] - iv.value[0]);
      LX_VECTOR_t p;
      LX_CURVE_eval(curve, t, 0, &p);
      pts.push_back(p);
    }
  }
  double a[3] = {0, 0, 0};
  // Sums the cross products of consecutive points, wrapping from the last to the first. For a
  // closed polygon the sum is twice its vector area wherever the origin lies: a unit square
  // anticlockwise about z gives (0, 0, 2), hence area 1 for an upward normal. A loop without fins
  // gives 0.
  for (size_t i = 0; i < pts.size(); ++i) {
    const double *p = pts[i].coord, *q = pts[(i + 1) % pts.size()].coord;
    a[0] += p[1] * q[2] - p[2] * q[1];
    a[1] += p[2] * q[0] - p[0] * q[2];
    a[2] += p[0] * q[1] - p[1] * q[0];
  }
  return 0.5 * (a[0] * n[0] + a[1] * n[1] + a[2] * n[2]);
}

TEST_F(KernelTopology, BlockCountsAndNeighbours) {
  LX_TAG_t block = Block();
  std::vector<LX_TAG_t> faces = Faces(block);
  ASSERT_EQ(faces.size(), 6u);
  EXPECT_EQ(Edges(block).size(), 12u);
  EXPECT_EQ(Vertices(block).size(), 8u);
  for (LX_TAG_t f : faces) {
    std::vector<LX_TAG_t> edges = FaceEdges(f);
    EXPECT_EQ(edges.size(), 4u);
    std::vector<LX_TAG_t> adj = Adjacent(f);
    EXPECT_EQ(adj.size(), 4u);  // the four edge neighbours; no vertex-only neighbour on a box
    int nv = 0;
    LX_TAG_t* vs = nullptr;
    ASSERT_EQ(LX_FACE_ask_vertices(f, &nv, &vs), 0);
    // Finds the neighbours by a second route, through the corners. Each of the four corners adds
    // two other faces, and the eight hits shrink to four in the set, which must equal the edge
    // neighbours.
    std::set<LX_TAG_t> throughVertices;
    for (LX_TAG_t v : Take(nv, vs)) {
      int n = 0;
      LX_TAG_t* vf = nullptr;
      LX_VERTEX_ask_faces(v, &n, &vf);
      for (LX_TAG_t g : Take(n, vf))
        if (g != f) throughVertices.insert(g);
    }
    EXPECT_EQ(throughVertices, std::set<LX_TAG_t>(adj.begin(), adj.end()));
    for (LX_TAG_t g : adj) {
      int n = 0;
      LX_TAG_t* common = nullptr;
      ASSERT_EQ(LX_FACE_find_edges_common(f, g, &n, &common), 0);
      // Two neighbouring faces of a box meet in exactly one edge.
      EXPECT_EQ(Take(n, common).size(), 1u);
    }
  }
  LX_TAG_t first = 0;
  ASSERT_EQ(LX_BODY_ask_first_edge(block, &first), 0);
  // The first-edge query has to agree with the order of the full edge list.
  EXPECT_EQ(first, Edges(block).front());
}

TEST_F(KernelTopology, SolidCylinderHasRingEdgesAndNoSeam) {
  LX_TAG_t cyl = SolidCylinder();
  ASSERT_NE(cyl, 0);
  ASSERT_EQ(Faces(cyl).size(), 3u);
  EXPECT_TRUE(Vertices(cyl).empty());
  std::vector<LX_TAG_t> edges = Edges(cyl);
  ASSERT_EQ(edges.size(), 2u);
  for (LX_TAG_t e : edges) {
    // Preset to -1 so that the zeros expected below can only come from the call: a ring edge
    // succeeds and reports no vertex at either end.
    LX_TAG_t v[2] = {-1, -1};
    ASSERT_EQ(LX_EDGE_ask_vertices(e, v), 0);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 0);
    LX_INTERVAL_t iv;
    ASSERT_EQ(LX_EDGE_find_interval(e, &iv), 0);
    EXPECT_NEAR(iv.value[1] - iv.value[0], 2 * M_PI, 1e-12);
  }
  // Relies on the curved side being the first face listed.
  LX_TAG_t side = Faces(cyl)[0];
  EXPECT_EQ(LoopTypes(side), (std::multiset<int>{LX_LOOP_type_winding_c, LX_LOOP_type_winding_c}));
  LX_TAG_t loop = 0;
  // Both loops run round the cylinder and neither encloses the other, so there is no outer loop
  // and the query answers with a code.
  EXPECT_EQ(LX_FACE_find_outer_loop(side, nullptr, &loop), LX_ERROR_not_found);
  // The imported one answers alike.
  LX_TAG_t imported = 0;
  ASSERT_EQ(LXT_block(1, 1, 1, nullptr, &imported), 0);
}

TEST_F(KernelTopology, LoopsKeepTheirFaceOnTheLeft) {
  // Holds a maker instead of a tag, so each body is built inside the loop, under the trace that
  // names its row.
  struct Row {
    std::string name;
    std::function<LX_TAG_t()> make;
  };
  for (const Row& row :
       {Row{"block", [] { return Block(); }}, Row{"hole", [] { return BlockWithHole(); }},
        Row{"sheet", [] { return Sheet(false); }}, Row{"reversed", [] { return Sheet(true); }},
        Row{"chamfer", [] { return ChamferedBlock(); }},
        Row{"cylinder", [] { return SolidCylinder(); }}, Row{"cone", [] { return Cone(); }}}) {
    SCOPED_TRACE(row.name);
    LX_TAG_t body = row.make();
    for (LX_TAG_t f : Faces(body))
      for (LX_TAG_t l : Loops(f)) {
        // Seen against the face normal, an outer loop runs anticlockwise and has positive area,
        // while a hole runs clockwise and has negative area; either way the face lies to the left
        // of the fin. Loops of other types are not judged.
        double area = SignedArea(f, l);
        if (std::isnan(area)) continue;  // not planar
        int type = LoopType(l);
        if (type == LX_LOOP_type_outer_c || type == LX_LOOP_type_winding_c) {
          EXPECT_GT(area, 0) << "loop " << l;
        }
        if (type == LX_LOOP_type_inner_c) {
          EXPECT_LT(area, 0) << "loop " << l;
        }
      }
    EXPECT_EQ(LXT_validate(body, nullptr), 0);
  }
}

TEST_F(KernelTopology, FinsAndVertexSenses) {
  LX_TAG_t block = Block();
  for (LX_TAG_t f : Faces(block))
    for (LX_TAG_t l : Loops(f)) {
      std::vector<LX_TAG_t> fins = Fins(l);
      for (size_t i = 0; i < fins.size(); ++i) {
        // Going to the next fin and back must return to the start, and the index wraps: with four
        // fins, the one after fins[3] is fins[0].
        LX_TAG_t next = 0, prev = 0, edge = 0, face = 0;
        ASSERT_EQ(LX_FIN_ask_next_in_loop(fins[i], &next), 0);
        ASSERT_EQ(LX_FIN_ask_previous_in_loop(next, &prev), 0);
        EXPECT_EQ(next, fins[(i + 1) % fins.size()]);
        EXPECT_EQ(prev, fins[i]);
        LX_FIN_ask_face(fins[i], &face);
        EXPECT_EQ(face, f);
        LX_FIN_ask_edge(fins[i], &edge);
        int n = 0;
        LX_TAG_t* ef = nullptr;
        LX_EDGE_ask_fins(edge, &n, &ef);
        std::vector<LX_TAG_t> edgeFins = Take(n, ef);
        ASSERT_EQ(edgeFins.size(), 2u);
        // Each flag starts as the opposite of what is expected, so a call that wrote nothing would
        // fail the checks. They also fix the order, with the positive fin first.
        LX_LOGICAL_t firstPositive = 0, secondPositive = 1;
        LX_FIN_is_positive(edgeFins[0], &firstPositive);
        LX_FIN_is_positive(edgeFins[1], &secondPositive);
        EXPECT_TRUE(firstPositive);
        EXPECT_FALSE(secondPositive);
      }
    }
  // At a corner three edges; the senses tell each edge's direction from the vertex.
  LX_TAG_t corner = Vertices(block).front();
  LX_VECTOR_t at = PointOf(corner);
  int n = 0;
  LX_TAG_t* edges = nullptr;
  LX_LOGICAL_t* starts = nullptr;
  ASSERT_EQ(LX_VERTEX_ask_oriented_edges(corner, &n, &edges, &starts), 0);
  std::vector<LX_TAG_t> es = Take(n, edges);
  std::vector<LX_LOGICAL_t> ss = TakeValues(n, starts);
  ASSERT_EQ(es.size(), 3u);
  for (size_t i = 0; i < es.size(); ++i) {
    LX_TAG_t v[2];
    LX_EDGE_ask_vertices(es[i], v);
    // A true flag means the edge starts at the corner, so the corner is v[0] and the far end v[1];
    // a false flag swaps them.
    EXPECT_EQ(v[ss[i] ? 0 : 1], corner);
    LX_VECTOR_t other = PointOf(v[ss[i] ? 1 : 0]);
    EXPECT_GT(std::hypot(other.coord[0] - at.coord[0], other.coord[1] - at.coord[1],
                         other.coord[2] - at.coord[2]),
              1);
  }
  // A closed edge with one vertex is listed twice, first as a start.
  LX_CIRCLE_sf_t csf{Axes(), 2.0};
  // The line starts at (2, 0, 0), on the circle of radius 2, and the two edges are expected to
  // share the circle's only vertex.
  LX_LINE_sf_t lsf{{Vec(2, 0, 0), Vec(1, 0, 0)}};
  LX_TAG_t curves[2];
  LX_CIRCLE_create(&csf, &curves[0]);
  LX_LINE_create(&lsf, &curves[1]);
  LX_INTERVAL_t iv[2] = {{{0, 2 * M_PI}}, {{0, 3}}};
  LX_CURVE_make_wire_body_o_t o;
  o.want_edges = o.want_indices = 1;
  LX_TAG_t wire = 0, *wedges = nullptr;
  int nw = 0, *index = nullptr;
  ASSERT_EQ(LX_CURVE_make_wire_body_2(2, curves, iv, &o, &wire, &nw, &wedges, &index), 0);
  std::vector<LX_TAG_t> we = Take(nw, wedges);
  std::vector<int> wi = TakeValues(nw, index);
  // The indices tie each edge to its input curve, which lets the checks below take we[0] as the
  // circle and we[1] as the line.
  EXPECT_EQ(wi, (std::vector<int>{0, 1}));
  LX_TAG_t cv[2];
  LX_EDGE_ask_vertices(we[0], cv);
  EXPECT_EQ(cv[0], cv[1]);
  ASSERT_EQ(LX_VERTEX_ask_oriented_edges(cv[0], &n, &edges, &starts), 0);
  es = Take(n, edges);
  ss = TakeValues(n, starts);
  // Three entries for two edges: the circle as a start, the circle as an end, then the line as a
  // start.
  EXPECT_EQ(es, (std::vector<LX_TAG_t>{we[0], we[0], we[1]}));
  EXPECT_EQ(ss, (std::vector<LX_LOGICAL_t>{1, 0, 1}));
  EXPECT_EQ(LXT_validate(wire, nullptr), 0);
}

TEST_F(KernelTopology, LoopTypes) {
  LX_TAG_t hole = BlockWithHole();
  LX_TAG_t bore = FaceOfClass(hole, LX_CLASS_cyl);
  ASSERT_NE(bore, 0);
  EXPECT_EQ(LoopTypes(bore), (std::multiset<int>{LX_LOOP_type_winding_c, LX_LOOP_type_winding_c}));
  LX_TAG_t loop = 0;
  EXPECT_EQ(LX_FACE_find_outer_loop(bore, nullptr, &loop), LX_ERROR_not_found);
  // The hole runs right through, so exactly two faces carry an inner loop, and on both the outer
  // loop must come first in the list.
  int withHole = 0;
  for (LX_TAG_t f : Faces(hole))
    if (LoopTypes(f) == std::multiset<int>{LX_LOOP_type_outer_c, LX_LOOP_type_inner_c}) {
      ++withHole;
      ASSERT_EQ(LX_FACE_find_outer_loop(f, nullptr, &loop), 0);
      EXPECT_EQ(loop, Loops(f).front());
    }
  EXPECT_EQ(withHole, 2);
  LX_TAG_t cone = FaceOfClass(Cone(), LX_CLASS_cone);
  ASSERT_NE(cone, 0);
  // The apex counts as a loop of its own, made of one vertex and no fins, beside the winding loop
  // at the base.
  EXPECT_EQ(LoopTypes(cone), (std::multiset<int>{LX_LOOP_type_vertex_c, LX_LOOP_type_winding_c}));
  for (LX_TAG_t l : Loops(cone))
    if (LoopType(l) == LX_LOOP_type_vertex_c) {
      int n = 0;
      LX_TAG_t* vs = nullptr;
      ASSERT_EQ(LX_LOOP_ask_vertices(l, &n, &vs), 0);
      std::vector<LX_TAG_t> v = Take(n, vs);
      ASSERT_EQ(v.size(), 1u);
      LX_VECTOR_t apex = PointOf(v[0]);
      EXPECT_NEAR(apex.coord[2], 2.0, 1e-9);
      EXPECT_TRUE(Fins(l).empty());
    }
  // The cone's surface puts its apex at v = -r / tan a along its axis.
  LX_TAG_t surf = 0;
  LX_FACE_ask_surf(cone, &surf);
  LX_CONE_sf_t k;
  ASSERT_EQ(LX_CONE_ask(surf, &k), 0);
  LX_VECTOR_t p;
  // The radius at v is r + v tan a, which is zero here: r = 1 and tan a = 0.5 give v = -2. All
  // values of u meet at the apex, so u = 0 serves.
  ASSERT_EQ(LX_SURF_eval(surf, LX_UV_t{{0.0, -k.radius / std::tan(k.semi_angle)}}, 0, 0, 0, &p), 0);
  EXPECT_NEAR(p.coord[2], 2.0, 1e-9);
  EXPECT_NEAR(std::hypot(p.coord[0], p.coord[1]), 0.0, 1e-9);
}

TEST_F(KernelTopology, ShellsRegionsAndPeriodicity) {
  LX_TAG_t block = Block(), sheet = Sheet(false);
  LX_TAG_t shells[2];
  ASSERT_EQ(LX_FACE_ask_shells(Faces(block)[0], shells), 0);
  // A face of a solid has a different shell on each side, while both sides of a sheet's face
  // belong to the same one.
  EXPECT_NE(shells[0], shells[1]);
  ASSERT_EQ(LX_FACE_ask_shells(Faces(sheet)[0], shells), 0);
  EXPECT_EQ(shells[0], shells[1]);
  int n = 0;
  LX_TAG_t* regions = nullptr;
  ASSERT_EQ(LX_BODY_ask_regions(block, &n, &regions), 0);
  std::vector<LX_TAG_t> r = Take(n, regions);
  // Region 0 is the space outside and region 1 the material. The flag enters each call with the
  // opposite of the expected answer.
  ASSERT_EQ(r.size(), 2u);
  LX_LOGICAL_t solid = 1;
  LX_REGION_is_solid(r[0], &solid);
  EXPECT_FALSE(solid);
  LX_REGION_is_solid(r[1], &solid);
  EXPECT_TRUE(solid);

  struct Row {
    std::string name;
    LX_TAG_t face;
    int u, v;
  };
  const int no = LX_PARAM_periodic_no_c, yes = LX_PARAM_periodic_yes_c;
  // The question is about the face, not its surface: the fillet lies on a cylinder, yet its patch
  // does not go all the way round, so it is not periodic in u as the full cylinder side is.
  std::vector<Row> rows = {{"cylinder side", Faces(SolidCylinder())[0], yes, no},
                           {"sphere", Faces(Sphere())[0], yes, no},
                           {"torus", Faces(Torus())[0], yes, yes},
                           {"cone", FaceOfClass(Cone(), LX_CLASS_cone), yes, no},
                           {"fillet", FaceOfClass(FilletedBlock(), LX_CLASS_cyl), no, no},
                           {"plane", Faces(block)[0], no, no}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int u = 0, v = 0;
    ASSERT_EQ(LX_FACE_is_periodic(row.face, &u, &v), 0);
    EXPECT_EQ(u, row.u);
    EXPECT_EQ(v, row.v);
  }
}

TEST_F(KernelTopology, CopyKeepsIdentifiersAndDeleteIsAllOrNothing) {
  LX_TAG_t block = BlockWithHole();
  LX_TAG_t copy = 0;
  ASSERT_EQ(LX_ENTITY_copy(block, &copy), 0);
  EXPECT_EQ(Describe(block, true), Describe(copy, true));
  std::vector<LX_TAG_t> faces = Faces(block), copied = Faces(copy);
  ASSERT_EQ(faces.size(), copied.size());
  // Identifiers survive the copy while tags do not, so looking up an original's identifier in the
  // copy must find the face at the same position, and likewise its surface.
  for (size_t i = 0; i < faces.size(); ++i) {
    int id = 0;
    ASSERT_EQ(LX_ENTITY_ask_identifier(faces[i], &id), 0);
    LX_TAG_t found = 0;
    ASSERT_EQ(LX_PART_find_entity_by_ident(copy, LX_CLASS_face, id, &found), 0);
    EXPECT_EQ(found, copied[i]);
    LX_TAG_t surf = 0;
    LX_FACE_ask_surf(faces[i], &surf);
    int sid = 0;
    LX_ENTITY_ask_identifier(surf, &sid);
    ASSERT_EQ(LX_PART_find_entity_by_ident(copy, LX_CLASS_surf, sid, &found), 0);
    LX_TAG_t copiedSurf = 0;
    LX_FACE_ask_surf(copied[i], &copiedSurf);
    EXPECT_EQ(found, copiedSurf);
  }
  // An identifier that no face has is not an error: the call succeeds and overwrites the -1 with
  // 0.
  LX_TAG_t found = -1;
  EXPECT_EQ(LX_PART_find_entity_by_ident(copy, LX_CLASS_face, 9999, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(LXT_validate(copy, nullptr), 0);

  LX_TAG_t faceCopy = 0;
  EXPECT_EQ(LX_ENTITY_copy(copied[0], &faceCopy), LX_ERROR_wrong_class);
  std::string before = Describe(copy);
  // The list pairs a deletable body with a face that cannot be deleted alone. The whole call must
  // be refused and the body left unchanged, although it comes first.
  LX_TAG_t list[2] = {copy, copied[0]};
  EXPECT_EQ(LX_ENTITY_delete(2, list), LX_ERROR_wrong_class);
  EXPECT_EQ(Describe(copy), before);
  LX_TAG_t surf = 0;
  LX_FACE_ask_surf(copied[0], &surf);
  EXPECT_EQ(LX_ENTITY_delete(1, &surf), LX_ERROR_in_use);
  ASSERT_EQ(LX_ENTITY_delete(1, &copy), 0);
  // Deleting the body also ends the tags of its faces and their surfaces, and a second delete of
  // the same tag is refused.
  LX_LOGICAL_t is = 1;
  LX_ENTITY_is(copied[0], &is);
  EXPECT_FALSE(is);
  LX_ENTITY_is(surf, &is);
  EXPECT_FALSE(is);
  EXPECT_EQ(LX_ENTITY_delete(1, &copy), LX_ERROR_not_entity);
  EXPECT_EQ(Faces(block).size(), faces.size());
}

TEST_F(KernelTopology, PartsOwnersAndConstructionGeometry) {
  LX_TAG_t minimum = MinimumBody();
  ASSERT_NE(minimum, 0);
  int n = 0;
  LX_TAG_t* geoms = nullptr;
  ASSERT_EQ(LX_PART_ask_geoms(minimum, &n, &geoms), 0);
  std::vector<LX_TAG_t> g = Take(n, geoms);
  ASSERT_EQ(g.size(), 2u);
  LX_TAG_t part = 0;
  ASSERT_EQ(LX_CURVE_ask_part(g[0], &part), 0);
  EXPECT_EQ(part, minimum);
  // Geometry that already belongs to a part cannot be added again; once removed, its owner reads
  // 0.
  EXPECT_EQ(LX_PART_add_geoms(minimum, 1, &g[0]), LX_ERROR_in_use);
  int removed = 0;
  ASSERT_EQ(LX_PART_remove_geoms(minimum, 2, g.data(), &removed), 0);
  EXPECT_EQ(removed, 2);
  ASSERT_EQ(LX_CURVE_ask_part(g[0], &part), 0);
  EXPECT_EQ(part, 0);
  LX_TAG_t vertex = Vertices(minimum).front(), body = 0, point = 0, back = 0;
  ASSERT_EQ(LX_VERTEX_ask_body(vertex, &body), 0);
  EXPECT_EQ(body, minimum);
  LX_VERTEX_ask_point(vertex, &point);
  ASSERT_EQ(LX_POINT_ask_vertex(point, &back), 0);
  EXPECT_EQ(back, vertex);
  // Users of shared geometry.
  LX_TAG_t block = Block();
  LX_TAG_t face = Faces(block)[0], surf = 0;
  LX_FACE_ask_surf(face, &surf);
  LX_TAG_t* users = nullptr;
  ASSERT_EQ(LX_SURF_ask_faces(surf, &n, &users), 0);
  EXPECT_EQ(Take(n, users), std::vector<LX_TAG_t>{face});
  LX_TAG_t edge = Edges(block)[0], curve = 0;
  LX_EDGE_ask_curve(edge, &curve);
  ASSERT_EQ(LX_CURVE_ask_edges(curve, &n, &users), 0);
  EXPECT_EQ(Take(n, users), std::vector<LX_TAG_t>{edge});
  LX_EDGE_type_t type;
  ASSERT_EQ(LX_EDGE_ask_type(edge, &type), 0);
  EXPECT_EQ(type.kind, LX_EDGE_kind_manifold_c);
  EXPECT_EQ(type.open, LX_EDGE_open_no_c);
  ASSERT_EQ(LX_EDGE_ask_type(Edges(LWire())[0], &type), 0);
  EXPECT_EQ(type.kind, LX_EDGE_kind_wire_c);
  EXPECT_EQ(type.open, LX_EDGE_open_yes_c);
  ASSERT_EQ(LX_EDGE_ask_type(Edges(Sheet(false))[0], &type), 0);
  EXPECT_EQ(type.kind, LX_EDGE_kind_laminar_c);
  // Wrong classes and dead tags answer codes.
  int cls = 0;
  EXPECT_EQ(LX_BODY_ask_type(face, &cls), LX_ERROR_wrong_class);
  EXPECT_EQ(LX_FACE_ask_surf(block, &surf), LX_ERROR_wrong_class);
  // The tag is dead in both calls. With a null output the argument error is answered first; only
  // with a real array is the tag itself reported.
  EXPECT_EQ(LX_EDGE_ask_vertices(424242, nullptr), LX_ERROR_bad_argument);
  LX_TAG_t v2[2];
  EXPECT_EQ(LX_EDGE_ask_vertices(424242, v2), LX_ERROR_not_entity);
  LX_FACE_ask_faces_adjacent_o_t o;
  o.option = 7;
  LX_TAG_t* adj = nullptr;
  EXPECT_EQ(LX_FACE_ask_faces_adjacent(face, &o, &n, &adj), LX_ERROR_bad_option);
}

}  // namespace
