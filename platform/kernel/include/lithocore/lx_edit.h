/* Topology edits and checks: deleting edges, vertices and redundant topology,
   euler splits and merges, attaching and detaching geometry, reversing edges,
   setting body types, and checking bodies and edges.

   Every edit goes through the commit: tags are kept as the change says (a merge
   keeps the survivor's), attribute rules and callbacks run, tracking records are
   filled when asked (released with LX_TOPOL_track_r_f), and a roll to a mark
   taken before the edit undoes it exactly. A failing edit changes nothing. */
#ifndef LITHOCORE_LX_EDIT_H
#define LITHOCORE_LX_EDIT_H

#include <lithocore/lx_base.h>
#include <lithocore/lx_state.h>
#include <lithocore/lx_tokens.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Deleting edges ------------------------------------------------------------ */

typedef struct LX_EDGE_delete_o_s {
  int o_t_version = 2;
  int merge = LX_EDGE_delete_merge_faces_c;
} LX_EDGE_delete_o_s;
typedef LX_EDGE_delete_o_s LX_EDGE_delete_o_t;
LX_OPTIONS_DEFAULTING(LX_EDGE_delete)

/* Wire edges go with the vertices left without edges. An edge between two faces
   on one surface (or coincident surfaces with the same normal) goes and the
   faces merge into the one with the smaller tag; an edge with both fins in one
   face is taken out of it. Faces on different surfaces: LX_ERROR_topological,
   nothing changed. The local result tells whether the body is still valid
   (LX_TOPOL_local_valid_c, else _invalid_c with its faults; released with
   LX_TOPOL_local_r_f). tracking and local may be null. */
LX_ERROR_t LX_EDGE_delete(int n_edges, const LX_TAG_t* edges, const LX_EDGE_delete_o_s* options,
                          LX_TOPOL_track_r_s* tracking, LX_TOPOL_local_r_s* local);
/* Edges without fins only; vertices left without edges go, except one that stays
   as the acorn of a body that would be empty. The body type follows the content. */
LX_ERROR_t LX_EDGE_delete_wireframe(int n_edges, const LX_TAG_t* edges);

/* ---- Redundant topology, euler operations ----------------------------------------- */

/* Deletes what is redundant among the topologies (vertices: the two edges merge,
   the smaller tag surviving; edges: as LX_EDGE_delete). Nothing redundant is
   success without change. */
LX_ERROR_t LX_TOPOL_delete_redundant(int n_topols, const LX_TAG_t* topols,
                                     LX_TOPOL_track_r_s* tracking);

typedef struct LX_TOPOL_delete_redundant_o_t {
  int o_t_version = 2;
  int what = LX_redundant_vertices_c;
  int where = LX_redundant_given_c;
  int accept = LX_range_accept_c;
  LX_LOGICAL_t reserved_1 = 0;
  double reserved_2 = 0.0;
  int reserved_3 = 0;
  void* reserved_4 = nullptr;
} LX_TOPOL_delete_redundant_o_t;
LX_OPTIONS_DEFAULTING(LX_TOPOL_delete_redundant)

LX_ERROR_t LX_TOPOL_delete_redundant_2(int n_topols, const LX_TAG_t* topols,
                                       const LX_TOPOL_delete_redundant_o_t* options,
                                       LX_TOPOL_track_r_s* tracking);

/* Splits the edge at the middle of its interval: the edge keeps its tag on its
   first half, new_edge (on the same curve) is the second half when second_new
   is 1, else the first. */
LX_ERROR_t LX_EDGE_euler_split(LX_TAG_t edge, LX_LOGICAL_t second_new, LX_TAG_t* new_vertex,
                               LX_TAG_t* new_edge);
/* The vertex's two edges become the given one, which keeps its curve and sense
   and grows over both; the vertex and the other edge go. */
LX_ERROR_t LX_VERTEX_euler_merge_edges(LX_TAG_t vertex, LX_TAG_t edge);

