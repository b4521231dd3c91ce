/* Geometry: records, creation, evaluation, parameters and coincidence.

   Parameterisations (X the reference direction, A the axis, Y = A x X):
     line     L + t A                                   t in [-2000, 2000] reported
     circle   C + r (cos t X + sin t Y)                 [0, 2pi], periodic
     ellipse  C + R1 cos t X + R2 sin t Y, R1 >= R2     [0, 2pi], periodic
     bcurve   the b-spline of the record                its knot range
     plane    L + u X + v Y                             [-2000, 2000]^2 reported
     cyl      L + r (cos u X + sin u Y) + v A           u periodic
     cone     L + (r + v tan a)(cos u X + sin u Y) + v A, apex at v = -r / tan a
     sphere   C + r cos v (cos u X + sin u Y) + r sin v A, v in [-pi/2, pi/2]
     torus    C + (R + r cos v)(cos u X + sin u Y) + r sin v A
     offset   S(u, v) + d N(u, v)
     swept    C(u) + v D
     spun     C(v) turned by u about the axis
   Periodic parameters are answered in [0, period). Unbounded directions report
   +-2000. Creators make free geometry in the current partition; directions are
   normalised, a reference direction not normal to the axis is made so. */
#ifndef LITHOCORE_LX_GEOMETRY_H
#define LITHOCORE_LX_GEOMETRY_H

#include <lithocore/lx_base.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Records ---------------------------------------------------------------- */

struct LX_POINT_sf_t {
  LX_VECTOR_t position;
};
struct LX_LINE_sf_t {
  LX_AXIS1_sf_t basis_set;
};
struct LX_CIRCLE_sf_t {
  LX_AXIS2_sf_t basis_set;
  double radius;
};
struct LX_ELLIPSE_sf_t {
  LX_AXIS2_sf_t basis_set;
  double R1; /* along the reference direction, R1 >= R2 > 0 */
  double R2;
};
struct LX_PLANE_sf_t {
  LX_AXIS2_sf_t basis_set; /* axis = normal */
};
struct LX_CYL_sf_t {
  LX_AXIS2_sf_t basis_set;
  double radius;
};
struct LX_CONE_sf_t {
  LX_AXIS2_sf_t basis_set;
  double radius;     /* at the location, >= 0 */
  double semi_angle; /* in (0, pi/2); the radius grows along the axis */
};
struct LX_SPHERE_sf_t {
  LX_AXIS2_sf_t basis_set;
  double radius;
};
struct LX_TORUS_sf_t {
  LX_AXIS2_sf_t basis_set;
  double major_radius;
  double minor_radius;
};
/* Vertices are vertex_dim doubles each: 3 (x, y, z) or 4 for rational curves
   (x w, y w, z w, w). Knots are distinct with their multiplicities; open curves
   are clamped (end multiplicities degree + 1). Periodic curves use periodic
   knots: the multiplicities sum to the vertex count plus one, and the first and
   last knot are one period apart. */
struct LX_BCURVE_sf_t {
  int degree;
  int n_vertices;
  int vertex_dim;
  LX_LOGICAL_t is_rational;
  double* vertex;
  int form; /* ignored on creation */
  int n_knots;
  int* knot_mult;
  double* knot;
  LX_LOGICAL_t is_periodic;
  LX_LOGICAL_t is_closed;
};
/* Vertices ordered with v varying fastest: vertex (i, j) at index i n_v + j. */
struct LX_BSURF_sf_t {
  int u_degree;
  int v_degree;
  int n_u_vertices;
  int n_v_vertices;
  int vertex_dim;
  LX_LOGICAL_t is_rational;
  double* vertex;
  int form; /* LX_BSURF_form_ruled_c or LX_BSURF_form_arbitrary_c */
  int n_u_knots;
  int n_v_knots;
  int* u_knot_mult;
  int* v_knot_mult;
  double* u_knot;
  double* v_knot;
  LX_LOGICAL_t is_u_periodic;
  LX_LOGICAL_t is_v_periodic;
  LX_LOGICAL_t is_u_closed;
  LX_LOGICAL_t is_v_closed;
  double self_intersection; /* unused, 0 */
};
struct LX_BLENDSF_sf_t {
  int kind;
  double radius1;
  double radius2;
  LX_TAG_t supports[2];
};
/* A parameter range: its interval, periodicity token, closed logical. */
struct LX_PARAM_sf_t {
  LX_INTERVAL_t bounds;
  int periodic; /* LX_PARAM_periodic_no_c or LX_PARAM_periodic_yes_c */
  LX_LOGICAL_t is_closed;
};

