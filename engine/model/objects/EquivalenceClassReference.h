// An EquivalenceClassReference is a class of one part seen through one Instance of it, so that an
// assembly-level class can hold it as a member. One exists per (class, instance).
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Orderings.h"
#include "model/base/ReferenceBase.h"

namespace ZEMUNIT015 {

class EquivalenceClass;

class EquivalenceClassReference : public ReferenceBase {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeEquivalenceClassReference;

  // Reported only with a session.
  explicit EquivalenceClassReference(Interaction* session,
                                     EquivalenceClass* equivalenceClass = nullptr,
                                     Instance* instance = nullptr);

  // The existing reference of (class, instance) or a new one; null unless the instance is of
  // this session and of the class's owning part. The result is never written.
  static EquivalenceClassReference* Create(Interaction* session, EquivalenceClass* equivalenceClass,
                                           Instance* instance, ZEM::ResultType* result,
                                           bool* existed = nullptr);
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // "EquivalenceClassReference": "instance" and "equivalenceClass" by entity id; reading then
  // fills the member places that classes read earlier left for it.
  bool Serialize(SnapshotXMLIO& io) override;
  // The session-less form kept by the record of a find: ids resolved in `session`, then the bound
  // objects; it serves no pending class members and files nothing.
  static EquivalenceClassReference* CreateNonPersistentFromXML(Interaction* session,
                                                               SnapshotXMLIO& io);
  bool SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io);

  EquivalenceClass* GetEquivalenceClass() const { return m_class; }
  // The one class holding this reference as a member; null for none or several.
  EquivalenceClass* GetParentEquivalenceClass() const;
  void GetParentEquivalenceClasses(std::vector<EquivalenceClass*>& out) const;
  // The referred class's pairs, seen through this reference's instance.
  void GetReferences(bool includeHead, std::vector<RefDefPair>& out) const;
  // (the class's tag, instance): its key in the session's map.
  RefDefPair GetRefDefPair() const;

 private:
  bool SerializeLinks(Interaction* session, SnapshotXMLIO& io, bool persistent);
  bool ServePendingMembers(SnapshotXMLIO& io, int classId, int instanceId);

  EquivalenceClass* m_class = nullptr;
};

}  // namespace ZEMUNIT015
