/*
 * Receives the dimension system's callbacks on behalf of a solver. GNodeAdded is the one callback
 * with a path of its own; the others consist solely of the ZEM_NOT_BUILT macro.
 */
#include "solver/dimsys/SolverDimSysExtension.h"

#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

bool SolverDimSysExtension::AddSupports(RTNode*) { ZEM_NOT_BUILT(); }
bool SolverDimSysExtension::AddSupports(Geometry*) { ZEM_NOT_BUILT(); }
bool SolverDimSysExtension::AddSupports(GeometryBase*) { ZEM_NOT_BUILT(); }
bool SolverDimSysExtension::AddDirectConditions(Geometry*) { ZEM_NOT_BUILT(); }
bool SolverDimSysExtension::AddDirectConditions(GeometryBase*) { ZEM_NOT_BUILT(); }
bool SolverDimSysExtension::GNodeAdded(GNode*) {
  // Nodes are recorded only for the configure emulation, which comes with configure.
  if (m_solver == nullptr || m_solver->GetKSVEmulator() == nullptr) return false;
  ZEM_NOT_BUILT();
}
RuleNode* SolverDimSysExtension::NextRule() { ZEM_NOT_BUILT(); }
void SolverDimSysExtension::RuleAssessmentBegin() { ZEM_NOT_BUILT(); }
void SolverDimSysExtension::RuleAssessmentEnd() { ZEM_NOT_BUILT(); }
DimSysAbortResponse SolverDimSysExtension::AbortCheck(DimSysAbortCode) { ZEM_NOT_BUILT(); }
Geometry* SolverDimSysExtension::FindGeometry(int, void*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
