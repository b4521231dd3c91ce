/*
 * Maintains the links between a structure object and what it holds, and answers questions by
 * walking them. Links run both ways: m_members leads down to references and child structures,
 * m_parents leads up to the holders, so replacing or destroying has to update both ends. The
 * path-guarded walks start in a public overload that makes an empty set and passes it to an
 * overload that recurses. The setters here call ObjectModified before their first write, and code
 * that empties or swaps entries calls MembersChanged so that a subclass can react.
 */
#include "model/objects/StructureObject.h"

#include <algorithm>

#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The type code is tested before the cast, so an object with another code gives null whatever its
// class.
Reference* AsReference(Object* object) {
  if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeReference) return nullptr;
  return dynamic_cast<Reference*>(object);
}

bool IsMirror(const TaggedEntity* object) {
  return object != nullptr && object->GetObjectType() == ZEM::ObjectTypeMirror;
}

// The walks below guard with the current path only, so that a structure reached along two
// routes still counts twice while a structure that reaches itself ends the descent.
class PathGuard {
 public:
  PathGuard(StructureObject::VisitedSet& path, const StructureObject* object)
      : m_path(path), m_object(object), m_entered(path.insert(object).second) {}
  ~PathGuard() {
    // Only the guard that inserted the entry may erase it. In a loop A, B, A the second guard for
    // A did not enter; if it erased, the outer visit to A would lose its mark.
    if (m_entered) m_path.erase(m_object);
  }
  bool Entered() const { return m_entered; }

 private:
  StructureObject::VisitedSet& m_path;
  const StructureObject* m_object;
  bool m_entered;
};

}  // namespace

// The switch is the list of what counts as a structure. A new kind left out of it would be skipped
// by the walks and by ReleaseMember.
StructureObject* StructureObject::AsStructureObject(Object* object) {
  if (object == nullptr) return nullptr;
  switch (object->GetObjectType()) {
    case ZEM::ObjectTypeUserDefinedPattern:
    case ZEM::ObjectTypeRectangularPattern:
    case ZEM::ObjectTypeCircularPattern:
    case ZEM::ObjectTypeMirror:
    case ZEM::ObjectTypeStructureObject:
      return dynamic_cast<StructureObject*>(object);
    default:
      return nullptr;
  }
}

// Members and parents are copied as plain pointers: nothing is bound to the references or children
// on behalf of the state.
void StructureObject::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  auto* copy = dynamic_cast<StructureObject*>(state);
  if (copy == nullptr) return;
  copy->m_members = m_members;
  copy->m_parents = m_parents;
  copy->m_memberObjectType = m_memberObjectType;
  copy->m_behaviourType = m_behaviourType;
  copy->m_changeSpacingLevel = m_changeSpacingLevel;
}

// Writes the fields straight back, without ObjectModified or MembersChanged and without touching
// the objects at the other end of the links.
void StructureObject::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  auto* copy = dynamic_cast<StructureObject*>(state);
  if (copy == nullptr) return;
  m_members = copy->m_members;
  m_parents = copy->m_parents;
  m_memberObjectType = copy->m_memberObjectType;
  m_behaviourType = copy->m_behaviourType;
  m_changeSpacingLevel = copy->m_changeSpacingLevel;
}

// Undoes only the member's side of the link. The entry in m_members stays, so the caller has to
// erase or overwrite it.
void StructureObject::ReleaseMember(Object* member) {
  if (Reference* reference = AsReference(member)) {
    reference->RemoveObject(this);
  } else if (StructureObject* child = AsStructureObject(member)) {
    child->RemoveStructureObjectParent(this);
  }
}

// Cuts the links in both directions before the base teardown. Pointers the session does not know
// are skipped; without a session only null is.
void StructureObject::Destroy() {
  Interaction* session = GetInteraction();
  auto known = [session](const TaggedEntity* object) {
    return object != nullptr &&
           (session == nullptr || session->CheckIsKnownObject(static_cast<const void*>(object)));
  };
  MembersChanged();
  // Every member lets go of this object, so that no member keeps a parent that is gone.
  const std::vector<std::vector<Object*>> members = m_members;
  // The loop runs over a copy, so a change to m_members during a release cannot disturb the
  // iteration.
  for (const std::vector<Object*>& list : members)
    for (Object* member : list)
      if (known(member)) ReleaseMember(member);
  const std::vector<StructureObject*> parents = m_parents;
  for (StructureObject* parent : parents) {
    if (!known(parent)) continue;
    parent->ObjectModified();
    for (std::vector<Object*>& list : parent->m_members) {
      auto slot = std::find(list.begin(), list.end(), static_cast<Object*>(this));
      // The slot is emptied, not erased, so that the parent's other entries keep their positions:
      // [a, this, c] becomes [a, null, c].
      if (slot != list.end()) *slot = nullptr;
    }
    parent->MembersChanged();
  }
  TaggedEntity::Destroy();
}