/* ---- Creation and records --------------------------------------------------- */

LX_ERROR_t LX_POINT_create(const LX_POINT_sf_t* sf, LX_TAG_t* point);
LX_ERROR_t LX_POINT_ask(LX_TAG_t point, LX_POINT_sf_t* sf);
LX_ERROR_t LX_LINE_create(const LX_LINE_sf_t* sf, LX_TAG_t* line);
LX_ERROR_t LX_LINE_ask(LX_TAG_t line, LX_LINE_sf_t* sf);
LX_ERROR_t LX_CIRCLE_create(const LX_CIRCLE_sf_t* sf, LX_TAG_t* circle);
LX_ERROR_t LX_CIRCLE_ask(LX_TAG_t circle, LX_CIRCLE_sf_t* sf);
LX_ERROR_t LX_ELLIPSE_create(const LX_ELLIPSE_sf_t* sf, LX_TAG_t* ellipse);
LX_ERROR_t LX_ELLIPSE_ask(LX_TAG_t ellipse, LX_ELLIPSE_sf_t* sf);
LX_ERROR_t LX_PLANE_create(const LX_PLANE_sf_t* sf, LX_TAG_t* plane);
LX_ERROR_t LX_PLANE_ask(LX_TAG_t plane, LX_PLANE_sf_t* sf);
LX_ERROR_t LX_CYL_create(const LX_CYL_sf_t* sf, LX_TAG_t* cyl);
LX_ERROR_t LX_CYL_ask(LX_TAG_t cyl, LX_CYL_sf_t* sf);
LX_ERROR_t LX_CONE_create(const LX_CONE_sf_t* sf, LX_TAG_t* cone);
LX_ERROR_t LX_CONE_ask(LX_TAG_t cone, LX_CONE_sf_t* sf);
LX_ERROR_t LX_SPHERE_create(const LX_SPHERE_sf_t* sf, LX_TAG_t* sphere);
LX_ERROR_t LX_SPHERE_ask(LX_TAG_t sphere, LX_SPHERE_sf_t* sf);
/* major > minor > 0 */
LX_ERROR_t LX_TORUS_create(const LX_TORUS_sf_t* sf, LX_TAG_t* torus);
LX_ERROR_t LX_TORUS_ask(LX_TAG_t torus, LX_TORUS_sf_t* sf);
LX_ERROR_t LX_BCURVE_create(const LX_BCURVE_sf_t* sf, LX_TAG_t* bcurve);
/* The three arrays (vertex, knot_mult, knot) are the caller's (LX_MEMORY_free). */
LX_ERROR_t LX_BCURVE_ask(LX_TAG_t bcurve, LX_BCURVE_sf_t* sf);
/* Inserts the parameter once, in place; the shape does not change. A parameter
   outside the range or a multiplicity above the degree answers bad argument. */
LX_ERROR_t LX_BCURVE_add_knot(LX_TAG_t bcurve, double parameter);
LX_ERROR_t LX_BSURF_create(const LX_BSURF_sf_t* sf, LX_TAG_t* bsurf);
/* The five arrays are the caller's. */
LX_ERROR_t LX_BSURF_ask(LX_TAG_t bsurf, LX_BSURF_sf_t* sf);
/* An offset depending on the surface (shared; it stays alive while the offset does). */
LX_ERROR_t LX_OFFSET_create(LX_TAG_t surf, double distance, LX_TAG_t* offset);
LX_ERROR_t LX_OFFSET_ask(LX_TAG_t offset, LX_TAG_t* underlying, double* distance);
/* The profile is a dependent copy of the curve; the direction is made unit. */
LX_ERROR_t LX_SWEPT_create(LX_TAG_t curve, const LX_VECTOR_t* direction, LX_TAG_t* swept);
LX_ERROR_t LX_SWEPT_ask(LX_TAG_t swept, LX_TAG_t* profile, LX_VECTOR_t* direction);
LX_ERROR_t LX_SPUN_ask(LX_TAG_t spun, LX_TAG_t* profile, LX_AXIS1_sf_t* axis);
LX_ERROR_t LX_BLENDSF_ask(LX_TAG_t blendsf, LX_BLENDSF_sf_t* sf);

