// Test hooks on a solver's registries, by reference.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

class Solver;
class SolverMirrorRigidGroup;
class SolverMirrorRigidSymmetryPair;
class SolverMirrorSymmetryPair;

class SolverTester {
 public:
  static std::vector<SolverMirrorSymmetryPair*>& GetSolverMirrorSymmetryPairArray(Solver* solver);
  static std::vector<SolverMirrorRigidSymmetryPair*>& GetSolverMirrorRigidSymmetryPairArray(
      Solver* solver);
  static std::vector<SolverMirrorRigidGroup*>& GetSolverMirrorRigidGroupArray(Solver* solver);
};

}  // namespace ZEMUNIT015
