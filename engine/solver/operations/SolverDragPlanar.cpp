#include "solver/operations/SolverDragPlanar.h"

#include "foundation/NotBuilt.h"
#include "foundation/Predicates.h"

namespace ZEMUNIT015 {

SolverDragPlanar::SolverDragPlanar(Interaction* session, const double* point,
                               const double* normal, const double* dragPoint)
    : SolverDragOperation(session),
      m_point(point[0], point[1], point[2]),
      m_normal(normal[0], normal[1], normal[2]) {
  m_positions.StartAt(Project(dragPoint));
}

Vec SolverDragPlanar::Project(const double* point) const {
  Vec projected;
  ProjectPointOntoPlane(projected, Vec(point[0], point[1], point[2]), m_point, m_normal);
  return projected;
}

// The desired change and the solve go through the solver's auto-constrain module.
bool SolverDragPlanar::AddDesiredChanges(Solver*) { ZEM_NOT_BUILT(); }
void SolverDragPlanar::SetupForSolve(Solver*) { ZEM_NOT_BUILT(); }
bool SolverDragPlanar::SolveSystem(Solver*) { ZEM_NOT_BUILT(); }

ZEM::ResultType SolverDragPlanar::SetNewDragPosition(const double* point) {
  m_positions.Request(Project(point));
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragPlanar::GetNewDragPosition(double* point) {
  DragPositions::Copy(m_positions.newPosition, point);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragPlanar::GetDirection(double* direction) {
  DragPositions::Copy(m_normal, direction);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragPlanar::GetStartPosition(double* point) {
  DragPositions::Copy(m_positions.operationStart, point);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragPlanar::GetPosition(double* point) {
  DragPositions::Copy(m_point, point);
  return ZEM::ResultTypeSuccess;
}
void SolverDragPlanar::ResetConfigure() {
  SolverDragOperation::ResetConfigure();
  m_positions.Reset();
  m_bonds[0] = m_bonds[1] = nullptr;
  m_planeGeometries[0] = m_planeGeometries[1] = nullptr;
}

}  // namespace ZEMUNIT015
