// Solver services the update's configure step asks for.
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

void Solver::GetRigidFeatures(std::vector<int32_t>& out) const {
  for (const auto& entry : m_rigidFeatures) out.push_back(entry.first);
}

}  // namespace ZEMUNIT015
