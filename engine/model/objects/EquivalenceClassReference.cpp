/*
 * Represents an equivalence class as seen through an instance, so that one class can be a member
 * of another at a given placement. Create hands out an existing object for a class and instance
 * before making a new one, and a new one is linked both in the session and in the instance;
 * Destroy undoes the links to holders and instance. The rollback methods carry the class link
 * beside the base state. Reading from XML resolves the class and instance by id, and in the
 * persistent form also fills member slots in classes that were waiting for this reference.
 */
#include "model/objects/EquivalenceClassReference.h"

#include "model/base/ObjectComparison.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

// Creation is reported only with a session and at least one link. Rollback states and
// non-persistent objects have no session and so stay silent, and CreateFromXML, which passes only
// a session, reports by itself.
EquivalenceClassReference::EquivalenceClassReference(Interaction* session,
                                                     EquivalenceClass* equivalenceClass,
                                                     Instance* instance)
    : ReferenceBase(session, instance), m_class(equivalenceClass) {
  SetObjectType(kObjectType);
  if (session != nullptr && (equivalenceClass != nullptr || instance != nullptr)) ObjectCreated();
}

// Gives null unless the instance belongs to this session and its part is the one that owns the
// class. The existed flag is only ever set to true, so the caller must set it to false beforehand.
EquivalenceClassReference* EquivalenceClassReference::Create(Interaction* session,
                                                             EquivalenceClass* equivalenceClass,
                                                             Instance* instance, ZEM::ResultType*,
                                                             bool* existed) {
  if (session == nullptr || equivalenceClass == nullptr || instance == nullptr ||
      instance->GetInteraction() != session ||
      instance->GetZEMPart() != equivalenceClass->GetOwningPart())
    return nullptr;
  std::vector<EquivalenceClassReference*> found;
  session->FindInEquivalenceClassReferenceMap(equivalenceClass, instance, found);
  if (!found.empty()) {
    if (existed != nullptr) *existed = true;
    return found.front();
  }
  auto* reference = new EquivalenceClassReference(session, equivalenceClass, instance);
  reference->RegisterWithInteraction();
  // The back link lets the instance know its references; Destroy removes it again.
  instance->AddEquivalenceClassReference(reference);
  return reference;
}

RollableEntity* EquivalenceClassReference::RollbackCreateState() {
  // The state gets no session, so making it is not itself reported as a creation.
  auto* state = new EquivalenceClassReference(nullptr);
  CopyToState(state);
  return state;
}

void EquivalenceClassReference::RollbackRestoreState(RollableEntity* state) {
  // A state of another kind is ignored as a whole, so the base part is not restored without the
  // class link.
  if (dynamic_cast<EquivalenceClassReference*>(state) != nullptr) RestoreState(state);
}

void EquivalenceClassReference::CopyToState(RollableEntity* state) {
  ReferenceBase::CopyToState(state);
  // The state keeps the pointer to the class, not a copy of the class's content.
  if (auto* copy = dynamic_cast<EquivalenceClassReference*>(state)) copy->m_class = m_class;
}

void EquivalenceClassReference::RestoreState(RollableEntity* state) {
  ReferenceBase::RestoreState(state);
  if (auto* copy = dynamic_cast<EquivalenceClassReference*>(state)) m_class = copy->m_class;
}

void EquivalenceClassReference::Destroy() {
  // The holders are gathered before any removal, since removing this object changes who holds it.
  // HasMember is asked again for each one just before the removal.
  std::vector<EquivalenceClass*> holders;
  GetEquivalenceClasses(holders);
  for (EquivalenceClass* holder : holders)
    if (holder->HasMember(this)) holder->RemoveMember(this);
  // Done before the base teardown, while the instance can still be asked for.
  if (Instance* instance = GetInstance()) instance->RemoveEquivalenceClassReference(this);
  ReferenceBase::Destroy();
}

// Orders by the base comparison, then by instance, then by class; a later key counts only when the
// earlier ones are equal. Null or another kind of entity that ties in the base comparison gives 1.
int EquivalenceClassReference::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* reference = other != nullptr && other->GetObjectType() == kObjectType
                        ? dynamic_cast<EquivalenceClassReference*>(other)
                        : nullptr;
  if (reference == nullptr) return 1;
  r = CompareObjectPointers(GetInstance(), reference->GetInstance(), mode);
  if (r == 0) r = CompareObjectPointers(m_class, reference->m_class, mode);
  return r;
}

EquivalenceClass* EquivalenceClassReference::GetParentEquivalenceClass() const {
  std::vector<EquivalenceClass*> holders;
  GetEquivalenceClasses(holders);
  // With no holder or with several there is no single parent to name, so the result is null.
  // AsSeenParent passes that on, and Merge then skips the user.
  return holders.size() == 1 ? holders.front() : nullptr;
}

void EquivalenceClassReference::GetParentEquivalenceClasses(
    std::vector<EquivalenceClass*>& out) const {
  GetEquivalenceClasses(out);
}

void EquivalenceClassReference::GetReferences(bool includeHead,
                                              std::vector<RefDefPair>& out) const {
  if (m_class == nullptr) return;
  std::vector<RefDefPair> pairs;
  m_class->GetAllReferences(pairs, includeHead);
  // The instance of each inner pair is replaced by the one of this reference: (31, null) in the
  // class comes out as (31, this instance).
  for (RefDefPair& pair : pairs) out.emplace_back(pair.first, GetInstance());
}

