// The questions the solver library asks the constraint model while it adds nodes, configures
// and solves, and the bonds and relationships it has the model make while it auto-constrains.
// The tables are registered by DimSys3D; the functions are named here for its test hooks.
#pragma once

#include <tesk/tesk.h>

namespace ZEMUNIT015 {

class DimSys3D;

namespace DimSys3DCallbacks {

// Overwrites the positions the system fills and registers the five tables on the managers;
// from then until Unregister the library may name the system's nodes.
void Register(const DimSys3D& dimSys, TESK150101::TESK_KSV_dimension_system_manager& manager,
              TESK150101::TESK_BRL_system_manager& autoConstrain);
void Unregister(const DimSys3D& dimSys);

int add_supports_g(void* g);
TESK150101::TESK_g bond_cannot_drive_gnode(void* d);
void parametric_surface_evaluator(double* out[6], void* g, double u, double v);
void parametric_surface_limits(void* g, int* uKind, double* uLow, double* uHigh, int* vKind,
                               double* vLow, double* vHigh);
void psurf_discon_data(double* out[6], void* g, int uIndex, int vIndex, double u, double v,
                       int uSide, int vSide);
void psurf_discon_values(void* g, int uCapacity, double* u, int vCapacity, double* v);
void psurf_n_discons(void* g, int* uCount, int* vCount);
void sweep_direction(double out[3], void* g);
void sweep_discon_data(double p[3], double d1[3], double d2[3], void* g, int index, double t,
                       int side);
void sweep_discon_values(void* g, int capacity, double* out);
void sweep_evaluator(double p[3], double d1[3], double d2[3], void* g, double t);
int sweep_limits(double out[2], void* g);
int sweep_n_discons(void* g);

}  // namespace DimSys3DCallbacks

}  // namespace ZEMUNIT015
