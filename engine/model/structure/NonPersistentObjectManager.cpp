/*
 * Records what a find does to the session, so that it can be kept or undone. SavePreFindState
 * copies the equivalence classes, the coplaxis planes and what hangs on them before the find;
 * found levels and created objects are noted as they arise. Clear then either destroys the created
 * objects and restores the copies, or just drops the records. An object that goes away in between
 * must pass through RemoveObject, which also takes it out of the copies, since these refer to live
 * objects. The manager owns the copies and releases them.
 */
#include "model/structure/NonPersistentObjectManager.h"

#include "foundation/NotBuilt.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

NonPersistentObjectManager::NonPersistentObjectManager(const NonPersistentObjectManager& other) {
  *this = other;
}

NonPersistentObjectManager& NonPersistentObjectManager::operator=(
    const NonPersistentObjectManager& other) {
  // Without this check, self-assignment would release the copies and then loop over an emptied
  // map.
  if (this == &other) return *this;
  m_foundObjects = other.m_foundObjects;
  m_createdObjects = other.m_createdObjects;
  ClearPreFindObjects();
  for (const auto& [object, copy] : other.m_preFindObjectMap) {
    // Each manager releases its own copies, so sharing the pointer would release it twice; a copy
    // of the copy is made instead.
    m_preFindObjectMap[object] = copy != nullptr ? copy->RollbackCreateState() : nullptr;
  }
  // Holds live references, not copies, so a plain assignment will do. It has to follow
  // ClearPreFindObjects, which empties this map too.
  m_preFindReferencesOfObject = other.m_preFindReferencesOfObject;
  // Each manager keeps the session it belongs to.
  return *this;
}

NonPersistentObjectManager::~NonPersistentObjectManager() {
  // The session is being destroyed around its member: nothing is announced to it.
  m_interaction = nullptr;
  ClearPreFindObjects();
}

// Called ahead of a change to the maps, while the old content is still in place. Without a session
// it does nothing.
void NonPersistentObjectManager::Announce() {
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
}

void NonPersistentObjectManager::ClearFoundLevels() {
  Announce();
  m_foundObjects.clear();
}

void NonPersistentObjectManager::SavePreFindState() {
  if (m_interaction == nullptr) return;
  // Copied first: saving may add classes' members, never classes or planes.
  const std::vector<EquivalenceClass*> classes = m_interaction->GetEquivalenceClasses();
  const std::vector<CoplaxisPlane*> planes = m_interaction->GetCoplaxisPlanes();
  if (classes.empty() && planes.empty()) return;
  Announce();
  for (EquivalenceClass* cls : classes) SavePreFindStateOfObject(cls);
  for (CoplaxisPlane* plane : planes) SavePreFindStateOfObject(plane);
}

// Follows links from the object and saves what it reaches. Objects created by the find are left
// out: undoing destroys them, so they have no earlier state to return to.
void NonPersistentObjectManager::SavePreFindStateOfObject(TaggedEntity* object) {
  if (object == nullptr || m_preFindObjectMap.count(object) != 0 || IsCreated(object)) return;
  // The entry is made before any link is followed. Objects refer back to each other, and the count
  // test above ends such a cycle only because the entry already exists.
  m_preFindObjectMap[object] = object->RollbackCreateState();
  // Saves every object bound to the reference but the one being saved.
  auto saveBound = [&](ReferenceBase* reference) {
    std::vector<Object*> bound;
    reference->GetObjects(bound);
    for (Object* other : bound) {
      if (other != object) SavePreFindStateOfObject(other);
    }
  };
  switch (object->GetObjectType()) {
    case ZEM::ObjectTypeEquivalenceClass: {
      auto* cls = static_cast<EquivalenceClass*>(object);
      if (Reference* head = cls->GetHeadReference()) {
        std::vector<Reference*> references;
        // Other references in the session may sit on the same entity as the head reference; they
        // are saved along with the objects bound to them.
        Reference::FindInteractionReferences(m_interaction, head->GetEntityTag(), references,
                                             false);
        for (Reference* reference : references) {
          SavePreFindStateOfObject(reference);
          saveBound(reference);
        }
      }
      const std::vector<Object*> members = cls->GetMembers();
      for (Object* member : members) {
        // Member classes are not followed from here; SavePreFindState goes through the session's
        // classes itself.
        if (member != nullptr && member->GetObjectType() != ZEM::ObjectTypeEquivalenceClass)
          SavePreFindStateOfObject(member);
      }
      break;
    }
    case ZEM::ObjectTypeCoplaxisPlane:
      if (Reference* reference = static_cast<CoplaxisPlane*>(object)->GetPlaneReference()) {
        SavePreFindStateOfObject(reference);
        saveBound(reference);
      }
      break;
    case ZEM::ObjectTypeReference: {
      auto* reference = static_cast<Reference*>(object);
      std::vector<Object*> bound;
      reference->GetObjects(bound);
      // Builds the way back from an object to the saved references that hold it.
      // ForgetPreFindObject needs it to find the copies to clean.
      for (Object* other : bound) m_preFindReferencesOfObject[other].push_back(reference);
      break;
    }
    case ZEM::ObjectTypeRelation: {
      auto* relation = static_cast<Relation*>(object);
      const std::vector<Reference*> references = relation->GetReferences();
      for (Reference* reference : references) {
        const Relation::EndData* data = relation->GetEndData(reference);
        if (data == nullptr) continue;
        const std::vector<RelationBindableObject*> binding = data->bindingObjects;
        for (RelationBindableObject* other : binding) {
          // Only relations that bind to other relations are followed; binding objects of other
          // kinds are not saved from here.
          if (other != nullptr && other->GetObjectType() == ZEM::ObjectTypeRelation)
            SavePreFindStateOfObject(other);
        }
      }
      break;
    }
    default:
      break;
  }
}

