// A rollable object with a tag (the front's handle: a kernel application item in the session's
// own partition holding the object's address), its session, an object type code, an entity id
// unique within the session, and a cache of comparison results keyed by the other object's tag.
//
// Virtual slot order, kept by every derived class: destructor, CheckValidity,
// RollbackCreateState, RollbackRestoreState, CopyToState, RestoreState, Destroy,
// RemoveInvalidEntities, GetInteraction, Compare, SwapToAlternate, then Object's and below.
#pragma once

#include <zem/Enums.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "model/base/RollableEntity.h"

namespace ZEMUNIT015 {

class Interaction;
class Instance;
class Reference;
class Relation;
class MappingData;
class TagManager;

class TaggedEntity : public RollableEntity {
 public:
  // 0 compares type code then entity id; any other value compares the type alone and lets
  // derived classes compare their content.
  enum CompareMode : int32_t { CompareModeById = 0, CompareModeByContent = 1 };

  explicit TaggedEntity(Interaction* session);
  ~TaggedEntity() override;

  // Slot 1.
  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  // Slots 4 and 5: the base part of every state copy.
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  // Slot 6: deletion notice, removal from the session, tag unfiled, Release.
  virtual void Destroy();
  // Slot 7.
  virtual void RemoveInvalidEntities();
  // Slot 8.
  virtual Interaction* GetInteraction() const;
  // Slot 9.
  virtual int Compare(TaggedEntity* other, CompareMode mode);
  // Slot 10.
  virtual void SwapToAlternate();

  int32_t GetTag() const { return m_tag; }
  // Sets only while the tag is 0.
  void SetTag(int32_t tag);
  uint32_t GetObjectType() const { return m_objectType; }
  int32_t GetEntityId() const { return m_entityId; }
  // Plain store; the session's renumbering of repeated ids uses it.
  void SetEntityId(int32_t id) { m_entityId = id; }

  ZEM::Version GetVersion() const;

  void ObjectCreated();
  void ObjectModified();
  void RegisterWithInteraction();

  TaggedEntity* FindTaggedEntityFromTag(int32_t tag) const;
  Instance* FindInstanceFromTag(int32_t tag) const;
  Reference* FindReferenceFromTag(int32_t tag) const;
  Relation* FindRelationFromTag(int32_t tag) const;
  MappingData* FindMappingDataFromTag(int32_t tag) const;

  bool GetCachedCompareResult(TaggedEntity* other, int& result) const;
  void SetCachedCompareResult(TaggedEntity* other, int result);
  static void ClearCompareCaches(std::vector<TaggedEntity*>& objects);

  // Gives up the tag before destruction (the destructor does the same for a tag still held).
  void ReleaseTag();

 protected:
  // Takes the first entry equal to the object off the list, reporting the change first; false
  // (nothing reported) when the list does not hold it.
  template <class T>
  bool EraseFirstReported(std::vector<T*>& list, T* entry) {
    auto found = std::find(list.begin(), list.end(), entry);
    if (found == list.end()) return false;
    ObjectModified();
    list.erase(found);
    return true;
  }
  void SetObjectType(uint32_t type) { m_objectType = type; }
  // The session field alone; the session object itself keeps it null.
  Interaction* GetSessionField() const { return m_interaction; }
  // Frees the tag through the given session (deferred while it batches releases), or deletes
  // the application item at once without one; then the session's tag manager forgets it.
  void ReleaseTagThrough(Interaction* session);

 private:
  TagManager* SessionTagManager() const;

  int32_t m_tag = 0;
  Interaction* m_interaction = nullptr;
  uint32_t m_objectType = 0;
  int32_t m_entityId = 0;
  std::map<int32_t, int32_t> m_compareCache;
};

}  // namespace ZEMUNIT015
