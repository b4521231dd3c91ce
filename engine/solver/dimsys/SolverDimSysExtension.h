// The dimension system's way back into the solver that owns it: each callback request is
// forwarded to that solver. Only its construction is built; the requests come with the
// solver's supports, rules and configure emulation.
#pragma once

#include "solver/dimsys/DimSysUserExtension.h"

namespace ZEMUNIT015 {

class Solver;

class SolverDimSysExtension : public DimSysUserExtension {
 public:
  explicit SolverDimSysExtension(Solver* solver) : m_solver(solver) {}
  Solver* GetSolver() const { return m_solver; }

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
  Solver* m_solver;
};

}  // namespace ZEMUNIT015
