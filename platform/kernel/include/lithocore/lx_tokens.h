/* Class codes and tokens of the kernel interface (topology and geometry side).
   The state side's tokens follow from <lithocore/lx_tokens_state.h>. */
#ifndef LITHOCORE_LX_TOKENS_H
#define LITHOCORE_LX_TOKENS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Class codes. */
enum {
  /* LX_range_bound_none_c further down is 500 as well. A value identifies a token only together
     with the argument or field that carries it. The names are different: unscoped enumerators
     share one scope, so each must be unique across all the token headers included together. */
  LX_CLASS_null = 500,
  LX_CLASS_mark = 506,
  LX_CLASS_pmark = 507,
  LX_CLASS_partition = 508,
  LX_CLASS_entity = 1000,
  LX_CLASS_geom = 1001,
  LX_CLASS_topol = 1002,
  LX_CLASS_attrib = 1003,
  /* LX_PART_find_entity_by_ident accepts a class or anything below it, but the ranking cannot be
     read from the numbers: curve is 2002 while line is 3001 and plane is 4001. Deciding whether
     one class lies below another takes a table, not a comparison of codes. */
  LX_CLASS_curve = 2002,
  LX_CLASS_surf = 2003,
  LX_CLASS_transf = 2004,
  LX_CLASS_point = 2501,
  LX_CLASS_line = 3001,
  LX_CLASS_circle = 3002,
  LX_CLASS_ellipse = 3003,
  LX_CLASS_icurve = 3004,
  LX_CLASS_bcurve = 3005,
  LX_CLASS_spcurve = 3006,
  LX_CLASS_fcurve = 3007,
  LX_CLASS_cpcurve = 3008,
  LX_CLASS_trcurve = 3009,
  LX_CLASS_plane = 4001,
  LX_CLASS_cyl = 4002,
  LX_CLASS_cone = 4003,
  LX_CLASS_sphere = 4004,
  LX_CLASS_torus = 4005,
  LX_CLASS_bsurf = 4006,
  LX_CLASS_blendsf = 4007,
  LX_CLASS_offset = 4008,
  LX_CLASS_swept = 4009,
  LX_CLASS_spun = 4010,
  LX_CLASS_fsurf = 4011,
  LX_CLASS_vertex = 5001,
  LX_CLASS_edge = 5002,
  LX_CLASS_loop = 5003,
  LX_CLASS_face = 5004,
  LX_CLASS_shell = 5005,
  LX_CLASS_body = 5006,
  LX_CLASS_instance = 5007,
  LX_CLASS_assembly = 5008,
  LX_CLASS_fin = 5010,
  LX_CLASS_region = 5011,
  LX_CLASS_part = 5012,
  LX_CLASS_ki_list = 6002,
  LX_CLASS_attdef = 6003,
  LX_CLASS_group = 6005,
  /* From here on the codes exceed 65535, so a class code does not fit a 16-bit field; keep it in
     an int. */
  LX_CLASS_mesh = 100001,
  LX_CLASS_pline = 100007,
  LX_CLASS_mtopol = 100014,
  LX_CLASS_mfacet = 100015,
  LX_CLASS_mfin = 100016,
  LX_CLASS_mvertex = 100017,
  LX_CLASS_mfin_index = 100018
};

/* Body types. */
enum {
  /* None of the body types is 0, which leaves 0 free for LXT_body_from_shape to mean that the type
     follows from the content. */
  LX_BODY_type_solid_c = 5601,
  LX_BODY_type_sheet_c = 5602,
  LX_BODY_type_minimum_c = 5603,
  LX_BODY_type_wire_c = 5604,
  LX_BODY_type_general_c = 5605
};

/* Loop types. */
enum {
  LX_LOOP_type_vertex_c = 5410,
  LX_LOOP_type_wire_c = 5411,
  LX_LOOP_type_outer_c = 5412,
  LX_LOOP_type_inner_c = 5413,
  /* A periodic face is bounded by winding loops instead of being cut at a seam, so it can lack an
     outer loop; LX_FACE_find_outer_loop then answers LX_ERROR_not_found. */
  LX_LOOP_type_winding_c = 5414,
  LX_LOOP_type_inner_sing_c = 5415,
  LX_LOOP_type_likely_outer_c = 5416,
  LX_LOOP_type_likely_inner_c = 5417,
  LX_LOOP_type_error_c = 5419
};

