/* Geometric queries: boxes, ranges, mass properties and redundant topology of
   bodies and their topology; containment, uv boxes, interior and extreme points
   of faces; tangents, containment, smoothness, planarity and convexity of edges;
   polylines and discontinuities of curves; ranges and intersections of geometry.

   Conventions as for every LX_ call. Kernel parameters throughout (a cone's v
   runs along its axis); periodic intervals are continuous: the low end lies in
   [0, period), the high end may pass the period. */
#ifndef LITHOCORE_LX_QUERY_H
#define LITHOCORE_LX_QUERY_H

#include <lithocore/lx_base.h>
#include <lithocore/lx_tokens.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Boxes --------------------------------------------------------------------- */

/* The tight axis-aligned box of a body, face, edge or vertex. */
LX_ERROR_t LX_TOPOL_find_box(LX_TAG_t topol, LX_BOX_t* box);

typedef struct LX_TOPOL_find_nabox_o_t {
  int o_t_version = 1;
  LX_LOGICAL_t have_axes = 0; /* 1: the box is taken in this frame */
  LX_VECTOR_t location = {{0, 0, 0}};
  LX_VECTOR_t axis = {{0, 0, 1}};
  LX_VECTOR_t ref_direction = {{1, 0, 0}};
} LX_TOPOL_find_nabox_o_t;
LX_OPTIONS_DEFAULTING(LX_TOPOL_find_nabox)

typedef struct LX_nabox_t {
  LX_AXIS2_sf_t basis_set; /* the frame used */
  LX_VECTOR_t low;         /* corners in the frame's coordinates */
  LX_VECTOR_t high;
} LX_nabox_t;

/* The tight box of the topologies in a frame; transforms (null, or one tag per
   topology, 0 for none) are applied to the topologies first. Without axes the
   frame is the oriented box's own. */
LX_ERROR_t LX_TOPOL_find_nabox(int n_topols, const LX_TAG_t* topols, const LX_TAG_t* transfs,
                               const LX_TOPOL_find_nabox_o_t* options, LX_nabox_t* nabox);

/* ---- Ranges ---------------------------------------------------------------------- */

/* One end of a range: the entity holding the nearest point (a face, edge or
   vertex of a topology; the geometry itself), kind 0 an interior minimum and 1
   at a bound, the point and its parameters (t, or u and v). */
typedef struct LX_range_end_t {
  LX_TAG_t entity;
  int kind;
  LX_VECTOR_t position;
  double parameters[2];
} LX_range_end_t;

/* result LX_range_found_c or LX_range_not_found_c. */
typedef struct LX_range_1_r_t {
  int result;
  double distance;
  LX_range_end_t end;
} LX_range_1_r_t;

typedef struct LX_range_2_r_t {
  int result;
  double distance;
  LX_range_end_t ends[2];
} LX_range_2_r_t;

typedef struct LX_TOPOL_range_vector_o_t {
  int o_t_version = 3;
  int tolerance_kind = LX_range_tolerance_c;
  int option = LX_range_option_a_c;
  int topol_kind = LX_range_topol_c;
} LX_TOPOL_range_vector_o_t;
LX_OPTIONS_DEFAULTING(LX_TOPOL_range_vector)

/* The nearest point of the topology to the position; the end's entity is the
   vertex, edge or face holding it (the lowest dimension among equal ones). */
LX_ERROR_t LX_TOPOL_range_vector(LX_TAG_t topol, const LX_VECTOR_t* position,
                                 const LX_TOPOL_range_vector_o_t* options, LX_range_1_r_t* range);

typedef struct LX_TOPOL_range_array_o_t {
  int o_t_version = 3;
  int scope = LX_range_global_c;
  int option = LX_range_option_a_c;
} LX_TOPOL_range_array_o_t;
LX_OPTIONS_DEFAULTING(LX_TOPOL_range_array)

/* The minimum distance between two sets of topologies; each end's entity is the
   member of its list holding the nearest point. */
LX_ERROR_t LX_TOPOL_range_array(int n_topols_1, const LX_TAG_t* topols_1, int n_topols_2,
                                const LX_TAG_t* topols_2, const LX_TOPOL_range_array_o_t* options,
                                LX_range_2_r_t* range);

