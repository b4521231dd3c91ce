/*
 * Keeps, for one member object, where its membership is relaxed rather than applied: equivalence
 * classes are remembered by class type, relations by pointer. SetState edits those two sets and
 * the GetState overloads read them back, while IsMembershipRelaxed also weighs the container's own
 * FoundData and the nesting of classes between member and container. The member and each relaxed
 * relation point back to the record, so creation, state changes and XML reading set those links
 * and Destroy takes them down. Rollback snapshots are sessionless copies of the fields alone.
 */
#include "model/objects/FoundDataMember.h"

#include <utility>

#include "model/base/ObjectAs.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/base/ReferenceBase.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundData.h"
#include "model/structure/Relation.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

constexpr ZEM::FoundDataState kRelax = ZEM::FoundDataStateRelax;
constexpr ZEM::FoundDataState kApply = ZEM::FoundDataStateApply;

// Returns null for an object that is neither a class nor one of the two reference kinds, and
// IsRelaxedOnce then skips the tests that need a record.
FoundDataMember* RecordOf(const Object* object) {
  if (auto* cls = ObjectAs<EquivalenceClass>(object)) return cls->GetFoundDataMember();
  if (auto* reference = ObjectAs<Reference>(object)) return reference->GetFoundDataMember();
  if (auto* reference = ObjectAs<EquivalenceClassReference>(object)) return reference->GetFoundDataMember();
  return nullptr;
}

// The link is cleared only while it still names this record, so a member that has since been given
// another record keeps it.
void Unlink(Object* member, FoundDataMember* record) {
  if (auto* cls = ObjectAs<EquivalenceClass>(member)) {
    if (cls->GetFoundDataMember() == record) cls->SetFoundDataMember(nullptr);
  } else if (auto* reference = dynamic_cast<ReferenceBase*>(member)) {
    if (reference->GetFoundDataMember() == record) reference->SetFoundDataMember(nullptr);
  }
}

using Pair = std::pair<const Object*, const Object*>;

// The test T; inProgress stops a class that holds itself (through a snapshot) from recursing
// forever.
bool IsRelaxed(const Object* member, const Object* parent, bool walk, std::set<Pair>& inProgress);

// Asks whether each route found from member up to parent passes a relaxed step. The answer starts
// true and turns false at the first arrival without one. Say m lies in A and B, classes of
// different types that both lie in P, and only A's type is relaxed for m: B is popped first, the
// chain becomes {B}, P is reached, B gives no relaxed step, and the result is false although A
// would have passed.
bool WalkUpwards(const Object* member, const Object* parent, const FoundDataMember* record,
                 std::set<Pair>& inProgress) {
  std::vector<Object*> stack;
  EquivalenceClassMemberAnalyser::GetDirectParents(member, stack);
  // Holds the objects of the current route that themselves lie in parent; these are the candidates
  // for the relaxed step when parent is reached.
  std::vector<Object*> chain;
  std::set<const Object*> expanded;
  bool answer = true;
  while (!stack.empty() && answer) {
    Object* x = stack.back();
    stack.pop_back();
    if (x == parent) {
      bool found = false;
      // A step counts only if the member is relaxed in c and c is in turn relaxed in parent. The
      // second half recurses with the same inProgress set, which is what bounds it.
      for (Object* c : chain)
        if (record->GetState(c) == kRelax && IsRelaxed(c, parent, true, inProgress)) {
          found = true;
          break;
        }
      if (!found) {
        answer = false;
      } else if (stack.empty()) {
        chain.clear();
      } else {
        // The next object on the stack may start from a lower branch point, so the chain is cut
        // back to the last entry that y contains. Without this, a relaxed step of the finished
        // route could wrongly vouch for the next one.
        Object* y = stack.back();
        while (!chain.empty() &&
               !EquivalenceClassMemberAnalyser::IsExistingMembership(y, chain.back(), true))
          chain.pop_back();
      }
    } else if (EquivalenceClassMemberAnalyser::IsExistingMembership(parent, x, false)) {
      chain.push_back(x);
    }
    // Each object is expanded once, so a cycle read from a snapshot ends the walk.
    auto* cls = ObjectAs<EquivalenceClass>(x);
    // The comparison with parent comes before this check, so parent is judged on every arrival
    // even though it is expanded once. Relations are not classes and end their route here.
    if (cls == nullptr || !expanded.insert(x).second) continue;
    std::vector<Object*> successors;
    EquivalenceClassMemberAnalyser::GetDirectParents(cls, successors);
    // A class also leads to the relations of its head reference, so a route can run from a nested
    // member through the class into a relation.
    if (Reference* head = cls->GetHeadReference()) {
      std::vector<Relation*> relations;
      head->GetRelations(relations);
      successors.insert(successors.end(), relations.begin(), relations.end());
    }
    stack.insert(stack.end(), successors.begin(), successors.end());
  }
  return answer;
}

