/*
 * Supplies the configure and solve steps that the rigid drags share. At configure the rigid group
 * is added and AskDesiredChange fills the caller's vector with bonds for the group's drag set. At
 * solve, SolveByBondsOrDrag either runs the solver without drag data, so that the values already
 * set on the bonds drive it, or passes the drag set with a transform. The derived drags keep the
 * bonds and choose between the two.
 */
#include "solver/operations/SolverDragOperation.h"

#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/Set.h"
#include "update/SolverTime.h"

namespace ZEMUNIT015 {

void SolverDragOperation::AddSolverData(Solver* solver, bool) {
  AddRigidGroupAndAdaptiveLift(solver);
}

void SolverDragOperation::GetSeedData(std::vector<RefDefPair>& seeds) {
  AppendSelectionSeeds(seeds);
}

// With exact dragging off, a profile solver type of 0 still lets the bonds be asked for; another
// type skips them. With exact dragging on, the type is not looked at.
bool SolverDragOperation::SkipsDesiredChanges() const {
  if (GetRigidGroup() == nullptr || m_interaction == nullptr) return true;
  return !m_interaction->GetExactDragging() && m_interaction->GetProfileSolverType() != 0;
}

Set* SolverDragOperation::DragSet() const {
  return GetRigidGroup() != nullptr ? GetRigidGroup()->GetDragSet() : nullptr;
}

bool SolverDragOperation::AskDesiredChange(Solver* solver, std::vector<Bond*>& bonds,
                                           const DesiredChange& ask) {
  DimSys* dimSys = solver->GetDimSys();
  if (dimSys == nullptr) return false;
  solver->StartSolveTimer();
  const bool answered = ask(*dimSys, DragSet(), &bonds);
  // The timer is stopped before the answer is looked at, so a refused request is counted too.
  IncrementTKTime(solver->StopSolveTimer());
  if (answered) solver->SetAddedDrivingDimensions(bonds);
  return answered;
}

SolverDragOperation::Matrix SolverDragOperation::TranslationMatrix(const Vec& translation) {
  // A translation of (1, 2, 3) lands in elements 3, 7 and 11.
  return {1.0, 0.0, 0.0, translation.x, 0.0, 1.0, 0.0, translation.y,
          0.0, 0.0, 1.0, translation.z, 0.0, 0.0, 0.0, 1.0};
}

void SolverDragOperation::SolveWithDrag(Solver* solver, const Matrix& transform,
                                        DimSysDragTransformation kind) const {
  const bool exact = m_interaction != nullptr && m_interaction->GetExactDragging();
  // The drag data points into the caller's matrix, which therefore has to outlive the solve below.
  const DimSysTransformData drag(DragSet(), transform.data(), kind,
                                 exact ? DimSysDragOptionSpecific : DimSysDragOptionPossible);
  solver->SolveSystem(&drag);
}

bool SolverDragOperation::SolveByBondsOrDrag(Solver* solver, bool drivesBonds,
                                             const Matrix& transform,
                                             DimSysDragTransformation kind) const {
  if (GetRigidGroup() == nullptr) return true;
  if (drivesBonds) solver->SolveSystem(nullptr);
  else SolveWithDrag(solver, transform, kind);
  return true;
}

void SolverDragOperation::KeepLastBond(const std::vector<Bond*>& bonds, Bond*& bond,
                                       double& startValue) {
  // An empty list leaves the caller's bond and start value as they were.
  if (bonds.empty()) return;
  bond = bonds.back();
  startValue = 0.0;
  bond->GetValue(startValue);
}

void SolverDragOperation::AddBondForBetweenStatusCheck(Solver* solver, Bond* bond) {
  if (bond != nullptr) solver->SetNodeForBetweenStatusCheck(bond);
}

}  // namespace ZEMUNIT015
