/* Tokens of the body operations: sections, imprints, thickening, body
   comparison and hole details. */
#ifndef LITHOCORE_LX_TOKENS_OPS_H
#define LITHOCORE_LX_TOKENS_OPS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Sections. */
enum {
  LX_section_fault_incomplete_c = 21704, /* part of the input could not be sectioned */
  LX_section_option_c = 24941
};

/* Plane imprint. */
enum { LX_imprint_option_c = 24831 };

/* Thickening (accepted option tokens, in field order). */
enum {
  LX_thicken_check_c = 18341,
  LX_thicken_option_2_c = 22040,
  LX_thicken_option_3_c = 22150,
  LX_thicken_option_4_c = 24850,
  LX_thicken_option_5_c = 22640,
  LX_thicken_option_6_c = 24330,
  LX_thicken_option_7_c = 22310,
  LX_thicken_option_8_c = 24120
};

/* Body comparison. */
enum {
  LX_compare_topology_same_c = 21921,
  LX_compare_topology_differs_c = 21922,
  LX_compare_geometry_same_c = 21931,
  LX_compare_geometry_differs_c = 21932,
  LX_compare_fault_ident_c = 21949,     /* identifier or attribute differs */
  LX_compare_fault_vertex_c = 21950,    /* value 1: the distance */
  LX_compare_fault_curve_c = 21951,     /* value 1: the largest deviation */
  LX_compare_fault_surface_c = 21952,   /* value 1: the largest deviation */
  LX_compare_fault_partner_c = 21953,   /* an entity without a partner */
  LX_compare_fault_count_c = 21954,     /* value 1, 2: the two counts */
  LX_compare_fault_precision_c = 21955, /* value 1: the difference */
  LX_compare_fault_gap_c = 21956,       /* value 1: tolerance, value 2: gap */
  LX_compare_fault_sense_c = 21957,
  LX_compare_fault_body_type_c = 21958,
  LX_compare_fault_class_c = 21959 /* classes differ, geometry coincides */
};

/* Hole details. */
enum {
  LX_detail_hole_c = 22252,
  LX_detail_hole_2_c = 22253, /* never produced */
  LX_detail_hole_3_c = 22254, /* never produced */
  LX_identify_option_a_c = 22220,
  LX_identify_option_b_c = 22394,
  LX_identify_option_c_c = 22441,
  LX_identify_option_d_c = 22590,
  LX_identify_option_e_c = 22601,
  LX_identify_option_f_c = 23371,
  LX_identify_option_g_c = 23380
};

/* Hole components, from the entry to the far end. */
enum {
  LX_hole_cylinder_c = 22670,        /* value: radius */
  LX_hole_cone_narrowing_c = 22671,  /* value: half-angle */
  LX_hole_cone_widening_c = 22672,   /* value: half-angle */
  LX_hole_blend_convex_in_c = 22673, /* value: radius */
  LX_hole_blend_convex_out_c = 22674,
  LX_hole_blend_concave_in_c = 22675,
  LX_hole_blend_concave_out_c = 22676,
  LX_hole_step_facing_entry_c = 22677,
  LX_hole_step_facing_away_c = 22678,
  LX_hole_end_face_c = 22679, /* entry face, or a through hole's exit face */
  LX_hole_flat_bottom_c = 22680,
  LX_hole_unplaced_c = 22681
};

#ifdef __cplusplus
}
#endif

#endif
