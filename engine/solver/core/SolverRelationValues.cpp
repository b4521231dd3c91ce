// A relation's new value or freedom handed to the bonds made for it.
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"

namespace ZEMUNIT015 {

bool Solver::SetRelationValue(Relation* relation, double value) {
  SolverRelation* held = GetSolverRelation(relation);
  return held != nullptr && held->SetValue(value);
}

bool Solver::SetRelationNonRigid(Relation* relation) {
  SolverRelation* held = GetSolverRelation(relation);
  return held != nullptr && held->SetNonRigid();
}

}  // namespace ZEMUNIT015
