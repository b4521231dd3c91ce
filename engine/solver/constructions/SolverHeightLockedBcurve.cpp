#include "solver/constructions/SolverHeightLockedBcurve.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

GeometryBase* SolverHeightLockedBcurve::GetOrMakeVertexControlPointGeom(int) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
