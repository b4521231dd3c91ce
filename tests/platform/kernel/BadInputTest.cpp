/*
 * Runs a table of kernel calls against five bad tags and expects a nonzero code from each, with no
 * memory left outstanding and the block unchanged. A row is a name and a lambda that puts the bad
 * tag into one call and fills in the other arguments. The lambdas share their output variables by
 * reference, and the block's description is taken before the loops and compared once after them.
 */
#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>

#include <functional>
#include <string>

#include "fixtures/Fixtures.h"

using namespace zem::fixtures;

namespace {

// Every call asked about a dead tag, a tag of the wrong class and tag 0 answers a
// code and leaves the model as it was.
TEST(KernelBadInput, DeadAndForeignTagsAnswerCodes) {
  KernelSession session;
  LX_TAG_t block = Block();
  LX_TAG_t face = Faces(block)[0];
  LX_VECTOR_t x = Vec(1, 0, 0);
  LX_TAG_t transf = 0;
  ASSERT_EQ(LX_TRANSF_create_translation(&x, &transf), 0);
  LX_POINT_sf_t psf{Vec(0, 0, 0)};
  LX_TAG_t dead = 0;
  ASSERT_EQ(LX_POINT_create(&psf, &dead), 0);
  ASSERT_EQ(LX_ENTITY_delete(1, &dead), 0);
  // Taken after the point is created and deleted, so the setup can't show up as a difference in
  // the final comparison.
  std::string before = Describe(block);

  int n = 0, i = 0;
  LX_TAG_t *tags = nullptr, t = 0, two[2];
  LX_LOGICAL_t *logicals = nullptr, l = 0;
  double d = 0;
  LX_VECTOR_t v[10];
  LX_INTERVAL_t iv;
  LX_UV_t uv{{0, 0}};
  LX_UVBOX_t box;
  LX_PARAM_sf_t ps, ps2;
  LX_CIRCLE_sf_t csf;
  LX_BCURVE_sf_t bsf;
  LX_BSURF_sf_t ssf;
  LX_TRANSF_sf_t tsf;
  LX_EDGE_type_t et;
  // A transform is live, so a call that accepts one would rightly succeed on it. Rows that test a
  // == transf swap it: ask_class and ask_identifier get the dead point, since a live tag of
  // another class would have an answer too, and the others get a face of the block, which they are
  // expected to refuse. A new row whose call accepts a transform needs the same swap.
  std::vector<std::pair<std::string, std::function<LX_ERROR_t(LX_TAG_t)>>> calls = {
      {"ask_class", [&](LX_TAG_t a) { return LX_ENTITY_ask_class(a == transf ? dead : a, &i); }},
      {"ask_identifier",
       [&](LX_TAG_t a) { return LX_ENTITY_ask_identifier(a == transf ? dead : a, &i); }},
      {"copy", [&](LX_TAG_t a) { return LX_ENTITY_copy(a == transf ? face : a, &t); }},
      {"circle_ask", [&](LX_TAG_t a) { return LX_CIRCLE_ask(a, &csf); }},
      {"bcurve_ask", [&](LX_TAG_t a) { return LX_BCURVE_ask(a, &bsf); }},
      {"bsurf_ask", [&](LX_TAG_t a) { return LX_BSURF_ask(a, &ssf); }},
      {"add_knot", [&](LX_TAG_t a) { return LX_BCURVE_add_knot(a, 0.5); }},
      {"offset", [&](LX_TAG_t a) { return LX_OFFSET_create(a, 1.0, &t); }},
      {"swept", [&](LX_TAG_t a) { return LX_SWEPT_create(a, &x, &t); }},
      {"curve_eval", [&](LX_TAG_t a) { return LX_CURVE_eval(a, 0, 1, v); }},
      {"curve_param", [&](LX_TAG_t a) { return LX_CURVE_ask_param(a, &ps); }},
      {"curve_interval", [&](LX_TAG_t a) { return LX_CURVE_ask_interval(a, &iv); }},
      {"curve_length", [&](LX_TAG_t a) { return LX_CURVE_find_length(a, iv, &d); }},
      {"surf_eval", [&](LX_TAG_t a) { return LX_SURF_eval(a, uv, 1, 1, 0, v); }},
      {"surf_uvbox", [&](LX_TAG_t a) { return LX_SURF_ask_uvbox(a, &box); }},
      {"surf_params", [&](LX_TAG_t a) { return LX_SURF_ask_params(a, &ps, &ps2); }},
      {"surf_param_vec", [&](LX_TAG_t a) { return LX_SURF_parameterise_vector(a, &x, &uv); }},
      {"coincident", [&](LX_TAG_t a) { return LX_GEOM_is_coincident(a, a, &l); }},
      {"transf_ask", [&](LX_TAG_t a) { return LX_TRANSF_ask(a == transf ? face : a, &tsf); }},
      {"vector_transform",
       [&](LX_TAG_t a) { return LX_VECTOR_transform(&x, a == transf ? face : a, v); }},
      {"body_type", [&](LX_TAG_t a) { return LX_BODY_ask_type(a, &i); }},
      {"body_faces", [&](LX_TAG_t a) { return LX_BODY_ask_faces(a, &n, &tags); }},
      {"face_loops", [&](LX_TAG_t a) { return LX_FACE_ask_loops(a, &n, &tags); }},
      {"face_shells", [&](LX_TAG_t a) { return LX_FACE_ask_shells(a, two); }},
      {"face_periodic", [&](LX_TAG_t a) { return LX_FACE_is_periodic(a, &i, &i); }},
      {"outer_loop", [&](LX_TAG_t a) { return LX_FACE_find_outer_loop(a, nullptr, &t); }},
      {"common_edges", [&](LX_TAG_t a) { return LX_FACE_find_edges_common(a, face, &n, &tags); }},
      {"loop_type", [&](LX_TAG_t a) { return LX_LOOP_ask_type(a, &i); }},
      {"fin_next", [&](LX_TAG_t a) { return LX_FIN_ask_next_in_loop(a, &t); }},
      {"edge_vertices", [&](LX_TAG_t a) { return LX_EDGE_ask_vertices(a, two); }},
      {"edge_geometry", [&](LX_TAG_t a) { return LX_EDGE_ask_geometry(a, 1, &t, &l, &iv); }},
      {"edge_type", [&](LX_TAG_t a) { return LX_EDGE_ask_type(a, &et); }},
      {"vertex_edges",
       [&](LX_TAG_t a) { return LX_VERTEX_ask_oriented_edges(a, &n, &tags, &logicals); }},
      {"point_vertex", [&](LX_TAG_t a) { return LX_POINT_ask_vertex(a, &t); }},
      {"surf_faces", [&](LX_TAG_t a) { return LX_SURF_ask_faces(a, &n, &tags); }},
      {"curve_part", [&](LX_TAG_t a) { return LX_CURVE_ask_part(a, &t); }},
      {"find_by_ident", [&](LX_TAG_t a) { return LX_PART_find_entity_by_ident(a, 5004, 1, &t); }},
      {"add_geoms", [&](LX_TAG_t a) { return LX_PART_add_geoms(block, 1, &a); }},
      {"minimum", [&](LX_TAG_t a) { return LX_POINT_make_minimum_body(a, &t); }},
      {"wire",
       [&](LX_TAG_t a) {
         return LX_CURVE_make_wire_body_2(1, &a, &iv, nullptr, &t, nullptr, nullptr, nullptr);
       }},
      {"validate", [&](LX_TAG_t a) { return LXT_validate(a == transf ? face : a, nullptr); }},
      {"describe",
       [&](LX_TAG_t a) {
         char* text = nullptr;
         return LXT_describe(a == transf ? face : a, 0, &text);
       }},
      {"delete", [&](LX_TAG_t a) { return LX_ENTITY_delete(1, a == transf ? &face : &a); }},
  };
  // Set after the table is built, which works because the lambdas hold iv by reference.
  // curve_length and wire read it as input, so it has to be filled before the loops.
  iv = LX_INTERVAL_t{{0, 1}};
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    for (LX_TAG_t bad : {dead, transf, LX_TAG_t{0}, LX_TAG_t{-7}, LX_TAG_t{1 << 30}}) {
      // Read again for each call, so a leak is charged to the row and tag that caused it and
      // doesn't carry into the next comparison.
      long memory = LXT_memory_outstanding();
      EXPECT_NE(call(bad), 0) << bad;
      EXPECT_EQ(LXT_memory_outstanding(), memory) << bad;
    }
  }
  // A difference here says that some row changed the block, such as a delete that took the face,
  // but not which one.
  EXPECT_EQ(Describe(block), before);
}

}  // namespace
