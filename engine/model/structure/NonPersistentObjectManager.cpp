#include "model/structure/NonPersistentObjectManager.h"

#include "foundation/NotBuilt.h"
#include "model/base/Object.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void NonPersistentObjectManager::Announce() {
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
}

void NonPersistentObjectManager::Clear(bool destroyCreated) {
  Announce();
  if (destroyCreated) {
    std::set<TaggedEntity*, TaggedEntityPtrLessThan> created;
    created.swap(m_createdObjects);
    // Destroying created objects and restoring pre-find copies come with the find itself.
    if (!created.empty() || !m_preFindObjectMap.empty()) ZEM_NOT_BUILT();
  } else {
    m_createdObjects.clear();
    if (!m_preFindObjectMap.empty() || !m_preFindReferencesOfObject.empty()) ZEM_NOT_BUILT();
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
  // Pre-find copies exist only once finds save them; until then there is nothing to unbind.
  if (m_preFindObjectMap.count(object) != 0) ZEM_NOT_BUILT();
  if (auto* asObject = dynamic_cast<Object*>(object)) {
    auto saved = m_preFindReferencesOfObject.find(asObject);
    if (saved != m_preFindReferencesOfObject.end()) {
      if (!saved->second.empty()) ZEM_NOT_BUILT();
      m_preFindReferencesOfObject.erase(saved);
    }
  }
}

}  // namespace ZEMUNIT015
