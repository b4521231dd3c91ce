/*
 * Answers body-level questions about an entity by finding its parent body and asking the one
 * record kept for that body. The entity questions and the labelled-blend setter go through
 * OfEntity and then GetOrMakeBodyInformation, so even a yes-or-no question can add a record to the
 * map. Records are made on first use and are handed the shared cache pointer.
 */
#include "finders/identify/BodyInformationMap.h"

#include "finders/identify/ModelDataCache.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

BodyInformation* BodyInformationMap::GetOrMakeBodyInformation(ZEMBody body) {
  // operator[] inserts an empty slot for a new body, and the reference lets the next line fill it
  // without a second lookup. The map keeps ownership, so the returned pointer holds until Clear.
  std::unique_ptr<BodyInformation>& slot = m_bodies[body];
  if (!slot) slot = std::make_unique<BodyInformation>(body, m_cache);
  return slot.get();
}

BodyInformation* BodyInformationMap::OfEntity(int32_t entity) {
  Interaction* session = m_cache->GetInteraction();
  // Without a session the question goes to the record of a default-made body, so callers still get
  // a record they can dereference.
  ZEMBody body = session != nullptr ? session->EntityGetParentBody(entity, nullptr) : ZEMBody();
  return GetOrMakeBodyInformation(body);
}

bool BodyInformationMap::IsEntityInCoiControlBody(int32_t entity) {
  return OfEntity(entity)->IsCoiControlBody();
}
bool BodyInformationMap::IsEntityInFeatureBody(int32_t entity) {
  return OfEntity(entity)->IsFeatureBody();
}
bool BodyInformationMap::IsEntityInLabelledBlendBody(int32_t entity) {
  return OfEntity(entity)->IsLabelledBlendBody();
}
bool BodyInformationMap::IsEntityInLaminarEdgeControlBody(int32_t entity) {
  return OfEntity(entity)->IsLaminarEdgeControlBody();
}
bool BodyInformationMap::IsEntityInOffsetBody(int32_t entity) {
  return OfEntity(entity)->IsOffsetBody();
}
bool BodyInformationMap::IsEntityInRigidBody(int32_t entity) {
  return OfEntity(entity)->IsRigidBody();
}
bool BodyInformationMap::IsEntityInSheetMetalBody(int32_t entity) {
  return OfEntity(entity)->IsSheetMetalBody();
}

int BodyInformationMap::CountSheetMetalBodies() {
  int count = 0;
  for (auto& [body, information] : m_bodies)
    if (information->IsSheetMetalBody()) ++count;
  return count;
}

void BodyInformationMap::SetLabelledBlendBody(int32_t entity, bool labelled) {
  OfEntity(entity)->SetLabelledBlendBody(labelled);
}

}  // namespace ZEMUNIT015
