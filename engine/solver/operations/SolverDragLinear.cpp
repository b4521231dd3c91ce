#include "solver/operations/SolverDragLinear.h"

#include "foundation/NotBuilt.h"
#include "foundation/Predicates.h"

namespace ZEMUNIT015 {

SolverDragLinear::SolverDragLinear(Interaction* session, const double* point,
                               const double* direction, const double* dragPoint)
    : SolverDragOperation(session),
      m_point(point[0], point[1], point[2]),
      m_direction(direction[0], direction[1], direction[2]) {
  m_positions.StartAt(Project(dragPoint));
}

Vec SolverDragLinear::Project(const double* point) const {
  Vec projected;
  ProjectPointOntoLine(projected, Vec(point[0], point[1], point[2]), m_point, m_direction);
  return projected;
}

// The desired change and the solve go through the solver's auto-constrain module.
bool SolverDragLinear::AddDesiredChanges(Solver*) { ZEM_NOT_BUILT(); }
void SolverDragLinear::SetupForSolve(Solver*) { ZEM_NOT_BUILT(); }
bool SolverDragLinear::SolveSystem(Solver*) { ZEM_NOT_BUILT(); }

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
  m_bond = nullptr;
}

}  // namespace ZEMUNIT015