/* ---- Geometry of topology -------------------------------------------------------- */

typedef struct LX_EDGE_attach_curves_o_t {
  int o_t_version = 2;
  int reserved_1 = 0;
  int reserved_2 = 0;
  LX_LOGICAL_t sense = 0; /* 1: the edge is made to run with the curve (reversed when needed) */
  int reserved_3 = 0;
  int exactness = LX_EDGE_attach_exact_c;
  int kind = LX_EDGE_attach_single_c;
  int check = LX_check_geometry_c;
  int check_2 = LX_EDGE_attach_check_c;
} LX_EDGE_attach_curves_o_t;
LX_OPTIONS_DEFAULTING(LX_EDGE_attach_curves)

/* Each free curve becomes its edge's curve (one the edge still has is replaced
   and dies when nothing else uses it); the curve must pass through the edge's
   vertices within the precision, except on a wire edge, whose vertices may follow
   later (LX_EDGE_check reports them off the edge meanwhile); the interval follows
   from the vertices' nearest points (a periodic curve is taken the way it runs). A
   curve in use: LX_ERROR_in_use; a curve off a face edge's vertices, or one on which
   both vertices fall at one point: LX_ERROR_bad_argument. One LX_ENTITY_track_modified_c
   record per edge (sources: the curve; products: the edge). tracking may be null. */
LX_ERROR_t LX_EDGE_attach_curves_2(int n_edges, const LX_TAG_t* edges, const LX_TAG_t* curves,
                                   const LX_EDGE_attach_curves_o_t* options,
                                   LX_ENTITY_track_r_s* tracking);
/* Each free point becomes the point of its vertex, which must have none. The edges
   at the vertex take their interval anew from their vertices' nearest points on
   their curves, keeping their sense: vertices that passed each other leave the edge
   reversed (LX_state_edge_reversed_c), vertices at one point leave it degenerate
   (LX_state_edge_degenerate_c), for LX_EDGE_check to report. */
LX_ERROR_t LX_VERTEX_attach_points(int n_vertices, const LX_TAG_t* vertices, const LX_TAG_t* points);
/* The edge's curve (a vertex's point, a face's surface) is taken off; left
   without users it becomes free geometry in the body's partition. */
LX_ERROR_t LX_TOPOL_detach_geom(LX_TAG_t topol);
/* Swaps each edge's vertices and flips its sense and its fins' directions. */
LX_ERROR_t LX_EDGE_reverse_2(int n_edges, const LX_TAG_t* edges);

/* ---- Vertices and loops ------------------------------------------------------------ */

/* Deletes an acorn vertex (one without edges, held by its own shell) with its
   shell; LX_ERROR_topological for any other vertex or a body's only content. */
LX_ERROR_t LX_VERTEX_delete_acorn(LX_TAG_t vertex);
/* Fills holes: each inner loop whose edges bound only its face goes with its
   fins, edges and the vertices left without edges; the face keeps its other loops. */
LX_ERROR_t LX_LOOP_delete_from_sheet_body(int n_loops, const LX_TAG_t* loops);

/* ---- Bodies apart ------------------------------------------------------------------ */

/* The body's connected parts as bodies: the body itself first (it keeps the part
   holding its lowest-tag topology), then new bodies with the other parts'
   entities, tags and identifiers; a group goes with its first member. */
LX_ERROR_t LX_BODY_disjoin(LX_TAG_t body, int* n_bodies, LX_TAG_t** bodies);
/* Deletes faces of a sheet (or general) body with their loops and fins; edges
   left without fins stay as wire edges when keep_edges is 1, else go. Parts that
   fall apart become new bodies, answered in the list. */
LX_ERROR_t LX_FACE_delete_from_sheet(int n_faces, const LX_TAG_t* faces, LX_LOGICAL_t keep_edges,
                                     int* n_bodies, LX_TAG_t** bodies);

/* The edge no longer uses the vertex: a new vertex on a copy of its point takes
   its place in that (wire) edge, answered as new_vertex; the body is not split.
   LX_ERROR_topological for a face edge or a vertex with no other edge. */
