/*
 * Reads nesting from the dimension system's current add-supports node, so the answer holds only
 * while it is set.
 */
#include "solver/core/NestedTiming.h"

#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"

namespace ZEMUNIT015 {

bool GetNestedTimingFlag(const Solver* solver) {
  if (solver == nullptr) return false;
  const DimSys* dimSys = solver->GetDimSys();
  return dimSys != nullptr && dimSys->GetCurrentAddSupportsGNode() != nullptr;
}

}  // namespace ZEMUNIT015
