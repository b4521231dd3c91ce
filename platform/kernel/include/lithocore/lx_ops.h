/* Operations on bodies and their analysis: sections with surfaces, plane
   imprints, thickening, sweeping, curve projection with imprint, body
   comparison, hole details and mesh positions (mass properties are with the
   queries, <lithocore/lx_query.h>).

   Every change of a body goes through the kernel's one commit (tags kept through
   the algorithm's history, attributes, groups, callbacks, tracking) and is undone
   exactly by a roll to a mark made before it. Result records own their arrays and
   are released by their _r_f call. */
#ifndef LITHOCORE_LX_OPS_H
#define LITHOCORE_LX_OPS_H

#include <lithocore/lx_base.h>
#include <lithocore/lx_state.h>
#include <lithocore/lx_tokens.h>
#include <lithocore/lx_tokens_ops.h>

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Sections ---------------------------------------------------------------- */

struct LX_BODY_make_section_o_t {
  int o_t_version = 2;
  double tolerance = 1e-5;
  int reserved = 0;
  LX_LOGICAL_t want_tracking = 0;
  LX_LOGICAL_t flag = 1;
  int result_type = LX_BODY_type_wire_c;
  int option = LX_section_option_c;
};
LX_OPTIONS_DEFAULTING(LX_BODY_make_section)

struct LX_FACE_make_sect_o_t {
  int o_t_version = 1;
  LX_LOGICAL_t want_tracking = 0;
  LX_LOGICAL_t flag = 1;
  LX_LOGICAL_t flag_2 = 0;
};
LX_OPTIONS_DEFAULTING(LX_FACE_make_sect)

struct LX_section_fault_t {
  int status; /* LX_section_fault_incomplete_c */
  int n_entities;
  LX_TAG_t* entities;
};

struct LX_BODY_make_section_r_s {
  int n_bodies;
  LX_TAG_t* bodies;
  int n_faults;
  LX_section_fault_t* faults;
};

/* One new wire body (general when it holds isolated vertices) per input body
   that the surfaces cut, in the current partition; the inputs are unchanged. A
   surface that misses gives no body and no fault. Tracking: one record 21502 per
   section edge and vertex, originals the faces (or edges) it lies on and the
   surface. */
LX_ERROR_t LX_BODY_make_section_with_surfs(int n_bodies, const LX_TAG_t* bodies, int n_surfs,
                                           const LX_TAG_t* surfs,
                                           const LX_BODY_make_section_o_t* options,
                                           LX_TOPOL_track_r_s* tracking,
                                           LX_BODY_make_section_r_s* result);
/* The same restricted to the faces: one body per body the faces belong to. */
LX_ERROR_t LX_FACE_make_sect_with_sfs(int n_faces, const LX_TAG_t* faces, int n_surfs,
                                      const LX_TAG_t* surfs, const LX_FACE_make_sect_o_t* options,
                                      LX_TOPOL_track_r_s* tracking,
                                      LX_BODY_make_section_r_s* result);
/* Accepts null; clears the record it frees. */
LX_ERROR_t LX_BODY_make_section_r_f(LX_BODY_make_section_r_s* result);

/* ---- Plane imprint, thickening, sweeping ----------------------------------------- */

struct LX_BODY_imprint_plane_o_t {
  int o_t_version = 1;
  int reserved_1 = 0;
  int reserved_2 = 0;
  int option = LX_imprint_option_c;
};
LX_OPTIONS_DEFAULTING(LX_BODY_imprint_plane)

/* Splits the body's faces and edges where the plane cuts them; the body stays
   one body. A plane that misses changes nothing. */
LX_ERROR_t LX_BODY_imprint_plane_2(LX_TAG_t body, LX_TAG_t plane,
                                   const LX_BODY_imprint_plane_o_t* options,
                                   LX_TOPOL_track_r_s* tracking);