// Applies the tests from cheapest to widest and stops at the first that holds: the parent's own
// record, the member's record for the parent, the member's record for containers above it, the
// upward walk, and last the contents of a member that is itself a class. A parent that is neither
// class nor relation gives false.
bool IsRelaxedOnce(const Object* member, const Object* parent, bool walk,
                   std::set<Pair>& inProgress) {
  FoundData* foundData = nullptr;
  if (auto* cls = ObjectAs<EquivalenceClass>(parent))
    foundData = cls->GetFoundData();
  else if (auto* relation = ObjectAs<Relation>(parent))
    foundData = relation->GetFoundData();
  else
    return false;
  // The stored state is read, not GetState, because the effective state follows the members, and
  // their states are what is being worked out here.
  if (foundData != nullptr && foundData->GetStoredState() == ZEM::FoundDataStateRelax) return true;
  if (const FoundDataMember* record = RecordOf(member)) {
    if (record->GetState(parent) == kRelax) return true;
    // Being relaxed in a container that encloses the parent class counts as being relaxed in the
    // parent too.
    if (ObjectAs<EquivalenceClass>(parent) != nullptr) {
      std::vector<Object*> parents;
      EquivalenceClassMemberAnalyser::GetAllParents(parent, parents);
      for (Object* above : parents)
        if (record->GetState(above) == kRelax) return true;
    }
    if (walk && !EquivalenceClassMemberAnalyser::IsExistingMembership(parent, member, true) &&
        WalkUpwards(member, parent, record, inProgress))
      return true;
  }
  // A class is relaxed when all its members are: with members a and b and only a relaxed, the
  // answer is false. An empty class is not relaxed, since there is nothing in it to decide by. The
  // inner calls switch the upward walk off.
  auto* cls = ObjectAs<EquivalenceClass>(member);
  if (cls == nullptr || cls->GetMembers().empty()) return false;
  for (Object* inner : cls->GetMembers())
    if (!IsRelaxed(inner, parent, false, inProgress)) return false;
  return true;
}

// The pair is erased on the way out, so the set holds just the questions open on the current call
// path and is no cache of answers. A pair met again while still open counts as not relaxed, which
// leaves the outer call to decide from its other tests.
bool IsRelaxed(const Object* member, const Object* parent, bool walk, std::set<Pair>& inProgress) {
  const Pair key(member, parent);
  if (!inProgress.insert(key).second) return false;
  const bool relaxed = IsRelaxedOnce(member, parent, walk, inProgress);
  inProgress.erase(key);
  return relaxed;
}

}  // namespace

FoundDataMember::FoundDataMember(Interaction* session, Object* member)
    : SerializableObject(session), m_member(member) {
  SetObjectType(kObjectType);
}

// Starts each query with an empty guard set and the upward walk switched on.
bool FoundDataMember::IsMembershipRelaxed(const Object* member, const Object* parent) {
  std::set<Pair> inProgress;
  return IsRelaxed(member, parent, true, inProgress);
}

