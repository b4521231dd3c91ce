#include "solver/core/SolverRelation.h"

#include "foundation/NotBuilt.h"
#include "model/structure/Relation.h"
#include "solver/dimsys/Bond.h"

namespace ZEMUNIT015 {

SolverRelation::SolverRelation(Solver* solver, Relation* relation, bool addAsRigidGroups)
    : m_solver(solver), m_relation(relation), m_addAsRigidGroups(addAsRigidGroups) {}

void SolverRelation::AddBondLabels(std::map<Node*, std::string, NodePtrLessThan>& labels) const {
  const std::string id = std::to_string(m_relation != nullptr ? m_relation->GetEntityId() : 0);
  for (Bond* bond : m_bonds) {
    auto found = labels.find(bond);
    if (found == labels.end()) labels.emplace(bond, "RelationID: " + id);
    else found->second += "," + id;
  }
}

bool SolverRelation::IsConfigured(bool&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