/* Every token field takes 0 or its one value. */
struct LX_BODY_thicken_o_t {
  int o_t_version = 10;
  int check = LX_thicken_check_c;
  int option_2 = LX_thicken_option_2_c;
  int option_3 = LX_thicken_option_3_c;
  int option_4 = LX_thicken_option_4_c;
  int option_5 = LX_thicken_option_5_c;
  int option_6 = LX_thicken_option_6_c;
  int option_7 = LX_thicken_option_7_c;
  int option_8 = LX_thicken_option_8_c;
};
LX_OPTIONS_DEFAULTING(LX_BODY_thicken)

/* The sheet body (same tag) becomes the solid between its faces offset by front
   along their normals and by back against them (one of the two may be 0, not
   both; neither negative). Sheet faces kept in place keep their tags. The local
   result's status is 21450 for a valid solid, 21452 otherwise. */
LX_ERROR_t LX_BODY_thicken_3(LX_TAG_t body, double front, double back, double tolerance,
                             const LX_BODY_thicken_o_t* options, LX_TOPOL_track_r_s* tracking,
                             LX_TOPOL_local_r_s* local);

/* The wire body (same tag) becomes the sheet its edges sweep along the path.
   Answers the new lateral faces and, at the same index, the edge each came from;
   the wire's edges keep their tags. */
LX_ERROR_t LX_BODY_sweep(LX_TAG_t body, const LX_VECTOR_t* path, int* n_faces, LX_TAG_t** faces,
                         LX_TAG_t** edges);

/* ---- Splitting a face along an iso-parameter curve -------------------------------- */

struct LX_FACE_split_at_param_o_t {
  int o_t_version = 1;
};
LX_OPTIONS_DEFAULTING(LX_FACE_split_at_param)

/* Splits the face along the curve where its surface's u (direction 22070) or v
   (22071) parameter, in kernel parameters, has the value. Answers the new edges
   along the curve (first list) and the new faces (second list; the face keeps its
   tag on its largest piece). A value outside the face's parameter range is a bad
   argument. */
LX_ERROR_t LX_FACE_split_at_param(LX_TAG_t face, double param, int direction,
                                  const LX_FACE_split_at_param_o_t* options, int* n_edges,
                                  LX_TAG_t** edges, int* n_faces, LX_TAG_t** faces);

/* ---- Curve projection ------------------------------------------------------------ */

struct LX_CURVE_project_o_t {
  int o_t_version = 5;
  int option = 0; /* LX_CURVE_project_imprint_c imprints, 0 answers free curves */
  double tolerance = 1e-6;
};
LX_OPTIONS_DEFAULTING(LX_CURVE_project)

struct LX_CURVE_project_r_s {
  int n_curves; /* without imprint: the projections as free curves */
  LX_TAG_t* curves;
  int n_edges; /* with imprint: the new edges on the faces */
  LX_TAG_t* edges;
};

/* Projects each curve over its interval onto the faces along their normals.
   With the imprint option the faces are split along the projection; the tracking
   then holds one record 24232 per (curve, face) with sources (curve, face) and
   products the new edges, then the new faces. Without it the projections are new
   free b-curves in the current partition (the record's products). */
LX_ERROR_t LX_CURVE_project(int n_curves, const LX_TAG_t* curves, const LX_INTERVAL_t* intervals,
                            int n_faces, const LX_TAG_t* faces, const LX_CURVE_project_o_t* options,
                            LX_CURVE_project_r_s* result, LX_ENTITY_track_r_s* tracking);
LX_ERROR_t LX_CURVE_project_r_f(LX_CURVE_project_r_s* result);

/* ---- Body comparison ------------------------------------------------------------- */