// Null means either that the object was not saved or that its entry holds no copy.
RollableEntity* NonPersistentObjectManager::GetCopy(const TaggedEntity* object) const {
  auto entry = m_preFindObjectMap.find(const_cast<TaggedEntity*>(object));
  return entry != m_preFindObjectMap.end() ? entry->second : nullptr;
}

void NonPersistentObjectManager::AddCreatedFoundObject(TaggedEntity* object, int level) {
  AddCreatedObject(object);
  SetFoundLevel(object, level);
}

// The returned reference points into the map, so it must not be used once the object is removed or
// the levels are cleared. Writing through it later announces nothing.
int& NonPersistentObjectManager::SetFoundLevelAndGet(TaggedEntity* object, int level) {
  Announce();
  int& stored = m_foundObjects[object];
  stored = level;
  return stored;
}

// Differs from GetCopy in its type: a copy that is not a TaggedEntity gives null here.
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
    if (tagged != nullptr && tagged->GetObjectType() == ZEM::ObjectTypeEquivalenceClass) {
      // What the find bound into the class goes before the class takes back its state.
      auto* live = static_cast<EquivalenceClass*>(tagged);
      auto* saved = dynamic_cast<EquivalenceClass*>(copy);
      // A class that had no head reference before the find but has one now is unbound from it, or
      // that reference would go on listing the class.
      if (Reference* head = live->GetHeadReference();
          head != nullptr && saved != nullptr && saved->GetHeadReference() == nullptr)
        static_cast<ReferenceBase*>(head)->RemoveObject(live);
      // Members without a saved copy came in with the find. If the class was saved with A and B
      // and now also holds C, C is removed here, while the live list still names it.
      const std::vector<Object*> members = live->GetMembers();
      for (Object* member : members) {
        if (member != nullptr && member->GetObjectType() != ZEM::ObjectTypeEquivalenceClass &&
            m_preFindObjectMap.count(member) == 0)
          live->RemoveMember(member);
      }
    }
    if (copy != nullptr) object->RollbackRestoreState(copy);
  }
  // The copies are released only after all of them have been read back, so one save can be
  // restored once.
  ClearPreFindObjects();
}

// Ownership of the copy passes to the manager with this call, whether or not it is kept.
void NonPersistentObjectManager::AddPreFindCopy(TaggedEntity* live, RollableEntity* copy) {
  // A repeated entry keeps the copy held and lets the new one go.
  if (!m_preFindObjectMap.emplace(live, copy).second && copy != nullptr) copy->Release();
}

void NonPersistentObjectManager::AddPreFindReference(Reference* live, Reference* copy) {
  // Must be asked before AddPreFindCopy, after which the entry exists in any case. A repeated
  // reference returns early, so it is not listed twice under its objects.
  const bool repeated = m_preFindObjectMap.count(live) != 0;
  AddPreFindCopy(live, copy);
  if (repeated) return;
  std::vector<Object*> bound;
  live->GetObjects(bound);
  for (Object* object : bound) {
    if (object != nullptr) m_preFindReferencesOfObject[object].push_back(live);
  }
}

