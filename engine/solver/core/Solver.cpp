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
Geometry* Solver::FindGeometry(const RefDefPair&, bool) { ZEM_NOT_BUILT(); }
bool Solver::HoldsRefDefPair(const RefDefPair&) const { ZEM_NOT_BUILT(); }
const std::vector<Bond*>* Solver::GetRelationBonds(Relation*) { ZEM_NOT_BUILT(); }
bool Solver::IsConfigured(int32_t, const std::set<RefDefPair, RefDefPairLessThan>&, bool&) {
  ZEM_NOT_BUILT();
}
bool Solver::IsConfigured(Relation*, bool&) { ZEM_NOT_BUILT(); }
bool Solver::IsConfigured(VirtualVertex*, bool&) { ZEM_NOT_BUILT(); }
bool Solver::IsConfigured(EquivalenceClass*, bool&) { ZEM_NOT_BUILT(); }
bool Solver::IsConfigured(const std::vector<ChamferDataUnit>&, bool&) { ZEM_NOT_BUILT(); }
bool Solver::IsOffsetDataConfigured(const OffsetData&, bool&) { ZEM_NOT_BUILT(); }
void Solver::DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>&,
                                                   std::map<int32_t, double>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
