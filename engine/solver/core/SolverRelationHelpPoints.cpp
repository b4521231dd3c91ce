#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

// After a solve every relation's help data (points and angles alike) is read back from where its
// first bond acts, so the relation keeps measuring the solved configuration.
void Solver::UpdateRelationHelpPoints() { UpdateRelationEndData(); }

}  // namespace ZEMUNIT015
