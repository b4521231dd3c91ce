// The rigid object groups a structure implies from the given ones: structure objects a group
// spans or links, the images of every group across the mirrors, overlapping groups merged, and
// covered contents shrunk to the structure objects that hold them.
#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <unordered_set>

#include "model/objects/ObjectOrderings.h"
#include "model/structure/StructureAnalyser.h"
#include "model/structure/StructureAnalyserSupport.h"

namespace ZEMUNIT015 {

using structure_analysis::AsMirror;
using structure_analysis::AsReference;
using structure_analysis::IsReference;

// Runs the steps in a fixed order for each given group: completion first, then the search for
// images, whose results for all groups gather in out. Merging waits until the last group is
// through, because images of different groups can overlap, and shrinking comes after it because
// matching and merging compare individual members. The steps share the analyser's structure
// records, which they read by list and position, and pass each other plain object vectors that are
// sorted and made unique so that equal groups compare equal. The result is false, with out left
// empty, when there is no group or the first one has no entries.
bool StructureAnalyser::GetImpliedRigidObjectGroups(const Groups& groups, Groups& out,
                                                    bool keepAllMembers) const {
  // Emptying out comes before the input is copied, so the caller must not pass the same vector as
  // groups and out.
  out.clear();
  Groups copies = groups;
  // Nulls go first because MergeRigidGroups would treat a null held by two groups as a shared
  // entry and join them.
  for (Group& group : copies) group.erase(std::remove(group.begin(), group.end(), nullptr), group.end());
  if (copies.empty() || copies[0].empty()) return false;
  for (Group& group : copies) {
    CompleteRigidGroup(group);
    FindMatchingRigidGroups(group, out);
  }
  MergeRigidGroups(out);
  if (!keepAllMembers)
    for (Group& group : out) ShrinkRigidGroupMembersToContainingStructureObjects(group);
  return true;
}

// Applies the last step of the derivation alone, in place, without completing, matching or merging
// the groups.
void StructureAnalyser::TestShrinkRigidGroupMembersToContainingStructureObjects(
    Groups& groups) const {
  for (Group& group : groups) ShrinkRigidGroupMembersToContainingStructureObjects(group);
}

// Keeps references and null entries; a caller that cannot use nulls has to erase them itself.
void StructureAnalyser::RemoveStructureObjects(Group& group) {
  group.erase(std::remove_if(group.begin(), group.end(),
                             [](const Object* entry) {
                               return entry != nullptr && !IsReference(entry);
                             }),
              group.end());
}

// AsReference turns nulls and structure objects into null, for which IsMirrorPlane answers false,
// so both kinds stay in the group.
void StructureAnalyser::RemoveMirrorPlaneReferences(Group& group) {
  group.erase(std::remove_if(group.begin(), group.end(),
                             [](Object* entry) { return IsMirrorPlane(AsReference(entry)); }),
              group.end());
}

// ---- Completing one group ----

void StructureAnalyser::CompleteRigidGroup(Group& group) const {
  // The members have to be in before the implied step, because that step marks structure objects
  // already in the group as joined and skips them. Linking comes last so that it sees the
  // references the first two steps brought in.
  AddMembersOfStructureObjectsInGroup(group);
  AddImpliedStructureObjectsToGroup(group);
  AddStructureObjectsLinkingGroupMembers(group);
}

void StructureAnalyser::AddMembersOfStructureObjectsInGroup(Group& group) const {
  // Collected apart from the group, since inserting into the group while looping over it would
  // invalidate the iteration.
  std::vector<Object*> collected;
  bool any = false;
  for (Object* entry : group) {
    if (entry == nullptr || IsReference(entry)) continue;
    const StructureObjectData* data =
        GetStructureObjectData(StructureObject::AsStructureObject(entry));
    if (data == nullptr) continue;
    any = true;
    collected.insert(collected.end(), data->allMembers.begin(), data->allMembers.end());
  }
  // A group without a recorded structure object is left as it was, unsorted too, so callers that
  // need sorted entries sort again themselves.
  if (!any) return;
  group.insert(group.end(), collected.begin(), collected.end());
  SortAndMakeUnique(group);
}

// True once two entries fall in different lists of the record. Entries the record does not place
// are ignored: lists -1, 0, 0 give false, and -1, 0, 1 give true at the third entry.
bool StructureAnalyser::GroupSpansSeveralLists(const StructureObjectData& data,
                                               const Group& group) {
  int first = -1;
  for (const Object* entry : group) {
    const int list = data.FirstPosition(entry).first;
    if (list < 0) continue;
    if (first < 0)
      first = list;
    else if (list != first)
      return true;
  }
  return false;
}

// Grows the group to a fixed point. A mirror joins when its plane is in the group or when the
// group has entries on both of its sides, and it brings all its members along.
void StructureAnalyser::AddImpliedStructureObjectsToGroup(Group& group) const {
  std::unordered_set<const Object*> joined;
  for (const Object* entry : group)
    if (entry != nullptr && !IsReference(entry)) joined.insert(entry);
  bool added = true;
  // Another pass is needed after any addition, because new members can satisfy a record tested
  // earlier. If the second record brings in the plane of the first, the first joins in the next
  // pass. The loop ends because joined only grows and a repeated pass needs a new entry in it.
  while (added) {
    added = false;
    for (const std::unique_ptr<StructureObjectData>& data : m_structureObjectData) {
      if (joined.count(data->object) != 0) continue;
      // The plane and span tests apply to mirrors; a structure object of another type joins
      // without a test.
      bool joins = true;
      if (Mirror* mirror = AsMirror(data->object)) {
        const Object* plane = mirror->GetMirrorPlaneReference();
        joins = (plane != nullptr && std::find(group.begin(), group.end(), plane) != group.end()) ||
                GroupSpansSeveralLists(*data, group);
      }
      if (!joins) continue;
      joined.insert(data->object);
      group.push_back(data->object);
      group.insert(group.end(), data->allMembers.begin(), data->allMembers.end());
      SortAndMakeUnique(group);
      added = true;
    }
  }
}

// Adds the structure objects on chains that lead from one reference of the group to another, with
// their members. Planes are left out as end points, and the first remaining reference is the start
// of the search.
void StructureAnalyser::AddStructureObjectsLinkingGroupMembers(Group& group) const {
  Group targets = group;
  RemoveStructureObjects(targets);
  RemoveMirrorPlaneReferences(targets);
  targets.erase(std::remove(targets.begin(), targets.end(), nullptr), targets.end());
  // Without a reference left there is nothing to link.
  if (targets.empty()) return;
  Object* seed = targets.front();
  targets.erase(std::remove(targets.begin(), targets.end(), seed), targets.end());
  std::vector<const StructureObjectData*> chain;
  std::set<const Object*> visited;
  StructureObject::StructureSet found;
  FindStructureChainsBetweenReferences(targets, chain, visited, seed, found);
  for (StructureObject* structure : found) {
    if (const StructureObjectData* data = GetStructureObjectData(structure))
      group.insert(group.end(), data->allMembers.begin(), data->allMembers.end());
    group.push_back(structure);
  }
  SortAndMakeUnique(group);
}

void StructureAnalyser::FindStructureChainsBetweenReferences(
    const Group& targets, std::vector<const StructureObjectData*>& chain,
    std::set<const Object*>& visited, Object* reference,
    StructureObject::StructureSet& found) const {
  // The visited set is not unwound on return, so a reference is expanded once in the whole search.
  // This bounds the work and stops cycles between records.
  if (reference == nullptr || !visited.insert(reference).second) return;
  // A chain of one record means that both references lie in different lists of it, which the span
  // test of AddImpliedStructureObjectsToGroup already covers.
  if (chain.size() >= 2 && std::find(targets.begin(), targets.end(), reference) != targets.end()) {
    // A target that an earlier record of the chain also holds does not need the last one, so the
    // chain is not reported. With chain A, B and a target held by both, nothing is added.
    const bool onlyInLast = std::none_of(chain.begin(), chain.end() - 1,
                                         [reference](const StructureObjectData* data) {
                                           return data->HoldsMember(reference);
                                         });
    if (onlyInLast)
      for (const StructureObjectData* data : chain) found.insert(data->object);
  }
  for (const std::unique_ptr<StructureObjectData>& data : m_structureObjectData) {
    if (!data->HoldsMember(reference) || !CanExtendStructureChain(chain, *data)) continue;
    chain.push_back(data.get());
    // The walk crosses the record: it goes on from the lists that do not hold the reference, not
    // from its neighbours in the same list.
    Group others;
    for (size_t i = 0; i < data->expandedMembers.size(); ++i)
      if (!data->ListHolds(i, reference))
        others.insert(others.end(), data->expandedMembers[i].begin(),
                      data->expandedMembers[i].end());
    RemoveStructureObjects(others);
    RemoveMirrorPlaneReferences(others);
    for (Object* other : others)
      FindStructureChainsBetweenReferences(targets, chain, visited, other, found);
    chain.pop_back();
  }
}

// Refuses a record already in the chain and one nested in, or holding, a link of it, so a chain
// joins structure objects that stand side by side.
bool StructureAnalyser::CanExtendStructureChain(
    const std::vector<const StructureObjectData*>& chain, const StructureObjectData& data) {
  for (const StructureObjectData* link : chain)
    if (link->object == data.object) return false;
  for (const StructureObjectData* link : chain)
    if (link->HoldsMember(data.object) || data.HoldsMember(link->object)) return false;
  return true;
}

// ---- Images of a group ----

void StructureAnalyser::FindMatchingRigidGroups(Group& group, Groups& out) const {
  // Sorting here makes the group comparable with the candidates in the known set, which are sorted
  // the same way.
  SortAndMakeUnique(group);
  Groups result{group};
  std::set<Group> known{group};
  Groups work{group};
  while (!work.empty()) {
    // Taken as a copy, because pop_back destroys the element and later pushes may move the rest.
    const Group current = work.back();
    work.pop_back();
    Groups candidates;
    for (const std::unique_ptr<StructureObjectData>& data : m_structureObjectData)
      GetMatchingGroupsInOtherLists(*data, current, candidates);
    for (Group& candidate : candidates) {
      // An image can hold a nested structure object, whose members must be in before the
      // comparison with known groups, or the same group could be kept twice.
      AddMembersOfStructureObjectsInGroup(candidate);
      SortAndMakeUnique(candidate);
      if (!known.insert(candidate).second) continue;
      result.push_back(candidate);
      work.push_back(candidate);
    }
  }
  out.insert(out.end(), result.begin(), result.end());
}

// Returns -1 both when no list holds an entry and when more than one does, since a group spread
// over several lists has no single side to be carried from.
int StructureAnalyser::GetSingleListIndexOfGroup(const StructureObjectData& data,
                                                 const Group& group) {
  int index = -1;
  for (size_t i = 0; i < data.expandedMembers.size(); ++i) {
    const bool holds = std::any_of(group.begin(), group.end(), [&data, i](const Object* entry) {
      return entry != nullptr && data.ListHolds(i, entry);
    });
    if (!holds) continue;
    if (index >= 0) return -1;
    index = static_cast<int>(i);
  }
  return index;
}

// Carries the group over by position. With lists (a, b, c) and (d, e, f), the group (a, c) has
// positions 0 and 2 and gives the image (d, f). Entries outside the record are not carried, and
// null or missing counterparts are skipped, so an image can be smaller than the group.
void StructureAnalyser::GetMatchingGroupsInOtherLists(const StructureObjectData& data,
                                                      const Group& group, Groups& out) {
  const int index = GetSingleListIndexOfGroup(data, group);
  if (index < 0) return;
  const std::unordered_set<const Object*> members(group.begin(), group.end());
  const std::vector<Object*>& list = data.expandedMembers[index];
  std::vector<size_t> positions;
  for (size_t p = 0; p < list.size(); ++p)
    if (list[p] != nullptr && members.count(list[p]) != 0) positions.push_back(p);
  if (positions.empty()) return;
  for (size_t j = 0; j < data.expandedMembers.size(); ++j) {
    if (static_cast<int>(j) == index) continue;
    const std::vector<Object*>& other = data.expandedMembers[j];
    Group image;
    for (size_t p : positions)
      if (p < other.size() && other[p] != nullptr) image.push_back(other[p]);
    if (!image.empty()) out.push_back(image);
  }
}

// ---- Merging and shrinking ----

void StructureAnalyser::MergeRigidGroups(Groups& groups) {
  if (groups.size() < 2) return;
  // Connected components of the groups under sharing an entry.
  std::vector<size_t> root(groups.size());
  std::iota(root.begin(), root.end(), size_t{0});
  // Relinks each node on the way to its grandparent, which keeps later lookups short. A root is
  // its own parent.
  const auto find = [&root](size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  std::map<const Object*, size_t> owner;
  for (size_t i = 0; i < groups.size(); ++i)
    for (const Object* entry : groups[i]) {
      // The first group with an entry owns it, and a later group with the same entry is joined to
      // the owner's component. Groups (a, b), (b, c) and (d) become (a, b, c) and (d).
      auto [slot, fresh] = owner.emplace(entry, i);
      if (!fresh) root[find(i)] = find(slot->second);
    }
  std::map<size_t, StructureObject::ObjectSet> components;
  bool emptyGroup = false;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].empty()) {
      // Every empty group is equal to the first one and goes with it.
      emptyGroup = true;
      continue;
    }
    StructureObject::ObjectSet& entries = components[find(i)];
    entries.insert(groups[i].begin(), groups[i].end());
  }
  Groups merged;
  if (emptyGroup) merged.emplace_back();
  for (const auto& [index, entries] : components) merged.emplace_back(entries.begin(), entries.end());
  // Components come out in the order of their root indices, which depends on the input order, so
  // the merged groups are sorted by content.
  std::stable_sort(merged.begin(), merged.end(), RigidGroupLessThan());
  groups = std::move(merged);
}

void StructureAnalyser::ShrinkRigidGroupMembersToContainingStructureObjects(Group& group) const {
  StructureObject::ObjectSet entries(group.begin(), group.end());
  std::set<const StructureObject*> processed;
  bool added = true;
  // Repeats because a structure object put in by one round can help to cover another in the next.
  // Marking objects as processed makes the rounds end.
  while (added) {
    std::vector<Object*> newly;
    StructureObject::ObjectSet removed;
    for (StructureObject* structure : m_structureObjects) {
      if (processed.count(structure) != 0 || !structure->IsCoveredByObjects(entries)) continue;
      processed.insert(structure);
      newly.push_back(structure);
      structure->InsertAllChildObjects(removed, true);
    }
    added = !newly.empty();
    if (!added) break;
    // Entries change after the scan, so all objects of a round are tested against the same set.
    // Insertion precedes removal, so a new object that is also a child of another new one goes out
    // again.
    entries.insert(newly.begin(), newly.end());
    for (Object* child : removed) entries.erase(child);
  }
  group.assign(entries.begin(), entries.end());
}

}  // namespace ZEMUNIT015
