// Adding a plate of the second configure algorithm, not written yet.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

void Solver::AddPlate2(int, Interaction*, ConfigureFoundData*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