// The first half is the tag of the class, not of a geometric entity, and is 0 without a class.
RefDefPair EquivalenceClassReference::GetRefDefPair() const {
  return RefDefPair(m_class != nullptr ? m_class->GetTag() : 0, GetInstance());
}

}  // namespace ZEMUNIT015

namespace ZEMUNIT015 {

namespace {

constexpr int kUnresolvedInstance = 3;

// An id may belong to an object of another kind, so both the type tag and the cast must agree;
// otherwise the result is null, as it is without a session.
template <class T>
T* Resolve(Interaction* session, int id) {
  TaggedEntity* found = session != nullptr ? session->FindTaggedEntityById(id) : nullptr;
  return found != nullptr && found->GetObjectType() == T::kObjectType ? dynamic_cast<T*>(found)
                                                                      : nullptr;
}

}  // namespace

bool EquivalenceClassReference::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("EquivalenceClassReference", -1)) return false;
  const bool ok = SerializableObject::Serialize(io) && SerializeLinks(GetInteraction(), io, true);
  // The element is closed even when its content failed, so that begin and end stay paired.
  io.EndElement(true, true);
  return ok;
}

// The session is passed in because the object itself was built without one. Bound objects are
// handled here, while the persistent form fills waiting classes instead.
bool EquivalenceClassReference::SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io) {
  if (!io.BeginElement("EquivalenceClassReference", -1)) return false;
  const bool ok = SerializableObject::Serialize(io) && SerializeLinks(session, io, false) &&
                  SerializeBoundObjects(session, io);
  io.EndElement(true, true);
  return ok;
}

EquivalenceClassReference* EquivalenceClassReference::CreateNonPersistentFromXML(
    Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  // The given session serves only to resolve ids. The new object is not registered with it here.
  auto* reference = new EquivalenceClassReference(nullptr);
  if (!reference->SerializeNonPersistent(session, io)) {
    reference->Release();
    return nullptr;
  }
  return reference;
}

bool EquivalenceClassReference::SerializeLinks(Interaction* session, SnapshotXMLIO& io,
                                               bool persistent) {
  if (!io.IsReading()) {
    if (Instance* instance = GetInstance()) {
      int id = instance->GetEntityId();
      io.DoIOIDReference("instance", id);
    }
    // Id 0 is written for no class, and the reading side accepts 0 as a null link. Any other id
    // must resolve, or the read fails.
    int id = m_class != nullptr ? m_class->GetEntityId() : 0;
    return io.DoIOIDReference("equivalenceClass", id);
  }
  int instanceId = 0;
  Instance* instance = nullptr;
  const bool readInstance = io.DoIOIDReference("instance", instanceId);
  if (readInstance && instanceId != 0) instance = Resolve<Instance>(session, instanceId);
  if (!readInstance || (instanceId != 0 && instance == nullptr)) {
    // The object's own id is marked before the read fails, so the id map shows that its instance
    // was the cause.
    io.SetIdMapEntry(GetEntityId(), kUnresolvedInstance);
    return false;
  }
  SetInstance(instance);
  int classId = 0;
  if (!io.DoIOIDReference("equivalenceClass", classId)) return false;
  if (classId != 0) {
    m_class = Resolve<EquivalenceClass>(session, classId);
    if (m_class == nullptr) return false;
  }
  // The non-persistent form ends here and alters neither the instance nor any holding class.
  if (!persistent) return true;
  if (!ServePendingMembers(io, classId, instanceId)) return false;
  // The link in the instance comes last, after the steps that can fail.
  if (instance != nullptr) instance->AddEquivalenceClassReference(this);
  return true;
}

bool EquivalenceClassReference::ServePendingMembers(SnapshotXMLIO& io, int classId,
                                                    int instanceId) {
  const SnapshotXMLIO::Target target(classId, instanceId);
  std::vector<int> referrers;
  std::vector<int> slots;
  io.GetPendingClassMembers(target, referrers, slots);
  // Every holder is found before any is filled, so a failed read leaves no class pointing here.
  std::vector<EquivalenceClass*> holders;
  for (int referrer : referrers) {
    io.RemovePendingClassMember(referrer, target);
    EquivalenceClass* holder = Resolve<EquivalenceClass>(GetInteraction(), referrer);
    // The two lists run in parallel, and each pass adds one holder or returns, so the holder count
    // is the index of the current referrer. With referrers {8, 9} and slots {2, 0}, class 8 gets
    // slot 2 and class 9 slot 0.
    const int slot = slots[holders.size()];
    if (holder == nullptr || slot < 0 || slot >= holder->GetMemberCount()) return false;
    holders.push_back(holder);
  }
  // All slots have been checked against the member counts by now, so this second pass only writes.
  for (size_t i = 0; i < holders.size(); ++i)
    if (!holders[i]->UpdateMember(slots[i], this)) return false;
  return true;
}

SerializableObject* EquivalenceClassReference::CreateFromXML(Interaction* session,
                                                             SnapshotXMLIO& io) {
  if (session == nullptr || !io.IsReading()) return nullptr;
  auto* reference = new EquivalenceClassReference(session);
  // Reported first, so that a failed read leaves no trace in the journal.
  reference->ObjectCreated();
  if (!reference->Serialize(io)) {
    // The creation has been reported and links may have been set, so the object is taken down
    // through Destroy, not merely released.
    reference->Destroy();
    return nullptr;
  }
  // Registration waits for the read, because the class and instance by which references are looked
  // up are unknown until then.
  reference->RegisterWithInteraction();
  return reference;
}

}  // namespace ZEMUNIT015
