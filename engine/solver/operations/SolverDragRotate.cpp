/*
 * Turns the selection by the difference between the new angle and the step start angle.
 * AddSolverData puts the axis into the solver as a fixed line before the base adds the rigid
 * group, and AddDesiredChanges then tries to obtain a bond that measures the turn. With a bond,
 * SetupForSolve must write the angle into it before SolveSystem runs; without one, SolveSystem
 * builds a rotation matrix and drags the set. ResetConfigure forgets the line and the bond, so the
 * next configure obtains them afresh.
 */
#include "solver/operations/SolverDragRotate.h"

#include <lithocore/lx.h>

#include "finders/relationships/GeometryData.h"
#include "foundation/Xform.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/operations/DragPositions.h"

namespace ZEMUNIT015 {
namespace {
// The purpose the solver gives a drag's axis.
constexpr GeometryPurpose kAxisPurpose = GeometryPurpose7;

}  // namespace

SolverDragRotate::SolverDragRotate(Interaction* session, const double* axisPoint,
                                   const double* axisDirection)
    : SolverDragOperation(session),
      m_axisPoint(axisPoint[0], axisPoint[1], axisPoint[2]),
      m_axisDirection(axisDirection[0], axisDirection[1], axisDirection[2]) {}

void SolverDragRotate::AddSolverData(Solver* solver, bool relationGroups) {
  // A line left from an earlier call is given the axis again rather than being joined by a second
  // one; it is made only after a reset or on first use.
  if (m_axisGeometry != nullptr) {
    GeometryData axis;
    axis.point = m_axisPoint;
    axis.direction = m_axisDirection;
    m_axisGeometry->ReplaceGeometryData(axis);
  } else {
    m_axisGeometry = solver->MakeConstructionGeometryFromDefinition(
        nullptr, LX_CLASS_line, m_axisPoint, m_axisDirection, 0.0, 0.0, 0.0, false, nullptr);
    if (m_axisGeometry != nullptr) m_axisGeometry->SetGeometryPurpose(kAxisPurpose);
  }
  // Making the line can yield null, and the drag then carries on without an axis in the solver.
  if (m_axisGeometry != nullptr) {
    m_axisGeometry->AddToQSM();
    m_axisGeometry->Fix(true);
  }
  SolverDragOperation::AddSolverData(solver, relationGroups);
}

bool SolverDragRotate::AddDesiredChanges(Solver* solver) {
  if (SkipsDesiredChanges()) return true;
  std::vector<Bond*> bonds;
  const Vec& p = m_axisPoint;
  const Dir& a = m_axisDirection;
  const bool answered = AskDesiredChange(
      solver, bonds, [&p, &a](DimSys& dimSys, GNode* set, std::vector<Bond*>* out) {
        return dimSys.AddDesiredRotation(set, p.x, p.y, p.z, a.x, a.y, a.z, out);
      });
  // If the request succeeds with an empty list, m_bond stays null and the solve falls back on the
  // matrix.
  if (answered) KeepLastBond(bonds, m_bond, m_bondStartValue);
  return answered;
}

// The value written is absolute, so solving twice at the same angle does not add up. A start value
// of 0.5 and a new angle of 0.2 give 0.7 both times.
void SolverDragRotate::SetupForSolve(Solver*) {
  // The step start is 0 on this path: the bond measures from its own start.
  if (m_bond != nullptr) m_bond->SetValue(m_bondStartValue + m_newAngle);
}

SolverDragOperation::Matrix SolverDragRotate::RotationMatrix(const Vec& axisPoint, const Dir& axis,
                                                             double angle) {
  Xform turn;
  Xform::SetRotationAngle(turn, axis, angle);
  // A plain rotation turns about the origin, so the translation is chosen as the axis point minus
  // its rotated image, which keeps the axis in place. For a quarter turn about z through (1, 0,
  // 0), the image is (0, 1, 0) and the translation (1, -1, 0), which brings the point back to (1,
  // 0, 0).
  const Vec moved = Xform::RotateVec(turn, axisPoint);
  turn.t[0] = axisPoint.x - moved.x;
  turn.t[1] = axisPoint.y - moved.y;
  turn.t[2] = axisPoint.z - moved.z;
  Matrix matrix{};
  Xform::ToMatrix4x4(turn, matrix.data());
  return matrix;
}

bool SolverDragRotate::SolveSystem(Solver* solver) {
  return SolveByBondsOrDrag(solver, m_bond != nullptr,
                            RotationMatrix(m_axisPoint, m_axisDirection,
                                           m_newAngle - m_stepStartAngle),
                            DimSysDragTransformationAxialRotation);
}

ZEM::ResultType SolverDragRotate::SetNewValue(double angle) {
  // The old new angle has to be saved before the next line overwrites it.
  m_currentAngle = m_newAngle;
  m_newAngle = angle;
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragRotate::GetNewValue(double& angle) {
  angle = m_newAngle;
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragRotate::GetDirection(double* direction) {
  DragPositions::Copy(m_axisDirection, direction);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragRotate::GetPosition(double* point) {
  DragPositions::Copy(m_axisPoint, point);
  return ZEM::ResultTypeSuccess;
}

void SolverDragRotate::ResetConfigure() {
  SolverDragOperation::ResetConfigure();
  m_stepStartAngle = m_currentAngle = m_newAngle = 0.0;
  m_bond = nullptr;
  m_bondStartValue = 0.0;
  m_axisGeometry = nullptr;
}

void SolverDragRotate::SetNodesForBetweenStatusCheck(Solver* solver) {
  AddBondForBetweenStatusCheck(solver, m_bond);
}

}  // namespace ZEMUNIT015
