#include "solver/constructions/SolverHeightLockedBcurve.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

GeometryBase* SolverHeightLockedBcurve::GetOrMakeVertexControlPointGeom(int) { ZEM_NOT_BUILT(); }
GeometryBase* SolverHeightLockedBcurve::GetOrMakeTangentGeomAtVertexPosition(int) {
  ZEM_NOT_BUILT();
}
bool SolverHeightLockedBcurve::IsAbleToMove(bool&) { ZEM_NOT_BUILT(); }
bool SolverHeightLockedBcurve::IsConfigured(bool&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
