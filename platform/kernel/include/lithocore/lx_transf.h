/* Transforms: sixteen doubles by rows, a point p maps to (R p + t) / s with R in
   cells 0-2, 4-6, 8-10, t in cells 3, 7, 11 and s in cell 15 (row 3 is
   (0, 0, 0, s)). Rigid transforms have s = 1; an equal scale by k keeps rows 0 to
   2 at (I | c (1/k - 1)) and s = 1/k. */
#ifndef LITHOCORE_LX_TRANSF_H
#define LITHOCORE_LX_TRANSF_H

#include <lithocore/lx_base.h>
#include <lithocore/lx_tokens.h>

#ifdef __cplusplus
extern "C" {
#endif

struct LX_TRANSF_sf_s {
  double matrix[4][4];
};
typedef struct LX_TRANSF_sf_s LX_TRANSF_sf_t;

/* Row 3 must be (0, 0, 0, s > 0) and R invertible. */
LX_ERROR_t LX_TRANSF_create(const LX_TRANSF_sf_t* sf, LX_TAG_t* transf);
LX_ERROR_t LX_TRANSF_create_translation(const LX_VECTOR_t* translation, LX_TAG_t* transf);
/* The reflection in the plane through the point with the normal. */
LX_ERROR_t LX_TRANSF_create_reflection(const LX_VECTOR_t* point, const LX_VECTOR_t* normal,
                                       LX_TAG_t* transf);
/* p' = c + k (p - c), k > 0. */
LX_ERROR_t LX_TRANSF_create_equal_scale(double factor, const LX_VECTOR_t* centre, LX_TAG_t* transf);
/* The sixteen values as created. */
LX_ERROR_t LX_TRANSF_ask(LX_TAG_t transf, LX_TRANSF_sf_t* sf);

struct LX_TRANSF_classify_o_t {
  int o_t_version = 1;
  int option = LX_TRANSF_classify_option_c;
};
LX_OPTIONS_DEFAULTING(LX_TRANSF_classify)
struct LX_TRANSF_classify_r_t {
  int type;     /* LX_TRANSF_type_*_c */
  double scale; /* uniform scale factor; 1 for rigid motions and reflections */
  LX_LOGICAL_t is_conformal;
  LX_LOGICAL_t is_reflecting;
};
LX_ERROR_t LX_TRANSF_classify(LX_TAG_t transf, const LX_TRANSF_classify_o_t* options,
                              LX_TRANSF_classify_r_t* result);
/* A new transform that applies a, then b. */
LX_ERROR_t LX_TRANSF_transform(LX_TAG_t transf_a, LX_TAG_t transf_b, LX_TAG_t* transf);
LX_ERROR_t LX_VECTOR_transform(const LX_VECTOR_t* position, LX_TAG_t transf, LX_VECTOR_t* result);

struct LX_GEOM_transform_o_t {
  int o_t_version = 1;
  double tolerance = 0.0;
  int mode = LX_GEOM_transform_copy_c; /* LX_GEOM_transform_in_place_c or _copy_c */
  LX_LOGICAL_t flag1 = 0;              /* accepted, no effect */
  LX_LOGICAL_t flag2 = 0;
};
typedef struct LX_GEOM_transform_o_t LX_GEOM_transform_o_s;
LX_OPTIONS_DEFAULTING(LX_GEOM_transform)
/* Copies (one per input, in order, free in the current partition) or the
   geometries themselves, transformed. Conformal transforms keep the class;
   others turn conics and analytic surfaces into b-curves and b-surfaces. */
LX_ERROR_t LX_GEOM_transform_2(int n_geoms, const LX_TAG_t* geoms, LX_TAG_t transf,
                               const LX_GEOM_transform_o_t* options, int* n_results,
                               LX_TAG_t** results);

#ifdef __cplusplus
}
#endif

#endif
