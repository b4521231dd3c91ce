/*
 * Stores the results of a relationship search and answers queries about them. Adding a
 * relationship, chain or group puts its pointer in a list that Clear later deletes from, and also
 * notes it on the record of each RefDefPair it touches. Const queries read those per-pair records
 * without creating any. Newly found relationships also wait in an unprocessed queue until a caller
 * drains it. An assigned cache shares the source's objects and remembers them as borrowed, so that
 * only the source deletes them.
 */
#include "finders/relationships/GeometricFinderCache.h"

#include <algorithm>

#include "finders/relationships/FoundRelationship.h"
#include "finders/support/OffsetEntityGroup.h"
#include "finders/support/SymmetryChain.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

GeometricFinderCache::~GeometricFinderCache() { Clear(); }

// Deletes the objects this cache owns and empties every container, leaving it ready for reuse.
// Found relationships are deleted newest first. The unprocessed queue is only emptied, because its
// entries are also in the found list and are deleted from there.
void GeometricFinderCache::Clear() {
  auto owned = [this](const void* object) { return m_borrowed.count(object) == 0; };
  for (FoundRelationship* relationship : m_rejectedRelationships)
    if (owned(relationship)) delete relationship;
  m_rejectedRelationships.clear();
  for (auto it = m_foundRelationships.rbegin(); it != m_foundRelationships.rend(); ++it)
    if (owned(*it)) delete *it;
  m_foundRelationships.clear();
  m_unprocessedRelationships.clear();
  m_dataPerPair.clear();
  m_memberSymmetryInfo.clear();
  for (OffsetEntityGroup* group : m_offsetEntityGroups)
    if (owned(group)) delete group;
  m_offsetEntityGroups.clear();
  for (SymmetryChain* chain : m_symmetryChains)
    if (owned(chain)) delete chain;
  m_symmetryChains.clear();
  // This has to come last: the owned test above consults the set, and emptying it sooner would
  // make shared objects look owned and get them deleted here.
  m_borrowed.clear();
}

// Makes a shallow copy: the lists receive the same pointers, not new objects. The shared pointers
// are usable only as long as the source keeps its objects, so the source must outlive any use of
// them. The unprocessed queue is not copied, so the copy starts with nothing pending.
GeometricFinderCache& GeometricFinderCache::operator=(const GeometricFinderCache& other) {
  // Without this check, Clear would destroy the very contents about to be copied.
  if (this == &other) return *this;
  Clear();
  m_interaction = other.m_interaction;
  m_dataPerPair = other.m_dataPerPair;
  m_memberSymmetryInfo = other.m_memberSymmetryInfo;
  m_foundRelationships = other.m_foundRelationships;
  m_rejectedRelationships = other.m_rejectedRelationships;
  m_offsetEntityGroups = other.m_offsetEntityGroups;
  m_symmetryChains = other.m_symmetryChains;
  // Shared with the source, which deletes them: a second delete here would free them twice.
  m_borrowed.insert(m_foundRelationships.begin(), m_foundRelationships.end());
  m_borrowed.insert(m_rejectedRelationships.begin(), m_rejectedRelationships.end());
  m_borrowed.insert(m_offsetEntityGroups.begin(), m_offsetEntityGroups.end());
  m_borrowed.insert(m_symmetryChains.begin(), m_symmetryChains.end());
  m_borrowed.insert(other.m_borrowed.begin(), other.m_borrowed.end());
  return *this;
}

// Resets only the framework state held by the found relationships. The relationships themselves,
// their identifiers and the per-pair records stay, and rejected relationships are not touched.
void GeometricFinderCache::ClearFoundObjects() {
  for (FoundRelationship* relationship : m_foundRelationships) {
    relationship->ClearFrameworkObjects();
    relationship->SetFrameworkCreationInProgress(false);
  }
}

