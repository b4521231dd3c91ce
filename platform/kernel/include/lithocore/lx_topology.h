/* Bodies and their topology: navigation. Lists come in a deterministic order
   (creation order unless said otherwise); a wrong class answers
   LX_ERROR_wrong_class, a dead tag LX_ERROR_not_entity.

   Model: a body has regions (region 0 the void), shells of face sides, faces
   with loops of fins, edges with fins, vertices. A loop runs with its face on the
   left seen from the side the face normal points to. A ring edge has no
   vertices; a cone apex is a vertex loop; periodic faces have winding loops and
   no seam edge. */
#ifndef LITHOCORE_LX_TOPOLOGY_H
#define LITHOCORE_LX_TOPOLOGY_H

#include <lithocore/lx_base.h>
#include <lithocore/lx_tokens.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Bodies, parts and owners ---------------------------------------------- */

LX_ERROR_t LX_BODY_ask_type(LX_TAG_t body, int* body_type);
/* Region 0 (the void) first, then the solid regions. */
LX_ERROR_t LX_BODY_ask_regions(LX_TAG_t body, int* n_regions, LX_TAG_t** regions);
/* Region by region, each region's shells in creation order. */
LX_ERROR_t LX_BODY_ask_shells(LX_TAG_t body, int* n_shells, LX_TAG_t** shells);
LX_ERROR_t LX_BODY_ask_faces(LX_TAG_t body, int* n_faces, LX_TAG_t** faces);
LX_ERROR_t LX_BODY_ask_edges(LX_TAG_t body, int* n_edges, LX_TAG_t** edges);
LX_ERROR_t LX_BODY_ask_vertices(LX_TAG_t body, int* n_vertices, LX_TAG_t** vertices);
/* 0 for a body without edges. */
LX_ERROR_t LX_BODY_ask_first_edge(LX_TAG_t body, LX_TAG_t* edge);
LX_ERROR_t LX_REGION_ask_body(LX_TAG_t region, LX_TAG_t* body);
LX_ERROR_t LX_REGION_is_solid(LX_TAG_t region, LX_LOGICAL_t* is_solid);
LX_ERROR_t LX_REGION_ask_shells(LX_TAG_t region, int* n_shells, LX_TAG_t** shells);
LX_ERROR_t LX_SHELL_ask_body(LX_TAG_t shell, LX_TAG_t* body);
LX_ERROR_t LX_SHELL_ask_region(LX_TAG_t shell, LX_TAG_t* region);
/* The face sides of the shell: each face with 1 for its front side, 0 for its back. */
LX_ERROR_t LX_SHELL_ask_oriented_faces(LX_TAG_t shell, int* n_faces, LX_TAG_t** faces,
                                       LX_LOGICAL_t** fronts);
LX_ERROR_t LX_SHELL_ask_wireframe_edges(LX_TAG_t shell, int* n_edges, LX_TAG_t** edges);
/* The acorn vertex of a minimum body's shell, else 0. */
LX_ERROR_t LX_SHELL_ask_acorn_vertex(LX_TAG_t shell, LX_TAG_t* vertex);
LX_ERROR_t LX_FACE_ask_body(LX_TAG_t face, LX_TAG_t* body);
LX_ERROR_t LX_EDGE_ask_body(LX_TAG_t edge, LX_TAG_t* body);
LX_ERROR_t LX_VERTEX_ask_body(LX_TAG_t vertex, LX_TAG_t* body);
/* The body owning the geometry (through topology, as construction geometry, or
   through the geometry it depends on); 0 for free geometry. */
LX_ERROR_t LX_CURVE_ask_part(LX_TAG_t curve, LX_TAG_t* part);
LX_ERROR_t LX_SURF_ask_part(LX_TAG_t surf, LX_TAG_t* part);
LX_ERROR_t LX_POINT_ask_part(LX_TAG_t point, LX_TAG_t* part);
/* Construction geometry in the order added. */
LX_ERROR_t LX_PART_ask_geoms(LX_TAG_t part, int* n_geoms, LX_TAG_t** geoms);
/* Each free geometry becomes construction geometry of the part with a new
   identifier (moving into the part's partition). All or nothing. */
LX_ERROR_t LX_PART_add_geoms(LX_TAG_t part, int n_geoms, const LX_TAG_t* geoms);
/* Each listed construction geometry of the part becomes free; others are skipped. */
LX_ERROR_t LX_PART_remove_geoms(LX_TAG_t part, int n_geoms, const LX_TAG_t* geoms, int* n_removed);
/* The entity of the part with the identifier whose class is cls or below it; 0
   (code 0) when none. */
