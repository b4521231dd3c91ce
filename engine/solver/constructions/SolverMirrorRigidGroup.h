// One group of references of a mirrored side, made a rigid group.
#pragma once

#include "model/objects/MirrorRecords.h"

namespace ZEMUNIT015 {

class RigidGroup;
class Solver;

class SolverMirrorRigidGroup {
 public:
  // Null when the solver is null or the references make no group.
  static SolverMirrorRigidGroup* Create(Solver* solver, const MirrorRigidGroupRecord& references);

  RigidGroup* GetRigidGroup() const { return m_group; }

 private:
  SolverMirrorRigidGroup(Solver* solver, RigidGroup* group) : m_solver(solver), m_group(group) {}

  Solver* m_solver;
  RigidGroup* m_group;
};

}  // namespace ZEMUNIT015