namespace {

using RefDefPairSet = std::set<RefDefPair, RefDefPairLessThan>;

// Removes from s every pair that is also in t; pairs missing from s are ignored. The two must be
// different sets, since erasing from the set being iterated would invalidate the loop.
void SubtractInto(RefDefPairSet& s, const RefDefPairSet& t) {
  for (const RefDefPair& pair : t) s.erase(pair);
}

// Walks the smaller set and looks up in the larger, so the cost follows the smaller size. An empty
// set on either side gives false.
bool Intersect(const RefDefPairSet& s, const RefDefPairSet& t) {
  const RefDefPairSet& small = s.size() <= t.size() ? s : t;
  const RefDefPairSet& large = s.size() <= t.size() ? t : s;
  for (const RefDefPair& pair : small)
    if (large.count(pair) != 0) return true;
  return false;
}

}  // namespace

// Creates the record on first use, so merely calling this overload makes the pair show up in
// TestGetFoundRefDefPairs. Methods that write to a pair go through here.
FoundRelationshipData& GeometricFinderCache::GetFoundRelationshipData(const RefDefPair& pair) {
  auto it = m_dataPerPair.find(pair);
  if (it == m_dataPerPair.end())
    it = m_dataPerPair.try_emplace(pair, m_interaction, pair).first;
  return it->second;
}

// Returns null for a pair without a record instead of adding one, so callers must check the
// result.
const FoundRelationshipData* GeometricFinderCache::GetFoundRelationshipData(
    const RefDefPair& pair) const {
  const auto it = m_dataPerPair.find(pair);
  return it == m_dataPerPair.end() ? nullptr : &it->second;
}

// Takes over the relationships, which Clear will delete, so the same pointer must not be added
// twice.
bool GeometricFinderCache::AddFoundRelationships(
    const std::vector<FoundRelationship*>& relationships) {
  std::vector<RefDefPair> pairs;
  for (FoundRelationship* relationship : relationships) {
    // The identifier is the index the relationship is about to get in the found list, so it must
    // be set before the push. With 3 already stored, the next two receive 3 and 4.
    relationship->SetIdentifier(static_cast<int32_t>(m_foundRelationships.size()));
    m_foundRelationships.push_back(relationship);
    m_unprocessedRelationships.push_back(relationship);
    relationship->GetMembers(pairs);
    for (const RefDefPair& pair : pairs)
      GetFoundRelationshipData(pair).AddFoundRelationship(relationship);
    // A symmetry between two distinct members is also indexed by member, using the first auxiliary
    // pair as its plane. This lets the planes between two members be looked up without scanning
    // relationships.
    if (relationship->GetType() == ZEM::GeometricFindRelationshipTypeSymmetric &&
        !relationship->IsSelfSymmetry() && relationship->GetMemberCount() >= 2) {
      const std::vector<FoundRelationshipMember>& members = relationship->GetMembers();
      AddFoundRelationshipMemberSymmetryInfo(
          members[0], members[1],
          {SymmetryPlaneDef(relationship->GetAuxiliarRefDefPair(0), nullptr)});
    }
  }
  return true;
}

// Rejected relationships are owned and noted per pair like found ones, but they get no identifier
// and never enter the unprocessed queue.
void GeometricFinderCache::AddRejectedRelationship(FoundRelationship* relationship) {
  m_rejectedRelationships.push_back(relationship);
  std::vector<RefDefPair> pairs;
  relationship->GetMembers(pairs);
  for (const RefDefPair& pair : pairs)
    GetFoundRelationshipData(pair).AddRejectedRelationship(relationship);
}

void GeometricFinderCache::AddSymmetryChain(SymmetryChain* chain) {
  m_symmetryChains.push_back(chain);
  std::vector<RefDefPair> pairs;
  for (FoundRelationship* relationship : chain->GetMemberSymmetricRelationships()) {
    relationship->GetMembers(pairs);
    for (const RefDefPair& pair : pairs) GetFoundRelationshipData(pair).SetSymmetryChain(chain);
  }
}

void GeometricFinderCache::AddOffsetEntityGroup(OffsetEntityGroup* group) {
  const bool noPairs = group->GetOffsetPairCount() == 0;
  for (const RefDefPair& pair : group->GetAllMemberEntities()) {
    FoundRelationshipData& data = GetFoundRelationshipData(pair);
    data.SetOffsetEntityGroup(group);
    // A group with no offset pairs leaves nothing to find among its members, so the offset type is
    // marked done for each of them.
    if (noPairs) data.SetRelationshipTypeCompleted(ZEM::GeometricFindRelationshipTypeOffset, nullptr);
  }
  m_offsetEntityGroups.push_back(group);
}