typedef struct LX_GEOM_range_vector_o_t {
  int o_t_version = 2;
  LX_LOGICAL_t have_bound = 0; /* the nearest point must lie within the bound */
  double bound = 0.0;
  LX_LOGICAL_t have_tolerance = 0;
  double tolerance = 0.0;
  int tolerance_kind = LX_range_tolerance_c;
  int option = LX_range_option_a_c;
} LX_GEOM_range_vector_o_t;
LX_OPTIONS_DEFAULTING(LX_GEOM_range_vector)

/* The nearest point of the whole geometry (up to its reported ranges); with a
   bound that it lies beyond, result LX_range_not_found_c. */
LX_ERROR_t LX_GEOM_range_vector(LX_TAG_t geom, const LX_VECTOR_t* position,
                                const LX_GEOM_range_vector_o_t* options, LX_range_1_r_t* range);

typedef struct LX_GEOM_range_local_vector_o_t {
  int o_t_version = 2;
  LX_LOGICAL_t have_bound = 0;
  double bound = 0.0;
  int option = LX_range_option_a_c;
} LX_GEOM_range_local_vector_o_t;
LX_OPTIONS_DEFAULTING(LX_GEOM_range_local_vector)

/* Every local minimum of the distance from the position over the geometry's
   reported range, nearest first (kind 0); a curve's range ends follow as kind 1
   when they are nearer than every interior minimum or there is none. With a
   bound, only ranges within it. The array is the caller's. */
LX_ERROR_t LX_GEOM_range_local_vector(LX_TAG_t geom, const LX_VECTOR_t* position,
                                      const LX_GEOM_range_local_vector_o_t* options, int* n_ranges,
                                      LX_range_1_r_t** ranges);

typedef struct LX_range_bound_t {
  LX_LOGICAL_t have_bound = 0;
  int kind = LX_range_bound_none_c; /* LX_range_bound_uvbox_c: a surface bounded by the uv box */
  LX_UVBOX_t uvbox = {{0, 0, 0, 0}};
} LX_range_bound_t;

typedef struct LX_GEOM_range_o_t {
  int o_t_version = 3;
  LX_LOGICAL_t have_tolerance = 1;
  double tolerance = 1e-8;
  int tolerance_kind_1 = LX_range_tolerance_c;
  int tolerance_kind_2 = LX_range_tolerance_c;
  LX_range_bound_t bound_1;
  LX_range_bound_t bound_2;
  int option = LX_range_option_a_c;
  int scope = LX_range_global_c; /* global: whole geometry; local: the bounds apply */
} LX_GEOM_range_o_t;
LX_OPTIONS_DEFAULTING(LX_GEOM_range)

/* The minimum distance between two geometries (points, curves, surfaces) with
   the nearest points; whole geometry up to its reported ranges, or, with the
   local scope, surfaces bounded by the uv boxes given. */
LX_ERROR_t LX_GEOM_range(LX_TAG_t geom_1, LX_TAG_t geom_2, const LX_GEOM_range_o_t* options,
                         LX_range_2_r_t* range);

/* ---- Mass properties ------------------------------------------------------------- */

typedef struct LX_TOPOL_eval_mass_props_o_t {
  int o_t_version = 4;
  int amount = LX_mass_amount_c;
  int centre = LX_mass_centre_c;
  int inertia = LX_mass_inertia_c;
  LX_LOGICAL_t bound_given = 0;
  LX_LOGICAL_t reserved = 0;
  double bound = 0.0;
  int periphery = LX_mass_periphery_no_c;
  int periphery_2 = LX_mass_periphery_no_c;
} LX_TOPOL_eval_mass_props_o_t;
LX_OPTIONS_DEFAULTING(LX_TOPOL_eval_mass_props)

/* The amount of the topologies together: area of faces (and sheets), length of
   edges (and wires), volume of solid bodies; mass equals the amount, centre and
   inertia about the centre; periphery: the boundary length of faces. Accuracy
   1.0 asks the default relative accuracy. Outputs other than amount may be null. */
