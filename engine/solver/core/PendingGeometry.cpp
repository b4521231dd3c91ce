// The star elements' pattern supports, not written yet.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

bool Solver::AddSupportsFromStarElement(StarElement*, int, bool) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
