// The profile-edit mapping of the update pipeline; declared for the records that map their
// entities through it.
#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

const std::map<int32_t, int32_t>& UpdateManager::GetProfileMappingData() const { ZEM_NOT_BUILT(); }

bool UpdateManager::MapToSweptFaceIfEntityIsProfileEdge(int32_t&) const { ZEM_NOT_BUILT(); }

bool UpdateManager::MapToSweptEdgeIfEntityIsProfileVertex(int32_t&) const { ZEM_NOT_BUILT(); }

bool UpdateManager::EntityIsProfileEdgeOrVertex(int32_t, int32_t*) const { ZEM_NOT_BUILT(); }

bool UpdateManager::GetEntityForFaceChange(int32_t, int32_t&) const { ZEM_NOT_BUILT(); }

void UpdateManager::MapToSweptFacesIfEntitiesAreProfileEdges(std::vector<int32_t>&) const {
  ZEM_NOT_BUILT();
}

bool UpdateManager::MapToProfileEdgeIfEntityIsSweptFace(int32_t&) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