LX_ERROR_t LX_PART_find_entity_by_ident(LX_TAG_t part, int cls, int identifier, LX_TAG_t* entity);

/* ---- Faces ------------------------------------------------------------------- */

/* Each edge once, loops in face order, fins in loop order. */
LX_ERROR_t LX_FACE_ask_edges(LX_TAG_t face, int* n_edges, LX_TAG_t** edges);
/* Each vertex once in loop order, vertex-loop vertices included. */
LX_ERROR_t LX_FACE_ask_vertices(LX_TAG_t face, int* n_vertices, LX_TAG_t** vertices);
/* The outer loop first when there is one. */
LX_ERROR_t LX_FACE_ask_loops(LX_TAG_t face, int* n_loops, LX_TAG_t** loops);
/* (front shell, back shell); a sheet face answers the same shell twice. */
LX_ERROR_t LX_FACE_ask_shells(LX_TAG_t face, LX_TAG_t shells[2]);
LX_ERROR_t LX_FACE_ask_surf(LX_TAG_t face, LX_TAG_t* surf);
/* orientation 1 when the face normal is the surface normal. */
LX_ERROR_t LX_FACE_ask_oriented_surf(LX_TAG_t face, LX_TAG_t* surf, LX_LOGICAL_t* orientation);

struct LX_FACE_find_outer_loop_o_t {
  int o_t_version = 1;
};
LX_OPTIONS_DEFAULTING(LX_FACE_find_outer_loop)
/* LX_ERROR_not_found when the face has no outer loop. */
LX_ERROR_t LX_FACE_find_outer_loop(LX_TAG_t face, const LX_FACE_find_outer_loop_o_t* options,
                                   LX_TAG_t* loop);
/* Edges with a fin in both faces, in the first face's edge order. */
LX_ERROR_t LX_FACE_find_edges_common(LX_TAG_t face1, LX_TAG_t face2, int* n_edges,
                                     LX_TAG_t** edges);

struct LX_FACE_ask_faces_adjacent_o_t {
  int o_t_version = 1;
  int option = 1; /* 1: vertex neighbours too */
};
LX_OPTIONS_DEFAULTING(LX_FACE_ask_faces_adjacent)
/* Edge neighbours first (edge order), then vertex-only neighbours (vertex order). */
LX_ERROR_t LX_FACE_ask_faces_adjacent(LX_TAG_t face, const LX_FACE_ask_faces_adjacent_o_t* options,
                                      int* n_faces, LX_TAG_t** faces);
/* Per direction LX_PARAM_periodic_yes_c when the surface is periodic there and
   the face wraps all the way round, else LX_PARAM_periodic_no_c. */
LX_ERROR_t LX_FACE_is_periodic(LX_TAG_t face, int* u_periodic, int* v_periodic);

/* ---- Loops and fins --------------------------------------------------------- */

LX_ERROR_t LX_LOOP_ask_type(LX_TAG_t loop, int* loop_type);
LX_ERROR_t LX_LOOP_ask_fins(LX_TAG_t loop, int* n_fins, LX_TAG_t** fins);
LX_ERROR_t LX_LOOP_ask_edges(LX_TAG_t loop, int* n_edges, LX_TAG_t** edges);
/* The start vertex of each fin in loop order; a vertex loop answers its vertex. */
LX_ERROR_t LX_LOOP_ask_vertices(LX_TAG_t loop, int* n_vertices, LX_TAG_t** vertices);
LX_ERROR_t LX_LOOP_ask_face(LX_TAG_t loop, LX_TAG_t* face);
LX_ERROR_t LX_FIN_ask_edge(LX_TAG_t fin, LX_TAG_t* edge);
LX_ERROR_t LX_FIN_ask_face(LX_TAG_t fin, LX_TAG_t* face);
LX_ERROR_t LX_FIN_ask_loop(LX_TAG_t fin, LX_TAG_t* loop);
LX_ERROR_t LX_FIN_ask_next_in_loop(LX_TAG_t fin, LX_TAG_t* next);
LX_ERROR_t LX_FIN_ask_previous_in_loop(LX_TAG_t fin, LX_TAG_t* previous);
/* 1 when the fin runs the way its edge runs. */
LX_ERROR_t LX_FIN_is_positive(LX_TAG_t fin, LX_LOGICAL_t* is_positive);
/* Fins carry no curve of their own: curve 0. */
LX_ERROR_t LX_FIN_ask_geometry(LX_TAG_t fin, LX_TAG_t* curve, LX_LOGICAL_t* orientation,
                               LX_INTERVAL_t* interval);

