// Drags the selection within a plane: with exact dragging by driving the two bonds the
// auto-constrain module proposed, each along its plane's normal, else by translating the set.
#pragma once

#include "foundation/Dir.h"
#include "solver/operations/DragPositions.h"
#include "solver/operations/SolverDragOperation.h"

namespace ZEMUNIT015 {

class Bond;
class GeometryBase;

class SolverDragPlanar : public SolverDragOperation {
 public:
  // The drag point projected gives the operation start.
  SolverDragPlanar(Interaction* session, const double* point, const double* normal,
                 const double* dragPoint);

  bool AddDesiredChanges(Solver* solver) override;
  void SetupForSolve(Solver* solver) override;
  bool SolveSystem(Solver* solver) override;
  ZEM::ResultType SetNewDragPosition(const double* point) override;
  ZEM::ResultType GetNewDragPosition(double* point) override;
  ZEM::ResultType GetDirection(double* direction) override;
  ZEM::ResultType GetStartPosition(double* point) override;
  ZEM::ResultType GetPosition(double* point) override;
  void ResetConfigure() override;
  bool HasDesiredChangeBonds() override { return m_bonds[0] != nullptr && m_bonds[1] != nullptr; }
  void SetNodesForBetweenStatusCheck(Solver* solver) override;
  // The normals of the two kept bonds' planes, in bond order; 5 without them.
  ZEM::ResultType GetBondPlaneNormals(Dir& first, Dir& second);
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeDragPlanar; }

  const Vec& TestGetOperationStartPos() const { return m_positions.operationStart; }
  const Vec& TestGetStepStartPos() const { return m_positions.stepStart; }
  const Vec& TestGetNewDragPos() const { return m_positions.newPosition; }
  const Vec& TestGetCurrentPos() const { return m_positions.currentPosition; }

 private:
  Vec Project(const double* point) const;
  void ForgetBonds();

  Vec m_point;
  Dir m_normal;
  DragPositions m_positions;
  // The solver's bonds kept for exact dragging; none until configure keeps them.
  Bond* m_bonds[2] = {nullptr, nullptr};
  GeometryBase* m_planeGeometries[2] = {nullptr, nullptr};
  double m_bondStartValues[2] = {0.0, 0.0};
};

}  // namespace ZEMUNIT015