void GeometricFinderCache::AddFoundRelationshipMemberSymmetryInfo(
    const FoundRelationshipMember& a, const FoundRelationshipMember& b,
    const std::vector<SymmetryPlaneDef>& planes) {
  // The smaller member is the key and the larger is the partner, so (a, b) and (b, a) reach the
  // same entry. The lookup in GetFoundRelationshipMemberSymmetryInfo must use the same order.
  const bool aFirst = a < b;
  m_memberSymmetryInfo[aFirst ? a : b].AddSymmetricPartner(aFirst ? b : a, planes);
}

void GeometricFinderCache::SetSenseAboutSymmetryPlane(const FoundRelationshipMember& member,
                                                      const SymmetryPlaneDef& plane, int sense) {
  // The sense belongs to one member, so it is stored under that member directly. This can create
  // an entry that has no partners.
  m_memberSymmetryInfo[member].SetSense(plane, sense);
}

void GeometricFinderCache::AddCoplaxisDataToRefDefPairs(const std::vector<RefDefPair>& pairs,
                                                        const GeometryData& plane,
                                                        const std::vector<RefDefPair>& references) {
  for (const RefDefPair& pair : pairs)
    GetFoundRelationshipData(pair).AddCoplaxisDirections(plane, references);
}

void GeometricFinderCache::SetRefDefPairsSymmetryPlane(const std::vector<RefDefPair>& pairs,
                                                       const RefDefPair& plane) {
  for (const RefDefPair& pair : pairs) GetFoundRelationshipData(pair).AddCompletedSymmetryPlane(plane);
}

void GeometricFinderCache::SetRefDefPairCompletedForRelationshipType(
    const RefDefPair& pair, ZEM::GeometricFindRelationshipType type,
    const GeometrySubtype* subtype) {
  GetFoundRelationshipData(pair).SetRelationshipTypeCompleted(type, subtype);
  // Outside these three types, completing a pair also completes the pair with the same first part
  // and a null second. A pair whose second is already null needs no such step.
  if (pair.second != nullptr && type != ZEM::GeometricFindRelationshipTypeCoplaxis &&
      type != ZEM::GeometricFindRelationshipTypeSymmetric &&
      type != ZEM::GeometricFindRelationshipTypeOffset)
    GetFoundRelationshipData(RefDefPair(pair.first, nullptr))
        .SetRelationshipTypeCompleted(type, subtype);
}

void GeometricFinderCache::SetRefDefPairsCompletedForRelationshipType(
    const std::vector<RefDefPair>& pairs, ZEM::GeometricFindRelationshipType type,
    const GeometrySubtype* subtype) {
  for (const RefDefPair& pair : pairs) SetRefDefPairCompletedForRelationshipType(pair, type, subtype);
}

int GeometricFinderCache::GetFoundRelationships(std::vector<FoundRelationship*>& out) const {
  out = m_foundRelationships;
  return static_cast<int>(out.size());
}

int GeometricFinderCache::GetFoundRelationships(const RefDefPair& pair,
                                                std::vector<FoundRelationship*>& out) const {
  out.clear();
  const FoundRelationshipData* data = GetFoundRelationshipData(pair);
  return data == nullptr ? 0 : data->GetFoundRelationships(out);
}

int GeometricFinderCache::GetFoundRelationships(const RefDefPair& pair,
                                                ZEM::GeometricFindRelationshipType type,
                                                std::vector<FoundRelationship*>& out) const {
  out.clear();
  const FoundRelationshipData* data = GetFoundRelationshipData(pair);
  return data == nullptr ? 0 : data->GetFoundRelationships(type, out);
}

int GeometricFinderCache::GetFoundRelationshipsNotRedundant(
    std::vector<FoundRelationship*>& out) const {
  out.clear();
  for (FoundRelationship* relationship : m_foundRelationships)
    if (!relationship->IsRedundant()) out.push_back(relationship);
  return static_cast<int>(out.size());
}

