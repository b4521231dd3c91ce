/*
 * Forwards test calls to a solver and keeps no state of its own. Constraint creation and offset
 * lookup go through the solver's own methods, while the mirror registries and plate layers are
 * reached directly as members. Changes made through those references therefore act on the solver
 * itself. The calls that touch members need a real solver; the others answer null, false or an
 * empty map without one.
 */
#include "solver/core/SolverTester.h"

#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

Bond* SolverTester::CreateEqualDistanceConstraint(Solver* solver, Geometry* first,
                                                  Geometry* second, int kernelClass,
                                                  int alignment, EqualDistanceNode* node,
                                                  bool withHalfSpaces, Relation* relation) {
  if (solver == nullptr) return nullptr;
  return solver->CreateEqualDistanceConstraint(first, second, kernelClass, alignment, node,
                                               withHalfSpaces, relation);
}

bool SolverTester::GetEDVFromRelation(Solver* solver, Relation* relation,
                                      EqualDistanceValue** out) {
  if (solver == nullptr) return false;
  const std::map<Relation*, EqualDistanceValue*>& values = solver->GetRelationToEDVMap();
  auto found = values.find(relation);
  if (found == values.end()) return false;
  // The output is written only on success, so a caller's value survives a failed lookup.
  if (out != nullptr) *out = found->second;
  return true;
}

std::map<Relation*, EqualDistanceValue*> SolverTester::GetRelationToEDVMap(Solver* solver) {
  if (solver == nullptr) return {};
  return solver->GetRelationToEDVMap();
}

std::vector<SolverMirrorSymmetryPair*>& SolverTester::GetSolverMirrorSymmetryPairArray(
    Solver* solver) {
  return solver->m_mirrorSymmetryPairs;
}

std::vector<SolverMirrorRigidSymmetryPair*>& SolverTester::GetSolverMirrorRigidSymmetryPairArray(
    Solver* solver) {
  return solver->m_mirrorRigidSymmetryPairs;
}

std::vector<SolverMirrorRigidGroup*>& SolverTester::GetSolverMirrorRigidGroupArray(Solver* solver) {
  return solver->m_mirrorRigidGroups;
}

OffsetConstruction* SolverTester::GetOffsetConstruction(Solver* solver, int face) {
  return solver != nullptr ? solver->GetOffsetConstruction(face) : nullptr;
}

void SolverTester::SetPlateDominantLayers(Solver* solver, const std::map<int, int>& sides) {
  // Replaces the whole map, so plates absent from sides lose their earlier entry.
  solver->m_plateDominantLayers = sides;
}

}  // namespace ZEMUNIT015
