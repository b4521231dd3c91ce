// Wrap cuts and slot-dogs in the solver: each gets its construction once, kept by the solver.
#include "finders/patterns/Slotdog.h"
#include "model/objects/WrapCut.h"
#include "solver/constructions/SolverSlotdog.h"
#include "solver/constructions/SolverWrapCut.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

void Solver::AddWrapCut(WrapCut* wrapCut, const std::vector<int>& entities,
                        Interaction* interaction, ZEM::ResultType& result) {
  SolverWrapCut* made =
      SolverWrapCut::CreateSolverWrapCut(wrapCut, entities, this, interaction, result);
  SolverWrapCut*& stored = m_solverWrapCuts[wrapCut];
  // Nodes may still use a form this one replaces.
  if (stored != nullptr && stored != made) m_retiredSolverWrapCuts.push_back(stored);
  stored = made;
}

SolverSlotdog* Solver::GetOrMakeSolverSlotdog(const Slotdog& slotdog) {
  auto found = m_solverSlotdogs.find(slotdog.GetIndex());
  if (found != m_solverSlotdogs.end()) return found->second;
  SolverSlotdog* made = SolverSlotdog::Create(this, slotdog);
  m_solverSlotdogs.emplace(slotdog.GetIndex(), made);
  return made;
}

SolverSlotdog* Solver::GetSolverSlotdog(const Slotdog& slotdog) const {
  auto found = m_solverSlotdogs.find(slotdog.GetIndex());
  return found != m_solverSlotdogs.end() ? found->second : nullptr;
}

}  // namespace ZEMUNIT015
