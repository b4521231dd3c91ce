#include "solver/operations/SolverDragOperation.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

// The seeds are the filtered selection, which the boundary-blend filter of configure makes.
void SolverDragOperation::GetSeedData(std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
