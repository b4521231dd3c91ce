// The base of the drags that move the selection rigidly (linear, planar, rotation, transform).
// The selection's rigid group is made at each configure; exact dragging then asks the solver's
// auto-constrain module for the bonds that realise the motion, else the solve drags the group's
// drag set by a transform.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "foundation/Vec.h"
#include "solver/dimsys/DimSysTypes.h"
#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

class Bond;
class DimSys;
class GNode;
class Set;

class SolverDragOperation : public SolverOperation {
 public:
  explicit SolverDragOperation(Interaction* session) : SolverOperation(session) {
    SetAdaptiveLiftAllowed(true);
  }

  void AddSolverData(Solver* solver, bool relationGroups) override;
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  // Drops the rigid groups; the next configure makes them again.
  void ResetConfigure() override { ClearRigidGroups(); }
  bool GetOperationFaces(std::vector<int32_t>&) override { return false; }
  bool CanConfigure() override { return GetRigidGroup() != nullptr; }
  ZEM::StepFaceType GetStepFaceTypeForDragging() override {
    return CommonStepFaceTypeForDragging();
  }

 protected:
  // Exact dragging is off (and profiles are not solved in 2D), or there is nothing to drag.
  bool SkipsDesiredChanges() const;
  // Asks the auto-constrain module for one desired motion of the drag set, timed as a solver
  // call; on success the solver keeps the bonds as the drag's driving dimensions.
  using DesiredChange = std::function<bool(DimSys&, GNode*, std::vector<Bond*>*)>;
  bool AskDesiredChange(Solver* solver, std::vector<Bond*>& bonds, const DesiredChange& ask);
  // Drags the set by the transform; the solver's status is read by the update pipeline.
  using Matrix = std::array<double, 16>;
  void SolveWithDrag(Solver* solver, const Matrix& transform, DimSysDragTransformation kind) const;
  // The solve of the bond-driving drags: true without a group, whatever the solver says.
  bool SolveByBondsOrDrag(Solver* solver, bool drivesBonds, const Matrix& transform,
                          DimSysDragTransformation kind) const;
  // The last proposed bond carries the motion; its value now is where the drag starts from.
  static void KeepLastBond(const std::vector<Bond*>& bonds, Bond*& bond, double& startValue);
  // Row-major, rotation in the upper 3 x 3, translation in the last column.
  static Matrix TranslationMatrix(const Vec& translation);
  Set* DragSet() const;
  static void AddBondForBetweenStatusCheck(Solver* solver, Bond* bond);
};

}  // namespace ZEMUNIT015
