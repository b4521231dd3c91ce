// The abstract holder of ordered member lists (pattern occurrences, mirror sides): its members,
// the structure objects that hold it, and the behaviour the solver gives the structure.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "model/base/SerializableObject.h"
#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class Object;
class Reference;

class StructureObject : public SerializableObject {
 public:
  explicit StructureObject(Interaction* session) : SerializableObject(session) {}

  // What the member lists hold: 0 references, 1 structure objects, 2 a mirror's arrangement.
  using MemberObjectType = int;
  using ObjectSet = std::set<Object*, TaggedEntityPtrLessThan>;
  using StructureSet = std::set<StructureObject*, TaggedEntityPtrLessThan>;
  // Guards the recursive walks against a structure that reaches itself.
  using VisitedSet = std::set<const StructureObject*>;
  // The subsets of pairs that one structure gives the redundant conditions.
  using RCDataForStructureObject = std::vector<std::vector<RefDefPair>>;

  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  void SwapToAlternate() override {}
  void RemoveReference(Reference*) override {}

  // Clears out, then the recursive walk.
  virtual void GetAllLeafReferences(std::vector<Reference*>& out, bool withDefining) const = 0;
  // Appends the leaves; a structure already in visited is not entered again.
  virtual void GetAllLeafReferencesRecursive(std::vector<Reference*>& out, bool withDefining,
                                             VisitedSet& visited) const = 0;
  void GetAllLeafReferencesRecursive(std::vector<Reference*>& out, bool withDefining) const;
  // Clears out, then the direct members.
  virtual void GetAllChildObjects(std::vector<Object*>& out, bool withDefining) const = 0;

  // One list per occurrence; an entry may be null.
  const std::vector<std::vector<Object*>>& GetStructureMembers() const { return m_members; }
  const std::vector<StructureObject*>& GetStructureObjectParents() const { return m_parents; }
  MemberObjectType GetMemberObjectType() const { return m_memberObjectType; }
  // Not reported to the journal.
  void SetMemberObjectType(int kind) { m_memberObjectType = kind; }
  std::pair<ZEM::StructureObjectBehaviourType, int> GetStructureObjectBehaviour() const {
    return {m_behaviourType, m_changeSpacingLevel};
  }
  // Reported even when nothing changes.
  void SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourType type, int level);
  void AddStructureObjectParent(StructureObject* parent);
  // Every entry equal to the parent goes.
  void RemoveStructureObjectParent(StructureObject* parent);

  void CollectReferences(std::vector<Reference*>& out, bool keepEmpty) const;
  int CountReferences() const;
  Reference* GetFirstReference() const;
  bool HasMissingMember() const;
  void CollectLeafReferencesAndStructures(std::deque<Reference*>& refs, VisitedSet& visited) const;
  void InsertAllChildObjects(ObjectSet& out, bool withDefining) const;
  bool HasOccurrenceContainingAllChildObjectsOf(const StructureObject* other) const;
  bool IsCoveredBy(const StructureSet& set) const;
  // In the set, or every non-null child object with the defining references is.
  bool IsCoveredByObjects(const ObjectSet& set) const;
  // The positions are sorted in place; every list is checked before anything changes.
  bool ReplaceMembersWithStructureObjects(std::vector<int>& positions,
                                          const std::vector<StructureObject*>& newMembers);
  void GetTopLevelMirrorParents(std::vector<StructureObject*>& out) const;
  bool IsRectangularOrCircularPattern() const;

  // The member as a structure object, by its type code; null for references and nulls.
  static StructureObject* AsStructureObject(Object* object);

 protected:
  std::vector<std::vector<Object*>>& MutableStructureMembers() { return m_members; }
  // Takes a member out of this structure: a reference is unbound, a structure object loses
  // this one as a parent.
  void ReleaseMember(Object* member);
  // Entries were emptied or replaced from outside the object's own setters.
  virtual void MembersChanged() {}

 private:
  void CollectReferences(std::vector<Reference*>& out, bool keepEmpty, VisitedSet& visited) const;
  Reference* GetFirstReference(VisitedSet& visited) const;
  void GetTopLevelMirrorParents(std::vector<StructureObject*>& out, VisitedSet& visited) const;

  std::vector<std::vector<Object*>> m_members;
  std::vector<StructureObject*> m_parents;
  MemberObjectType m_memberObjectType = 0;
  ZEM::StructureObjectBehaviourType m_behaviourType =
      ZEM::StructureObjectBehaviourTypeChangeLeafShape;
  int m_changeSpacingLevel = -1;
};

}  // namespace ZEMUNIT015
