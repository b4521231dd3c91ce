#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

bool UpdateManager::IsBeingReplaced(const Solver* solver, int32_t entity) {
  ReplacementLookup* lookup = solver != nullptr ? solver->GetReplacementLookup() : nullptr;
  return lookup != nullptr && lookup->IsBeingReplaced(entity, nullptr, nullptr);
}

}  // namespace ZEMUNIT015
