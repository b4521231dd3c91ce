// The rigid group that carries the selection, and the adaptive lift's test of which faces it
// may tip.
#include "foundation/NotBuilt.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

bool SolverOperation::AddRigidGroupAndAdaptiveLift(Solver* solver) {
  if (m_interaction == nullptr || solver == nullptr) return false;
  // A copy: the filtered list is rebuilt when the selection changes.
  const std::vector<Reference*> references =
      m_interaction->GetSelectionManager().GetFilteredSelectedReferences();
  // The selection holds references only, so there are no further selected pairs.
  std::vector<RefDefBehaviourPair> records;
  Reference::GetRefDefBehaviourPairs(references, records);
  RigidGroup* group = solver->MakeRigidGroupFromRefDefPairs(m_interaction, records, nullptr);
  SetRigidGroup(group);
  if (group == nullptr) return false;
  if (UseAdaptiveLiftMode() && !m_interaction->HasProfiles()) {
    Interaction::ClearAdaptiveLiftTippingPoints(m_interaction);
    m_adaptiveLift.neighbours.clear();
    // A failed build leaves what it made; the drag goes on without the remaining tips.
    if (!m_interaction->IsSelectionEmpty()) BuildAdaptiveLiftConstructions(solver, group);
  }
  return true;
}

bool SolverOperation::IsExcludedFromAdaptiveLift(int32_t entity) {
  if (m_interaction != nullptr &&
      m_interaction->GetSelectionManager().IsEntityInFilteredSelection(entity))
    return true;
  return m_excludedEntities.count(entity) != 0;
}

// The constructions along the dragged faces' edges and the tipping points come with the rest of
// the adaptive lift.
bool SolverOperation::BuildAdaptiveLiftConstructions(Solver*, RigidGroup*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
