// The dimension system's way back into its solver: each request the solver library makes that
// only the solver can meet is passed on to the solver that owns this extension.
#pragma once

#include <zem/Enums.h>

#include "solver/dimsys/DimSysUserExtension.h"

namespace ZEMUNIT015 {

class Solver;

class SolverDimSysExtension : public DimSysUserExtension {
 public:
  explicit SolverDimSysExtension(Solver* solver) : m_solver(solver) {}

  bool AddSupports(RTNode* node) override;
  bool AddSupports(Geometry* geometry) override;
  bool AddSupports(GeometryBase* geometry) override;
  bool AddDirectConditions(Geometry* geometry) override;
  bool AddDirectConditions(GeometryBase* geometry) override;
  bool GNodeAdded(GNode* node) override;
  RuleNode* NextRule() override;
  void RuleAssessmentBegin() override;
  void RuleAssessmentEnd() override;
  DimSysAbortResponse AbortCheck(DimSysAbortCode code) override;
  Geometry* FindGeometry(int typeCode, void* pointer) override;

 private:
  // Reports the code position; false when the front aborts there or there is no solver.
  bool Check(ZEM::CodePosition position);

  Solver* m_solver;
};

}  // namespace ZEMUNIT015