struct LX_GEOM_ask_geom_category_o_t {
  int o_t_version = 1;
};
LX_OPTIONS_DEFAULTING(LX_GEOM_ask_geom_category)
/* Always LX_GEOM_category_classic_c. */
LX_ERROR_t LX_GEOM_ask_geom_category(LX_TAG_t geom, const LX_GEOM_ask_geom_category_o_t* options,
                                     int* category);

/* ---- Curves ----------------------------------------------------------------- */

/* The point and derivatives 1..n_derivs (n_derivs <= 3): n_derivs + 1 vectors. */
LX_ERROR_t LX_CURVE_eval(LX_TAG_t curve, double t, int n_derivs, LX_VECTOR_t* p);
/* Point and unit tangent along the curve's parameter. */
LX_ERROR_t LX_CURVE_eval_with_tangent(LX_TAG_t curve, double t, LX_VECTOR_t* p,
                                      LX_VECTOR_t* tangent);
/* As LX_CURVE_eval with the limit from below (LX_hand_left_c) or above
   (LX_hand_right_c); differs only at b-curve knots. */
LX_ERROR_t LX_CURVE_eval_handed(LX_TAG_t curve, double t, int n_derivs, int hand, LX_VECTOR_t* p);
/* Normal and binormal are zero where the curvature is 0. */
LX_ERROR_t LX_CURVE_eval_curvature(LX_TAG_t curve, double t, LX_VECTOR_t* tangent,
                                   LX_VECTOR_t* normal, LX_VECTOR_t* binormal, double* curvature);
LX_ERROR_t LX_CURVE_ask_interval(LX_TAG_t curve, LX_INTERVAL_t* interval);
LX_ERROR_t LX_CURVE_ask_param(LX_TAG_t curve, LX_PARAM_sf_t* param);
/* LX_ERROR_not_on_curve when the position lies more than the precision off. */
LX_ERROR_t LX_CURVE_parameterise_vector(LX_TAG_t curve, const LX_VECTOR_t* position, double* t);
LX_ERROR_t LX_CURVE_find_length(LX_TAG_t curve, LX_INTERVAL_t interval, double* length);

/* ---- Surfaces --------------------------------------------------------------- */

/* Not triangular: (n_u + 1)(n_v + 1) vectors, vector i + (n_u + 1) j holding
   d^(i+j) S / du^i dv^j. Triangular (n_u = n_v = n): (n + 1)(n + 2) / 2
   vectors, j = 0..n outside, i = 0..n - j inside; for n = 2: S, Su, Suu, Sv,
   Suv, Svv. Derivative orders up to 3 in each direction. */
LX_ERROR_t LX_SURF_eval(LX_TAG_t surf, LX_UV_t uv, int n_u, int n_v, LX_LOGICAL_t triangular,
                        LX_VECTOR_t* p);
/* Adds the unit surface normal (never a face's). */
LX_ERROR_t LX_SURF_eval_with_normal(LX_TAG_t surf, LX_UV_t uv, int n_u, int n_v,
                                    LX_LOGICAL_t triangular, LX_VECTOR_t* p, LX_VECTOR_t* normal);
LX_ERROR_t LX_SURF_eval_handed(LX_TAG_t surf, LX_UV_t uv, int n_u, int n_v, LX_LOGICAL_t triangular,
                               int u_hand, int v_hand, LX_VECTOR_t* p);
/* The unit surface normal, the principal directions and curvatures. */
LX_ERROR_t LX_SURF_eval_curvature(LX_TAG_t surf, LX_UV_t uv, LX_VECTOR_t* normal,
                                  LX_VECTOR_t* direction1, LX_VECTOR_t* direction2,
                                  double* curvature1, double* curvature2);
/* LX_ERROR_not_on_surf (915) when the position lies more than the precision off. */
LX_ERROR_t LX_SURF_parameterise_vector(LX_TAG_t surf, const LX_VECTOR_t* position, LX_UV_t* uv);
LX_ERROR_t LX_SURF_ask_uvbox(LX_TAG_t surf, LX_UVBOX_t* uvbox);
LX_ERROR_t LX_SURF_ask_params(LX_TAG_t surf, LX_PARAM_sf_t* u_param, LX_PARAM_sf_t* v_param);

/* ---- Coincidence -------------------------------------------------------------- */

/* The same point set as whole geometry, whatever the orientation; of mixed
   dimensions, the lower lies in the higher. */
LX_ERROR_t LX_GEOM_is_coincident(LX_TAG_t geom1, LX_TAG_t geom2, LX_LOGICAL_t* coincident);

#ifdef __cplusplus
}
#endif

#endif
