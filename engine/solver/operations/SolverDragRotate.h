// Turns the selection about an axis by an angle (radians): with exact dragging by driving the
// bond the auto-constrain module proposed, else by turning the drag set about the axis, which
// the solver holds as a fixed construction line.
#pragma once

#include "foundation/Dir.h"
#include "solver/operations/SolverDragOperation.h"

namespace ZEMUNIT015 {

class GeometryBase;

class SolverDragRotate : public SolverDragOperation {
 public:
  SolverDragRotate(Interaction* session, const double* axisPoint, const double* axisDirection);

  void AddSolverData(Solver* solver, bool relationGroups) override;
  bool AddDesiredChanges(Solver* solver) override;
  void SetupForSolve(Solver* solver) override;
  bool SolveSystem(Solver* solver) override;
  ZEM::ResultType SetNewValue(double angle) override;
  ZEM::ResultType GetNewValue(double& angle) override;
  ZEM::ResultType GetDirection(double* direction) override;
  ZEM::ResultType GetPosition(double* point) override;
  // The angles, the bond and the axis geometry go back to 0; the axis itself stays.
  void ResetConfigure() override;
  bool HasDesiredChangeBonds() override { return m_bond != nullptr; }
  void SetNodesForBetweenStatusCheck(Solver* solver) override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeDragRotate; }

  double TestGetStepStartValue() const { return m_stepStartAngle; }
  double TestGetCurrentValue() const { return m_currentAngle; }
  double TestGetNewValue() const { return m_newAngle; }
  // The right-hand turn about the axis by the angle, as the drag hands it to the solver.
  static Matrix RotationMatrix(const Vec& axisPoint, const Dir& axis, double angle);

 private:
  Vec m_axisPoint;
  Dir m_axisDirection;
  // The solver's; forgotten on every reset.
  GeometryBase* m_axisGeometry = nullptr;
  double m_stepStartAngle = 0.0;
  double m_currentAngle = 0.0;
  double m_newAngle = 0.0;
  Bond* m_bond = nullptr;
  double m_bondStartValue = 0.0;
};

}  // namespace ZEMUNIT015
