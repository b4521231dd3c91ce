#include "model/structure/NonPersistentObjectManager.h"

#include "foundation/NotBuilt.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

NonPersistentObjectManager::NonPersistentObjectManager(const NonPersistentObjectManager& other) {
  *this = other;
}

NonPersistentObjectManager& NonPersistentObjectManager::operator=(
    const NonPersistentObjectManager& other) {
  if (this == &other) return *this;
  m_foundObjects = other.m_foundObjects;
  m_createdObjects = other.m_createdObjects;
  ClearPreFindObjects();
  for (const auto& [object, copy] : other.m_preFindObjectMap) {
    m_preFindObjectMap[object] = copy != nullptr ? copy->RollbackCreateState() : nullptr;
  }
  m_preFindReferencesOfObject = other.m_preFindReferencesOfObject;
  // Each manager keeps the session it belongs to.
  return *this;
}

NonPersistentObjectManager::~NonPersistentObjectManager() {
  // The session is being destroyed around its member: nothing is announced to it.
  m_interaction = nullptr;
  ClearPreFindObjects();
}

void NonPersistentObjectManager::Announce() {
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
}

void NonPersistentObjectManager::ClearFoundLevels() {
  Announce();
  m_foundObjects.clear();
}

void NonPersistentObjectManager::SavePreFindState() {
  if (m_interaction == nullptr) return;
  if (m_interaction->GetEquivalenceClasses().empty() && m_interaction->GetCoplaxisPlanes().empty())
    return;
  ZEM_NOT_BUILT();  // the pre-find copies of classes and coplaxis planes come with those objects
}

TaggedEntity* NonPersistentObjectManager::GetObjectRecord(const TaggedEntity* object) const {
  auto entry = m_preFindObjectMap.find(const_cast<TaggedEntity*>(object));
  return entry != m_preFindObjectMap.end() ? dynamic_cast<TaggedEntity*>(entry->second)
                                           : nullptr;
}

void NonPersistentObjectManager::ClearPreFindObjects() {
  if (!m_preFindObjectMap.empty()) Announce();
  for (const auto& [object, copy] : m_preFindObjectMap) {
    if (copy != nullptr) copy->Release();
  }
  m_preFindObjectMap.clear();
  m_preFindReferencesOfObject.clear();
}

void NonPersistentObjectManager::RestorePreFindObjects() {
  if (!m_preFindObjectMap.empty()) Announce();
  for (const auto& [object, copy] : m_preFindObjectMap) {
    auto* tagged = dynamic_cast<TaggedEntity*>(object);
    // Pruning a class's members against the copies comes with the equivalence classes.
    if (tagged != nullptr && tagged->GetObjectType() == ZEM::ObjectTypeEquivalenceClass) {
      ZEM_NOT_BUILT();
    }
    if (copy != nullptr) object->RollbackRestoreState(copy);
  }
  ClearPreFindObjects();
}

void NonPersistentObjectManager::AddPreFindReference(Reference* live, Reference* copy) {
  auto [entry, added] = m_preFindObjectMap.emplace(live, copy);
  if (!added) {
    // A repeated entry keeps the last copy read.
    if (entry->second != nullptr) entry->second->Release();
    entry->second = copy;
    return;
  }
  std::vector<Object*> bound;
  live->GetObjects(bound);
  for (Object* object : bound) {
    if (object != nullptr) m_preFindReferencesOfObject[object].push_back(live);
  }
}

void NonPersistentObjectManager::Clear(bool destroyCreated) {
  Announce();
  if (destroyCreated) {
    std::set<TaggedEntity*, TaggedEntityPtrLessThan> created;
    created.swap(m_createdObjects);
    if (!created.empty() && m_interaction != nullptr) {
      std::set<TaggedEntity*> objects(created.begin(), created.end());
      m_interaction->DestroyObjects(objects);
    }
    RestorePreFindObjects();
  } else {
    m_createdObjects.clear();
    ClearPreFindObjects();
  }
  Announce();
  m_foundObjects.clear();
}

void NonPersistentObjectManager::RemoveObject(TaggedEntity* object) {
  Announce();
  m_foundObjects.erase(object);
  m_createdObjects.erase(object);
  ForgetPreFindObject(object);
}

void NonPersistentObjectManager::ForgetPreFindObject(TaggedEntity* object) {
  auto entry = m_preFindObjectMap.find(object);
  const bool hasCopy = entry != m_preFindObjectMap.end();
  const uint32_t type = object->GetObjectType();
  auto hasOwnCopy = [&](const TaggedEntity* other) {
    return m_preFindObjectMap.count(const_cast<TaggedEntity*>(other)) != 0;
  };
  if (type == ZEM::ObjectTypeReference) {
    if (hasCopy) {
      auto* copy = dynamic_cast<Reference*>(entry->second);
      // Only references have pre-find copies so far; unbinding inside the copies of bound
      // objects comes with those kinds.
      std::vector<Object*> bound;
      if (copy != nullptr) copy->GetObjects(bound);
      for (Object* other : bound) {
        if (other != nullptr && hasOwnCopy(other)) ZEM_NOT_BUILT();
      }
    }
  } else if (type == ZEM::ObjectTypeCoplaxisPlane || type == ZEM::ObjectTypeEquivalenceClass ||
             type == ZEM::ObjectTypeEquivalenceClassReference) {
    // Nothing more.
  } else if (auto* asObject = dynamic_cast<Object*>(object)) {
    // Relations and any other kind: the saved references forget the object.
    auto saved = m_preFindReferencesOfObject.find(asObject);
    if (saved != m_preFindReferencesOfObject.end()) {
      for (Reference* reference : saved->second) {
        auto copy = m_preFindObjectMap.find(reference);
        if (copy == m_preFindObjectMap.end()) continue;
        if (auto* base = dynamic_cast<ReferenceBase*>(copy->second)) base->RemoveObject(asObject);
      }
      m_preFindReferencesOfObject.erase(saved);
    }
  }
  if (hasCopy) {
    if (entry->second != nullptr) entry->second->Release();
    m_preFindObjectMap.erase(entry);
  }
}

}  // namespace ZEMUNIT015