LX_ERROR_t LX_VERTEX_remove_edge(LX_TAG_t vertex, LX_TAG_t edge, LX_TAG_t* new_vertex);

typedef struct LX_EDGE_remove_to_bodies_o_t {
  int o_t_version = 1;
  LX_LOGICAL_t flag = 1;
  int option = LX_EDGE_remove_to_bodies_c;
} LX_EDGE_remove_to_bodies_o_t;
LX_OPTIONS_DEFAULTING(LX_EDGE_remove_to_bodies)

/* The (wire) edges move into one new wire body as copies with their vertices
   and curves (attributes copied with copy callbacks) and go from their body,
   which keeps its tag and is disjoined when it falls apart. remaining: the
   original and its other parts; removed: the new body. The tracking holds one
   LX_TOPOL_track_split_c record pairing each old edge and vertex (i-th of the
   first list) with its copy (i-th of the third). Outputs may be null. */
LX_ERROR_t LX_EDGE_remove_to_bodies(int n_edges, const LX_TAG_t* edges,
                                    const LX_EDGE_remove_to_bodies_o_t* options, int* n_remaining,
                                    LX_TAG_t** remaining, int* n_removed, LX_TAG_t** removed,
                                    LX_TOPOL_track_r_s* tracking);

/* The bodies' topology, geometry and groups join the body of the region (its
   first region) without merging anything; identifiers of what joins are
   renumbered in the body; the joined bodies' tags die. The type is kept when it
   still fits (a minimum body takes the narrowest that fits), else the narrowest. */
LX_ERROR_t LX_REGION_combine_bodies(LX_TAG_t region, int n_bodies, const LX_TAG_t* bodies);

typedef struct LX_FACE_make_sheet_bodies_o_t {
  int o_t_version = 1;
} LX_FACE_make_sheet_bodies_o_t;
LX_OPTIONS_DEFAULTING(LX_FACE_make_sheet_bodies)

/* Copies of the faces (with their loops, edges, vertices and geometry) as sheet
   bodies in the faces' partition, one per connected set; the faces are left as
   they were. Attributes follow the copy rules and callbacks; the tracking holds
   an LX_TOPOL_track_create_c record per copied face, edge and vertex (original,
   copy). tracking may be null. */
LX_ERROR_t LX_FACE_make_sheet_bodies(int n_faces, const LX_TAG_t* faces,
                                     const LX_FACE_make_sheet_bodies_o_t* options,
                                     LX_TOPOL_track_r_s* tracking, int* n_bodies, LX_TAG_t** bodies);
/* The same for one face: exactly one sheet body. */
LX_ERROR_t LX_FACE_make_sheet_body(LX_TAG_t face, LX_TAG_t* body);

typedef struct LX_BODY_transform_o_s {
  int o_t_version = 2;
  LX_LOGICAL_t check = 1; /* a local check of the result */
  int check_kind = LX_check_loops_c;
  int merge = LX_EDGE_delete_merge_faces_c;
} LX_BODY_transform_o_s;
typedef LX_BODY_transform_o_s LX_BODY_transform_o_t;
LX_OPTIONS_DEFAULTING(LX_BODY_transform)

/* Moves every geometry of the body (attached and construction) by a rigid or
   uniformly scaling transform, keeping every tag; edge intervals follow their
   vertices, precisions scale. Reflections and general transforms:
   LX_ERROR_not_implemented. The local result is LX_TOPOL_local_valid_c when the
   body is valid afterwards. tracking (no records: nothing is created or lost)
   and local may be null. */
LX_ERROR_t LX_BODY_transform_2(LX_TAG_t body, LX_TAG_t transf, double tolerance,
                               const LX_BODY_transform_o_s* options, LX_TOPOL_track_r_s* tracking,
                               LX_TOPOL_local_r_s* local);

