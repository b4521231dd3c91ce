// Mirror images within an analysed structure: over the flattened records, and along the mirror
// paths that climb from a reference to the outermost mirrors (cached in the analyser).
#include <algorithm>
#include <set>

#include "model/objects/ObjectOrderings.h"
#include "model/structure/StructureAnalyser.h"
#include "model/structure/StructureAnalyserSupport.h"

namespace ZEMUNIT015 {

using structure_analysis::AsMirror;
using structure_analysis::AsReference;
using structure_analysis::EntityIdLess;

// ---- Over the records ----

Reference* StructureAnalyser::GetMirrorPartnerFromData(const StructureObjectData& data,
                                                       Reference* reference,
                                                       MirrorSymmetryPairRecord& symmetry) {
  Mirror* mirror = AsMirror(data.object);
  const std::vector<std::vector<Reference*>>& lists = data.expandedReferences;
  // Equal lengths are required because the position found in one list is used as an index into the
  // other.
  if (mirror == nullptr || lists.size() != 2 || lists[0].size() != lists[1].size() ||
      reference == nullptr)
    return nullptr;
  const auto [list, position] = data.FirstPosition(reference);
  // The partner stands at the same position on the other side: a reference at list 1, position 3
  // has its partner at list 0, position 3. The mirror's own plane lies in neither list and so gets
  // none.
  Reference* partner = list == 0 ? lists[1][position] : list == 1 ? lists[0][position] : nullptr;
  if (partner == nullptr) return nullptr;
  // With equal ids the partner comes first.
  Mirror::MakeSymmetry(mirror, partner, reference, symmetry);
  return partner;
}

// Looks up the mirror's flattened record, so partners inside nested mirrors are found too; a
// mirror without a record gives null and leaves symmetry untouched.
Reference* StructureAnalyser::GetMirrorPartner(Reference* reference, Mirror* mirror,
                                               MirrorSymmetryPairRecord& symmetry) const {
  const StructureObjectData* data = GetStructureObjectData(mirror);
  if (data == nullptr) return nullptr;
  return GetMirrorPartnerFromData(*data, reference, symmetry);
}

void StructureAnalyser::FindAllMirrorSymmetriesFromSeed(
    Reference& seed, std::vector<MirrorSymmetryPairRecord>& out) const {
  out.clear();
  for (const std::unique_ptr<StructureObjectData>& data : m_structureObjectData) {
    Mirror* mirror = AsMirror(data->object);
    if (mirror == nullptr || !data->HoldsMember(&seed)) continue;
    MirrorSymmetryPairRecord symmetry;
    // A seed on a side gives at most one pair for this mirror, while a seed that is the mirror's
    // plane stands for all of the mirror's pairs.
    if (mirror->GetMirrorPlaneReference() != &seed) {
      if (GetMirrorPartnerFromData(*data, &seed, symmetry) != nullptr) out.push_back(symmetry);
      continue;
    }
    if (data->expandedReferences.empty()) continue;
    // Walking one side is enough, since each pair has an entry there; walking both would report
    // the pairs twice.
    for (Reference* entry : data->expandedReferences[0])
      if (entry != nullptr && GetMirrorPartnerFromData(*data, entry, symmetry) != nullptr)
        out.push_back(symmetry);
  }
}

// Works on records of any structure object, not just mirrors. A reference at position 2 of the
// first of three lists adds the entries at position 2 of the other two. Results are appended
// without clearing out, and a partner found through several records is listed several times.
void StructureAnalyser::GetStructurePartners(Reference* reference,
                                             std::vector<Reference*>& out) const {
  if (reference == nullptr) return;
  for (const std::unique_ptr<StructureObjectData>& data : m_structureObjectData) {
    if (!data->HoldsMember(reference)) continue;
    // A record's own plane lies in none of its lists.
    const auto [list, position] = data->FirstPosition(reference);
    if (list < 0) continue;
    for (size_t k = 0; k < data->expandedReferences.size(); ++k) {
      if (static_cast<int>(k) == list) continue;
      const std::vector<Reference*>& other = data->expandedReferences[k];
      if (position < static_cast<int>(other.size()) && other[position] != nullptr)
        out.push_back(other[position]);
    }
  }
}

// Uses the first list that holds any entry of the group and ignores the others. The scan runs
// forward, so the positions come out ascending, which the intersection in GetCommonGroupPositions
// needs.
std::vector<int> StructureAnalyser::GetGroupPositionsInFirstList(
    const Group& group, const std::vector<std::vector<Reference*>>& lists) {
  const std::set<const Object*> members(group.begin(), group.end());
  for (const std::vector<Reference*>& list : lists) {
    std::vector<int> positions;
    for (size_t p = 0; p < list.size(); ++p)
      if (list[p] != nullptr && members.count(list[p]) != 0)
        positions.push_back(static_cast<int>(p));
    if (!positions.empty()) return positions;
  }
  return {};
}

// Finds the positions where both groups have an entry, whichever side each lies on. Positions 0,
// 1, 3 for x and 1, 3, 4 for y give 1, 3.
std::vector<int> StructureAnalyser::GetCommonGroupPositions(
    const Group& x, const Group& y, const StructureObjectData& data) const {
  const std::vector<int> a = GetGroupPositionsInFirstList(x, data.expandedReferences);
  const std::vector<int> b = GetGroupPositionsInFirstList(y, data.expandedReferences);
  std::vector<int> common;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
  return common;
}

// Brings a pair into one form, so that it looks the same whichever side it was found from. Sorting
// by id gives up the pairing by position: afterwards, entries with equal indices on the two sides
// need not be images of each other.
void StructureAnalyser::NormaliseRigidGroupSymmetry(MirrorRigidSymmetryPairRecord& symmetry) {
  auto& [first, second] = symmetry.second;
  std::stable_sort(first.begin(), first.end(), EntityIdLess);
  std::stable_sort(second.begin(), second.end(), EntityIdLess);
  if (!RigidGroupLessThan()(first, second)) std::swap(first, second);
}

// Widens a symmetry of two references to the groups that hold them. When either reference is in no
// group, or the mirror has no usable record, out keeps its former value.
void StructureAnalyser::GetRigidGroupSymmetry(const MirrorSymmetryPairRecord& symmetry,
                                              const Groups& groups,
                                              MirrorRigidSymmetryPairRecord& out) const {
  // Returns the first group with the reference as a pointer into groups, so the groups must not
  // change while it is in use.
  auto holding = [&groups](const Reference* reference) -> const Group* {
    for (const Group& group : groups)
      if (std::find(group.begin(), group.end(), reference) != group.end()) return &group;
    return nullptr;
  };
  const Group* x = holding(symmetry.second.first);
  const Group* y = holding(symmetry.second.second);
  if (x == nullptr || y == nullptr) return;
  const StructureObjectData* data = GetStructureObjectData(symmetry.first);
  if (data == nullptr || data->expandedReferences.size() < 2) return;
  MirrorRigidSymmetryPairRecord result;
  result.first = AsMirror(data->object);
  for (int position : GetCommonGroupPositions(*x, *y, *data)) {
    // Positions where a side holds no reference (both references in one group) are dropped,
    // so that the sides can be ordered by entity id.
    Reference* a = data->expandedReferences[0][position];
    // One position is read in both lists, so the record's two lists must run in parallel.
    Reference* b = data->expandedReferences[1][position];
    if (a != nullptr) result.second.first.push_back(a);
    if (b != nullptr) result.second.second.push_back(b);
  }
  NormaliseRigidGroupSymmetry(result);
  out = result;
}

bool StructureAnalyser::IsMirrorPlane(Reference* reference, std::vector<Mirror*>* mirrors) {
  if (reference == nullptr) return false;
  std::vector<Mirror*> bound;
  reference->GetMirrors(bound);
  bool found = false;
  for (Mirror* mirror : bound) {
    // A mirror can be bound to the reference in another role than as its plane, so each one is
    // asked for its plane.
    if (mirror == nullptr || mirror->GetMirrorPlaneReference() != reference) continue;
    found = true;
    // Without a list to fill the first match settles the answer; with one, all matches are
    // appended to it.
    if (mirrors == nullptr) break;
    mirrors->push_back(mirror);
  }
  return found;
}

bool StructureAnalyser::IsMirrorPlaneReference(Reference* reference) {
  return reference != nullptr && IsMirrorPlane(reference, nullptr);
}

// ---- Along mirror paths ----

void StructureAnalyser::FindMirrorSymmetriesOfReference(
    Reference* reference, std::vector<MirrorSymmetryPairRecord>& out) {
  out.clear();
  if (reference == nullptr) return;
  std::vector<Mirror*> mirrors;
  reference->GetMirrors(mirrors);
  if (mirrors.empty()) return;
  // The walk fills the cache rather than returning pairs. The answer must be read from the cache
  // afterwards, because a path climbed for an earlier reference is not climbed again.
  for (Mirror* mirror : mirrors)
    if (mirror != nullptr) CollectMirrorSymmetriesOfMirror(mirror, reference);
  auto found = m_symmetriesOfReference.find(reference);
  if (found == m_symmetriesOfReference.end()) return;
  // In cache order, each once.
  std::vector<size_t> positions = found->second;
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (size_t position : positions) out.push_back(m_mirrorSymmetries[position]);
}

// Files a new symmetry under both of its references and under the mirror's plane, so a query for a
// plane finds the pairs of its mirror. The index holds positions in m_mirrorSymmetries, so entries
// there must not be removed or reordered on their own.
void StructureAnalyser::CacheSymmetry(const MirrorSymmetryPairRecord& symmetry) {
  if (!m_knownSymmetries.insert(symmetry).second) return;
  const size_t position = m_mirrorSymmetries.size();
  m_mirrorSymmetries.push_back(symmetry);
  m_symmetriesOfReference[symmetry.second.first].push_back(position);
  m_symmetriesOfReference[symmetry.second.second].push_back(position);
  if (Reference* plane = symmetry.first->GetMirrorPlaneReference())
    m_symmetriesOfReference[plane].push_back(position);
}

void StructureAnalyser::CollectMirrorSymmetriesOfMirror(Mirror* mirror, Reference* reference) {
  // A reference that is not the plane is treated as a side member and climbed from its own
  // position.
  if (mirror->GetMirrorPlaneReference() != reference) {
    CollectMirrorSymmetriesOfReferenceInMirror(mirror, reference);
    return;
  }
  if (mirror->GetStructureMembers().size() != 2) return;
  // One side is enough, because the path walk reads both sides at each position.
  const std::vector<Object*> side1 = mirror->GetStructureMembers()[0];
  for (Object* entry : side1) {
    if (Reference* sideReference = AsReference(entry))
      CollectMirrorSymmetriesOfReferenceInMirror(mirror, sideReference);
    else if (Mirror* nested = AsMirror(entry))
      // A plane that leads back to this mirror would climb forever.
      if (nested != mirror) CollectMirrorSymmetriesOfMirror(nested, nested->GetMirrorPlaneReference());
  }
}

void StructureAnalyser::CollectMirrorSymmetriesOfReferenceInMirror(Mirror* mirror,
                                                                   Reference* reference) {
  const int position = mirror->GetMirrorSideArrayIndexFromObject(reference);
  // A negative index means that the reference is not a side member of this mirror, and there is no
  // path to start.
  if (position < 0) return;
  std::vector<std::pair<Mirror*, MirrorPath>> tops;
  GetTopMirrorPaths(mirror, {position}, tops);
  for (const auto& [top, path] : tops) CollectMirrorSymmetriesAlongPath(top, path);
}

// Climbs to the mirrors without a parent and records the positions passed, innermost first. A
// reference at position 2 of N, where N is at position 1 of the parentless M, gives M with the
// path (2, 1), so the last element belongs to the outermost mirror.
void StructureAnalyser::GetTopMirrorPaths(Mirror* mirror, const MirrorPath& path,
                                          std::vector<std::pair<Mirror*, MirrorPath>>& list) {
  std::vector<Mirror*> parents;
  mirror->GetParentMirrors(parents);
  // A top mirror reached again is listed again; CacheSymmetry drops the repeated pairs.
  if (parents.empty()) {
    list.emplace_back(mirror, path);
    return;
  }
  for (Mirror* parent : parents) {
    if (parent == nullptr) continue;
    const int position = parent->GetMirrorSideArrayIndexFromObject(mirror);
    if (position < 0) continue;
    // Each parent extends its own copy, so that the positions of one climb do not enter another.
    MirrorPath longer = path;
    longer.push_back(position);
    // Keyed with the position in the parent, so that two nested mirrors at different positions
    // of one parent are each climbed; a mirror and its image share the key.
    if (m_visitedMirrorPaths.emplace(parent, longer).second) GetTopMirrorPaths(parent, longer, list);
  }
}

// Takes one pair at this mirror, then drops the outermost position and goes on in the mirrors at
// that position on both sides. From M with (2, 1) it takes a pair across M, then one across each
// nested mirror at position 1 with the path (2). A null mirror ends its branch.
void StructureAnalyser::CollectMirrorSymmetriesAlongPath(Mirror* mirror, MirrorPath path) {
  if (mirror == nullptr || path.empty()) return;
  Reference* a = nullptr;
  Reference* b = nullptr;
  GetMirrorReferencePairAtPath(mirror, path, a, b);
  MirrorSymmetryPairRecord symmetry;
  if (Mirror::MakeSymmetry(mirror, a, b, symmetry)) CacheSymmetry(symmetry);
  const int position = path.back();
  path.pop_back();
  if (path.empty()) return;
  CollectMirrorSymmetriesAlongPath(mirror->GetSide1MirrorAt(position), path);
  CollectMirrorSymmetriesAlongPath(mirror->GetSide2MirrorAt(position), path);
}

void StructureAnalyser::GetMirrorReferencePairAtPath(Mirror* mirror, const MirrorPath& path,
                                                     Reference*& a, Reference*& b) {
  a = nullptr;
  b = nullptr;
  if (path.empty()) return;
  const int position = path.back();
  if (path.size() == 1) {
    a = mirror->GetSide1ReferenceAt(position);
    b = mirror->GetSide2ReferenceAt(position);
    return;
  }
  // The outermost position is used up by entryAt, so the descent into the two entries gets the
  // rest of the path.
  MirrorPath rest(path.begin(), path.end() - 1);
  std::vector<Reference*> side1, side2;
  const auto entryAt = [mirror, position](size_t side) -> Object* {
    const std::vector<std::vector<Object*>>& sides = mirror->GetStructureMembers();
    if (side >= sides.size() || position >= static_cast<int>(sides[side].size())) return nullptr;
    return sides[side][position];
  };
  GetLeafReferencesAtPath(entryAt(0), rest, side1);
  GetLeafReferencesAtPath(entryAt(1), rest, side2);
  const size_t slots = size_t{1} << (path.size() - 1);
  // With a path of n positions each side has to supply 2 to the power n - 1 slots, so (2, 1) needs
  // two. Other counts mean that the slots of the two sides cannot be matched by index, and no pair
  // is given.
  if (side1.size() != slots || side2.size() != slots) return;
  // The first slot filled on both sides gives the pair; the remaining slots are not looked at.
  for (size_t i = 0; i < slots; ++i)
    if (side1[i] != nullptr && side2[i] != nullptr) {
      a = side1[i];
      b = side2[i];
      return;
    }
}

void StructureAnalyser::GetLeafReferencesAtPath(Object* object, MirrorPath& path,
                                                std::vector<Reference*>& list) {
  Mirror* mirror = AsMirror(object);
  // Nulls take the place of the whole missing subtree, four for two positions left, so that the
  // slots after it keep their index.
  if (mirror == nullptr || path.empty()) {
    // A mirror met with no position left to read counts as one empty slot.
    list.insert(list.end(), size_t{1} << path.size(), nullptr);
    return;
  }
  const int position = path.back();
  // The path is shared with the caller: the position is taken off for both sides and put back at
  // the end, so the caller can use the same path for its next entry.
  path.pop_back();
  const std::vector<std::vector<Object*>>& sides = mirror->GetStructureMembers();
  for (size_t side = 0; side < 2; ++side) {
    // A position a side does not reach reads as null.
    Object* entry = side < sides.size() && position < static_cast<int>(sides[side].size())
                        ? sides[side][position]
                        : nullptr;
    // A reference adds one slot even with positions left to read. The total then falls short of
    // the expected number, and GetMirrorReferencePairAtPath gives no pair.
    if (Reference* reference = AsReference(entry))
      list.push_back(reference);
    else
      GetLeafReferencesAtPath(entry, path, list);
  }
  path.push_back(position);
}

}  // namespace ZEMUNIT015
