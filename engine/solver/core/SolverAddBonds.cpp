// Relationships queued for the solver library's auto-constrain module, which makes their bonds.
#include "foundation/NotBuilt.h"
#include "foundation/Timer.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "update/SolverTime.h"

namespace ZEMUNIT015 {

void Solver::AddRelationshipForAddBonds(const std::vector<GeometryBase*>& geometries,
                                        BRLRelationshipType type, Relation* relation) {
  if (relation != nullptr) ZEM_NOT_BUILT();
  m_relationshipsToAdd.emplace_back(type, geometries, nullptr, "add_bonds");
}

bool Solver::ProcessListsForAddBonds() {
  bool result = true;
  for (const BRLRelationship& relationship : m_relationshipsToAdd) {
    std::vector<Bond*> bonds;
    Timer::Start(m_tkTimer);
    m_tkTimerRunning = true;
    result = m_dimSys->AddRelationship(relationship, &bonds);
    m_tkTimerRunning = false;
    IncrementTKTime(Timer::ElapsedSeconds(m_tkTimer));
    if (!result) break;
    // Bonds of a relationship without a relation stay in the dimension system, recorded nowhere.
    if (relationship.GetOwner() != nullptr && !bonds.empty()) ZEM_NOT_BUILT();
  }
  // Emptied after a failure too: what was not processed is discarded.
  m_relationshipsToAdd.clear();
  return result;
}

}  // namespace ZEMUNIT015
