/*
 * Keeps a class of objects treated as equivalent, whose members are references, other classes, or
 * class references that reach a class through an instance. Links run both ways: a class lists its
 * members, and each member is told of the class through RegisterMember and UnregisterMember, so a
 * hierarchy can be walked down through m_members and up through m_usingObjects. Emptying a class
 * by removal also takes it out of its parents, which may empty them in turn. A class may have a
 * head reference, which outranks the members when the owning part is sought and whose entity is
 * deleted with the class. Journal copies hold the same pointers without registering them.
 */
#include "model/objects/EquivalenceClass.h"

#include <algorithm>
#include <set>
#include <string>

#include "configure/base/ECWalker.h"
#include "configure/base/ECWalkerDataCollector.h"
#include "configure/base/ECWalkerNextStep.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ReferenceAnalyser.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The FoundData state that IsRelaxed looks for.
constexpr int kRelax = 1;

enum class Kind { Reference, Class, ClassReference, Other };

// The kind comes from the stored object type, so the object must still be alive; null counts as
// Other.
Kind KindOf(const Object* object) {
  if (object == nullptr) return Kind::Other;
  switch (object->GetObjectType()) {
    case Reference::kObjectType:
      return Kind::Reference;
    case EquivalenceClass::kObjectType:
      return Kind::Class;
    case EquivalenceClassReference::kObjectType:
      return Kind::ClassReference;
    default:
      return Kind::Other;
  }
}

// Null when the object is null or of another kind, so callers can test and cast in one step.
template <class T>
T* As(Object* object, Kind kind) {
  return KindOf(object) == kind ? dynamic_cast<T*>(object) : nullptr;
}

// Tests and records in one call, which ends recursion in a hierarchy that loops. A class reached
// by two separate paths also counts as seen the second time.
bool Seen(std::vector<const EquivalenceClass*>& visited, const EquivalenceClass* c) {
  if (std::find(visited.begin(), visited.end(), c) != visited.end()) return true;
  visited.push_back(c);
  return false;
}

void SetResult(ZEM::ResultType* result, int code) {
  if (result != nullptr) *result = static_cast<ZEM::ResultType>(code);
}

}  // namespace

EquivalenceClass::EquivalenceClass(Interaction* session, ZEM::EquivalenceClassType type)
    : SerializableObject(session), m_type(type) {
  SetObjectType(kObjectType);
  if (session != nullptr) ObjectCreated();
}

// A member that cannot be registered stays in the list without a link, and CheckValidity then
// reports the class.
EquivalenceClass::EquivalenceClass(Interaction* session, ZEM::EquivalenceClassType type,
                                   const std::vector<Object*>& members)
    : SerializableObject(session), m_members(members), m_type(type) {
  SetObjectType(kObjectType);
  if (session != nullptr) ObjectCreated();
  for (Object* member : m_members) RegisterMember(member);
}

// A class built from plain references is of the identical type; the overload for classes refuses
// that type.
EquivalenceClass* EquivalenceClass::Create(Interaction* session,
                                           const std::vector<Reference*>& references,
                                           ZEM::ResultType* result) {
  return Create(session, ZEM::EquivalenceClassTypeIdentical,
                std::vector<Object*>(references.begin(), references.end()), result);
}

EquivalenceClass* EquivalenceClass::Create(Interaction* session, ZEM::EquivalenceClassType type,
                                           const std::vector<EquivalenceClass*>& classes,
                                           ZEM::ResultType* result) {
  SetResult(result, 5);
  if (type == ZEM::EquivalenceClassTypeIdentical) return nullptr;
  return Create(session, type, std::vector<Object*>(classes.begin(), classes.end()), result);
}

EquivalenceClass* EquivalenceClass::Create(Interaction* session, ZEM::EquivalenceClassType type,
                                           const std::vector<Object*>& objects,
                                           ZEM::ResultType* result) {
  // The failure code is set first, so that every early return below carries it; 0 replaces it once
  // the class is filed.
  SetResult(result, 5);
  if (session == nullptr || objects.empty()) return nullptr;
  auto* created = new EquivalenceClass(session, type, objects);
  created->RegisterWithInteraction();
  SetResult(result, 0);
  return created;
}

