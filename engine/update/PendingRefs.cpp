#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

const std::map<ZEMBody, Profile*>& UpdateManager::GetBodyToProfileMap() const { ZEM_NOT_BUILT(); }
const std::map<ZEMBody, ThreeDSketch*>& UpdateManager::GetBodyToSketchMap() const {
  ZEM_NOT_BUILT();
}
void UpdateManager::AddDeletedEntity(int32_t) { ZEM_NOT_BUILT(); }
ZEM::UpdateStatus UpdateManager::Update(OperationsManager*, ZEM::ResultType&) { ZEM_NOT_BUILT(); }
bool UpdateManager::BodyHasTemporaryNotchBlendLabels(int32_t) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
