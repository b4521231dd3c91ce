// The session's record of objects found and created by a find, with pre-find copies to undo
// it; a by-value member copied with the session's journal snapshots. It owns nothing but the
// references on its pre-find copies.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "model/base/TaggedEntity.h"
#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class Interaction;
class Object;
class Reference;
class RollableEntity;
class SnapshotXMLIO;
class TaggedEntity;

class NonPersistentObjectManager {
 public:
  NonPersistentObjectManager() = default;
  // Each manager holds pre-find copies of its own: a copy gets new ones, never shared.
  NonPersistentObjectManager(const NonPersistentObjectManager& other);
  NonPersistentObjectManager& operator=(const NonPersistentObjectManager& other);
  ~NonPersistentObjectManager();

  void SetInteraction(Interaction* session) { m_interaction = session; }
  void Clear(bool destroyCreated);
  bool Compare(NonPersistentObjectManager& other, TaggedEntity::CompareMode mode);
  // Called when the session deletes an object.
  void RemoveObject(TaggedEntity* object);
  // The object's pre-find copy, null when none is held.
  TaggedEntity* GetObjectRecord(const TaggedEntity* object) const;
  const std::set<TaggedEntity*, TaggedEntityPtrLessThan>& GetCreatedObjects() const {
    return m_createdObjects;
  }
  const std::map<TaggedEntity*, int, TaggedEntityPtrLessThan>& GetFoundObjects() const {
    return m_foundObjects;
  }
  const std::map<TaggedEntity*, int, TaggedEntityPtrLessThan>& TestGetFoundObjects() const {
    return m_foundObjects;
  }
  // One test serves the four kinds.
  bool IsFoundRelation(const TaggedEntity* object) const { return IsFound(object); }
  bool IsFoundEquivalenceClass(const TaggedEntity* object) const { return IsFound(object); }
  bool IsFoundCoplaxisPlane(const TaggedEntity* object) const { return IsFound(object); }
  bool IsFoundVirtualVertex(const TaggedEntity* object) const { return IsFound(object); }
  bool IsCreatedRelation(const TaggedEntity* object) const { return IsCreated(object); }
  bool IsCreatedEquivalenceClass(const TaggedEntity* object) const { return IsCreated(object); }
  bool IsCreatedCoplaxisPlane(const TaggedEntity* object) const { return IsCreated(object); }
  bool IsCreatedVirtualVertex(const TaggedEntity* object) const { return IsCreated(object); }
  // Announces, then records the object as created or found at `level`.
  void AddCreatedObject(TaggedEntity* object);
  void AddCreatedFoundObject(TaggedEntity* object, int level);
  void SetFoundLevel(TaggedEntity* object, int level);
  int& SetFoundLevelAndGet(TaggedEntity* object, int level);
  // Forgets every object recorded as found; the session is told first.
  void ClearFoundLevels();
  // Keeps the state before a find of every equivalence class and coplaxis plane.
  void SavePreFindState();
  // Takes the object's copy, and those of the objects its state leans on; an object already
  // saved or created by the find is left alone.
  void SavePreFindStateOfObject(TaggedEntity* object);
  // Every saved object takes back its state before the find; then the copies go.
  void RestorePreFindObjects();
  // Releases every pre-find copy and forgets the references saved for bound objects.
  void ClearPreFindObjects();
  const std::map<RollableEntity*, RollableEntity*>& TestGetPreFindObjectMap() const {
    return m_preFindObjectMap;
  }
  const std::map<Object*, std::vector<Reference*>, TaggedEntityPtrLessThan>&
  TestGetPreFindReferencesOfObject() const {
    return m_preFindReferencesOfObject;
  }

  // Snapshot form: the element "NonPersistentObjectManager" around the objects; without the
  // element a read changes nothing.
  bool Serialize(SnapshotXMLIO& io);
  // The found, created and pre-find objects in the current element.
  bool SerializeObjects(SnapshotXMLIO& io);

 private:
  void Announce();
  bool IsFound(const TaggedEntity* object) const {
    return m_foundObjects.count(const_cast<TaggedEntity*>(object)) != 0;
  }
  bool IsCreated(const TaggedEntity* object) const {
    return m_createdObjects.count(const_cast<TaggedEntity*>(object)) != 0;
  }
  RollableEntity* GetCopy(const TaggedEntity* object) const;
  void ForgetPreFindObject(TaggedEntity* object);
  // Makes the pre-find copies forget that `user` used `used`; nothing unless both have copies.
  void UnbindInPreFindObjects(TaggedEntity* user, TaggedEntity* used);
  // Stores `copy` as the pre-find copy of the live reference, taking over its one reference.
  void AddPreFindReference(Reference* live, Reference* copy);
  // The same for an object of another kind; a second copy for one object is released.
  void AddPreFindCopy(TaggedEntity* live, RollableEntity* copy);

  Interaction* m_interaction = nullptr;
  std::map<TaggedEntity*, int, TaggedEntityPtrLessThan> m_foundObjects;
  std::set<TaggedEntity*, TaggedEntityPtrLessThan> m_createdObjects;
  std::map<RollableEntity*, RollableEntity*> m_preFindObjectMap;
  std::map<Object*, std::vector<Reference*>, TaggedEntityPtrLessThan> m_preFindReferencesOfObject;
};

}  // namespace ZEMUNIT015