// Gives the member its link back to this class; false for null or an object of another kind, which
// then has no link. A class reference gets two links: it learns of this class, and the class it
// points to lists the reference as a user, which is how upward walks cross an instance.
bool EquivalenceClass::RegisterMember(Object* member) {
  switch (KindOf(member)) {
    case Kind::Reference:
      static_cast<ReferenceBase*>(As<Reference>(member, Kind::Reference))->AddObject(this);
      return true;
    case Kind::Class:
      As<EquivalenceClass>(member, Kind::Class)->AddUsingObject(this);
      return true;
    case Kind::ClassReference: {
      auto* reference = As<EquivalenceClassReference>(member, Kind::ClassReference);
      reference->AddObject(this);
      if (EquivalenceClass* target = reference->GetEquivalenceClass())
        target->AddUsingObject(reference);
      return true;
    }
    case Kind::Other:
      break;
  }
  return false;
}

// The exact reverse of RegisterMember; a change to one needs the same change in the other, or
// stale pointers stay behind.
bool EquivalenceClass::UnregisterMember(Object* member) {
  switch (KindOf(member)) {
    case Kind::Reference:
      static_cast<ReferenceBase*>(As<Reference>(member, Kind::Reference))->RemoveObject(this);
      return true;
    case Kind::Class:
      As<EquivalenceClass>(member, Kind::Class)->RemoveUsingObject(this);
      return true;
    case Kind::ClassReference: {
      auto* reference = As<EquivalenceClassReference>(member, Kind::ClassReference);
      reference->RemoveObject(this);
      if (EquivalenceClass* target = reference->GetEquivalenceClass())
        target->RemoveUsingObject(reference);
      return true;
    }
    case Kind::Other:
      break;
  }
  return false;
}

bool EquivalenceClass::AddMember(Object* member) {
  // An object that cannot be linked is not listed either. Duplicates are not looked for: a member
  // added twice is listed and linked twice.
  if (!RegisterMember(member)) return true;
  ObjectModified();
  m_members.push_back(member);
  return true;
}

// Code 5 tells that the object is null or not a member. For a member listed twice, one call takes
// out the first entry and one link.
bool EquivalenceClass::RemoveMember(Object* member, ZEM::ResultType* result) {
  if (member == nullptr || !HasMember(member)) {
    SetResult(result, 5);
    return false;
  }
  if (UnregisterMember(member)) {
    ObjectModified();
    if (!m_trueMembers.empty()) m_trueMembers.erase(member);
    m_members.erase(std::find(m_members.begin(), m_members.end(), member));
    // An empty class leaves its parents, and that can climb. If A holds only B and B holds only r,
    // removing r empties B, B is removed from A, and A, now empty, leaves its own parents.
    if (m_members.empty()) RemoveFromParents();
  }
  SetResult(result, 0);
  return true;
}

// A parent holds this class directly or through a class reference; in the second case the
// reference is what gets removed from its holder.
bool EquivalenceClass::RemoveFromParents() {
  if (m_usingObjects.empty()) return true;
  ObjectModified();
  // The loop needs a copy, because each removal comes back through UnregisterMember to
  // RemoveUsingObject and erases from m_usingObjects.
  const std::vector<Object*> users = m_usingObjects;
  for (Object* user : users) {
    if (auto* reference = As<EquivalenceClassReference>(user, Kind::ClassReference)) {
      // One holder is expected; every one found is served.
      std::vector<EquivalenceClass*> holders;
      reference->GetEquivalenceClasses(holders);
      for (EquivalenceClass* holder : holders)
        if (holder != nullptr) holder->RemoveMember(reference);
    } else if (auto* parent = As<EquivalenceClass>(user, Kind::Class)) {
      parent->RemoveMember(this);
    } else {
      break;
    }
  }
  m_usingObjects.clear();
  return true;
}

