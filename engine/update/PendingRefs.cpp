#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void UpdateManager::AddDeletedEntity(int32_t) { ZEM_NOT_BUILT(); }
ZEM::ResultType UpdateManager::SnapSolve(OperationsManager*, const std::vector<Object*>&,
                                         std::vector<ZEM::SnappingConditionStatus>*) {
  ZEM_NOT_BUILT();
}
void UpdateManager::ReadHeightLockedBcurveChanges(const BodyTransforms&, std::set<int32_t>&,
                                                  std::set<int32_t>&, EntityChanges&) {
  ZEM_NOT_BUILT();
}
void UpdateManager::VirtualGeometryDependentChanges(GeometryChanges&, std::set<int32_t>&,
                                                    std::set<int32_t>&, EntityChanges&) {
  ZEM_NOT_BUILT();
}
bool UpdateManager::PostUpdateModelRepair(bool, OperationsManager*, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