struct LX_DEBUG_BODY_compare_o_t {
  int o_t_version = 1;
  int fault_limit = 10;
  LX_LOGICAL_t check[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
};
LX_OPTIONS_DEFAULTING(LX_DEBUG_BODY_compare)

struct LX_compare_fault_t {
  int kind;
  LX_TAG_t entity_1;
  double value_1;
  LX_TAG_t entity_2;
  double value_2;
};

struct LX_compare_entry_t {
  LX_TAG_t entity_a;
  LX_TAG_t entity_b;
  int n_faults;
  LX_compare_fault_t* faults;
};

struct LX_DEBUG_BODY_compare_r_s {
  int topology; /* 21921 same, 21922 differs */
  int n_entries;
  int geometry; /* 21931 same, 21932 differs */
  LX_compare_entry_t* entries;
};

/* Compares two bodies by geometry, never by tag: vertices by position, edges by
   their end vertices and curves, faces by their edges and surfaces. At most the
   fault limit of entries. */
LX_ERROR_t LX_DEBUG_BODY_compare(LX_TAG_t body_a, LX_TAG_t body_b,
                                 const LX_DEBUG_BODY_compare_o_t* options,
                                 LX_DEBUG_BODY_compare_r_s* result);
LX_ERROR_t LX_DEBUG_BODY_compare_r_f(LX_DEBUG_BODY_compare_r_s* result);

/* ---- Hole details ---------------------------------------------------------------- */

/* 104 bytes; the offsets are fixed (static_asserts below). */
struct LX_BODY_identify_details_o_t {
  int o_t_version = 5;
  int pad_0 = 0;
  int option_a = LX_identify_option_a_c;
  int pad_1 = 0;
  int64_t reserved_1 = 0;
  int64_t reserved_2 = 0;
  int option_b = LX_identify_option_b_c;
  int pad_2 = 0;
  int option_a2 = LX_identify_option_a_c;
  int pad_3 = 0;
  int64_t reserved_3 = 0;
  int64_t reserved_4 = 0;
  int option_c = LX_identify_option_c_c;
  int option_d = LX_identify_option_d_c;
  int option_e = LX_identify_option_e_c;
  int option_f = LX_identify_option_f_c;
  int option_g = LX_identify_option_g_c;
  int pad_4 = 0;
  double linear_tolerance = 1e-8;
  double angular_tolerance = 1e-11;
};
LX_OPTIONS_DEFAULTING(LX_BODY_identify_details)

struct LX_detail_t {
  int kind;
  int n_faces;
  LX_TAG_t* faces;
};

struct LX_identify_details_r_s {
  int n_details;
  LX_detail_t* details;
};

/* Each hole of the body as one detail of kind 22252: a maximal connected set of
   coaxial faces (concave cylinders, cones, tori, planar steps and bottoms normal
   to the axis), in the order of their smallest face tag. */
LX_ERROR_t LX_BODY_identify_details(LX_TAG_t body, int n_kinds, const int* kinds,
                                    const LX_BODY_identify_details_o_t* options,
                                    LX_identify_details_r_s* result);
LX_ERROR_t LX_identify_details_r_f(LX_identify_details_r_s* result);

/* The hole classification sub-record (64 bytes). */
struct LX_hole_classify_o_t {
  int o_t_version = 2;
  int pad_0 = 0;
  int64_t reserved_1 = 0;
  int64_t reserved_2 = 0;
  double scale = 1.0;
  LX_LOGICAL_t flag_1 = 1;
  LX_LOGICAL_t create_profile = 0; /* not honoured: no profile is made */
  LX_LOGICAL_t flag_2 = 0;
  LX_LOGICAL_t pad_1[5] = {0, 0, 0, 0, 0};
  int64_t reserved_3 = 0;
  int64_t reserved_4 = 0;
  LX_LOGICAL_t flag_3 = 1;
  LX_LOGICAL_t pad_2[7] = {0, 0, 0, 0, 0, 0, 0};
};

struct LX_FACE_classify_details_o_t {
  int o_t_version = 1;
  const LX_hole_classify_o_t* hole_options = nullptr;
};
LX_OPTIONS_DEFAULTING(LX_FACE_classify_details)

struct LX_FACE_array_s {
  int n;
  LX_TAG_t* faces;
};

struct LX_hole_component_t {
  int token;    /* LX_hole_*_c */
  double depth; /* from the location to the component's far end */
  double value; /* radius or half-angle */
  LX_TAG_t entity; /* end faces: the face; others: a group of the faces, then the surface */
};

struct LX_hole_t {
  LX_VECTOR_t location; /* where the axis meets the entry face */
  LX_VECTOR_t axis;     /* into the body */
  LX_VECTOR_t ref_direction;
  double depth;
  double spare;
  LX_TAG_t profile; /* 0: no profile is made */
  int pad_0;
  int n_components;
  int pad_1;
  LX_hole_component_t* components;
};

struct LX_FACE_classify_entry_t {
  int kind;
  int classification; /* the kind again for a hole, 0 otherwise */
  int n_faces;
  int reserved;
  LX_TAG_t* faces;
  LX_hole_t* hole; /* null when the detail is no hole */
};

struct LX_FACE_classify_details_r_s {
  int n_entries;
  LX_FACE_classify_entry_t* entries;
};

/* A description per detail: the entry face, then one component per axial piece
   to the far end (a through hole ends with its exit face). The component groups
   belong to the body's part; the caller deletes them. */
LX_ERROR_t LX_FACE_classify_details(int n_details, const LX_FACE_array_s* details, const int* kinds,
                                    const LX_FACE_classify_details_o_t* options,
                                    LX_FACE_classify_details_r_s* result);
LX_ERROR_t LX_FACE_classify_details_r_f(LX_FACE_classify_details_r_s* result);

/* ---- Meshes ---------------------------------------------------------------------- */

/* The stand-in has no mesh geometry (every entity is classic, 25872): both calls
   answer LX_ERROR_not_implemented. */
typedef int (*LX_MESH_mvertex_cb_f_t)(LX_TAG_t mvertex, void* context);
LX_ERROR_t LX_MESH_do_for_all_mvertices(LX_TAG_t mesh, LX_MESH_mvertex_cb_f_t callback,
                                        void* context);
LX_ERROR_t LX_MVERTEX_ask_position(LX_TAG_t mvertex, LX_VECTOR_t* position);

#ifdef __cplusplus
}