bool EquivalenceClass::RemoveAllMembers() {
  if (m_members.empty()) return true;
  ObjectModified();
  for (Object* member : m_members)
    if (!UnregisterMember(member)) break;
  // The list is emptied before the parents are dealt with, so that calls coming back from them
  // find no members here.
  m_members.clear();
  m_trueMembers.clear();
  RemoveFromParents();
  return true;
}

// Returns the member that was replaced. Null means that nothing changed, for a bad index, a null
// or an identical member, or that the slot itself held null.
Object* EquivalenceClass::ReplaceMember(int index, Object* member) {
  Object* old = GetMember(index);
  if (index < 0 || index >= GetMemberCount() || member == nullptr || member == old) return nullptr;
  if (old != nullptr) UnregisterMember(old);
  ObjectModified();
  m_members[index] = member;
  RegisterMember(member);
  // The redundancy map is kept up only if it has entries; an empty one is left empty.
  if (!m_trueMembers.empty()) {
    if (old != nullptr) m_trueMembers.erase(old);
    AddRedundantGroup(member);
  }
  return old;
}

// Unlike ReplaceMember, this neither unregisters the old member, nor reports a modification, nor
// touches m_trueMembers, so those steps rest with the caller.
bool EquivalenceClass::UpdateMember(int index, Object* member) {
  if (index < 0 || index >= GetMemberCount()) return false;
  m_members[index] = member;
  RegisterMember(member);
  return true;
}

// Repeats are kept on purpose of pairing: each link adds an entry and RemoveUsingObject takes away
// one, so two links need two removals.
void EquivalenceClass::AddUsingObject(Object* object) {
  ObjectModified();
  m_usingObjects.push_back(object);
}

void EquivalenceClass::RemoveUsingObject(Object* object) {
  auto found = std::find(m_usingObjects.begin(), m_usingObjects.end(), object);
  if (found == m_usingObjects.end()) return;
  ObjectModified();
  m_usingObjects.erase(found);
}

void EquivalenceClass::RemoveReference(Reference* reference) {
  // The head is not handled as a member. Only the link is dropped here; the entity stays, whereas
  // Destroy deletes it.
  if (reference != nullptr && reference == m_headReference) {
    ObjectModified();
    static_cast<ReferenceBase*>(reference)->RemoveObject(this);
    m_headReference = nullptr;
    return;
  }
  RemoveMember(reference);
}

int EquivalenceClass::GetMembers(std::vector<Object*>& out) const {
  out = m_members;
  return GetMemberCount();
}

Object* EquivalenceClass::GetMember(int index) const {
  return index >= 0 && index < GetMemberCount() ? m_members[index] : nullptr;
}

int EquivalenceClass::FindMember(Object* member) const {
  auto found = std::find(m_members.begin(), m_members.end(), member);
  return found == m_members.end() ? -1 : static_cast<int>(found - m_members.begin());
}

bool EquivalenceClass::HasMember(Object* member) const {
  return member != nullptr && FindMember(member) >= 0;
}

int EquivalenceClass::GetUsingObjects(std::vector<Object*>& out) const {
  out = m_usingObjects;
  return GetUsingObjectCount();
}

int EquivalenceClass::FindParent(Object* object) const {
  auto found = std::find(m_usingObjects.begin(), m_usingObjects.end(), object);
  return found == m_usingObjects.end() ? -1 : static_cast<int>(found - m_usingObjects.begin());
}

bool EquivalenceClass::HasParent(Object* object) const {
  return object != nullptr && FindParent(object) >= 0;
}

// The two lists grow together, so entry i of one belongs to entry i of the other. A direct parent
// has a null instance, and users of other kinds add nothing to either list.
void EquivalenceClass::GetParents(std::vector<EquivalenceClass*>& classes,
                                  std::vector<Instance*>& instances) const {
  for (Object* user : m_usingObjects) {
    if (auto* parent = As<EquivalenceClass>(user, Kind::Class)) {
      classes.push_back(parent);
      instances.push_back(nullptr);
    } else if (auto* reference = As<EquivalenceClassReference>(user, Kind::ClassReference)) {
      classes.push_back(reference->GetParentEquivalenceClass());
      instances.push_back(reference->GetInstance());
    }
  }
}

