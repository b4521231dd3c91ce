/*
 * Gives the overdefined-region query a body of the not-built marker alone; neither output is
 * filled here.
 */
#include <vector>

#include "configure/base/OverdefinedGroupData.h"
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

void Solver::GetOverdefinedRegions(std::vector<std::vector<OverdefinedGroupData>>&,
                                   ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
