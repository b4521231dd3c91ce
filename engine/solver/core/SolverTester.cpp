#include "solver/core/SolverTester.h"

#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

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

}  // namespace ZEMUNIT015
