// Procedural features touched by a configure: their tool bodies come from the host.
#include "configure/base/ConfigureManagerBase.h"
#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

bool UpdateManager::EvaluateProceduralFeatures(ConfigureManagerBase* manager,
                                               ZEM::ResultType& result) {
  std::vector<int32_t> features;
  if (m_solver != nullptr) m_solver->GetRigidFeatures(features);
  if (!features.empty()) FindPureConfiguredRPFRepresentativeFaces(manager);
  for (const auto& entry : m_pureConfiguredRPFRepresentativeFace) features.push_back(entry.first);
  int32_t calloutStatus = 0;
  if (!MakeProceduralFeatureToolBodies(features, true, false, &calloutStatus)) {
    if (calloutStatus == 1) result = ZEM::ResultTypeHostCallbackFailed;
    return false;
  }
  if (features.empty() && !m_session->ContainsKWMFeatures()) return true;
  // The walk over the neighbours of the configure's not-fixed faces.
  ZEM_NOT_BUILT();
}

bool UpdateManager::TestEvaluateProceduralFeatures(ConfigureManagerBase& manager) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  return EvaluateProceduralFeatures(&manager, result);
}

bool UpdateManager::MakeProceduralFeatureToolBodies(const std::vector<int32_t>& features,
                                                    bool, bool, int32_t*) {
  for (int32_t feature : features) {
    // The host built this one already within the operation.
    if (m_mappingDataOfFeatures.count(feature) != 0) continue;
    ZEM_NOT_BUILT();
  }
  return true;
}

void UpdateManager::FindPureConfiguredRPFRepresentativeFaces(ConfigureManagerBase*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