void StructureObject::GetAllLeafReferencesRecursive(std::vector<Reference*>& out,
                                                    bool withDefining) const {
  VisitedSet path;
  GetAllLeafReferencesRecursive(out, withDefining, path);
}

void StructureObject::SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourType type,
                                                      int level) {
  // Comes before the writes, so a state copied at this moment still holds the old values.
  ObjectModified();
  m_behaviourType = type;
  m_changeSpacingLevel = level;
}

// Does not look for an existing entry, so the same parent can be listed more than once; the
// removal below takes out all of them together.
void StructureObject::AddStructureObjectParent(StructureObject* parent) {
  ObjectModified();
  m_parents.push_back(parent);
}

void StructureObject::RemoveStructureObjectParent(StructureObject* parent) {
  ObjectModified();
  m_parents.erase(std::remove(m_parents.begin(), m_parents.end(), parent), m_parents.end());
}

void StructureObject::CollectReferences(std::vector<Reference*>& out, bool keepEmpty) const {
  VisitedSet path;
  CollectReferences(out, keepEmpty, path);
}

// Appends in list order, depth first, without clearing out. With keepEmpty a null entry keeps its
// place as a null: lists [r1, null] and [r2, null] give four entries, otherwise two.
void StructureObject::CollectReferences(std::vector<Reference*>& out, bool keepEmpty,
                                        VisitedSet& path) const {
  PathGuard guard(path, this);
  if (!guard.Entered()) return;
  for (const std::vector<Object*>& list : m_members)
    for (Object* member : list) {
      if (member == nullptr) {
        if (keepEmpty) out.push_back(nullptr);
      } else if (Reference* reference = AsReference(member)) {
        out.push_back(reference);
      } else if (StructureObject* child = AsStructureObject(member)) {
        child->CollectReferences(out, keepEmpty, path);
      }
    }
}

// Counts occurrences, not distinct references: one held in two lists adds 2.
int StructureObject::CountReferences() const {
  std::vector<Reference*> references;
  CollectReferences(references, false);
  return static_cast<int>(references.size());
}

Reference* StructureObject::GetFirstReference() const {
  VisitedSet path;
  return GetFirstReference(path);
}

// Depth first, so a reference inside an earlier child structure wins over a direct member that
// comes later. Null entries fail both casts and are passed over.
Reference* StructureObject::GetFirstReference(VisitedSet& path) const {
  PathGuard guard(path, this);
  if (!guard.Entered()) return nullptr;
  for (const std::vector<Object*>& list : m_members)
    for (Object* member : list) {
      if (Reference* reference = AsReference(member)) return reference;
      if (StructureObject* child = AsStructureObject(member))
        if (Reference* found = child->GetFirstReference(path)) return found;
    }
  return nullptr;
}

// Looks at the direct entries only; a gap inside a child structure does not count, nor does an
// empty list.
bool StructureObject::HasMissingMember() const {
  for (const std::vector<Object*>& list : m_members)
    if (std::find(list.begin(), list.end(), nullptr) != list.end()) return true;
  return false;
}

// Unlike the path-guarded walks, visited keeps its entries, so a child structure reached along two
// routes gives its references once. The starting object is not inserted here; that is left to the
// caller.
void StructureObject::CollectLeafReferencesAndStructures(std::deque<Reference*>& refs,
                                                         VisitedSet& visited) const {
  for (const std::vector<Object*>& list : m_members)
    for (Object* member : list) {
      if (member == nullptr) continue;
      if (Reference* reference = AsReference(member)) {
        refs.push_back(reference);
      } else if (StructureObject* child = AsStructureObject(member)) {
        if (visited.insert(child).second) child->CollectLeafReferencesAndStructures(refs, visited);
      }
    }
}

void StructureObject::InsertAllChildObjects(ObjectSet& out, bool withDefining) const {
  std::vector<Object*> children;
  GetAllChildObjects(children, withDefining);
  out.insert(children.begin(), children.end());
}