int EquivalenceClass::GetUsingReferenceCount() const {
  return static_cast<int>(
      std::count_if(m_usingObjects.begin(), m_usingObjects.end(),
                    [](Object* user) { return KindOf(user) == Kind::ClassReference; }));
}

int EquivalenceClass::GetUsingReferences(std::vector<Object*>& out) const {
  out.clear();
  for (Object* user : m_usingObjects)
    if (KindOf(user) == Kind::ClassReference) out.push_back(user);
  return static_cast<int>(out.size());
}

void EquivalenceClass::SetFoundData(FoundData* foundData) {
  if (foundData == m_foundData) return;
  ObjectModified();
  // The old data is told to let go only when other data takes its place; passing null merely drops
  // the pointer. SetFoundDataMember works the same way.
  if (m_foundData != nullptr && foundData != nullptr) m_foundData->ClearZEMObject();
  m_foundData = foundData;
}

void EquivalenceClass::SetFoundDataMember(FoundDataMember* member) {
  if (member == m_foundDataMember) return;
  ObjectModified();
  if (m_foundDataMember != nullptr && member != nullptr) m_foundDataMember->ClearZEMObject();
  m_foundDataMember = member;
}

bool EquivalenceClass::IsRelaxed() const {
  return m_foundData != nullptr && m_foundData->GetState() == kRelax;
}

ZEMPart EquivalenceClass::GetOwningPart() const {
  std::vector<const EquivalenceClass*> visited;
  return OwningPart(visited);
}

// The head reference decides if there is one, otherwise the first member alone: a reference gives
// its entity's part and a class passes the question down. A class reference gives the null part.
ZEMPart EquivalenceClass::OwningPart(std::vector<const EquivalenceClass*>& visited) const {
  Interaction* session = GetInteraction();
  if (m_headReference != nullptr) return ZEMPart(session, m_headReference->GetEntityTag());
  // A class that reaches itself again has no part to give.
  if (m_members.empty() || Seen(visited, this)) return ZEMPart();
  Object* first = m_members.front();
  switch (KindOf(first)) {
    case Kind::Reference:
      return ZEMPart(session, As<Reference>(first, Kind::Reference)->GetEntityTag());
    case Kind::Class:
      return As<EquivalenceClass>(first, Kind::Class)->OwningPart(visited);
    case Kind::ClassReference:
      return ZEMPart::ZEMPartNull;
    case Kind::Other:
      break;
  }
  return ZEMPart();
}

bool EquivalenceClass::IsOwningPartNull() const { return GetOwningPart().IsNull(); }

int EquivalenceClass::GetInstances(std::vector<Instance*>& out) const {
  out.clear();
  // A class that belongs to a part itself is not seen through instances, so it answers 0 with an
  // empty list.
  if (GetOwningPart().IsNotNull()) return 0;
  std::vector<const EquivalenceClass*> visited;
  return Instances(out, visited);
}

// Instances are listed once for each class reference, so two references through the same instance
// give it twice. The visited list is shared by the recursion, so a class below that is reached
// twice adds its instances once.
int EquivalenceClass::Instances(std::vector<Instance*>& out,
                                std::vector<const EquivalenceClass*>& visited) const {
  if (Seen(visited, this)) return static_cast<int>(out.size());
  for (Object* member : m_members) {
    if (auto* reference = As<EquivalenceClassReference>(member, Kind::ClassReference)) {
      out.push_back(reference->GetInstance());
    } else if (auto* below = As<EquivalenceClass>(member, Kind::Class)) {
      // A class below with a part of its own is passed over, by the same rule that GetInstances
      // applies at the top.
      if (below->GetOwningPart().IsNotNull()) continue;
      std::vector<Instance*> found;
      below->Instances(found, visited);
      out.insert(out.end(), found.begin(), found.end());
    }
  }
  return static_cast<int>(out.size());
}