static_assert(sizeof(LX_BODY_identify_details_o_t) == 104);
static_assert(offsetof(LX_BODY_identify_details_o_t, option_a) == 8);
static_assert(offsetof(LX_BODY_identify_details_o_t, reserved_1) == 16);
static_assert(offsetof(LX_BODY_identify_details_o_t, option_b) == 32);
static_assert(offsetof(LX_BODY_identify_details_o_t, option_a2) == 40);
static_assert(offsetof(LX_BODY_identify_details_o_t, reserved_3) == 48);
static_assert(offsetof(LX_BODY_identify_details_o_t, option_c) == 64);
static_assert(offsetof(LX_BODY_identify_details_o_t, option_g) == 80);
static_assert(offsetof(LX_BODY_identify_details_o_t, linear_tolerance) == 88);
static_assert(offsetof(LX_BODY_identify_details_o_t, angular_tolerance) == 96);
static_assert(sizeof(LX_hole_classify_o_t) == 64);
static_assert(offsetof(LX_hole_classify_o_t, scale) == 24);
static_assert(offsetof(LX_hole_classify_o_t, flag_1) == 32);
static_assert(offsetof(LX_hole_classify_o_t, create_profile) == 33);
static_assert(offsetof(LX_hole_classify_o_t, reserved_3) == 40);
static_assert(offsetof(LX_hole_classify_o_t, flag_3) == 56);
static_assert(offsetof(LX_FACE_classify_details_o_t, hole_options) == 8);
static_assert(sizeof(LX_hole_component_t) == 32);
static_assert(offsetof(LX_hole_component_t, depth) == 8);
static_assert(offsetof(LX_hole_component_t, value) == 16);
static_assert(offsetof(LX_hole_component_t, entity) == 24);
static_assert(offsetof(LX_hole_t, axis) == 24);
static_assert(offsetof(LX_hole_t, ref_direction) == 48);
static_assert(offsetof(LX_hole_t, depth) == 72);
static_assert(offsetof(LX_hole_t, profile) == 88);
static_assert(offsetof(LX_hole_t, n_components) == 96);
static_assert(offsetof(LX_hole_t, components) == 104);
static_assert(sizeof(LX_FACE_classify_entry_t) == 32);
static_assert(offsetof(LX_FACE_classify_entry_t, hole) == 24);
#endif

#endif
