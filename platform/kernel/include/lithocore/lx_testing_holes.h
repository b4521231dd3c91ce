/* Test builders of blocks with one hole (LXT_ calls, tests only). The hole's
   axis runs down the middle of the block along -z from the top face (z = dz). */
#ifndef LITHOCORE_LX_TESTING_HOLES_H
#define LITHOCORE_LX_TESTING_HOLES_H

#include <lithocore/lx_testing.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
  LXT_hole_through = 0,        /* radius through the block */
  LXT_hole_blind_flat = 1,     /* radius, depth to a flat bottom */
  LXT_hole_blind_drilled = 2,  /* radius, depth of the bore, then a 118 degree point */
  LXT_hole_counterbored = 3,   /* through; outer radius to the outer depth */
  LXT_hole_countersunk = 4,    /* through; a 90 degree cone from the outer radius at the top */
  LXT_hole_through_blended = 5 /* through; the entry edge rounded by the blend radius, the
                                  exit edge by the exit blend radius when it is positive */
};

struct LXT_hole_t {
  int kind;
  double radius;
  double depth;
  double outer_radius;
  double outer_depth;
  double blend;
  double exit_blend;
};

LX_ERROR_t LXT_block_with_hole(double dx, double dy, double dz, const LXT_hole_t* hole,
                               LX_TAG_t* body);

#ifdef __cplusplus
}
#endif

#endif
