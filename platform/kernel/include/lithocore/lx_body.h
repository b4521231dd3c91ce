/* Bodies made from nothing or from geometry. */
#ifndef LITHOCORE_LX_BODY_H
#define LITHOCORE_LX_BODY_H

#include <lithocore/lx_base.h>
#include <lithocore/lx_tokens.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A solid cylinder from the location to location + height along the axis: the
   side face (sense true), the bottom cap (a plane on the basis, sense false),
   the top cap (normal the axis, sense true); two ring edges (bottom, top). */
LX_ERROR_t LX_BODY_create_solid_cyl(double radius, double height, const LX_AXIS2_sf_t* basis_set,
                                    LX_TAG_t* body);
/* A minimum body holding one acorn vertex on the (free) point, in the point's
   partition; the point becomes attached. */
LX_ERROR_t LX_POINT_make_minimum_body(LX_TAG_t point, LX_TAG_t* body);

struct LX_CURVE_make_wire_body_o_t {
  int o_t_version = 3;
  double tolerance = 1e-6; /* curve ends closer than this share a vertex */
  LX_LOGICAL_t allow_disjoint = 1;
  LX_LOGICAL_t check = 0;
  LX_LOGICAL_t reserved = 0;
  LX_LOGICAL_t want_edges = 0;
  LX_LOGICAL_t want_indices = 0;
  int option = LX_CURVE_wire_body_option_c;
};
LX_OPTIONS_DEFAULTING(LX_CURVE_make_wire_body)
/* A wire body with one edge per curve over its interval, each edge on a copy of
   its curve (the inputs stay as they were). When asked, the edges in order and
   for edge i the index of its curve. A single closed curve gives a ring edge. */
LX_ERROR_t LX_CURVE_make_wire_body_2(int n_curves, const LX_TAG_t* curves,
                                     const LX_INTERVAL_t* intervals,
                                     const LX_CURVE_make_wire_body_o_t* options, LX_TAG_t* body,
                                     int* n_edges, LX_TAG_t** edges, int** indices);

#ifdef __cplusplus
}
#endif

#endif
