// Services the configure managers call whose own parts are not written yet.
#include "configure/base/ConfigureManagerBase.h"
#include "model/objects/FoundData.h"
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

bool OperationsManager::IsEntityEvaluated(int) const { ZEM_NOT_BUILT(); }
void OperationsManager::AddBlendRadiusOpDataForBlend(Solver*, int32_t, std::vector<int32_t>&,
                                                     std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}

bool ConfigureManagerBase::BuildBlendRadiusChangeData() { ZEM_NOT_BUILT(); }
bool ConfigureManagerBase::GetCornerEntryForEntity(int32_t, CornerEntry**) { ZEM_NOT_BUILT(); }
bool ConfigureManagerBase::ComputeBehaviourGroupForBlend(int32_t, std::set<int>&, bool&,
                                                         std::set<int>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManagerBase::AddModelFoundCandidatesForBehaviourGroup(int32_t, std::vector<int>&,
                                                                    size_t&) {
  ZEM_NOT_BUILT();
}
void ConfigureManagerBase::AddFrameworkFoundCandidatesForBehaviourGroup(int32_t, bool, bool,
                                                                        std::vector<int>&,
                                                                        WalkedClasses&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManagerBase::AddGeometricallyFoundCandidatesForBehaviourGroup(int32_t, bool, bool,
                                                                            bool,
                                                                            std::vector<int>&,
                                                                            std::set<int>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