// A list contains everything wanted when adding the wanted objects does not enlarge its set: {a,
// b, c} with {a, c} stays at 3, with {a, d} it grows to 4. If other has no child objects, the
// first list already matches.
bool StructureObject::HasOccurrenceContainingAllChildObjectsOf(const StructureObject* other) const {
  if (other == nullptr) return false;
  ObjectSet wanted;
  other->InsertAllChildObjects(wanted, false);
  for (const std::vector<Object*>& list : m_members) {
    ObjectSet merged(list.begin(), list.end());
    const size_t before = merged.size();
    merged.insert(wanted.begin(), wanted.end());
    if (merged.size() == before) return true;
  }
  return false;
}

// Without the structure itself in the set, each non-null child must be a structure in it, so one
// plain reference among the children gives false. No children at all gives true.
bool StructureObject::IsCoveredBy(const StructureSet& set) const {
  if (set.count(const_cast<StructureObject*>(this)) != 0) return true;
  std::vector<Object*> children;
  GetAllChildObjects(children, true);
  for (Object* child : children) {
    if (child == nullptr) continue;
    // Tags are unique in a session: an object that is not a structure object is never in it.
    StructureObject* structure = AsStructureObject(child);
    if (structure == nullptr || set.count(structure) == 0) return false;
  }
  return true;
}

bool StructureObject::IsCoveredByObjects(const ObjectSet& set) const {
  if (set.count(const_cast<StructureObject*>(this)) != 0) return true;
  std::vector<Object*> children;
  GetAllChildObjects(children, true);
  for (Object* child : children)
    if (child != nullptr && set.count(child) == 0) return false;
  return true;
}

// Takes the entries at the same positions out of every list and appends one new structure to each,
// newMembers[i] to list i. Only null, reference and mirror entries may be replaced.
bool StructureObject::ReplaceMembersWithStructureObjects(
    std::vector<int>& positions, const std::vector<StructureObject*>& newMembers) {
  if (newMembers.size() != m_members.size()) return false;
  if (std::find(newMembers.begin(), newMembers.end(), nullptr) != newMembers.end()) return false;
  std::sort(positions.begin(), positions.end());
  // After the sort equal positions are neighbours. A repeated one would release its entry twice
  // and erase a neighbour as well.
  if (std::adjacent_find(positions.begin(), positions.end()) != positions.end()) return false;
  // Every list is checked before any is changed, so that a refusal leaves the structure whole.
  for (const std::vector<Object*>& list : m_members)
    for (int position : positions) {
      if (position < 0 || position >= static_cast<int>(list.size())) return false;
      Object* entry = list[position];
      if (entry != nullptr && AsReference(entry) == nullptr && !IsMirror(entry)) return false;
    }
  ObjectModified();
  for (size_t i = 0; i < m_members.size(); ++i) {
    StructureObject* member = newMembers[i];
    member->ObjectModified();
    std::vector<Object*>& list = m_members[i];
    for (int position : positions)
      if (list[position] != nullptr) ReleaseMember(list[position]);
    // Erasing from the highest position down keeps the lower ones valid: positions 0 and 2 of [a,
    // b, c, d] leave [b, d], and the new member then goes to the end.
    for (auto p = positions.rbegin(); p != positions.rend(); ++p) list.erase(list.begin() + *p);
    list.push_back(member);
    member->AddStructureObjectParent(this);
  }
  MembersChanged();
  return true;
}

void StructureObject::GetTopLevelMirrorParents(std::vector<StructureObject*>& out) const {
  VisitedSet path;
  GetTopLevelMirrorParents(out, path);
}

// Climbs until a parent has no parents of its own, and appends it only if it is a mirror. A mirror
// that is itself held by something is climbed through, not reported. A mirror reached along two
// routes is appended twice, and an object without parents adds nothing.
void StructureObject::GetTopLevelMirrorParents(std::vector<StructureObject*>& out,
                                               VisitedSet& path) const {
  PathGuard guard(path, this);
  if (!guard.Entered()) return;
  for (StructureObject* parent : m_parents) {
    if (parent == nullptr) continue;
    if (parent->m_parents.empty()) {
      if (IsMirror(parent)) out.push_back(parent);
    } else {
      parent->GetTopLevelMirrorParents(out, path);
    }
  }
}

bool StructureObject::IsRectangularOrCircularPattern() const {
  return GetObjectType() == ZEM::ObjectTypeRectangularPattern ||
         GetObjectType() == ZEM::ObjectTypeCircularPattern;
}

}  // namespace ZEMUNIT015