LX_ERROR_t LX_TOPOL_eval_mass_props(int n_topols, const LX_TAG_t* topols, double accuracy,
                                    const LX_TOPOL_eval_mass_props_o_t* options, double* amount,
                                    double* mass, LX_VECTOR_t* centre, double inertia[9],
                                    double* periphery);

/* ---- Redundant topology ----------------------------------------------------------- */

typedef struct LX_TOPOL_identify_redundant_o_t {
  int o_t_version = 3;
  int what = LX_redundant_vertices_c;  /* or LX_redundant_edges_c */
  int where = LX_redundant_given_c;    /* or LX_redundant_bounding_c (the given faces' own) */
  LX_LOGICAL_t coincident = 1;         /* coincident geometry counts as the same */
  int action = LX_redundant_merge_c;
  int accept = LX_range_accept_c;
  LX_LOGICAL_t reserved = 0;
} LX_TOPOL_identify_redundant_o_t;
LX_OPTIONS_DEFAULTING(LX_TOPOL_identify_redundant)

/* A vertex is redundant when it has exactly two edges, in the same faces, whose
   curves coincide and continue each other through it; an edge when its two fins
   lie in one face, or in faces on one surface (or coincident surfaces) with the
   same normal. For vertices, the given ones that are redundant; for a face
   (LX_redundant_bounding_c) its redundant edges, then its redundant vertices. */
LX_ERROR_t LX_TOPOL_identify_redundant(int n_topols, const LX_TAG_t* topols,
                                       const LX_TOPOL_identify_redundant_o_t* options,
                                       int* n_redundant, LX_TAG_t** redundant);

/* ---- Faces -------------------------------------------------------------------------- */

/* The face's box in its surface's parameters, continuous across the period; a
   face without loops answers its surface's box. */
LX_ERROR_t LX_FACE_find_uvbox(LX_TAG_t face, LX_UVBOX_t* uvbox);

typedef struct LX_FACE_find_interior_vec_o_t {
  int o_t_version = 1;
} LX_FACE_find_interior_vec_o_t;
LX_OPTIONS_DEFAULTING(LX_FACE_find_interior_vec)

/* A point inside the face away from its boundary; LX_ERROR_not_found when none. */
LX_ERROR_t LX_FACE_find_interior_vec(LX_TAG_t face, const LX_FACE_find_interior_vec_o_t* options,
                                     LX_VECTOR_t* position);

typedef struct LX_FACE_contains_vectors_o_t {
  int o_t_version = 2;
} LX_FACE_contains_vectors_o_t;
LX_OPTIONS_DEFAULTING(LX_FACE_contains_vectors)

/* For each position: the face when it lies inside, the vertex or edge when it
   lies on the boundary, 0 when it is off the face. */
LX_ERROR_t LX_FACE_contains_vectors(LX_TAG_t face, const LX_FACE_contains_vectors_o_t* options,
                                    int n_positions, const LX_VECTOR_t* positions,
                                    LX_TAG_t* topols);

/* The face's point farthest along d1, ties (within the precision) broken by d2,
   then d3; topol is the face, edge or vertex holding it (may be null). */
LX_ERROR_t LX_FACE_find_extreme(LX_TAG_t face, const LX_VECTOR_t* d1, const LX_VECTOR_t* d2,
                                const LX_VECTOR_t* d3, LX_VECTOR_t* position, LX_TAG_t* topol);

/* LX_FACE_coincident_same_c when the faces coincide with the same normals,
   _opposite_c with opposite normals, _not_c otherwise: coincident surfaces,
   each face's boundary on the other's within the tolerance, equal areas. */
LX_ERROR_t LX_FACE_is_coincident(LX_TAG_t face_1, LX_TAG_t face_2, double tolerance,
                                 int* coincidence);

/* ---- Edges ---------------------------------------------------------------------------- */

/* Positions and unit tangents, in the edge's direction, at its start and end. */
LX_ERROR_t LX_EDGE_find_end_tangents(LX_TAG_t edge, LX_VECTOR_t* start, LX_VECTOR_t* start_tangent,
                                     LX_VECTOR_t* end, LX_VECTOR_t* end_tangent);