// Returns null, with the code in result if one was passed, when an argument is missing, the
// container is neither class nor relation, or the member does not lie in it. The unnamed bool has
// no effect. All checks come before the allocation, so a refusal leaves no record behind.
FoundDataMember* FoundDataMember::Create(Interaction* session, FoundData* foundData,
                                         Object* member, ZEM::FoundDataState state, bool,
                                         ZEM::ResultType* result) {
  const auto refuse = [result](int code) -> FoundDataMember* {
    if (result != nullptr) *result = static_cast<ZEM::ResultType>(code);
    return nullptr;
  };
  Object* container = foundData != nullptr ? foundData->GetZEMObject() : nullptr;
  if (session == nullptr || member == nullptr || container == nullptr) return refuse(5);
  if (ObjectAs<EquivalenceClass>(container) == nullptr && ObjectAs<Relation>(container) == nullptr)
    return refuse(5);
  if (!EquivalenceClassMemberAnalyser::IsExistingMembership(container, member, false))
    return refuse(113);
  auto* record = new FoundDataMember(session, member);
  record->ObjectCreated();
  record->SetState(foundData, state, result);
  record->RegisterWithInteraction();
  // The member is linked last, once the record has its state and is registered; from here RecordOf
  // can find it.
  if (auto* cls = ObjectAs<EquivalenceClass>(member))
    cls->SetFoundDataMember(record);
  else if (auto* reference = dynamic_cast<ReferenceBase*>(member))
    reference->SetFoundDataMember(record);
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  return record;
}

// Setting the state already held returns true without reporting a modification. Success does not
// write result, so a caller must go by the return value or preset it.
bool FoundDataMember::SetState(FoundData* foundData, ZEM::FoundDataState state,
                               ZEM::ResultType* result) {
  const auto refuse = [result](int code) {
    if (result != nullptr) *result = static_cast<ZEM::ResultType>(code);
    return false;
  };
  if (foundData == nullptr) return refuse(5);
  if (foundData->GetType() == ZEM::FoundDataTypeRelation) {
    Relation* relation = ObjectAs<Relation>(foundData->GetZEMObject());
    if (relation == nullptr) return refuse(5);
    const bool relaxed = m_relaxedRelations.count(relation) != 0;
    if ((state == kRelax) == relaxed) return true;
    // ObjectModified is called ahead of the field changes, here and in the other mutators; keep
    // that order, so that anything it captures still has the old values.
    ObjectModified();
    if (state == kRelax) {
      m_relaxedRelations.insert(relation);
      // The set and the relation's list of records change together; Destroy relies on the set to
      // find the relations it must leave.
      relation->AddFoundDataMember(this);
    } else {
      m_relaxedRelations.erase(relation);
      relation->RemoveFoundDataMember(this);
    }
    foundData->UpdateVirtualVertexStates(state);
    return true;
  }
  if (foundData->GetType() == ZEM::FoundDataTypeEquivalenceClass) {
    auto* cls = ObjectAs<EquivalenceClass>(foundData->GetZEMObject());
    if (cls == nullptr) return refuse(5);
    if (!EquivalenceClassMemberAnalyser::IsExistingMembership(cls, m_member, false))
      return refuse(113);
    // The type is stored, not the class, so relaxing the member in one class makes GetState answer
    // Relax for any other class of the same type.
    const ZEM::EquivalenceClassType type = cls->GetType();
    const bool relaxed = m_relaxedClassTypes.count(type) != 0;
    if ((state == kRelax) == relaxed) return true;
    ObjectModified();
    if (state == kRelax)
      m_relaxedClassTypes.insert(type);
    else
      m_relaxedClassTypes.erase(type);
    return true;
  }
  return refuse(5);
}

// Only relaxed entries are stored, so a type that is absent reads as Apply, as does a null class.
ZEM::FoundDataState FoundDataMember::GetState(const EquivalenceClass* equivalenceClass) const {
  return equivalenceClass != nullptr && m_relaxedClassTypes.count(equivalenceClass->GetType()) != 0
             ? kRelax
             : kApply;
}

