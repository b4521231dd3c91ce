#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"

namespace ZEMUNIT015 {

void Solver::UpdateRelationHelpPoints() {
  for (const auto& entry : m_solverRelations) {
    // Taking a bond's solved help point back into its relation comes with the relations' own
    // help-data step.
    if (entry.second != nullptr && !entry.second->GetBonds().empty()) ZEM_NOT_BUILT();
  }
}

}  // namespace ZEMUNIT015
