// Services the configure managers call whose own parts are not written yet.
#include "configure/base/CoincidentControlData.h"
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

void Solver::SetConfigureManager(ConfigureManagerBase*) { ZEM_NOT_BUILT(); }
ConfigureManagerBase* Solver::GetConfigureManager() const { ZEM_NOT_BUILT(); }
void Solver::ProcessListsForAddBonds() { ZEM_NOT_BUILT(); }
void OperationsManager::GetSeedData(std::vector<RefDefPair>&) const { ZEM_NOT_BUILT(); }
bool CoincidentControlData::FindExistingRule(ConfigureManagerBase*, const ConfigureRule&,
                                             ConfigureRule&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
