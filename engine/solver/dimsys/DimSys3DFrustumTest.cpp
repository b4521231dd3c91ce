/*
 * Forwards plain static calls to the free functions in DimSys3DCallbacks, so a solver question can
 * be asked without running a solve. Nothing is checked, copied or converted on the way: pointers,
 * indices, sides and capacities reach the callback as the caller gave them. Each hook is a single
 * call and keeps nothing between calls.
 */
#include "solver/dimsys/DimSys3DFrustumTest.h"

#include "solver/dimsys/DimSys3DCallbacks.h"

namespace ZEMUNIT015 {

namespace cb = DimSys3DCallbacks;

int DimSys3DFrustumTest::Test_add_supports_g(void* g) { return cb::add_supports_g(g); }

TESK150101::TESK_g DimSys3DFrustumTest::Test_bond_cannot_drive_gnode(void* d) {
  return cb::bond_cannot_drive_gnode(d);
}

// The 6 is not enforced, because an array parameter decays to a pointer; the caller must bring an
// array of six pointers itself.
void DimSys3DFrustumTest::Test_parametric_surface_evaluator(double* out[6], void* g, double u,
                                                            double v) {
  cb::parametric_surface_evaluator(out, g, u, v);
}

void DimSys3DFrustumTest::Test_parametric_surface_limits(void* g, int* uKind, double* uLow,
                                                         double* uHigh, int* vKind, double* vLow,
                                                         double* vHigh) {
  cb::parametric_surface_limits(g, uKind, uLow, uHigh, vKind, vLow, vHigh);
}

void DimSys3DFrustumTest::Test_psurf_discon_data(double* out[6], void* g, int uIndex, int vIndex,
                                                 double u, double v, int uSide, int vSide) {
  cb::psurf_discon_data(out, g, uIndex, vIndex, u, v, uSide, vSide);
}

// Each capacity describes the array that follows it, and neither is compared here with the counts
// from Test_psurf_n_discons.
void DimSys3DFrustumTest::Test_psurf_discon_values(void* g, int uCapacity, double* u,
                                                   int vCapacity, double* v) {
  cb::psurf_discon_values(g, uCapacity, u, vCapacity, v);
}

void DimSys3DFrustumTest::Test_psurf_n_discons(void* g, int* uCount, int* vCount) {
  cb::psurf_n_discons(g, uCount, vCount);
}

void DimSys3DFrustumTest::Test_sweep_direction(double out[3], void* g) {
  cb::sweep_direction(out, g);
}

void DimSys3DFrustumTest::Test_sweep_discon_data(double p[3], double d1[3], double d2[3], void* g,
                                                 int index, double t, int side) {
  cb::sweep_discon_data(p, d1, d2, g, index, t, side);
}

void DimSys3DFrustumTest::Test_sweep_discon_values(void* g, int capacity, double* out) {
  cb::sweep_discon_values(g, capacity, out);
}

void DimSys3DFrustumTest::Test_sweep_evaluator(double p[3], double d1[3], double d2[3], void* g,
                                               double t) {
  cb::sweep_evaluator(p, d1, d2, g, t);
}

// The callback's int is passed on beside the two-element buffer, so a caller can look at both.
int DimSys3DFrustumTest::Test_sweep_limits(double out[2], void* g) { return cb::sweep_limits(out, g); }

int DimSys3DFrustumTest::Test_sweep_n_discons(void* g) { return cb::sweep_n_discons(g); }

}  // namespace ZEMUNIT015