bool GeometricFinderCache::GetFoundRelationshipMemberSymmetryInfo(
    const FoundRelationshipMember& a, const FoundRelationshipMember& b,
    std::vector<SymmetryPlaneDef>& planes) const {
  const bool aFirst = a < b;
  const auto it = m_memberSymmetryInfo.find(aFirst ? a : b);
  if (it == m_memberSymmetryInfo.end()) return false;
  const std::vector<SymmetryPlaneDef>* recorded = it->second.GetSymmetricPartner(aFirst ? b : a);
  // An entry may exist without this partner, for example when only a sense was set. In both
  // failure cases planes is left as it was.
  if (recorded == nullptr) return false;
  planes = *recorded;
  return true;
}

bool GeometricFinderCache::IsRefDefPairCompleted(const RefDefPair& pair) const {
  const FoundRelationshipData* data = GetFoundRelationshipData(pair);
  // Requires all of bits 0 to 14 and ignores higher ones. A mask of 0x3fff lacks bit 14 and so is
  // not complete.
  return data != nullptr && (data->GetCompletedRelationshipTypes() & 0x7fffu) == 0x7fffu;
}

bool GeometricFinderCache::IsRefDefPairCompletedForRelationshipType(
    const RefDefPair& pair, ZEM::GeometricFindRelationshipType type) const {
  const FoundRelationshipData* data = GetFoundRelationshipData(pair);
  const int kind = static_cast<int>(type);
  // The range test comes before the shift because shifting a 32-bit value by a negative amount or
  // by 32 or more is undefined. For kind 3 and mask 0x8, the shift gives 1 and the result is true.
  return data != nullptr && kind >= 0 && kind < 32 &&
         ((data->GetCompletedRelationshipTypes() >> kind) & 1u) != 0;
}

bool GeometricFinderCache::IsRefDefPairGeometrySubtypeCompletedForRelationshipType(
    const RefDefPair& pair, GeometrySubtype subtype,
    ZEM::GeometricFindRelationshipType type) const {
  const FoundRelationshipData* data = GetFoundRelationshipData(pair);
  return data != nullptr && data->IsGeometrySubtypeCompletedForRelationshipType(type, subtype);
}

// Hands over the pending queue and leaves it empty, so a second call returns nothing until more
// relationships are added. Clearing out first keeps its old contents from being swapped into the
// queue.
void GeometricFinderCache::GetFoundRelationshipsForRedundantData(
    std::vector<FoundRelationship*>& out) {
  out.clear();
  out.swap(m_unprocessedRelationships);
}

