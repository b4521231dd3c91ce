// Comes with the offset construction, which keeps the dominant sides of plates.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

bool Solver::plateHasDominantLayer1(int, bool&, bool&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
