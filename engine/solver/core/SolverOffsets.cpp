// The offset constructions the solver owns, looked up by face.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

void Solver::AddOffsetConstruction(int32_t face, ZEM::ResultType* result) {
  if (GetOffsetConstruction(face) == nullptr) {
    if (result != nullptr) *result = static_cast<ZEM::ResultType>(0);
    return;
  }
  ZEM_NOT_BUILT();
}

OffsetConstruction* Solver::GetOffsetConstruction(int32_t face) const {
  auto found = m_offsetConstructions.find(face);
  return found != m_offsetConstructions.end() ? found->second : nullptr;
}

}  // namespace ZEMUNIT015
