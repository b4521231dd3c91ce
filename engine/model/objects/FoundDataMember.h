// A FoundDataMember records, for one reference or class, the class types and relations in which
// its membership is relaxed.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "model/base/SerializableObject.h"
#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class EquivalenceClass;
class FoundData;
class Object;
class Relation;

class FoundDataMember : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFoundDataMember;
  using RelationSet = std::set<Relation*, TaggedEntityPtrLessThan>;

  // Sessionless records are rollback snapshots and are not reported.
  explicit FoundDataMember(Interaction* session, Object* member = nullptr);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  ~FoundDataMember() override = default;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // "FoundDataMember": the relaxed class types, the member by entity id, the relaxed relations.
  bool Serialize(SnapshotXMLIO& io) override;

  // A new record for a member of the found data's class or relation; null with 5 or 113.
  static FoundDataMember* Create(Interaction* session, FoundData* foundData, Object* member,
                                 ZEM::FoundDataState state, bool foundInLastConfigure,
                                 ZEM::ResultType* result);

  // A null container, or an object that is no container, gives Apply.
  ZEM::FoundDataState GetState(const EquivalenceClass* equivalenceClass) const;
  ZEM::FoundDataState GetState(const Relation* relation) const;
  ZEM::FoundDataState GetState(const FoundData* foundData) const;
  ZEM::FoundDataState GetState(const Object* container) const;
  // The result is written on failure only.
  bool SetState(FoundData* foundData, ZEM::FoundDataState state, ZEM::ResultType* result);

  const RelationSet& GetRelaxedRelations() const { return m_relaxedRelations; }
  std::set<ZEM::EquivalenceClassType> TestGetEquivalenceClassTypeSet() const {
    return m_relaxedClassTypes;
  }
  Object* GetMember() const { return m_member; }

  // Clears the member when it is the object; drops it from the relaxed relations otherwise.
  void RemoveObject(Object* object);
  // The record forgets its object.
  void ClearZEMObject();

  // Whether the member's membership in the parent (a class or relation) is relaxed.
  static bool IsMembershipRelaxed(const Object* member, const Object* parent);

 private:
  bool SerializeFields(SnapshotXMLIO& io);

  Object* m_member;
  std::set<ZEM::EquivalenceClassType> m_relaxedClassTypes;
  RelationSet m_relaxedRelations;
};

}  // namespace ZEMUNIT015
