/* Tokens of the geometric queries, topology edits and checks. */
#ifndef LITHOCORE_LX_TOKENS_QUERY_H
#define LITHOCORE_LX_TOKENS_QUERY_H

#ifdef __cplusplus
extern "C" {
#endif

/* Mass properties: what to compute (accepted; the amount is always computed). */
enum {
  LX_mass_amount_c = 14004,
  LX_mass_centre_c = 14006,
  LX_mass_inertia_c = 14007,
  LX_mass_periphery_no_c = 25083
};

/* Redundant topology: what to look at and where. */
enum {
  LX_redundant_edges_c = 24341,
  LX_redundant_vertices_c = 24343,
  LX_redundant_given_c = 24351,
  LX_redundant_bounding_c = 24352,
  LX_redundant_merge_c = 24390
};

/* Edge deletion. */
enum { LX_EDGE_delete_merge_faces_c = 24330, LX_EDGE_remove_to_bodies_c = 25431 };

/* Attaching curves: how the curve is taken (both accepted alike). */
enum {
  LX_EDGE_attach_merged_c = 24760,
  LX_EDGE_attach_single_c = 24761,
  LX_EDGE_attach_exact_c = 24772,
  LX_EDGE_attach_check_c = 25050
};

/* Check options (accepted; every check runs). */
enum {
  LX_check_geometry_c = 18284,
  LX_check_bounds_c = 18291,
  LX_check_edge_vertices_c = 18301,
  LX_check_face_edges_c = 18303,
  LX_check_size_c = 18311,
  LX_check_faces_c = 18321,
  LX_check_corrupt_c = 18331,
  LX_check_loops_c = 18341,
  LX_check_shells_c = 18351,
  LX_check_self_int_c = 18361,
  LX_check_nmnl_c = 23651,
  LX_check_tolerances_c = 23661,
  LX_check_mesh_c = 24720,
  LX_check_fast_c = 25230,
  LX_check_regions_c = 25942
};

/* Check fault states. */
enum {
  LX_state_invalid_model_c = 13801,  /* an invariant of the model does not hold */
  LX_state_invalid_shape_c = 13803,  /* the body's shape fails the geometric check */
  LX_state_self_int_curve_c = 13805, /* an edge's curve meets itself */
  LX_state_vertex_off_edge_c = 13815,
  LX_state_edge_reversed_c = 13819, /* the curve runs against the edge's vertex order */
  LX_state_edge_degenerate_c = 13821,
  LX_state_edge_no_curve_c = 13823,
  LX_state_type_mismatch_c = 13827, /* the body type does not fit the contents */
  LX_state_edges_cross_c = 13831     /* two edges meet away from a shared vertex */
};

#ifdef __cplusplus
}
#endif

#endif