/* The vertex when the position is at one, the edge when it lies on the edge, else 0. */
LX_ERROR_t LX_EDGE_contains_vector(LX_TAG_t edge, const LX_VECTOR_t* position, LX_TAG_t* topol);
/* Whether the edge's two faces meet with normals agreeing within the angular
   tolerance along the whole edge; wire and laminar edges are not smooth. */
LX_ERROR_t LX_EDGE_is_smooth(LX_TAG_t edge, double angular_tolerance, LX_LOGICAL_t* is_smooth);
/* Whether the edge lies in a plane; with want_plane a new free plane through it
   (a straight edge: normal perpendicular to it, a conic: its axis). */
LX_ERROR_t LX_EDGE_is_planar(LX_TAG_t edge, LX_LOGICAL_t want_plane, LX_LOGICAL_t* is_planar,
                             LX_TAG_t* plane);

typedef struct LX_EDGE_ask_convexity_o_t {
  int o_t_version = 1;
  LX_LOGICAL_t use_tolerance = 1;
  double angular_tolerance = 1e-11;
} LX_EDGE_ask_convexity_o_t;
LX_OPTIONS_DEFAULTING(LX_EDGE_ask_convexity)

/* LX_convexity_convex_c, _concave_c, _smooth_convex_c, _smooth_concave_c,
   _smooth_flat_c, _mixed_c (changes along the edge), _unknown_c (wire or laminar). */
LX_ERROR_t LX_EDGE_ask_convexity(LX_TAG_t edge, const LX_EDGE_ask_convexity_o_t* options,
                                 int* convexity);

/* ---- Curves and surfaces --------------------------------------------------------------- */

typedef struct LX_CURVE_output_vectors_o_t {
  int o_t_version = 1;
  LX_LOGICAL_t want_params = 1;
  double max_chord_length = 0.0;  /* 0: no limit */
  double chord_tolerance = 0.0;   /* largest distance of a chord from the curve; 0: default */
  double angular_tolerance = 0.0; /* largest turn between chords; 0: default */
} LX_CURVE_output_vectors_o_t;
LX_OPTIONS_DEFAULTING(LX_CURVE_output_vectors)

/* Points along the curve over the interval, both ends included, parameters
   rising; a line answers its two ends. params may be null. */
LX_ERROR_t LX_CURVE_output_vectors(LX_TAG_t curve, LX_INTERVAL_t interval,
                                   const LX_CURVE_output_vectors_o_t* options, int* n_vectors,
                                   LX_VECTOR_t** vectors, double** params);

typedef struct LX_GEOM_find_discontinuity_o_t {
  int o_t_version = 1;
  LX_LOGICAL_t have_interval = 0; /* curves: only inside the interval */
  int level = LX_discontinuity_g1_c; /* g1: tangent breaks; g2: curvature breaks too */
  LX_INTERVAL_t interval = {{0.0, 1.0}};
  int reserved_1 = 0;
  double reserved_2 = 1.0;
} LX_GEOM_find_discontinuity_o_t;
LX_OPTIONS_DEFAULTING(LX_GEOM_find_discontinuity)

/* Interior parameters where the curve is not G1 (level 23151) or, at level
   23153, not G2; each with the level it fails. Analytic curves have none. */
LX_ERROR_t LX_CURVE_find_discontinuity(LX_TAG_t curve, const LX_GEOM_find_discontinuity_o_t* options,
                                       int* n_params, double** params, int** levels);
/* Interior knot lines of a b-surface across which it is not G1 (23151) or not
   G2 (23153), with their direction (LX_PARAM_direction_u_c: a u parameter) and
   level; other surfaces have none. directions and levels may be null. */
LX_ERROR_t LX_SURF_find_discontinuity(LX_TAG_t surf, const LX_GEOM_find_discontinuity_o_t* options,
                                      int* n_params, double** params, int** directions,
                                      int** levels);

/* An oriented box of a curve over an interval or a surface over a uv box:
   centre, three unit axes and the half-extents along them; result 1 when built. */
