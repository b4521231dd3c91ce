// Profile entities kept in their planes, and the solver's bookkeeping of modified entities.
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

bool Solver::AddProfileEntityConstraints(int32_t entity, Geometry*) {
  if (m_interaction == nullptr) return true;
  LXUtils lx;
  if (lx.EntityIsFace(entity)) return true;
  Profile* profile = nullptr;
  if (!m_interaction->IsProfileWireEntity(entity, &profile) || profile == nullptr) return true;
  ZEM_NOT_BUILT();
}

void Solver::AddEntitiesBeingModified(const std::vector<int32_t>& entities) {
  m_entitiesToFix.insert(entities.begin(), entities.end());
}

}  // namespace ZEMUNIT015
