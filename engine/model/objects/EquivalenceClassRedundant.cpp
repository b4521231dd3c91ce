// Redundant groups of identical classes: entities that are the same geometry as a member but are
// not members themselves, filed under that member.
#include <algorithm>

#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The type tag must match exactly and the cast must succeed. Null goes in and comes out as null,
// so callers need no test of their own.
Reference* AsReference(Object* object) {
  return object != nullptr && object->GetObjectType() == Reference::kObjectType
             ? dynamic_cast<Reference*>(object)
             : nullptr;
}

// An entity that is not an Object becomes null in the cast, which the other overload passes on.
Reference* AsReference(TaggedEntity* entity) { return AsReference(dynamic_cast<Object*>(entity)); }

// A true member's own entity (without instance) never stays in a group.
void EraseFirstInEveryGroup(EquivalenceClass::TrueMemberMap& map, const RefDefPair& pair) {
  // At most one copy is removed from each group. A group emptied this way keeps its entry in the
  // map, and the other methods treat an empty group differently from none.
  for (auto& [member, group] : map) {
    auto it = std::find(group.begin(), group.end(), pair);
    if (it != group.end()) group.erase(it);
  }
}

}  // namespace

// The member's own pair is first taken out of all groups, so it is not listed both as a member and
// as redundant.
void EquivalenceClass::AddRedundantGroup(Object* trueMember) {
  if (IsIdenticalClass())
    if (Reference* reference = AsReference(trueMember))
      EraseFirstInEveryGroup(m_trueMembers, RefDefPair(reference->GetEntityTag(), nullptr));
  ObjectModified();
  // The lookup alone creates an empty group when there is none and leaves an existing one as it
  // is.
  m_trueMembers[trueMember];
}

void EquivalenceClass::AddRedundantGroup(Object* trueMember, const std::vector<RefDefPair>& pairs) {
  if (IsOwningPartNull()) return;
  ObjectModified();
  // Other types take the pairs as given, with no filtering and repeats included.
  if (!IsIdenticalClass()) {
    std::vector<RefDefPair>& group = m_trueMembers[trueMember];
    group.insert(group.end(), pairs.begin(), pairs.end());
    return;
  }
  Reference* own = AsReference(trueMember);
  // Zero stands for a true member that is not a plain reference.
  const int32_t tag = own != nullptr ? own->GetEntityTag() : 0;
  std::vector<RefDefPair> trueMemberPairs;
  // These are the own pairs of members that have an entry, with their instances. They are compared
  // whole below, so the same entity under another instance is not held back.
  for (const auto& entry : m_trueMembers)
    if (Reference* reference = AsReference(entry.first))
      trueMemberPairs.push_back(reference->GetRefDefPair());
  EraseFirstInEveryGroup(m_trueMembers, RefDefPair(tag, nullptr));
  // The group is made only when a pair goes into it: an entry is what protects a member's own
  // pair from other groups.
  std::vector<RefDefPair>* group = nullptr;
  for (const RefDefPair& pair : pairs) {
    // With tag 40, and a member with an entry whose own pair is (42, null), the input (40, null),
    // (41, null), (42, null) leaves only (41, null) for the group. The tag test ignores the
    // instance.
    if (pair.first == tag) continue;
    if (std::find(trueMemberPairs.begin(), trueMemberPairs.end(), pair) != trueMemberPairs.end())
      continue;
    if (group == nullptr) group = &m_trueMembers[trueMember];
    group->push_back(pair);
  }
}

void EquivalenceClass::ClearRedundantGroups() {
  ObjectModified();
  m_trueMembers.clear();
}

int EquivalenceClass::GetRedundantMembers(std::vector<RefDefPair>& out) const {
  if (m_trueMembers.empty() || IsOwningPartNull()) return 0;
  int count = 0;
  // Going by the member list gives the groups in member order and passes over entries whose key is
  // not a member. The result counts only what this call appended.
  for (Object* member : m_members) {
    auto it = m_trueMembers.find(member);
    if (member == nullptr || it == m_trueMembers.end()) continue;
    out.insert(out.end(), it->second.begin(), it->second.end());
    count += static_cast<int>(it->second.size());
  }
  return count;
}

