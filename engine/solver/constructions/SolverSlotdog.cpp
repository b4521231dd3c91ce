#include "solver/constructions/SolverSlotdog.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

SolverSlotdog* SolverSlotdog::Create(Solver*, const Slotdog&) { ZEM_NOT_BUILT(); }

void SolverSlotdog::GetTangentEndLines(std::vector<GeometryBase*>& out) const {
  for (const auto& entry : m_tangentEndLines) out.push_back(entry.second);
}

}  // namespace ZEMUNIT015