ZEM::FoundDataState FoundDataMember::GetState(const Relation* relation) const {
  // The set holds non-const pointers, so the cast is needed for the lookup; the relation is not
  // changed.
  return relation != nullptr && m_relaxedRelations.count(const_cast<Relation*>(relation)) != 0
             ? kRelax
             : kApply;
}

ZEM::FoundDataState FoundDataMember::GetState(const FoundData* foundData) const {
  if (foundData == nullptr) return kApply;
  if (foundData->GetType() == ZEM::FoundDataTypeEquivalenceClass)
    return GetState(ObjectAs<EquivalenceClass>(foundData->GetZEMObject()));
  if (foundData->GetType() == ZEM::FoundDataTypeRelation)
    return GetState(ObjectAs<Relation>(foundData->GetZEMObject()));
  return kApply;
}

ZEM::FoundDataState FoundDataMember::GetState(const Object* container) const {
  if (auto* cls = ObjectAs<EquivalenceClass>(container)) return GetState(cls);
  if (auto* relation = ObjectAs<Relation>(container)) return GetState(relation);
  return kApply;
}

// Drops a pointer to an object the record must no longer refer to. Classes need nothing here, as
// they are held by type. The relation is not called back, unlike in SetState.
void FoundDataMember::RemoveObject(Object* object) {
  if (object == nullptr) return;
  if (object == m_member) {
    ClearZEMObject();
    return;
  }
  auto* relation = ObjectAs<Relation>(object);
  if (relation == nullptr || m_relaxedRelations.count(relation) == 0) return;
  ObjectModified();
  m_relaxedRelations.erase(relation);
}

void FoundDataMember::ClearZEMObject() {
  if (m_member == nullptr) return;
  ObjectModified();
  m_member = nullptr;
}

// The snapshot has no session and is not linked to the member or the relations, so they keep
// pointing at the live record.
RollableEntity* FoundDataMember::RollbackCreateState() {
  auto* state = new FoundDataMember(nullptr);
  CopyToState(state);
  return state;
}

void FoundDataMember::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<FoundDataMember*>(state) != nullptr) RestoreState(state);
}

void FoundDataMember::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<FoundDataMember*>(state)) {
    copy->m_member = m_member;
    copy->m_relaxedClassTypes = m_relaxedClassTypes;
    copy->m_relaxedRelations = m_relaxedRelations;
  }
}

// Puts back the fields only; the links held by the member and the relations are not touched here.
void FoundDataMember::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<FoundDataMember*>(state)) {
    m_member = copy->m_member;
    m_relaxedClassTypes = copy->m_relaxedClassTypes;
    m_relaxedRelations = copy->m_relaxedRelations;
  }
}

void FoundDataMember::Destroy() {
  Unlink(m_member, this);
  // Loops over a copy of the set, so the iteration stays valid even if a relation's removal leads
  // back into this record.
  for (Relation* relation : RelationSet(m_relaxedRelations)) relation->RemoveFoundDataMember(this);
  TaggedEntity::Destroy();
}

int FoundDataMember::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* record = other != nullptr && other->GetObjectType() == kObjectType
                     ? dynamic_cast<FoundDataMember*>(other)
                     : nullptr;
  if (record == nullptr) return 1;
  r = CompareObjectPointers(m_member, record->m_member, mode);
  // Sizes are compared before elements, which lets the loops test only one iterator for its end.
  // With 2 types against 1 the result is 1 and neither loop runs.
  if (r == 0) r = int(m_relaxedClassTypes.size()) - int(record->m_relaxedClassTypes.size());
  for (auto a = m_relaxedClassTypes.begin(), b = record->m_relaxedClassTypes.begin();
       r == 0 && a != m_relaxedClassTypes.end(); ++a, ++b)
    r = int(*a) - int(*b);
  if (r == 0) r = int(m_relaxedRelations.size()) - int(record->m_relaxedRelations.size());
  for (auto a = m_relaxedRelations.begin(), b = record->m_relaxedRelations.begin();
       r == 0 && a != m_relaxedRelations.end(); ++a, ++b)
    r = (*a)->Compare(*b, mode);
  return r;
}