// The step object sets the direction and the collector gathers the result, so this and the next
// three methods differ only in that pair. Their results are appended to out.
void EquivalenceClass::GetAllMembers(std::vector<Object*>& out) const {
  ECWalkerDownwards down;
  ECWalkerMemberCollector collector;
  ECWalker(down, collector).Walk(this);
  out.insert(out.end(), collector.GetMembers().begin(), collector.GetMembers().end());
}

void EquivalenceClass::GetAllReferences(std::vector<RefDefPair>& out, bool includeHead) const {
  ECWalkerDownwards down;
  ECWalkerReferencesCollector collector(includeHead, true);
  ECWalker(down, collector).Walk(this);
  out.insert(out.end(), collector.GetRDPs().begin(), collector.GetRDPs().end());
}

void EquivalenceClass::GetAllReferenceObjects(std::vector<Reference*>& out,
                                              bool includeHead) const {
  ECWalkerDownwards down;
  ECWalkerReferencesCollector collector(includeHead, true);
  ECWalker(down, collector).Walk(this);
  out.insert(out.end(), collector.GetReferences().begin(), collector.GetReferences().end());
}

void EquivalenceClass::GetAncestors(std::vector<EquivalenceClass*>& out) const {
  ECWalkerUpwards up;
  ECWalkerECCollector collector;
  ECWalker(up, collector).Walk(this);
  out.insert(out.end(), collector.GetUsingECs().begin(), collector.GetUsingECs().end());
}

// Only relations on the head reference are found, so a class without a head gives 0 even if its
// members have relations. Without a type, null entries are passed on as well.
int EquivalenceClass::FindRelations(std::vector<Relation*>& out,
                                    std::optional<ZEM::RelationType> type) const {
  out.clear();
  if (m_headReference == nullptr) return 0;
  std::vector<Relation*> all;
  m_headReference->GetRelations(all);
  for (Relation* relation : all)
    if (!type || (relation != nullptr && relation->GetType() == *type)) out.push_back(relation);
  return static_cast<int>(out.size());
}

// Builds a short label such as "ic(id:12)". A class that has an owning part is written in lower
// case; a reference is written in upper case when it is seen through an instance or passes the
// test below. Objects of other kinds get no prefix, and null gives "(id:0)".
std::string EquivalenceClass::ToString(Object* object) {
  std::string prefix;
  if (auto* reference = As<Reference>(object, Kind::Reference)) {
    LXUtils lx;
    // The entity must exist in the kernel before it is asked which body it is on.
    const bool free =
        lx.EntityIs(reference->GetEntityTag()) && ReferenceIsOnBody(reference, ZEMBody());
    prefix = reference->GetInstance() != nullptr || free ? "R" : "r";
  } else if (KindOf(object) == Kind::ClassReference) {
    prefix = "ER";
  } else if (auto* c = As<EquivalenceClass>(object, Kind::Class)) {
    static const char* const kLabels[] = {"IC", "SP", "SA", "SC", "SD", "SS"};
    const int type = static_cast<int>(c->GetType());
    if (type >= 0 && type < 6) {
      prefix = kLabels[type];
      if (c->GetOwningPart().IsNotNull())
        std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                       [](char ch) { return static_cast<char>(ch - 'A' + 'a'); });
    }
  }
  const int id = object != nullptr ? object->GetEntityId() : 0;
  return prefix + "(id:" + std::to_string(id) + ")";
}

