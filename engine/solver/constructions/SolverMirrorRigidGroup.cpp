/*
 * Asks the solver for a rigid group over one set of mirrored references and wraps it, giving null
 * without a solver or a group.
 */
#include "solver/constructions/SolverMirrorRigidGroup.h"

#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

SolverMirrorRigidGroup* SolverMirrorRigidGroup::Create(Solver* solver,
                                                       const MirrorRigidGroupRecord& references) {
  if (solver == nullptr) return nullptr;
  RigidGroup* group = solver->MakeRigidGroup(references, nullptr);
  return group != nullptr ? new SolverMirrorRigidGroup(solver, group) : nullptr;
}

}  // namespace ZEMUNIT015