/* ---- Edges ----------------------------------------------------------------------- */

/* (start, end); (0, 0) for a ring edge; (v, v) for a closed edge with one vertex. */
LX_ERROR_t LX_EDGE_ask_vertices(LX_TAG_t edge, LX_TAG_t vertices[2]);
LX_ERROR_t LX_EDGE_ask_faces(LX_TAG_t edge, int* n_faces, LX_TAG_t** faces);
/* Radial order, positive fin first. */
LX_ERROR_t LX_EDGE_ask_fins(LX_TAG_t edge, int* n_fins, LX_TAG_t** fins);
LX_ERROR_t LX_EDGE_ask_shells(LX_TAG_t edge, int* n_shells, LX_TAG_t** shells);
/* The curve (0 when none), orientation 1 when the curve runs from start to end,
   the interval t0 < t1 in the curve's parameters (when want_interval is 1). */
LX_ERROR_t LX_EDGE_ask_geometry(LX_TAG_t edge, LX_LOGICAL_t want_interval, LX_TAG_t* curve,
                                LX_LOGICAL_t* orientation, LX_INTERVAL_t* interval);
LX_ERROR_t LX_EDGE_ask_curve(LX_TAG_t edge, LX_TAG_t* curve);
LX_ERROR_t LX_EDGE_ask_oriented_curve(LX_TAG_t edge, LX_TAG_t* curve, LX_LOGICAL_t* orientation);

struct LX_EDGE_type_t {
  int kind;       /* LX_EDGE_kind_*_c */
  int smoothness; /* LX_EDGE_smooth_unknown_c */
  int open;       /* LX_EDGE_open_no_c or LX_EDGE_open_yes_c (fewer than two fins) */
};
LX_ERROR_t LX_EDGE_ask_type(LX_TAG_t edge, LX_EDGE_type_t* edge_type);
LX_ERROR_t LX_EDGE_find_interval(LX_TAG_t edge, LX_INTERVAL_t* interval);
/* 0 for an exact edge. */
LX_ERROR_t LX_EDGE_ask_precision(LX_TAG_t edge, double* precision);

/* ---- Vertices ------------------------------------------------------------------ */

LX_ERROR_t LX_VERTEX_ask_point(LX_TAG_t vertex, LX_TAG_t* point);
/* Every edge at the vertex with 1 when it starts there, 0 when it ends there; a
   closed edge comes twice, first with 1. */
LX_ERROR_t LX_VERTEX_ask_oriented_edges(LX_TAG_t vertex, int* n_edges, LX_TAG_t** edges,
                                        LX_LOGICAL_t** starts);
LX_ERROR_t LX_VERTEX_ask_faces(LX_TAG_t vertex, int* n_faces, LX_TAG_t** faces);
LX_ERROR_t LX_VERTEX_ask_precision(LX_TAG_t vertex, double* precision);

/* ---- Users of geometry ------------------------------------------------------------ */

/* The vertex using the point, 0 when none. */
LX_ERROR_t LX_POINT_ask_vertex(LX_TAG_t point, LX_TAG_t* vertex);
LX_ERROR_t LX_CURVE_ask_edges(LX_TAG_t curve, int* n_edges, LX_TAG_t** edges);
/* The same answer as LX_CURVE_ask_edges. */
LX_ERROR_t LX_CURVE_ask_edges_nmnl(LX_TAG_t curve, int* n_edges, LX_TAG_t** edges);
LX_ERROR_t LX_SURF_ask_faces(LX_TAG_t surf, int* n_faces, LX_TAG_t** faces);

struct LX_TOPOL_categorise_geom_o_t {
  int o_t_version = 1;
  int option = LX_GEOM_categorise_option_c;
};
LX_OPTIONS_DEFAULTING(LX_TOPOL_categorise_geom)
/* Always LX_GEOM_category_classic_c: there is no mesh geometry. */
LX_ERROR_t LX_TOPOL_categorise_geom(LX_TAG_t topol, const LX_TOPOL_categorise_geom_o_t* options,
                                    int value, int* category);

#ifdef __cplusplus
}
#endif

#endif