bool FoundDataMember::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("FoundDataMember", -1)) return false;
  // EndElement runs whether or not the fields succeeded, so the reader or writer leaves the
  // element in either case.
  const bool ok = SerializableObject::Serialize(io) && SerializeFields(io);
  io.EndElement(true, true);
  return ok;
}

bool FoundDataMember::SerializeFields(SnapshotXMLIO& io) {
  Interaction* session = GetInteraction();
  constexpr const char* kClassState = "EquivalenceClassMemberState";
  if (!io.IsReading()) {
    for (ZEM::EquivalenceClassType type : m_relaxedClassTypes) {
      if (!io.BeginElement(kClassState, -1)) return false;
      const bool ok = DoIOEquivalenceClassType(io, "parentType", type);
      io.EndElement(true, true);
      if (!ok) return false;
    }
  } else {
    const int count = io.GetChildElementCount(kClassState);
    for (int i = 0; i < count; ++i) {
      if (!io.BeginElement(kClassState, -1)) return false;
      // Only a starting value; DoIOEquivalenceClassType is given it to fill in, and the type is
      // inserted only if that succeeds.
      ZEM::EquivalenceClassType type = ZEM::EquivalenceClassTypeIdentical;
      const bool ok = DoIOEquivalenceClassType(io, "parentType", type);
      io.EndElement(true, true);
      if (!ok) return false;
      m_relaxedClassTypes.insert(type);
    }
  }

  // Id 0 stands for no member: writing then leaves the reference out, and reading leaves m_member
  // null. A nonzero id that finds no object fails the read, so the member must already be in the
  // session.
  int memberId = m_member != nullptr ? m_member->GetEntityId() : 0;
  if ((io.IsReading() || m_member != nullptr) && !io.DoIOIDReference("objectRef", memberId))
    return false;
  if (io.IsReading() && memberId != 0) {
    auto* member = dynamic_cast<Object*>(SnapshotXMLIO::FindEntityById(session, memberId));
    if (member == nullptr) return false;
    m_member = member;
    if (auto* cls = ObjectAs<EquivalenceClass>(member))
      cls->SetFoundDataMember(this);
    else if (auto* reference = dynamic_cast<ReferenceBase*>(member))
      reference->SetFoundDataMember(this);
  }

  constexpr const char* kRelaxed = "RelaxedRelation";
  if (!io.IsReading()) {
    if (m_relaxedRelations.empty()) return true;
    std::vector<int> ids;
    for (Relation* relation : m_relaxedRelations) ids.push_back(relation->GetEntityId());
    if (!io.BeginElement(kRelaxed, -1)) return false;
    const bool ok = io.DoIOObjectReferences("rel", "objectRef", ids);
    io.EndElement(true, true);
    return ok;
  }
  // An absent element means no relaxed relations and is a success, matching the writer, which
  // omits it for an empty set.
  if (!io.BeginElement(kRelaxed, -1)) return true;
  std::vector<int> ids;
  bool ok = io.DoIOObjectReferences("rel", "objectRef", ids);
  for (size_t i = 0; ok && i < ids.size(); ++i) {
    auto* relation = ObjectAs<Relation>(dynamic_cast<Object*>(SnapshotXMLIO::FindEntityById(session, ids[i])));
    if (relation == nullptr) {
      // Marks the unresolved id as bad before failing. Relations resolved earlier in the loop stay
      // in the set and linked.
      io.SetIdMapEntry(ids[i], SnapshotXMLErrorBadId);
      ok = false;
      break;
    }
    m_relaxedRelations.insert(relation);
    relation->AddFoundDataMember(this);
  }
  io.EndElement(true, true);
  return ok;
}

// The record starts without a member; SerializeFields supplies it and makes the back links while
// reading.
SerializableObject* FoundDataMember::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (session == nullptr || !io.IsReading()) return nullptr;
  return ReadReportedNewFromXML(new FoundDataMember(session), io);
}

}  // namespace ZEMUNIT015
