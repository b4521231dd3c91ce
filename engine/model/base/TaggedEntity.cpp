#include "model/base/TaggedEntity.h"

#include <zem/InterfaceManager.h>

#include "kernel/LXUtils.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

TaggedEntity::TaggedEntity(Interaction* session) : m_interaction(session) {
  if (session != nullptr) {
    m_tag = session->DefineObjectTag(this);
    m_entityId = session->GetNextEntityId();
    if (m_tag != 0 && session->GetTagManager() != nullptr) session->GetTagManager()->AddTag(this);
  }
  AddRef();
}

TaggedEntity::~TaggedEntity() {
  ReleaseTag();
  m_compareCache.clear();
}

void TaggedEntity::ReleaseTag() { ReleaseTagThrough(m_interaction); }

void TaggedEntity::ReleaseTagThrough(Interaction* session) {
  if (m_tag == 0) return;
  const int32_t tag = m_tag;
  if (session != nullptr) {
    session->ReleaseTag(tag);
    if (TagManager* tags = session->GetTagManager()) tags->RemoveTag(tag);
  } else {
    LXUtils lx;
    lx.AppitemDelete(tag);
  }
  m_tag = 0;
}

void TaggedEntity::SetTag(int32_t tag) {
  if (m_tag == 0) m_tag = tag;
}

ZEM::Version TaggedEntity::GetVersion() const {
  if (Interaction* session = GetInteraction()) return session->GetVersion();
  return ZEM::InterfaceManager::GetCurrentVersion();
}

void TaggedEntity::ObjectCreated() {
  if (m_interaction != nullptr) m_interaction->ObjectCreated(this);
}

void TaggedEntity::ObjectModified() {
  if (m_interaction != nullptr) m_interaction->ObjectModified(this);
}

void TaggedEntity::RegisterWithInteraction() {
  if (m_interaction != nullptr) m_interaction->AddObject(this);
}

TagManager* TaggedEntity::SessionTagManager() const {
  return m_interaction != nullptr ? m_interaction->GetTagManager() : nullptr;
}

TaggedEntity* TaggedEntity::FindTaggedEntityFromTag(int32_t tag) const {
  TagManager* tags = SessionTagManager();
  return tags != nullptr ? tags->FindTaggedEntityFromTag(tag) : nullptr;
}

Instance* TaggedEntity::FindInstanceFromTag(int32_t tag) const {
  TagManager* tags = SessionTagManager();
  return tags != nullptr ? tags->FindInstanceFromTag(tag) : nullptr;
}

Reference* TaggedEntity::FindReferenceFromTag(int32_t tag) const {
  TagManager* tags = SessionTagManager();
  return tags != nullptr ? tags->FindReferenceFromTag(tag) : nullptr;
}

Relation* TaggedEntity::FindRelationFromTag(int32_t tag) const {
  TagManager* tags = SessionTagManager();
  return tags != nullptr ? tags->FindRelationFromTag(tag) : nullptr;
}

MappingData* TaggedEntity::FindMappingDataFromTag(int32_t tag) const {
  TagManager* tags = SessionTagManager();
  return tags != nullptr ? tags->FindMappingDataFromTag(tag) : nullptr;
}

bool TaggedEntity::CheckValidity(std::vector<TaggedEntity*>& objects,
                                 std::vector<ZEM::InvalidityType>& kinds) {
  // The item must still exist and still hold this object: the kernel's item test alone answers
  // true for a tag it refuses.
  LXUtils lx;
  if (m_tag == 0 || !lx.AppitemIs(m_tag) || lx.AppitemAsk(m_tag) != static_cast<void*>(this)) {
    objects.push_back(this);
    kinds.push_back(ZEM::InvalidityTypeInvalidObject);
  }
  switch (m_objectType) {
    case ZEM::ObjectTypeInstance:
    case ZEM::ObjectTypeReference:
    case ZEM::ObjectTypeRelation:
    case ZEM::ObjectTypeFeature:
    case ZEM::ObjectTypeSection:
      if (m_entityId == 0 ||
          (m_interaction != nullptr && m_entityId > m_interaction->GetEntityIdCounter())) {
        objects.push_back(this);
        kinds.push_back(ZEM::InvalidityTypeInvalidObject);
      }
      break;
    default:
      break;
  }
  if (m_interaction == nullptr || m_interaction->GetObjectType() != ZEM::ObjectTypeInteraction) {
    objects.push_back(this);
    kinds.push_back(ZEM::InvalidityTypeUnknownReference);
  }
  return objects.empty();
}

void TaggedEntity::CopyToState(RollableEntity* state) {
  auto* copy = dynamic_cast<TaggedEntity*>(state);
  if (copy == nullptr) return;
  copy->m_tag = 0;
  copy->m_interaction = nullptr;
  copy->m_objectType = m_objectType;
  copy->m_entityId = m_entityId;
}

void TaggedEntity::RestoreState(RollableEntity* state) {
  auto* copy = dynamic_cast<TaggedEntity*>(state);
  if (copy == nullptr) return;
  m_objectType = copy->m_objectType;
  m_entityId = copy->m_entityId;
}

void TaggedEntity::Destroy() {
  Interaction* session = GetInteraction();
  if (session != nullptr) session->ObjectDeleted(this);
  if (session != nullptr && static_cast<TaggedEntity*>(session) != this)
    session->RemoveObject(this);
  if (session != nullptr && session->GetTagManager() != nullptr)
    session->GetTagManager()->RemoveTag(m_tag);
  Release();
}

void TaggedEntity::RemoveInvalidEntities() {}

Interaction* TaggedEntity::GetInteraction() const { return m_interaction; }

int TaggedEntity::Compare(TaggedEntity* other, CompareMode mode) {
  if (other == nullptr) return 1;
  if (m_objectType != other->m_objectType || mode != CompareModeById)
    return static_cast<int>(m_objectType - other->m_objectType);
  return m_entityId - other->m_entityId;
}

void TaggedEntity::SwapToAlternate() {}

bool TaggedEntity::GetCachedCompareResult(TaggedEntity* other, int& result) const {
  if (other == nullptr) return false;
  auto mine = m_compareCache.find(other->m_tag);
  if (mine != m_compareCache.end()) {
    result = mine->second;
    return true;
  }
  auto theirs = other->m_compareCache.find(m_tag);
  if (theirs != other->m_compareCache.end()) {
    result = -theirs->second;
    return true;
  }
  return false;
}

void TaggedEntity::SetCachedCompareResult(TaggedEntity* other, int result) {
  if (other != nullptr) m_compareCache[other->m_tag] = result;
}

void TaggedEntity::ClearCompareCaches(std::vector<TaggedEntity*>& objects) {
  for (TaggedEntity* object : objects)
    if (object != nullptr) object->m_compareCache.clear();
}

}  // namespace ZEMUNIT015
