// Relationships queued for the solver library's auto-constrain module, which makes their bonds.
#include <string>

#include "foundation/Assertions.h"
#include "foundation/Timer.h"
#include "model/base/Object.h"
#include "model/structure/Relation.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/DimSys.h"
#include "update/SolverTime.h"

namespace ZEMUNIT015 {

namespace {

std::string OwnerText(const Object* owner) {
  if (const auto* relation = dynamic_cast<const Relation*>(owner)) return relation->GetDebugText();
  return "tag=" + std::to_string(owner->GetTag()) + " id=" + std::to_string(owner->GetEntityId());
}

}  // namespace

void Solver::ListRelationshipForAddBonds(const std::vector<GeometryBase*>& geometries,
                                         BRLRelationshipType type, Object* owner) {
  // The owner travels untyped through the record; only an Object is ever put there.
  m_relationshipsToAdd.emplace_back(type, geometries, static_cast<void*>(owner),
                                    owner != nullptr ? OwnerText(owner) : "add_bonds");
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
    // The bonds of a relation's relationship belong to its solver form; others stay in the
    // dimension system, recorded nowhere.
    auto* owner = static_cast<Object*>(relationship.GetOwner());
    auto* relation = dynamic_cast<Relation*>(owner);
    SolverRelation* solverRelation = relation != nullptr ? GetSolverRelation(relation) : nullptr;
    if (relation != nullptr)
      Assertions::Check(solverRelation != nullptr, "bonds of a relation the solver does not hold");
    if (solverRelation != nullptr)
      for (Bond* bond : bonds) solverRelation->AddBond(bond);
  }
  // Emptied after a failure too: what was not processed is discarded.
  m_relationshipsToAdd.clear();
  return result;
}

}  // namespace ZEMUNIT015