typedef struct LX_geom_nabox_t {
  int result;
  LX_VECTOR_t centre;
  LX_VECTOR_t axes[3];
  double extents[3];
} LX_geom_nabox_t;

LX_ERROR_t LX_CURVE_find_non_aligned_box(LX_TAG_t curve, LX_INTERVAL_t interval,
                                         LX_geom_nabox_t* box);
LX_ERROR_t LX_SURF_find_non_aligned_box(LX_TAG_t surf, LX_UVBOX_t uvbox, LX_geom_nabox_t* box);

/* ---- Intersections ----------------------------------------------------------------------- */

typedef struct LX_SURF_intersect_curve_o_t {
  int o_t_version = 1;
  LX_LOGICAL_t reserved = 0;
} LX_SURF_intersect_curve_o_t;
LX_OPTIONS_DEFAULTING(LX_SURF_intersect_curve)

/* Every point where the curve, between the bounds, meets the surface, with its
   (u, v), its curve parameter and a type (crossing, or start and end of a stretch
   lying in the surface). Arrays the caller's; any may be null. */
LX_ERROR_t LX_SURF_intersect_curve(LX_TAG_t surf, LX_TAG_t curve, LX_INTERVAL_t bounds,
                                   const LX_SURF_intersect_curve_o_t* options, int* n_points,
                                   LX_VECTOR_t** points, LX_UV_t** uvs, double** params,
                                   int** types);

typedef struct LX_SURF_intersect_surf_o_t {
  int o_t_version = 1;
  int reserved_1 = 0;
  int reserved_2 = 0;
} LX_SURF_intersect_surf_o_t;
LX_OPTIONS_DEFAULTING(LX_SURF_intersect_surf)

/* The intersection curves of two surfaces as new free curves in the current
   partition, each bounded to the surfaces' reported ranges, typed open or
   closed; isolated touching points. Disjoint surfaces answer nothing. */
LX_ERROR_t LX_SURF_intersect_surf(LX_TAG_t surf_1, LX_TAG_t surf_2,
                                  const LX_SURF_intersect_surf_o_t* options, int* n_curves,
                                  LX_TAG_t** curves, LX_INTERVAL_t** intervals, int** types,
                                  int* n_points, LX_VECTOR_t** points);

typedef struct LX_CURVE_intersect_curve_o_t {
  int o_t_version = 1;
  int reserved = 0;
} LX_CURVE_intersect_curve_o_t;
LX_OPTIONS_DEFAULTING(LX_CURVE_intersect_curve)

/* The points where two curves meet within their intervals, in rising parameter
   on the first, with both parameters and a type (LX_intersect_cross_c, or
   LX_intersect_touch_c where the curves are tangent). Arrays the caller's; any
   but the count may be null. */
LX_ERROR_t LX_CURVE_intersect_curve(LX_TAG_t curve_1, LX_INTERVAL_t interval_1, LX_TAG_t curve_2,
                                    LX_INTERVAL_t interval_2,
                                    const LX_CURVE_intersect_curve_o_t* options, int* n_points,
                                    LX_VECTOR_t** points, double** params_1, double** params_2,
                                    int** types);

/* ---- Local ranges between two geometries ------------------------------------------ */

typedef struct LX_GEOM_range_local_o_t {
  int o_t_version = 2;
  int option = LX_range_option_a_c;
  LX_LOGICAL_t have_guess = 0; /* search only from the guessed points on each geometry */
  LX_VECTOR_t guess_1 = {{0, 0, 0}};
  LX_VECTOR_t guess_2 = {{0, 0, 0}};
} LX_GEOM_range_local_o_t;
LX_OPTIONS_DEFAULTING(LX_GEOM_range_local)

/* The local minima of the distance between two geometries over their reported
   ranges, nearest first, each with its nearest points (end entities the
   geometries). With a guess, the one minimum reached by descending from the
   guessed points. The array is the caller's. */
LX_ERROR_t LX_GEOM_range_local(LX_TAG_t geom_1, LX_TAG_t geom_2,
                               const LX_GEOM_range_local_o_t* options, int* n_ranges,
                               LX_range_2_r_t** ranges);

#ifdef __cplusplus
}
#endif

#endif