/* Edge-type record. */
enum {
  LX_EDGE_kind_manifold_c = 3650,
  LX_EDGE_kind_wire_c = 3651,
  LX_EDGE_kind_laminar_c = 3652,
  LX_EDGE_kind_non_manifold_c = 3653,
  LX_EDGE_smooth_unknown_c = 3660,
  LX_EDGE_open_no_c = 3700,
  /* Depends on the fin count alone: an edge with no fin or one fin is open, an edge with two or
     more is not. */
  LX_EDGE_open_yes_c = 3701
};

/* Convexity. */
enum {
  LX_convexity_unknown_c = 23590,
  LX_convexity_smooth_convex_c = 23591,
  LX_convexity_smooth_concave_c = 23592,
  LX_convexity_smooth_flat_c = 23593,
  LX_convexity_mixed_c = 23594,
  /* 23595 and 23596 have no name here, so the convexity values are not one unbroken run. */
  LX_convexity_convex_c = 23597,
  LX_convexity_concave_c = 23598
};

/* Parameters. */
enum {
  LX_PARAM_periodic_no_c = 18020,
  /* Needs both a periodic surface and a face that wraps fully: a cylinder face covering 180 of 360
     degrees answers no around the axis. */
  LX_PARAM_periodic_yes_c = 18021,
  LX_PARAM_direction_u_c = 22070,
  LX_PARAM_direction_v_c = 22071,
  LX_hand_left_c = 32760,
  LX_hand_right_c = 32761
};

/* Ranges. */
enum {
  LX_range_tolerance_c = 18260,
  LX_range_found_c = 18270,
  LX_range_not_found_c = 18271,
  LX_range_unset_c = 18273,
  LX_range_option_a_c = 23760,
  LX_range_option_b_c = 23761,
  LX_range_topol_c = 24990,
  LX_range_global_c = 22820,
  LX_range_local_c = 22821,
  LX_range_bound_none_c = 500,
  LX_range_bound_uvbox_c = 518,
  LX_range_accept_c = 23156
};

/* B-surface forms. */
enum {
  LX_BSURF_form_unset_c = 8700,
  LX_BSURF_form_arbitrary_c = 8701,
  LX_BSURF_form_ruled_c = 8708
};

/* Face coincidence. */
enum {
  LX_FACE_coincident_same_c = 21880,
  LX_FACE_coincident_opposite_c = 21881,
  LX_FACE_coincident_not_c = 21885
};

/* Transforms. */
enum {
  LX_GEOM_transform_in_place_c = 23820,
  LX_GEOM_transform_copy_c = 23821,
  /* This is an option token, not a result; the transform types start one higher, at 25301. */
  LX_TRANSF_classify_option_c = 25300,
  LX_TRANSF_type_identity_c = 25301,
  LX_TRANSF_type_translation_c = 25302,
  LX_TRANSF_type_rotation_c = 25303,
  LX_TRANSF_type_reflection_c = 25304,
  LX_TRANSF_type_scaled_c = 25305,
  LX_TRANSF_type_general_c = 25306
};

/* Discontinuity levels. */
enum { LX_discontinuity_g1_c = 23151, LX_discontinuity_g2_c = 23153 };

/* Geometric categories. */
enum {
  /* LX_TOPOL_categorise_geom does not answer this one, as there is no mesh geometry. */
  LX_GEOM_category_mesh_c = 25871,
  LX_GEOM_category_classic_c = 25872,
  LX_GEOM_categorise_option_c = 25881,
  LX_MESH_continue_c = 100260
};

/* Wire bodies from curves. */
enum { LX_CURVE_wire_body_option_c = 23460 };

/* Tokens of intersections and projections. */
enum {
  LX_CURVE_project_imprint_c = 25361,
  /* Equal to LX_ENTITY_track_projected_c in the state tokens; change both or neither. */
  LX_track_projection_c = 24232,
  LX_intersect_cross_c = 23800,
  LX_intersect_touch_c = 23801,
  LX_intersect_start_c = 23802,
  LX_intersect_end_c = 23803,
  LX_intersect_open_c = 23910,
  LX_intersect_closed_c = 23911
};

#ifdef __cplusplus
}
#endif

#if defined(__has_include)
#if __has_include(<lithocore/lx_tokens_state.h>)
#include <lithocore/lx_tokens_state.h>
#endif
#if __has_include(<lithocore/lx_tokens_query.h>)
#include <lithocore/lx_tokens_query.h>
#endif
#if __has_include(<lithocore/lx_tokens_ops.h>)
#include <lithocore/lx_tokens_ops.h>
#endif
#endif

#endif