typedef struct LX_BODY_knit_o_t {
  int o_t_version = 1;
} LX_BODY_knit_o_t;
LX_OPTIONS_DEFAULTING(LX_BODY_knit)

/* Joins the body's laminar edges in pairs (first[i] with second[i]): the two
   must lie on each other within the precision; the second edge and its vertices
   merge into the first's (a merge keeps the first's tags), and the sheets on
   either side come into one shell. A pair that does not match:
   LX_ERROR_topological, nothing changed. tracking may be null.
   Pairs of vertices (the first pair decides) knit wire vertices instead: each
   second vertex lies on its first within the precision; either vertex may be in
   the body or in another wire body of the partition, which joins the body
   first; the second merges into the first and the wires meeting there come into
   one shell. Everything is checked before anything changes. */
LX_ERROR_t LX_BODY_knit(LX_TAG_t body, int n_pairs, const LX_TAG_t* first, const LX_TAG_t* second,
                        const LX_BODY_knit_o_t* options, LX_TOPOL_track_r_s* tracking);

/* ---- Body type ----------------------------------------------------------------------- */

typedef struct LX_BODY_set_type_o_t {
  int o_t_version = 1;
} LX_BODY_set_type_o_t;
LX_OPTIONS_DEFAULTING(LX_BODY_set_type)

/* Succeeds when the contents fit: general always; wire no faces; minimum no
   edges and no faces; sheet faces without solid regions or wire edges; solid
   closed shells bounding solid regions only. Else LX_ERROR_not_allowed. */
LX_ERROR_t LX_BODY_set_type(LX_TAG_t body, int body_type, const LX_BODY_set_type_o_t* options);

/* ---- Checks ---------------------------------------------------------------------------- */

typedef struct LX_BODY_check_o_t {
  int o_t_version = 5;
  int max_faults = 10;
  int geometry = LX_check_geometry_c;
  int bounds = LX_check_bounds_c;
  int regions = LX_check_regions_c;
  int face_edges = LX_check_face_edges_c;
  int size = LX_check_size_c;
  int faces = LX_check_faces_c;
  int corrupt = LX_check_corrupt_c;
  int loops = LX_check_loops_c;
  int shells = LX_check_shells_c;
  int self_int = LX_check_self_int_c;
  int nmnl = LX_check_nmnl_c;
  int tolerances = LX_check_tolerances_c;
  int mesh = LX_check_mesh_c;
  int fast = LX_check_fast_c;
} LX_BODY_check_o_t;
LX_OPTIONS_DEFAULTING(LX_BODY_check)

/* At most max_faults faults, none for a valid body; the array is the caller's. */
LX_ERROR_t LX_BODY_check(LX_TAG_t body, const LX_BODY_check_o_t* options, int* n_faults,
                         LX_check_fault_t** faults);

typedef struct LX_EDGE_check_o_t {
  int o_t_version = 3;
  int max_faults = 5;
  int geometry = LX_check_geometry_c;
  int bounds = LX_check_bounds_c;
  int edge_vertices = LX_check_edge_vertices_c;
  int size = LX_check_size_c;
  int nmnl = LX_check_nmnl_c;
  int tolerances = LX_check_tolerances_c;
  int fast = LX_check_fast_c;
} LX_EDGE_check_o_t;
LX_OPTIONS_DEFAULTING(LX_EDGE_check)

/* LX_state_edge_reversed_c when the curve runs against the vertex order,
   _degenerate_c for a zero-length edge, _no_curve_c, _vertex_off_edge_c. */
LX_ERROR_t LX_EDGE_check(LX_TAG_t edge, const LX_EDGE_check_o_t* options, int* n_faults,
                         LX_check_fault_t** faults);

/* Moves the body with everything it owns (topology, geometry, attributes, groups,
   payload) into another live partition. Rolling either partition back over the
   move takes the body back where it was. */
LX_ERROR_t LX_BODY_change_partition(LX_TAG_t body, LX_TAG_t partition);

#ifdef __cplusplus
}
#endif

#endif
