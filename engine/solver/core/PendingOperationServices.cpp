// Solver services the solver operations call whose own parts are not written yet.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

bool Solver::GetOrMakeEdgeConstructionGeometry(GeometrySubtype, const RefDefPair&,
                                               GeometryBase*&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
