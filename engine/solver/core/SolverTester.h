// Test entries into a solver's equal-distance constraints and values.
#pragma once

#include <map>

namespace ZEMUNIT015 {

class Bond;
class EqualDistanceNode;
class EqualDistanceValue;
class Geometry;
class Relation;
class Solver;

class SolverTester {
 public:
  static Bond* CreateEqualDistanceConstraint(Solver* solver, Geometry* first, Geometry* second,
                                             int kernelClass, int alignment,
                                             EqualDistanceNode* node, bool withHalfSpaces,
                                             Relation* relation);
  // True when the solver holds a value for the relation; the value goes out when asked for.
  static bool GetEDVFromRelation(Solver* solver, Relation* relation, EqualDistanceValue** out);
  static std::map<Relation*, EqualDistanceValue*> GetRelationToEDVMap(Solver* solver);
};

}  // namespace ZEMUNIT015
