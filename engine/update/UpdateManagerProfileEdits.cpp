#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// The swept-entity mapping is filled only while profiles are prepared for an update; no update
// prepares them yet, so the mapping is empty and both forms leave the entities as they are.
void UpdateManager::ProcessTrackingDataEntitiesForProfileEdit(std::vector<int32_t>&,
                                                              std::vector<int32_t>&,
                                                              std::vector<int32_t>&, bool) {}

bool UpdateManager::ProcessTrackingDataEntitiesForProfileEdit(KWM_ENTITY_track_record_r_s&) {
  return true;
}

}  // namespace ZEMUNIT015
