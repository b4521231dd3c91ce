#include "solver/core/Solver.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

DimSys* Solver::GetDimSys() const { ZEM_NOT_BUILT(); }

void Solver::DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>&,
                                                   std::map<int32_t, double>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
