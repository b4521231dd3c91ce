// Test hooks: each calls the solver callback of its name with its own arguments unchanged and
// answers its answer.
#pragma once

#include <tesk/tesk.h>

namespace ZEMUNIT015 {

// Lets a caller reach the constraint callbacks directly, without the library making the call. The
// hooks hold no state and register nothing, so whatever a callback relies on must be set up
// beforehand. Outputs go through the caller's own pointers, so the buffers must be as large as the
// declared sizes or passed capacities say.
class DimSys3DFrustumTest {
 public:
  // Deleted because the class is only a scope for static functions; an object would hold nothing.
  DimSys3DFrustumTest() = delete;
  static int Test_add_supports_g(void* g);
  static TESK150101::TESK_g Test_bond_cannot_drive_gnode(void* d);
  static void Test_parametric_surface_evaluator(double* out[6], void* g, double u, double v);
  static void Test_parametric_surface_limits(void* g, int* uKind, double* uLow, double* uHigh,
                                             int* vKind, double* vLow, double* vHigh);
  static void Test_psurf_discon_data(double* out[6], void* g, int uIndex, int vIndex, double u,
                                     double v, int uSide, int vSide);
  static void Test_psurf_discon_values(void* g, int uCapacity, double* u, int vCapacity,
                                       double* v);
  static void Test_psurf_n_discons(void* g, int* uCount, int* vCount);
  static void Test_sweep_direction(double out[3], void* g);
  static void Test_sweep_discon_data(double p[3], double d1[3], double d2[3], void* g, int index,
                                     double t, int side);
  static void Test_sweep_discon_values(void* g, int capacity, double* out);
  static void Test_sweep_evaluator(double p[3], double d1[3], double d2[3], void* g, double t);
  static int Test_sweep_limits(double out[2], void* g);
  static int Test_sweep_n_discons(void* g);
};

}  // namespace ZEMUNIT015
