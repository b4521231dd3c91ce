/*
 * Drags along a fixed line: incoming points are projected onto it, so movement to the side has no
 * effect. AddDesiredChanges obtains a bond, SetupForSolve writes the travelled distance into it,
 * and SolveSystem then solves by bonds. Without a bond the same travel is applied as a translation
 * of the drag.
 */
#include "solver/operations/SolverDragLinear.h"

#include "foundation/Predicates.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"

namespace ZEMUNIT015 {

SolverDragLinear::SolverDragLinear(Interaction* session, const double* point,
                               const double* direction, const double* dragPoint)
    : SolverDragOperation(session),
      m_point(point[0], point[1], point[2]),
      m_direction(direction[0], direction[1], direction[2]) {
  // The start is projected like later points, so an off-line pick adds no false travel.
  m_positions.StartAt(Project(dragPoint));
}

Vec SolverDragLinear::Project(const double* point) const {
  Vec projected;
  ProjectPointOntoLine(projected, Vec(point[0], point[1], point[2]), m_point, m_direction);
  return projected;
}

bool SolverDragLinear::AddDesiredChanges(Solver* solver) {
  if (SkipsDesiredChanges()) return true;
  std::vector<Bond*> bonds;
  const Dir& d = m_direction;
  const bool answered =
      AskDesiredChange(solver, bonds, [&d](DimSys& dimSys, GNode* set, std::vector<Bond*>* out) {
        return dimSys.AddDesiredTranslation(set, d.x, d.y, d.z, out);
      });
  // Kept only on success; the start value is the base that SetupForSolve adds to.
  if (answered) KeepLastBond(bonds, m_bond, m_bondStartValue);
  return answered;
}

void SolverDragLinear::SetupForSolve(Solver*) {
  if (m_bond == nullptr) return;
  // The value is set from the step start, not added to the last one, so repeated setups do not
  // pile up. With direction (0, 0, 1), z going from 2 to 5 and a start value of 10, the bond gets
  // 13.
  m_bond->SetValue(Vec::Dot(m_positions.newPosition - m_positions.stepStart, m_direction) +
                   m_bondStartValue);
}

bool SolverDragLinear::SolveSystem(Solver* solver) {
  return SolveByBondsOrDrag(solver, m_bond != nullptr,
                            TranslationMatrix(m_positions.newPosition - m_positions.stepStart),
                            DimSysDragTransformationTranslation);
}

void SolverDragLinear::SetNodesForBetweenStatusCheck(Solver* solver) {
  AddBondForBetweenStatusCheck(solver, m_bond);
}

ZEM::ResultType SolverDragLinear::SetNewDragPosition(const double* point) {
  m_positions.Request(Project(point));
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragLinear::GetNewDragPosition(double* point) {
  DragPositions::Copy(m_positions.newPosition, point);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragLinear::GetDirection(double* direction) {
  DragPositions::Copy(m_direction, direction);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragLinear::GetStartPosition(double* point) {
  DragPositions::Copy(m_positions.operationStart, point);
  return ZEM::ResultTypeSuccess;
}

void SolverDragLinear::ResetConfigure() {
  SolverDragOperation::ResetConfigure();
  m_positions.Reset();
  // Until AddDesiredChanges supplies a bond again, SetupForSolve does nothing.
  m_bond = nullptr;
}

}  // namespace ZEMUNIT015
