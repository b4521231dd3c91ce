/*
 * Gives the corner-dependent bends query a body of just ZEM_NOT_BUILT.
 */
#include "foundation/NotBuilt.h"
#include "solver/operations/SolverEditPattern.h"

namespace ZEMUNIT015 {

bool SolverEditPattern::HasGeneralCornerDependentBends() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