// Takes the class apart in an order that matters: the owner is found while there are members, then
// come the members, the head entity, the class references to this class and the found data. The
// base class finishes.
void EquivalenceClass::Destroy() {
  ZEMPart owner;
  // After RemoveAllMembers a class without a head could no longer tell its part, so the answer is
  // taken beforehand.
  if (!m_members.empty()) owner = GetOwningPart();
  RemoveAllMembers();
  Interaction* session = GetInteraction();
  if (m_headReference != nullptr) {
    ObjectModified();
    // The tag is read while the head still exists, since the loop below destroys the references
    // found on that entity.
    const int32_t entity = m_headReference->GetEntityTag();
    static_cast<ReferenceBase*>(m_headReference)->RemoveObject(this);
    std::vector<Reference*> onEntity;
    Reference::FindInteractionReferences(session, entity, onEntity, false);
    for (Reference* reference : onEntity)
      if (reference != nullptr) reference->Destroy();
    LXUtils lx;
    // The entity goes after its references, so that none of those found is left naming a deleted
    // entity; the session is then told of the deletion.
    lx.EntityDelete(entity);
    if (session != nullptr) session->RecordDeletedEntityForUpdate(entity);
    m_headReference = nullptr;
  }
  if (session != nullptr) {
    const std::vector<Instance*> instances = session->GetInstances();
    for (Instance* instance : instances) {
      // With a known owner only the instances of that part are searched. Without one, as for a
      // class that had no members, no instance can be ruled out.
      if (instance == nullptr || (owner.IsNotNull() && instance->GetZEMPart() != owner)) continue;
      std::vector<EquivalenceClassReference*> references;
      session->FindInEquivalenceClassReferenceMap(this, instance, references);
      for (EquivalenceClassReference* reference : references)
        if (reference != nullptr) reference->Destroy();
    }
  }
  if (m_foundData != nullptr) m_foundData->ClearZEMObject();
  if (m_foundDataMember != nullptr) m_foundDataMember->ClearZEMObject();
  TaggedEntity::Destroy();
}

// The first difference decides: type, head (by id only), users, members, then the redundancy maps.
// The maps count only when both sides are valid.
int EquivalenceClass::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* c = other != nullptr && other->GetObjectType() == kObjectType
                ? dynamic_cast<EquivalenceClass*>(other)
                : nullptr;
  if (c == nullptr) return 1;
  r = static_cast<int>(m_type) - static_cast<int>(c->m_type);
  if (r == 0 && mode == CompareModeById)
    r = CompareObjectPointers(m_headReference, c->m_headReference, CompareModeById);
  // The users are compared shallowly, because a full comparison of a parent goes on to its members
  // and could come back to this class without end.
  if (r == 0) r = SortAndCompareObjects(m_usingObjects, c->m_usingObjects, mode, true);
  if (r == 0) {
    std::vector<TaggedEntity*> mine(m_members.begin(), m_members.end());
    std::vector<TaggedEntity*> theirs(c->m_members.begin(), c->m_members.end());
    r = CompareObjectVectors(mine, theirs, mode);
  }
  if (r == 0 && m_redundantGroupsValid && c->m_redundantGroupsValid)
    r = CompareTrueMemberMaps(m_trueMembers, c->m_trueMembers, mode);
  return r;
}

// Compares two lists as unordered sets: sorted copies are matched pair by pair, so { x, null }
// equals { null, x }. In modes other than by id only the sizes are compared.
int EquivalenceClass::SortAndCompareObjects(const std::vector<Object*>& a,
                                            const std::vector<Object*>& b, CompareMode mode,
                                            bool shallow) {
  const int sizes = static_cast<int>(a.size()) - static_cast<int>(b.size());
  if (sizes != 0 || mode != CompareModeById) return sizes;
  // Null entries first, never by address.
  auto less = [](Object* x, Object* y) {
    if (x == nullptr || y == nullptr) return x == nullptr && y != nullptr;
    return x->Compare(y, CompareModeById) < 0;
  };
  std::vector<Object*> first = a;
  std::vector<Object*> second = b;
  std::stable_sort(first.begin(), first.end(), less);
  std::stable_sort(second.begin(), second.end(), less);
  for (size_t i = 0; i < first.size(); ++i) {
    Object* x = first[i];
    Object* y = second[i];
    if (x == nullptr || y == nullptr) {
      // Null sorts before an object, in line with the sort above.
      if (x != y) return x == nullptr ? -1 : 1;
      continue;
    }
    int r = 0;
    if (!shallow) {
      r = x->Compare(y, CompareModeById);
    } else {
      // The qualified call skips the virtual Compare, which would go down into members and users.
      // For classes, the type, head and the two counts stand in for their contents.
      r = x->TaggedEntity::Compare(y, CompareModeById);
      if (r == 0) r = static_cast<int>(x->GetObjectType()) - static_cast<int>(y->GetObjectType());
      auto* cx = As<EquivalenceClass>(x, Kind::Class);
      auto* cy = As<EquivalenceClass>(y, Kind::Class);
      auto* rx = As<EquivalenceClassReference>(x, Kind::ClassReference);
      auto* ry = As<EquivalenceClassReference>(y, Kind::ClassReference);
      if (r == 0 && cx != nullptr && cy != nullptr) {
        r = static_cast<int>(cx->m_type) - static_cast<int>(cy->m_type);
        if (r == 0)
          r = CompareObjectPointers(cx->m_headReference, cy->m_headReference, CompareModeById);
        if (r == 0) r = cx->GetUsingObjectCount() - cy->GetUsingObjectCount();
        if (r == 0) r = cx->GetMemberCount() - cy->GetMemberCount();
      } else if (r == 0 && rx != nullptr && ry != nullptr) {
        std::vector<Object*> boundX;
        std::vector<Object*> boundY;
        rx->GetObjects(boundX);
        ry->GetObjects(boundY);
        // Empty slots are dropped on both sides, so they do not make the sizes differ.
        boundX.erase(std::remove(boundX.begin(), boundX.end(), nullptr), boundX.end());
        boundY.erase(std::remove(boundY.begin(), boundY.end(), nullptr), boundY.end());
        r = SortAndCompareObjects(boundX, boundY, CompareModeById, shallow);
      }
    }
    if (r != 0) return r;
  }
  return 0;
}