// With destroyCreated the find is undone, otherwise its outcome stays and only the means to undo
// it are dropped. The found levels go in both cases.
void NonPersistentObjectManager::Clear(bool destroyCreated) {
  Announce();
  if (destroyCreated) {
    std::set<TaggedEntity*, TaggedEntityPtrLessThan> created;
    // The swap leaves m_createdObjects empty while the session destroys the objects. Destruction
    // comes before the restore, so the saved state is put back last.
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

// The object must still be alive, because ForgetPreFindObject asks for its type.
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
  if (type == ZEM::ObjectTypeReference) {
    if (hasCopy) {
      std::vector<Object*> bound;
      // Reads the bindings from the copy, since it is the state before the find that must lose the
      // reference, not the live one.
      if (auto* copy = dynamic_cast<ReferenceBase*>(entry->second)) copy->GetObjects(bound);
      for (Object* other : bound) {
        if (other != nullptr && GetCopy(other) != nullptr) UnbindInPreFindObjects(other, object);
      }
    }
  } else if (type == ZEM::ObjectTypeRelation) {
    // A relation without a copy is looked up through its live references, and those that were
    // saved drop it from their copies.
    if (!hasCopy) {
      auto* relation = static_cast<Relation*>(object);
      for (Reference* reference : relation->GetReferences()) {
        if (auto* copy = dynamic_cast<ReferenceBase*>(GetCopy(reference)))
          copy->RemoveObject(relation);
      }
    }
  } else if (type == ZEM::ObjectTypeCoplaxisPlane || type == ZEM::ObjectTypeEquivalenceClass ||
             type == ZEM::ObjectTypeEquivalenceClassReference) {
    // Nothing more.
  } else if (auto* asObject = dynamic_cast<Object*>(object)) {
    // Any other kind: the saved references forget the object.
    auto saved = m_preFindReferencesOfObject.find(asObject);
    if (saved != m_preFindReferencesOfObject.end()) {
      for (Reference* reference : saved->second) {
        if (auto* copy = dynamic_cast<ReferenceBase*>(GetCopy(reference)))
          copy->RemoveObject(asObject);
      }
      m_preFindReferencesOfObject.erase(saved);
    }
  }
  // Unbinding may not touch the map's entries, but look again rather than trust the iterator.
  entry = m_preFindObjectMap.find(object);
  if (entry != m_preFindObjectMap.end()) {
    if (entry->second != nullptr) entry->second->Release();
    m_preFindObjectMap.erase(entry);
  }
}

// Cuts the link between two saved copies at both ends, leaving the live objects alone; a link cut
// at one end only would come back half when restored. Nothing happens unless both objects have a
// copy.
void NonPersistentObjectManager::UnbindInPreFindObjects(TaggedEntity* user, TaggedEntity* used) {
  if (user == nullptr || used == nullptr) return;
  RollableEntity* userCopy = GetCopy(user);
  RollableEntity* usedCopy = GetCopy(used);
  if (userCopy == nullptr || usedCopy == nullptr) return;
  const uint32_t usedType = used->GetObjectType();
  switch (user->GetObjectType()) {
    case ZEM::ObjectTypeEquivalenceClass: {
      auto* saved = dynamic_cast<EquivalenceClass*>(userCopy);
      if (saved == nullptr) return;
      if (saved->GetMembers().size() == 1 && saved->GetMembers().front() == used) {
        // The class's copy is about to lose its last member: its users forget it first.
        std::vector<Object*> users;
        saved->GetUsingObjects(users);
        // The step can climb. If class P holds class C, and C's only member goes, P's copy first
        // drops C; if C was P's only member too, P's users drop P before that.
        for (Object* other : users) UnbindInPreFindObjects(other, user);
      }
      auto* usedObject = dynamic_cast<Object*>(used);
      if (usedType == ZEM::ObjectTypeReference) {
        saved->RemoveReference(static_cast<Reference*>(used));
        if (auto* base = dynamic_cast<ReferenceBase*>(usedCopy))
          base->RemoveObject(dynamic_cast<Object*>(user));
      } else if (usedType == ZEM::ObjectTypeEquivalenceClass) {
        saved->RemoveMember(usedObject);
        if (auto* savedUsed = dynamic_cast<EquivalenceClass*>(usedCopy))
          savedUsed->RemoveUsingObject(dynamic_cast<Object*>(user));
      } else if (usedType == ZEM::ObjectTypeEquivalenceClassReference) {
        saved->RemoveMember(usedObject);
        if (auto* base = dynamic_cast<ReferenceBase*>(usedCopy))
          base->RemoveObject(dynamic_cast<Object*>(user));
      }
      break;
    }
    case ZEM::ObjectTypeEquivalenceClassReference: {
      auto* saved = dynamic_cast<EquivalenceClassReference*>(userCopy);
      if (saved == nullptr) return;
      // The parent class gives up this reference as a member, and the class it refers to gives it
      // up as a user. A null parent ends at the first check of the nested call.
      UnbindInPreFindObjects(saved->GetParentEquivalenceClass(), user);
      if (auto* savedClass = dynamic_cast<EquivalenceClass*>(GetCopy(saved->GetEquivalenceClass())))
        savedClass->RemoveUsingObject(dynamic_cast<Object*>(user));
      break;
    }
    default:
      if (usedType == ZEM::ObjectTypeReference) {
        if (auto* savedUser = dynamic_cast<Object*>(userCopy))
          savedUser->RemoveReference(static_cast<Reference*>(used));
        if (auto* base = dynamic_cast<ReferenceBase*>(usedCopy))
          base->RemoveObject(dynamic_cast<Object*>(user));
      }
      break;
  }
}

}  // namespace ZEMUNIT015
