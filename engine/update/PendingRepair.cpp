// The repair's handling of extended surfaces and of removed procedural features; declared for the
// repair after a post-solve pass.
#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

bool UpdateManager::SurfaceExtensionCheckReport(std::map<int32_t, SurfaceExtensionData>&,
                                                std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}

std::vector<int32_t> UpdateManager::SurfaceExtensionDiscardDeclinedSurfaces(std::vector<int32_t>) {
  ZEM_NOT_BUILT();
}

void UpdateManager::ReplaceExtendedSurfaces(std::map<int32_t, SurfaceExtensionData>&,
                                            std::vector<int32_t>, OperationsManager*,
                                            ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

void UpdateManager::AddRelatedFeaturesToRemovedFeatures() { ZEM_NOT_BUILT(); }

void UpdateManager::GetEntitiesOfRecreateFeatures(std::vector<int32_t>&) { ZEM_NOT_BUILT(); }

void UpdateManager::RemoveProceduralFeaturesForRepair(bool, ZEM::ResultType&) { ZEM_NOT_BUILT(); }

void UpdateManager::CheckConfiguredEntitiesExist(const std::vector<int32_t>&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
