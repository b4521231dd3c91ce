// Solver services the update's configure step asks for.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

void Solver::GetRigidFeatures(std::vector<int32_t>& out) const {
  for (const auto& entry : m_rigidFeatures) out.push_back(entry.first);
}

void Solver::ReadBackStatuses() { ZEM_NOT_BUILT(); }

void Solver::SetRelationNodesForBetweenStatusCheck(Relation*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
