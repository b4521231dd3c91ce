// The star elements' pattern supports and the bend-construction bookkeeping, not written yet.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

bool Solver::AddSupportsFromStarElement(StarElement*, int, bool) { ZEM_NOT_BUILT(); }
void Solver::NotifyCallbackBendConstructionEntityCreated(int32_t, BendConstruction*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
