// Previews configure around one edge without moving anything: asks the auto-constrain module
// which bonds an in-plane motion of the edge's vertices (and, for a circle or an ellipse, of
// points on it and of its construction geometry) would touch. No rigid group, no solve.
#pragma once

#include "solver/operations/SolverDragOperation.h"

namespace ZEMUNIT015 {

class SolverPreviewConfigure : public SolverDragOperation {
 public:
  SolverPreviewConfigure(Interaction* session, const RefDefPair& edge);

  void AddSolverData(Solver*, bool) override {}
  bool AddDesiredChanges(Solver* solver) override;
  void SetupForSolve(Solver*) override {}
  bool SolveSystem(Solver*) override { return false; }
  ZEM::ResultType DoOperation(Solver*) override { return ZEM::ResultTypeSuccess; }
  ZEM::ResultType SetNewDragPosition(const double*) override { return ZEM::ResultTypeSuccess; }
  ZEM::ResultType GetNewDragPosition(double*) override { return ZEM::ResultTypeSuccess; }
  ZEM::ResultType GetDirection(double*) override { return ZEM::ResultTypeSuccess; }
  ZEM::ResultType GetStartPosition(double*) override { return ZEM::ResultTypeSuccess; }
  ZEM::ResultType GetPosition(double*) override { return ZEM::ResultTypeSuccess; }
  void GetSeedData(std::vector<RefDefPair>& seeds) override { seeds.push_back(m_edge); }
  void ResetConfigure() override { SolverOperation::ResetConfigure(); }
  bool CanConfigure() override { return true; }
  ZEM::OperationType GetType() const override { return ZEM::OperationTypePreviewConfigure; }
  ZEM::StepFaceType GetStepFaceTypeForDragging() override {
    return CommonStepFaceTypeForDragging();
  }

  // The edge's two vertices with the previewed instance, when they differ; false for a closed
  // edge or a failed query, appending nothing.
  bool GetEdgeVertexRefDefPairs(std::vector<RefDefPair>& pairs) const;

 private:
  RefDefPair m_edge;
};

}  // namespace ZEMUNIT015
