// The repair's handling of removed procedural features; declared for the repair after a
// post-solve pass.
#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void UpdateManager::AddRelatedFeaturesToRemovedFeatures() { ZEM_NOT_BUILT(); }

void UpdateManager::GetEntitiesOfRecreateFeatures(std::vector<int32_t>&) { ZEM_NOT_BUILT(); }

void UpdateManager::RemoveProceduralFeaturesForRepair(bool, ZEM::ResultType&) { ZEM_NOT_BUILT(); }

void UpdateManager::CheckConfiguredEntitiesExist(const std::vector<int32_t>&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
