// The profile-edit mapping of the update pipeline; declared for the records that map their
// entities through it.
#include "edits/ModelStageTimer.h"
#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// ---- The answers of a session without profiles; the mapping itself comes with profile edits.
namespace {
bool SessionHasProfiles(Interaction* session) {
  return session != nullptr && !session->GetProfiles().empty();
}
}  // namespace

const std::map<int32_t, int32_t>& UpdateManager::GetProfileMappingData() const {
  static const std::map<int32_t, int32_t> kNone;
  if (!SessionHasProfiles(GetInteraction())) return kNone;
  ZEM_NOT_BUILT();
}

bool UpdateManager::MapToSweptFaceIfEntityIsProfileEdge(int32_t&) const {
  if (!SessionHasProfiles(GetInteraction())) return false;
  ZEM_NOT_BUILT();
}

bool UpdateManager::MapToSweptEdgeIfEntityIsProfileVertex(int32_t&) const {
  if (!SessionHasProfiles(GetInteraction())) return false;
  ZEM_NOT_BUILT();
}

bool UpdateManager::EntityIsProfileSweptFace(int32_t, int32_t* profileEdge) const {
  if (profileEdge != nullptr) *profileEdge = 0;
  if (!SessionHasProfiles(GetInteraction())) return false;
  ZEM_NOT_BUILT();
}

bool UpdateManager::MapToSweptFacesAndEdgesIfEntitiesAreProfileEdgesAndVertices(
    EntityChanges& changes) {
  return changes.ReplaceProfileEntitiesWithSweptEntities(this);
}

void UpdateManager::DuplicateSweptEntities(ConfigureConnectionArray&) {
  ModelStageTimer stage(GetInteraction(), 278);
  // Every duplication names swept faces of profile edges: none without profiles.
  if (!SessionHasProfiles(GetInteraction())) return;
  ZEM_NOT_BUILT();
}

bool UpdateManager::EntityIsProfileEdgeOrVertex(int32_t, int32_t* swept) const {
  if (swept != nullptr) *swept = 0;
  if (!SessionHasProfiles(GetInteraction())) return false;
  ZEM_NOT_BUILT();
}

bool UpdateManager::GetEntityForFaceChange(int32_t entity, int32_t& out) const {
  if (!SessionHasProfiles(GetInteraction())) {
    out = entity;
    return true;
  }
  ZEM_NOT_BUILT();
}

void UpdateManager::MapToSweptFacesIfEntitiesAreProfileEdges(std::vector<int32_t>& tags) const {
  if (tags.empty() || !SessionHasProfiles(GetInteraction())) return;
  ZEM_NOT_BUILT();
}

bool UpdateManager::MapToProfileEdgeIfEntityIsSweptFace(int32_t&) const {
  if (!SessionHasProfiles(GetInteraction())) return false;
  ZEM_NOT_BUILT();
}
// ---- end of the answers without profiles.

}  // namespace ZEMUNIT015
