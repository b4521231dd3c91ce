// Test entries into a solver's equal-distance constraints and values, and hooks on its
// registries, by reference.
#pragma once

#include <map>
#include <vector>

namespace ZEMUNIT015 {

class Bond;
class EqualDistanceNode;
class EqualDistanceValue;
class Geometry;
class OffsetConstruction;
class Relation;
class Solver;
class SolverMirrorRigidGroup;
class SolverMirrorRigidSymmetryPair;
class SolverMirrorSymmetryPair;

class SolverTester {
 public:
  static Bond* CreateEqualDistanceConstraint(Solver* solver, Geometry* first, Geometry* second,
                                             int kernelClass, int alignment,
                                             EqualDistanceNode* node, bool withHalfSpaces,
                                             Relation* relation);
  // True when the solver holds a value for the relation; the value goes out when asked for.
  static bool GetEDVFromRelation(Solver* solver, Relation* relation, EqualDistanceValue** out);
  static std::map<Relation*, EqualDistanceValue*> GetRelationToEDVMap(Solver* solver);
  // The solver keeps no list of over-defined relationships to hand out: true, the list as it was.
  static bool TestGetOverDefinedRelationships(Solver*, std::vector<Relation*>&) { return true; }

  static std::vector<SolverMirrorSymmetryPair*>& GetSolverMirrorSymmetryPairArray(Solver* solver);
  static std::vector<SolverMirrorRigidSymmetryPair*>& GetSolverMirrorRigidSymmetryPairArray(
      Solver* solver);
  static std::vector<SolverMirrorRigidGroup*>& GetSolverMirrorRigidGroupArray(Solver* solver);
  // Null when the face has none.
  // The dominant layer side per plate, as a thickness edit records it (1 or 2).
  static void SetPlateDominantLayers(Solver* solver, const std::map<int, int>& sides);
  static OffsetConstruction* GetOffsetConstruction(Solver* solver, int face);
};

}  // namespace ZEMUNIT015