// Returns the full length of the output list, including what the caller had in it before, unlike
// GetRedundantMembers.
int EquivalenceClass::GetRedundantMembersOfReference(Reference* reference,
                                                     std::vector<RefDefPair>& out) const {
  if (reference == nullptr) return static_cast<int>(out.size());
  auto it = m_trueMembers.find(reference);
  if (it == m_trueMembers.end()) {
    // Without a group the reference's own pair is given unconditionally. With one, each pair must
    // first pass EntityIs.
    out.push_back(reference->GetRefDefPair());
    return static_cast<int>(out.size());
  }
  LXUtils lx;
  if (lx.EntityIs(reference->GetEntityTag())) out.push_back(reference->GetRefDefPair());
  for (const RefDefPair& pair : it->second)
    if (lx.EntityIs(pair.first)) out.push_back(pair);
  return static_cast<int>(out.size());
}

int EquivalenceClass::GetMembersIncludingRedundantForIdenticalECOnly(
    std::vector<RefDefPair>& out) const {
  if (!IsIdenticalClass()) return 0;
  // The list may arrive with content, so the result is the difference: 3 entries before and 5
  // after give 2.
  const size_t before = out.size();
  if (m_trueMembers.empty()) {
    for (Object* member : m_members)
      if (Reference* reference = AsReference(member)) out.push_back(reference->GetRefDefPair());
    return static_cast<int>(out.size() - before);
  }
  std::vector<std::pair<RefDefPair, Reference*>> records;
  std::vector<Object*> members;
  GetMembers(members, &records);
  for (const auto& record : records) out.push_back(record.first);
  return static_cast<int>(out.size() - before);
}

int EquivalenceClass::GetMembers(std::vector<Object*>& out,
                                 std::vector<std::pair<RefDefPair, Reference*>>* records) const {
  // The returned count is that of the plain member query, not of the records, which can be more or
  // fewer.
  const int count = GetMembers(out);
  if (records == nullptr) return count;
  if (!IsIdenticalClass() || m_trueMembers.empty()) {
    for (Object* member : m_members)
      if (Reference* reference = AsReference(member))
        records->emplace_back(reference->GetRefDefPair(), reference);
    return count;
  }
  LXUtils lx;
  for (Object* member : m_members) {
    Reference* reference = AsReference(member);
    if (reference == nullptr) continue;
    // The member's own entity and its group are tested separately, so redundant pairs are still
    // recorded when the member's own entity fails the test. Each record names the member it is
    // filed under.
    if (lx.EntityIs(reference->GetEntityTag()))
      records->emplace_back(reference->GetRefDefPair(), reference);
    auto it = m_trueMembers.find(member);
    if (it == m_trueMembers.end()) continue;
    for (const RefDefPair& pair : it->second)
      if (lx.EntityIs(pair.first)) records->emplace_back(pair, reference);
  }
  return count;
}

Object* EquivalenceClass::GetTrueMemberForRefDefPair(const RefDefPair& pair) const {
  // A pair with its own reference in an identical class is its own true member. Only otherwise are
  // the groups searched, where the first member in list order wins.
  if (Interaction* session = GetInteraction()) {
    Reference* reference = session->FindInReferenceMap(pair, false);
    if (reference != nullptr && IsReferenceInIdenticalClass(reference)) return reference;
  }
  if (m_trueMembers.empty()) return nullptr;
  for (Object* member : m_members) {
    auto it = m_trueMembers.find(member);
    if (member == nullptr || it == m_trueMembers.end()) continue;
    if (std::find(it->second.begin(), it->second.end(), pair) != it->second.end()) return member;
  }
  return nullptr;
}

// One identical class among the bound objects is enough. No state of a particular class is
// consulted.
bool EquivalenceClass::IsReferenceInIdenticalClass(Reference* reference) {
  if (reference == nullptr) return false;
  std::vector<Object*> bound;
  reference->GetObjects(bound);
  for (Object* object : bound) {
    if (object == nullptr || object->GetObjectType() != kObjectType) continue;
    auto* c = dynamic_cast<EquivalenceClass*>(object);
    if (c != nullptr && c->IsIdenticalClass()) return true;
  }
  return false;
}

}  // namespace ZEMUNIT015
