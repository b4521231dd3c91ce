#include "solver/core/Solver.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool Solver::IsEffectivelyInSolver(const RefDefPair&) const { ZEM_NOT_BUILT(); }
void Solver::GetActiveAndInactiveEntities(std::set<RefDefPair, RefDefPairLessThan>&,
                                          std::set<RefDefPair, RefDefPairLessThan>&) const {
  ZEM_NOT_BUILT();
}
ReplacementLookup* Solver::GetReplacementLookup() const { ZEM_NOT_BUILT(); }
DimSys* Solver::GetDimSys() const { ZEM_NOT_BUILT(); }
int32_t Solver::GetConfigureRuleStatus(const ConfigureRule&) const { ZEM_NOT_BUILT(); }
void Solver::SetConfigureRuleStatus(const ConfigureRule&, int32_t) { ZEM_NOT_BUILT(); }
DimSysRuleStatus Solver::GetRuleImposedStatus(const ConfigureRule&) const { ZEM_NOT_BUILT(); }
void Solver::DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>&,
                                                   std::map<int32_t, double>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
