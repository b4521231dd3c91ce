// The base of the drags that move the selection rigidly (linear, planar, rotation, transform).
#pragma once

#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

class SolverDragOperation : public SolverOperation {
 public:
  explicit SolverDragOperation(Interaction* session) : SolverOperation(session) {
    SetAdaptiveLiftAllowed(true);
  }

  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  // Drops the rigid groups; the next configure makes them again.
  void ResetConfigure() override { ClearRigidGroups(); }
  bool GetOperationFaces(std::vector<int32_t>&) override { return false; }
  bool CanConfigure() override { return GetRigidGroup() != nullptr; }
};

}  // namespace ZEMUNIT015
