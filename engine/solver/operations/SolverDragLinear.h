// Drags the selection along a line: with exact dragging by driving the bond the auto-constrain
// module proposed, else by translating the drag set by new position - step start.
#pragma once

#include "foundation/Dir.h"
#include "solver/operations/DragPositions.h"
#include "solver/operations/SolverDragOperation.h"

namespace ZEMUNIT015 {

class Bond;

class SolverDragLinear : public SolverDragOperation {
 public:
  // The drag point projected gives the operation start.
  SolverDragLinear(Interaction* session, const double* point, const double* direction,
                 const double* dragPoint);

  bool AddDesiredChanges(Solver* solver) override;
  void SetupForSolve(Solver* solver) override;
  bool SolveSystem(Solver* solver) override;
  ZEM::ResultType SetNewDragPosition(const double* point) override;
  ZEM::ResultType GetNewDragPosition(double* point) override;
  ZEM::ResultType GetDirection(double* direction) override;
  ZEM::ResultType GetStartPosition(double* point) override;

  void ResetConfigure() override;
  bool HasDesiredChangeBonds() override { return m_bond != nullptr; }
  void SetNodesForBetweenStatusCheck(Solver* solver) override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeDragLinear; }

  const Vec& TestGetOperationStartPos() const { return m_positions.operationStart; }
  const Vec& TestGetStepStartPos() const { return m_positions.stepStart; }
  const Vec& TestGetNewDragPos() const { return m_positions.newPosition; }
  const Vec& TestGetCurrentPos() const { return m_positions.currentPosition; }

 private:
  Vec Project(const double* point) const;

  Vec m_point;
  Dir m_direction;
  DragPositions m_positions;
  // The solver's bonds kept for exact dragging; none until configure keeps them.
  Bond* m_bond = nullptr;
  double m_bondStartValue = 0.0;
};

}  // namespace ZEMUNIT015