// An empty class is valid. One bad member is enough to fail, and the class is then reported once,
// with one entry in each list, however many members are bad.
bool EquivalenceClass::CheckValidity(std::vector<TaggedEntity*>& objects,
                                     std::vector<ZEM::InvalidityType>& kinds) {
  if (m_members.empty()) return true;
  Interaction* session = GetInteraction();
  auto known = [session](Object* member) {
    return member != nullptr && session != nullptr &&
           session->CheckIsKnownObject(static_cast<const void*>(member));
  };
  // Known first: only then may a member be asked for its type.
  bool good = std::all_of(m_members.begin(), m_members.end(), [&](Object* member) {
    return known(member) && KindOf(member) != Kind::Other;
  });
  if (good) {
    EquivalenceClassMemberAnalyser analyser(m_type);
    analyser.SetIgnoreSameTypeParent(true);
    for (Object* member : m_members) {
      bool added = false;
      if (auto* reference = As<EquivalenceClassReference>(member, Kind::ClassReference))
        added =
            analyser.AddMember(reference->GetEquivalenceClass(), reference->GetInstance(), nullptr);
      else
        added = analyser.AddMember(member, nullptr, nullptr);
      if (!added) {
        good = false;
        break;
      }
    }
  }
  if (good) return true;
  objects.push_back(this);
  kinds.push_back(static_cast<ZEM::InvalidityType>(32));
  return false;
}

// A copy made without a session is not reported as created, and its members are not told of it.
RollableEntity* EquivalenceClass::RollbackCreateState() {
  auto* state = new EquivalenceClass(nullptr, m_type);
  CopyToState(state);
  return state;
}

void EquivalenceClass::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void EquivalenceClass::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<EquivalenceClass*>(state)) {
    copy->m_members = m_members;
    copy->m_type = m_type;
    copy->m_headReference = m_headReference;
    copy->m_usingObjects = m_usingObjects;
    copy->m_foundData = m_foundData;
    copy->m_foundDataMember = m_foundDataMember;
    copy->m_trueMembers = m_trueMembers;
  }
}

// The pointers are put back as they were, without registering or unregistering anything; the lists
// held by the members and users are not touched here.
void EquivalenceClass::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<EquivalenceClass*>(state)) {
    m_members = copy->m_members;
    m_type = copy->m_type;
    m_headReference = copy->m_headReference;
    m_usingObjects = copy->m_usingObjects;
    m_foundData = copy->m_foundData;
    m_foundDataMember = copy->m_foundDataMember;
    m_trueMembers = copy->m_trueMembers;
  }
}

}  // namespace ZEMUNIT015