// Reports what this cache found around the seeds that the other cache's non-redundant
// relationships do not cover. Each found pair set is reduced by matching held sets, and any
// remainder becomes a record: {A, B, C} against a held {A, B} leaves {C}. Records are appended, so
// out keeps its earlier contents.
void GeometricFinderCache::GetAdditionalRelationships(
    const GeometricFinderCache& other, const std::vector<RefDefPair>& seeds,
    std::vector<MissedRelationshipRecord>& out) const {
  std::vector<FoundRelationship*> held;
  other.GetFoundRelationshipsNotRedundant(held);
  std::vector<FoundRelationship*> found, list;
  // One relationship can be reached from several seeds; this set makes sure it is compared once.
  std::set<FoundRelationship*> met;
  for (const RefDefPair& seed : seeds) {
    if (GetFoundRelationships(seed, list) == 0) continue;
    for (FoundRelationship* relationship : list)
      if (met.insert(relationship).second && !relationship->IsRedundant())
        found.push_back(relationship);
  }
  FoundRelationship::RefDefPairSetVec heldSets, foundSets;
  FoundRelationship::ConstructFoundRelationshipRefDefPairSetVec(heldSets, held);
  FoundRelationship::ConstructFoundRelationshipRefDefPairSetVec(foundSets, found);
  for (auto& [f, s] : foundSets) {
    if (f->GetType() == ZEM::GeometricFindRelationshipTypeSymmetric && f->IsSelfSymmetry())
      continue;
    const ZEM::GeometricFindRelationshipType t = f->GetType();
    // A copy is needed because the coplaxis branch below removes entries from it.
    std::vector<RefDefPair> a = f->GetAuxiliarRefDefPairArray();
    for (const auto& [e, heldPairs] : heldSets) {
      if (e->GetType() != t) continue;
      const std::vector<RefDefPair>& auxiliary = e->GetAuxiliarRefDefPairArray();
      if (t == ZEM::GeometricFindRelationshipTypeCoplaxis) {
        // The test uses what is left of s, so pairs subtracted by an earlier held relationship no
        // longer count as overlap.
        if (!Intersect(s, heldPairs)) continue;
        if (auxiliary == a) {
          SubtractInto(s, heldPairs);
        } else {
          // The members overlap but the references differ, so only the references already held are
          // dropped. With a = {P, Q} and a held {P}, a becomes {Q}, and a later held {Q} then
          // matches exactly and subtracts members.
          for (const RefDefPair& pair : auxiliary) a.erase(std::remove(a.begin(), a.end(), pair), a.end());
        }
      } else if (t == ZEM::GeometricFindRelationshipTypeSymmetric) {
        // Symmetric relationships cover each other only when their auxiliary pairs are identical,
        // order included; otherwise the same members about another plane still count as
        // additional.
        if (auxiliary == a) SubtractInto(s, heldPairs);
      } else {
        SubtractInto(s, heldPairs);
      }
    }
    // A coplaxis relationship is fully covered once either its members or its references run out.
    if (s.empty() || (t == ZEM::GeometricFindRelationshipTypeCoplaxis && a.empty())) continue;
    MissedRelationshipRecord record;
    record.kind = t;
    record.members = s;
    if (t == ZEM::GeometricFindRelationshipTypeCoplaxis ||
        t == ZEM::GeometricFindRelationshipTypeSymmetric)
      record.auxiliaryPairs = a;
    out.push_back(std::move(record));
  }
}

FoundRelationship* GeometricFinderCache::TestGetFoundEquivalenceClass(
    const RefDefPair& pair, ZEM::GeometricFindRelationshipType type) const {
  // Serves types up to 5, while the per-pair TestGetFoundRelations serves 6 and above. Null also
  // results when the pair has no match or more than one.
  if (static_cast<int>(type) > 5) return nullptr;
  std::vector<FoundRelationship*> list;
  return GetFoundRelationships(pair, type, list) == 1 ? list.front() : nullptr;
}

int GeometricFinderCache::TestGetFoundRelations(std::vector<FoundRelationship*>& out,
                                                bool nonRedundantOnly) const {
  return nonRedundantOnly ? GetFoundRelationshipsNotRedundant(out) : GetFoundRelationships(out);
}

int GeometricFinderCache::TestGetFoundRelations(const RefDefPair& pair,
                                                ZEM::GeometricFindRelationshipType type,
                                                std::vector<FoundRelationship*>& out) const {
  out.clear();
  if (static_cast<int>(type) < 6) return 0;
  return GetFoundRelationships(pair, type, out);
}

int GeometricFinderCache::TestGetFoundRefDefPairs(std::vector<RefDefPair>& out) const {
  out.clear();
  for (const auto& [pair, data] : m_dataPerPair) out.push_back(pair);
  return static_cast<int>(out.size());
}

bool GeometricFinderCache::TestIsRefDefPairCompletedForCoplaxisDir(
    const RefDefPair& pair, const RefDefPair& reference) const {
  const FoundRelationshipData* data = GetFoundRelationshipData(pair);
  return data != nullptr && data->IsRefDefPairCompletedForCoplaxisDir(reference, nullptr);
}

// Drains the same queue as GetFoundRelationshipsForRedundantData, but marks the entries as
// processed instead of returning them. The relationships remain in the found list.
void GeometricFinderCache::TestMarkAndClearUnprocessedFoundRelationshipsForRedundantData() {
  for (FoundRelationship* relationship : m_unprocessedRelationships)
    relationship->SetProcessedForRedundantData();
  m_unprocessedRelationships.clear();
}

}  // namespace ZEMUNIT015
