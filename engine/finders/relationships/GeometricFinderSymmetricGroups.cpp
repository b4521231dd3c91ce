// Symmetry among found relationships: the members of one relationship are split into groups by
// the sides of the symmetry planes on which they lie, with the mirrored pairs of groups; from a
// group of entities, the groups that are its mirror images; and the connected symmetric
// relationships of a seed as one symmetry chain.
#include <zem/StaticData.h>

#include <algorithm>
#include <map>
#include <set>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/SymmetryChain.h"
#include "kernel/LXUtils.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindRelationshipType;
using Members = std::vector<FoundRelationshipMember>;
using PlaneKey = FoundRelationshipAuxInfo::PlaneKey;
using PlaneKeySet = FoundRelationshipAuxInfo::PlaneKeySet;

constexpr int kSymmetric = ZEM::GeometricFindRelationshipTypeSymmetric;
// One bit per relationship kind, so Bit(3) is 8. Kinds have to stay below 32 to fit the mask.
constexpr uint32_t Bit(int kind) { return 1u << kind; }

// The flag starts as false, so the search carries on unless the callback sets it. Callers that see
// true set m_result to aborted and return false up the chain.
bool Aborted(ZEM::CodePosition position) {
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(position, abort);
  return abort;
}

// The member seen through the owner's instance, when the owner has one.
FoundRelationshipMember InOwnerInstance(const FoundRelationshipMember& member, Instance* owner) {
  if (owner == nullptr) return member;
  FoundRelationshipMember moved = member;
  if (moved.relationship != nullptr)
    moved.relationshipInstance = owner;
  else
    moved.instance = owner;
  return moved;
}

}  // namespace

// Orders by distance with a tolerance taken from the sizes: a tenth of the smaller size, but at
// least 1e-8. With sizes 2 and 5 the tolerance is 0.2, so distances 1.0 and 1.15 count as equal,
// while 1.0 sorts before 1.3.
bool GeometricFinder::DistancePairComparison::operator()(const std::pair<double, double>& a,
                                                         const std::pair<double, double>& b) const {
  const double scale = std::max(0.1 * std::min(a.second, b.second), 1e-8);
  return std::abs(a.first - b.first) >= scale && a.first < b.first;
}

// The keys follow the order of the symmetry finder's plane map and carry no instance.
// FindSymmetryCandidatesByDistance uses a key's position to index its senses, distances and
// buckets, so one list has to serve all of them.
std::vector<GeometricFinder::SymmetryFinder::PlaneKey> GeometricFinder::GivenPlaneKeys() const {
  std::vector<SymmetryFinder::PlaneKey> keys;
  for (const auto& [plane, data] : m_symmetryFinder.TestGetPlanes()) {
    (void)data;
    keys.emplace_back(plane, nullptr);
  }
  return keys;
}

// Mirrored member pairs are searched first, since the planes they yield decide how the members are
// split. The pairs are then rewritten as pairs of groups. False means that the pair search was
// aborted, and groups has not been touched in that case.
bool GeometricFinder::GroupFoundRelationshipMembersBySymmetry(
    Members& members, ZEM::GeometricFindRelationshipType type, FoundRelationshipAuxInfo* info,
    std::vector<Members>& groups, std::vector<SymmetricMembersInfo>& symmetricInfo) {
  bool pairSearch = type != kSymmetric && members.size() >= 2 &&
                    (m_enabledTypes & Bit(kSymmetric)) != 0 &&
                    !m_symmetryFinder.TestGetPlanes().empty();
  // Identical points are not searched for symmetric pairs. The first member's geometry speaks for
  // the whole list.
  if (pairSearch && type == ZEM::GeometricFindRelationshipTypeIdentical) {
    GeometryData geometry;
    members.front().GetGeometryData(geometry);
    pairSearch = geometry.GetEffectiveGeomType() != ZEM::GeometricFindGeometryTypePoint;
  }
  std::vector<SymmetricMembersInfo> pairs;
  PlaneKeySet foundPlanes;
  if (pairSearch && !FindSymmetricMemberPairs(members, type, info, pairs, foundPlanes))
    return false;

  std::vector<int> groupOfMember;
  GroupMembersBySenses(members, type, info, foundPlanes, groups, groupOfMember);
  if (pairs.empty()) {
    // A symmetric relationship runs no pair search, so its group records come from the auxiliary
    // information instead, except for self-symmetry.
    if (type == kSymmetric && info != nullptr && !info->selfSymmetry)
      AddSymmetricMembersInfoFromAuxInfo(members, *info, symmetricInfo);
    return true;
  }
  // Several member pairs can collapse into one group pair. With groups {0, 0, 1, 1}, the pairs (0,
  // 2) and (1, 3) about the same plane both become (0, 1), which is recorded once.
  for (const SymmetricMembersInfo& pair : pairs) {
    const SymmetricMembersInfo record{groupOfMember[static_cast<size_t>(pair.firstMember)],
                                      groupOfMember[static_cast<size_t>(pair.secondMember)],
                                      pair.symmetryPlane};
    if (std::find(symmetricInfo.begin(), symmetricInfo.end(), record) == symmetricInfo.end())
      symmetricInfo.push_back(record);
  }
  return true;
}

bool GeometricFinder::FindSymmetricMemberPairs(const Members& members,
                                               ZEM::GeometricFindRelationshipType type,
                                               FoundRelationshipAuxInfo* info,
                                               std::vector<SymmetricMembersInfo>& pairs,
                                               PlaneKeySet& foundPlanes) {
  // A member is compared with itself only in automatic mode, and only for equivalence class types
  // and coplaxis.
  const bool selfPairs = (FoundRelationship::IsEquivalenceClassType(type) ||
                          type == ZEM::GeometricFindRelationshipTypeCoplaxis) &&
                         m_selfSymmetricBehaviour == ZEM::SelfSymmetricBehaviourTypeAutomatic;
  PlaneKeySet excluded;
  std::vector<DistanceBuckets> buckets;
  const bool preselected = FindSymmetryCandidatesByDistance(members, type, info, excluded, buckets);
  const std::vector<SymmetryFinder::PlaneKey> given = GivenPlaneKeys();
  // With every given plane excluded there is nothing to search. This is a success without pairs,
  // and info keeps the pairs it had.
  if (std::all_of(given.begin(), given.end(),
                  [&](const PlaneKey& key) { return excluded.count(key) != 0; }))
    return true;

  std::map<PlaneKey, FoundRelationshipAuxInfo::MemberPairs, SymmetryPlaneDefPairLessThan>
      memberPairs;
  const int count = static_cast<int>(members.size());
  // Without usable distance buckets, each pair i <= j is tried.
  if (!preselected) {
    for (int i = 0; i < count; ++i)
      for (int j = i; j < count; ++j) {
        if (j == i && !selfPairs) continue;
        if (!FindCommonSymmetryPlanesForPair(i, j, members, excluded, pairs, memberPairs,
                                             foundPlanes))
          return false;
      }
  } else {
    // Shared by all planes and buckets, because one call of FindCommonSymmetryPlanesForPair covers
    // every plane that is not excluded. A pair that meets again in another plane's bucket needs no
    // second search.
    std::set<std::pair<int, int>> tested;
    for (const DistanceBuckets& planeBuckets : buckets)
      for (const auto& [key, entries] : planeBuckets) {
        (void)key;
        for (size_t p = 0; p < entries.size(); ++p)
          for (size_t q = p; q < entries.size(); ++q) {
            const int a = entries[p].first, b = entries[q].first;
            if (tested.count({a, b}) != 0) continue;
            const bool self = a == b;
            // Members on the same side cannot mirror each other about this plane, so senses 1 and
            // 1 are skipped while 1 and -1 are tried. The skipped pair is not marked as tested,
            // because in another plane's bucket its senses may differ.
            if ((self || entries[p].second == entries[q].second) && !(self && selfPairs)) continue;
            if (!FindCommonSymmetryPlanesForPair(a, b, members, excluded, pairs, memberPairs,
                                                 foundPlanes))
              return false;
            // Both orders are entered, since another bucket may list the two members the other way
            // round.
            tested.insert({a, b});
            tested.insert({b, a});
          }
      }
  }
  // Handed over only after a complete search; an abort returns earlier and leaves info as it was.
  if (info != nullptr) info->symmetricMemberPairs = std::move(memberPairs);
  return true;
}

// Mirror images lie equally far from their plane and are equally large, so grouping by these two
// values limits the pairs worth testing. False means that the shortcut does not apply and the
// caller has to try all pairs; true means that buckets and excluded are ready, with buckets[k]
// belonging to the k-th given plane.
bool GeometricFinder::FindSymmetryCandidatesByDistance(const Members& members,
                                                       ZEM::GeometricFindRelationshipType type,
                                                       FoundRelationshipAuxInfo*,
                                                       PlaneKeySet& excluded,
                                                       std::vector<DistanceBuckets>& buckets) {
  if (members.empty() || type == ZEM::GeometricFindRelationshipTypeLiesOnPlane ||
      type == ZEM::GeometricFindRelationshipTypeLiesOnAxis ||
      type == ZEM::GeometricFindRelationshipTypeLiesOnEdge)
    return false;
  const std::vector<SymmetryFinder::PlaneKey> keys = GivenPlaneKeys();
  buckets.resize(keys.size());
  std::vector<RefDefPair> firstPairs;
  members.front().GetMembers(firstPairs);
  if (firstPairs.empty()) return false;
  ZEMPart part;
  const bool global = IsRefDefPairGlobal(firstPairs.front(), &part);
  // Distances are compared only if each plane lives in the same space and part as the first entity
  // of the first member. One plane that differs turns the shortcut off for the whole list.
  for (const auto& [plane, data] : m_symmetryFinder.TestGetPlanes()) {
    (void)plane;
    ZEMPart planePart;
    if (data.IsGlobal(&planePart) != global || !(planePart == part)) return false;
  }

  if (type == ZEM::GeometricFindRelationshipTypeSameAxis ||
      type == ZEM::GeometricFindRelationshipTypeSameDirection) {
    GeometryData geometry;
    members.front().GetGeometryData(geometry);
    // For axes and directions, a plane is kept only if its own geometry is parallel or
    // perpendicular to the direction; a slanted direction would be mirrored into a different one.
    // The first member's direction stands for the others.
    for (const SymmetryFinder::PlaneKey& key : keys) {
      const GeometryData plane = m_symmetryFinder.TestGetPlanes().at(key.first).GetPlane();
      if (!GeometryDataDirectionsParallel(geometry, plane) &&
          !GeometryDataDirectionsPerpendicular(geometry, plane))
        excluded.insert(key);
    }
  }

  // A member may consist of several entities, so each entity is listed with the index of its
  // member. The same member can therefore turn up more than once in a bucket, and on both sides.
  std::vector<std::pair<RefDefPair, int>> listed;
  std::vector<RefDefPair> pairs;
  for (size_t i = 0; i < members.size(); ++i) {
    members[i].GetMembers(pairs);
    for (const RefDefPair& pair : pairs) listed.emplace_back(pair, static_cast<int>(i));
  }
  std::vector<std::vector<int>> senses(listed.size());
  std::vector<std::vector<double>> distances(listed.size()), sizes(listed.size());
  for (size_t n = 0; n < listed.size(); ++n)
    m_symmetryFinder.ComputeSensesAboutSymmetryPlanes({listed[n].first}, keys, senses[n],
                                                      distances[n], sizes[n]);
  const bool automatic = m_selfSymmetricBehaviour == ZEM::SelfSymmetricBehaviourTypeAutomatic;
  for (size_t k = 0; k < keys.size(); ++k) {
    bool candidate = false;
    for (size_t n = 0; n < listed.size(); ++n) {
      const int sense = senses[n][k];
      buckets[k][{distances[n][k], sizes[n][k]}].emplace_back(listed[n].second, sense);
      // In automatic mode an entity lying on the plane keeps the plane in play by itself, without
      // a partner on the other side.
      if (sense == 0 && automatic) candidate = true;
    }
    for (auto it = buckets[k].begin(); it != buckets[k].end() && !candidate; ++it) {
      std::set<int> plus, minus;
      for (const auto& [member, sense] : it->second) {
        if (sense == 1) plus.insert(member);
        if (sense == -1) minus.insert(member);
      }
      // There has to be a member on the plus side that is not also on the minus side. Plus {0} and
      // minus {1} make the plane a candidate; plus {0} and minus {0} is one member straddling the
      // plane and does not.
      candidate = !plus.empty() && !minus.empty() &&
                  std::any_of(plus.begin(), plus.end(),
                              [&](int member) { return minus.count(member) == 0; });
    }
    if (!candidate) excluded.insert(keys[k]);
  }
  return true;
}

bool GeometricFinder::FindCommonSymmetryPlanesForPair(
    int first, int second, const Members& members, const PlaneKeySet& excluded,
    std::vector<SymmetricMembersInfo>& pairs,
    std::map<PlaneKey, FoundRelationshipAuxInfo::MemberPairs, SymmetryPlaneDefPairLessThan>&
        memberPairs,
    PlaneKeySet& foundPlanes) {
  const FoundRelationshipMember& a = members[static_cast<size_t>(first)];
  const FoundRelationshipMember& b = members[static_cast<size_t>(second)];
  std::vector<PlaneKey> planes;
  if (!FindCommonSymmetryPlanes(a, b, excluded, planes)) return false;
  // Planes of a self pair are left out of foundPlanes, so members that are symmetric just in
  // themselves do not cause GroupMembersBySenses to split the list.
  if (first == second) {
    for (const PlaneKey& plane : planes) {
      memberPairs[plane].emplace_back(a, a);
      pairs.push_back({first, first, plane});
    }
    return true;
  }
  if (Aborted(ZEM::CodePositionSymmetricPairSearch1)) {
    m_result = ZEM::ResultTypeAborted;
    return false;
  }
  // The plane list may repeat a plane. Each occurrence goes into memberPairs, but pairs gets one
  // entry per plane.
  PlaneKeySet seen;
  for (const PlaneKey& plane : planes) {
    memberPairs[plane].emplace_back(a, b);
    if (!seen.insert(plane).second) continue;
    pairs.push_back({first, second, plane});
    foundPlanes.insert(plane);
  }
  return true;
}

// Appends to planes the ones that mirror a onto b. Plain entities are compared directly; members
// that are relationships are compared through their inner members by recursion. A plain entity
// against a relationship yields nothing. False means aborted, so finding no plane still returns
// true.
bool GeometricFinder::FindCommonSymmetryPlanes(const FoundRelationshipMember& a,
                                               const FoundRelationshipMember& b,
                                               const PlaneKeySet& excluded,
                                               std::vector<PlaneKey>& planes) {
  std::vector<SymmetryPlaneDef> cached;
  RefDefPair pairA, pairB;
  if (a.GetMemberData(pairA) && b.GetMemberData(pairB)) {
    if (m_cache.GetFoundRelationshipMemberSymmetryInfo(a, b, cached)) {
      planes.insert(planes.end(), cached.begin(), cached.end());
      return true;
    }
    // Both entities must still allow the symmetric type after filtering. If either has it filtered
    // out, the pair has no planes and the geometry is not compared.
    FindRelationshipTypes left = 0;
    FilterRelationshipTypes(Bit(kSymmetric), left, pairA, nullptr);
    if (left == 0) return true;
    FilterRelationshipTypes(Bit(kSymmetric), left, pairB, nullptr);
    if (left == 0) return true;
    GeometryData from = m_cache.GetFoundRelationshipData(pairA).GetGeometry();
    GeometryData to = m_cache.GetFoundRelationshipData(pairB).GetGeometry();
    std::vector<PlaneKey> found;
    m_symmetryFinder.FindSymmetryInAnySpace(from, to, false, excluded, found);
    // For plain entities just a non-empty result is cached, so a pair without planes is computed
    // again next time. Relationship pairs below store empty results too.
    if (!found.empty()) {
      planes.insert(planes.end(), found.begin(), found.end());
      m_cache.AddFoundRelationshipMemberSymmetryInfo(a, b, found);
    }
    return true;
  }
  FoundRelationshipMember::NestedPair nestedA, nestedB;
  if (!a.GetMemberData(nestedA) || !b.GetMemberData(nestedB) || nestedA.first == nullptr ||
      nestedB.first == nullptr)
    return true;
  if (m_cache.GetFoundRelationshipMemberSymmetryInfo(a, b, cached)) {
    planes.insert(planes.end(), cached.begin(), cached.end());
    return true;
  }
  // A working copy that grows with each plane found, so that later inner pairs do not search for
  // the same plane again. The caller's set stays unchanged.
  PlaneKeySet searched = excluded;
  const Kind kind = nestedA.first->GetType();
  // For two relationships of the same type, the geometries as wholes are compared first; without a
  // common plane the loop over all inner pairs is saved. Same direction and same shape skip this
  // test and go straight to the inner members.
  if (kind == nestedB.first->GetType() && kind != ZEM::GeometricFindRelationshipTypeSameDirection &&
      kind != ZEM::GeometricFindRelationshipTypeSameShape) {
    GeometryData from, to;
    a.GetGeometryData(from);
    b.GetGeometryData(to);
    std::vector<PlaneKey> quick;
    m_symmetryFinder.FindSymmetryInAnySpace(from, to, true, searched, quick);
    // Nothing mirrors the two as a whole: remembered, so that they are not asked again.
    if (quick.empty()) {
      m_cache.AddFoundRelationshipMemberSymmetryInfo(a, b, {});
      return true;
    }
  }
  std::vector<PlaneKey> found;
  for (const FoundRelationshipMember& x : nestedA.first->GetMembers()) {
    for (const FoundRelationshipMember& y : nestedB.first->GetMembers()) {
      std::vector<PlaneKey> sub;
      // The owner's instance is passed down, so that inner members are compared where the
      // relationship is seen and not where it is defined.
      if (!FindCommonSymmetryPlanes(InOwnerInstance(x, nestedA.second),
                                    InOwnerInstance(y, nestedB.second), searched, sub))
        return false;
      for (const PlaneKey& plane : sub) {
        searched.insert(plane);
        found.push_back(plane);
      }
      if (Aborted(ZEM::CodePositionSymmetricPairSearch2)) {
        m_result = ZEM::ResultTypeAborted;
        return false;
      }
    }
  }
  planes.insert(planes.end(), found.begin(), found.end());
  m_cache.AddFoundRelationshipMemberSymmetryInfo(a, b, found);
  return true;
}

// Gives each member a group number, then builds groups from the numbers. Without found planes all
// members share group 0. Two members with a found plane get a group each, without senses being
// computed or recorded in info. Otherwise members with the same senses about all found planes
// belong together.
void GeometricFinder::GroupMembersBySenses(
    const Members& members, ZEM::GeometricFindRelationshipType type, FoundRelationshipAuxInfo* info,
    const PlaneKeySet& foundPlanes, std::vector<Members>& groups, std::vector<int>& groupOfMember) {
  groupOfMember.assign(members.size(), 0);
  int groupCount = members.empty() ? 0 : 1;
  if (!foundPlanes.empty() && members.size() == 2) {
    groupOfMember[1] = 1;
    groupCount = 2;
  } else if (!foundPlanes.empty()) {
    const std::vector<PlaneKey> keys(foundPlanes.begin(), foundPlanes.end());
    const bool positive =
        m_selfSymmetricBehaviour == ZEM::SelfSymmetricBehaviourTypeMergeIntoPositiveSide;
    std::vector<std::vector<int32_t>> signatures;
    std::vector<std::vector<int32_t>> distinct;
    std::vector<RefDefPair> pairs;
    std::vector<int> senses;
    std::vector<double> distances, sizes;
    for (const FoundRelationshipMember& member : members) {
      member.GetMembers(pairs);
      m_symmetryFinder.ComputeSensesAboutSymmetryPlanes(pairs, keys, senses, distances, sizes);
      std::vector<int32_t> signature;
      for (size_t k = 0; k < keys.size(); ++k) {
        // In the mode that merges into the positive side, a member on the plane is treated as
        // lying on side 1. The changed sense is also the one recorded in info.
        const int sense = senses[k] == 0 && positive ? 1 : senses[k];
        signature.push_back(sense);
        if (info != nullptr) info->AddSymmetricMemberSense(member, sense, keys[k]);
      }
      // With planes P and Q, a member on the plus side of P and the minus side of Q has the
      // signature {1, -1}. Distinct signatures are kept in the order first met, and their position
      // becomes the group number.
      if (std::find(distinct.begin(), distinct.end(), signature) == distinct.end())
        distinct.push_back(signature);
      signatures.push_back(std::move(signature));
    }
    // The group on the seeds' side of every plane comes first.
    const auto& seedSenses = m_symmetryFinder.TestGetPlaneSenses();
    // The seeds' own signature. It can be built only if each plane is without an instance and has
    // a recorded seed sense; otherwise it is emptied, its size no longer matches keys, and the
    // groups stay in the order first met.
    std::vector<int32_t> reference;
    for (const PlaneKey& key : keys) {
      const auto it = seedSenses.find(key.first);
      if (key.second != nullptr || it == seedSenses.end()) {
        reference.clear();
        break;
      }
      reference.push_back(it->second);
    }
    // The sort has to come before the numbers are assigned, since they are positions in distinct.
    // Being stable, it keeps signatures that compare equal in the order first met.
    if (reference.size() == keys.size())
      std::stable_sort(distinct.begin(), distinct.end(), ReferenceDistanceLess(reference));
    for (size_t i = 0; i < members.size(); ++i)
      groupOfMember[i] = static_cast<int>(
          std::find(distinct.begin(), distinct.end(), signatures[i]) - distinct.begin());
    groupCount = static_cast<int>(distinct.size());
  }
  // May change the group numbers, so it runs before the groups are filled. The caller reads the
  // same numbers afterwards to turn member pairs into group pairs.
  SplitGroupsWithSharedInstances(members, type, groupCount, groupOfMember);
  groups.clear();
  for (size_t i = 0; i < members.size(); ++i) {
    const size_t group = static_cast<size_t>(groupOfMember[i]);
    // Numbers need not appear in rising order, so the list is extended up to the one at hand.
    // Within a group the members keep their original order.
    if (groups.size() <= group) groups.resize(group + 1);
    groups[group].push_back(members[i]);
  }
}

// ---- Connected groups ----

void GeometricFinder::CollectSymmetryCandidates(const std::vector<RefDefPair>& group,
                                                std::vector<RefDefPair>& candidates) {
  candidates.clear();
  if (group.empty()) return;
  std::vector<RefDefPair> targets;
  for (const RefDefPair& pair : group) {
    CollectTargetRefDefPairs(pair, targets);
    // Targets are collected for one pair after another until more than one has turned up; the
    // remaining pairs are then not asked.
    if (targets.size() > 1) break;
  }
  LXUtils lx;
  std::set<int32_t> classes;
  for (const RefDefPair& pair : group) classes.insert(lx.EntityAskGeometryClass(pair.first));
  std::vector<RefDefPair> kept;
  for (const RefDefPair& target : targets)
    if (classes.count(lx.EntityAskGeometryClass(target.first)) != 0) kept.push_back(target);
  const bool allInGroup = std::all_of(kept.begin(), kept.end(), [&](const RefDefPair& pair) {
    return std::find(group.begin(), group.end(), pair) != group.end();
  });
  if (kept.size() <= group.size() && allInGroup) return;
  candidates = std::move(kept);
}

// Walks outwards in levels from the given group, which is number 0. The symmetric relationships of
// a group's entities tell which entities mirror them about which plane, and these form a new group
// or lead to a known one. links holds, per plane, the group pairs that were met: a first mirror
// image about P gives links[P] = {(0, 1)}. Returns true when at least one link exists.
bool GeometricFinder::FindConnectedSymmetricGroups(
    const std::vector<RefDefPair>& group, std::vector<std::vector<RefDefPair>>& groups,
    std::map<RefDefPair, std::vector<std::pair<int, int>>, RefDefPairLessThan>& links,
    std::vector<FoundRelationship*>& relationships) {
  groups.clear();
  links.clear();
  relationships.clear();
  if ((m_enabledTypes & Bit(kSymmetric)) == 0) return false;
  std::vector<RefDefPair> candidates;
  CollectSymmetryCandidates(group, candidates);
  if (candidates.empty()) return false;

  groups.push_back(group);
  std::map<RefDefPair, int, RefDefPairLessThan> groupOf;
  for (const RefDefPair& pair : group) groupOf.emplace(pair, 0);
  // Entities already met on their own side of a relationship are not used as seeds again, since
  // that relationship covered them.
  std::set<RefDefPair, RefDefPairLessThan> metOwnSide;
  std::set<FoundRelationship*> met;
  std::vector<int> level{0};
  while (!level.empty() && !candidates.empty()) {
    std::vector<int> next;
    for (int g : level) {
      std::vector<RefDefPair> targets;
      for (const RefDefPair& candidate : candidates) {
        const auto it = groupOf.find(candidate);
        // Group 0 searches among all candidates. Later groups leave out their own entities and
        // those of group 0, so the walk does not lead straight back to the start.
        if (g == 0 || it == groupOf.end() || (it->second != g && it->second != 0))
          targets.push_back(candidate);
      }
      std::map<RefDefPair, std::vector<RefDefPair>, RefDefPairLessThan> partners;
      const std::vector<RefDefPair> own = groups[static_cast<size_t>(g)];
      for (const RefDefPair& r : own) {
        if (metOwnSide.count(r) != 0) continue;
        m_result = ZEM::ResultTypeSuccess;
        SetupFindLevels(m_relationshipFinder != nullptr && m_relationshipFinder->IsInitialSeed(r));
        std::vector<FoundRelationship*> found;
        CompleteSeedForRelationshipType(r, &targets, kSymmetric, &found);
        for (FoundRelationship* s : found) {
          // The insertion into met is tested last, so other kinds and self-symmetric relationships
          // are not entered. A relationship reached from several seeds is handled once.
          if (s->GetType() != kSymmetric || s->IsSelfSymmetry() || !met.insert(s).second) continue;
          relationships.push_back(s);
          std::vector<RefDefPair> first, second;
          if (s->GetPairsThatSatisfyRelationship(first, second) == 0) continue;
          const RefDefPair plane = s->GetAuxiliarRefDefPair(0);
          std::vector<FoundRelationship*> identical;
          m_cache.GetFoundRelationships(r, ZEM::GeometricFindRelationshipTypeIdentical, identical);
          // The seed may be on either side of the relationship. If its identical relationship is
          // the second member, the sides are swapped so that a is on the seed's side and b is its
          // mirror image.
          const bool secondSide = !identical.empty() && s->GetMemberCount() > 1 &&
                                  s->GetMembers()[1].relationship == identical.front();
          // The two lists run in parallel: entry k of one mirrors entry k of the other. Only
          // entities of the current group contribute partners.
          for (size_t k = 0; k < first.size() && k < second.size(); ++k) {
            const RefDefPair& a = secondSide ? second[k] : first[k];
            const RefDefPair& b = secondSide ? first[k] : second[k];
            metOwnSide.insert(a);
            const auto at = groupOf.find(a);
            if (at != groupOf.end() && at->second == g) partners[plane].push_back(b);
          }
        }
      }
      for (auto& [plane, list] : partners) {
        std::vector<RefDefPair> unique;
        for (const RefDefPair& pair : list)
          if (std::find(unique.begin(), unique.end(), pair) == unique.end()) unique.push_back(pair);
        // The lowest group number that any partner already has decides where the others go.
        // Partners in groups 3 and 1 give 1: unassigned ones join group 1, and the one in group 3
        // stays there because emplace does not overwrite. With no known partner a new group is
        // opened and searched in the next level.
        int smallest = -1;
        for (const RefDefPair& pair : unique) {
          const auto it = groupOf.find(pair);
          if (it != groupOf.end() && (smallest < 0 || it->second < smallest)) smallest = it->second;
        }
        if (smallest < 0) {
          const int n = static_cast<int>(groups.size());
          groups.push_back(unique);
          for (const RefDefPair& pair : unique) groupOf[pair] = n;
          links[plane].emplace_back(g, n);
          // A result equal to g would link the group to itself and is passed over.
          next.push_back(n);
        } else if (smallest != g) {
          for (const RefDefPair& pair : unique)
            if (groupOf.emplace(pair, smallest).second)
              groups[static_cast<size_t>(smallest)].push_back(pair);
          links[plane].emplace_back(g, smallest);
        }
      }
    }
    level = std::move(next);
  }
  return !links.empty();
}

// ---- Symmetry chains ----

SymmetryChain* GeometricFinder::FindSymmetryChain(const RefDefPair& seed) {
  if (m_mirrorsMode != ZEM::FindGeometricMirrorsModeObjectBased) return nullptr;
  if (m_relationshipFinder != nullptr && m_relationshipFinder->IgnoreSeed(seed)) return nullptr;
  if (SymmetryChain* chain = m_cache.GetFoundRelationshipData(seed).GetSymmetryChain())
    return chain;

  std::vector<RefDefPair> targets;
  CollectTargetRefDefPairs(seed, targets);
  if (!m_cache.IsRefDefPairCompletedForRelationshipType(seed, static_cast<Kind>(kSymmetric))) {
    FoundDataMap found;
    FindRelationshipsFromSeed(
        seed, &targets, Bit(ZEM::GeometricFindRelationshipTypeIdentical) | Bit(kSymmetric), found);
    // Identical relationships are completed before the symmetric data is processed, and a failure
    // there skips the symmetric step. If none were found, the seed is still marked as completed
    // for that type.
    bool ok = true;
    const auto identical = found.find(ZEM::GeometricFindRelationshipTypeIdentical);
    if (identical != found.end())
      ok = CompleteEquivalenceClasses(
          identical->second.targets, ZEM::GeometricFindRelationshipTypeIdentical, nullptr, nullptr);
    else
      m_cache.SetRefDefPairCompletedForRelationshipType(
          seed, ZEM::GeometricFindRelationshipTypeIdentical, nullptr);
    if (ok && found.count(kSymmetric) != 0) ProcessFoundData(seed, found, kSymmetric);
  }

  std::vector<FoundRelationship*> identical, level;
  m_cache.GetFoundRelationships(seed, ZEM::GeometricFindRelationshipTypeIdentical, identical);
  m_cache.GetFoundRelationships(seed, static_cast<Kind>(kSymmetric), level);
  // Relationships whose entities were already used as seeds. The seed's own identical relationship
  // is entered at the start, because its symmetric relationships form the first level.
  std::set<const FoundRelationship*> expanded;
  if (!identical.empty()) expanded.insert(identical.front());
  std::set<const FoundRelationship*> met;
  std::vector<FoundRelationship*> chain;
  while (!level.empty()) {
    std::vector<FoundRelationship*> next;
    for (FoundRelationship* relationship : level) {
      if (relationship->IsSelfSymmetry() || !met.insert(relationship).second) continue;
      chain.push_back(relationship);
      // Looks for the first member not expanded yet and stops after expanding it. With members A
      // and B and A already expanded, the loop passes over A, expands B and ends. A member that is
      // a plain entity ends the loop at once.
      for (const FoundRelationshipMember& member : relationship->GetMembers()) {
        if (member.relationship == nullptr) break;
        const FoundRelationship* groupOf = member.relationship;
        // Seen through an instance, the member stands for the identical relationship that owns it
        // through that instance; without such an owner the member itself is expanded.
        if (member.relationshipInstance != nullptr) {
          // The owners are a set by address; the smallest cache identifier keeps runs alike.
          const FoundRelationship* chosen = nullptr;
          for (const auto& [owner, instance] : member.relationship->GetOwningRelationships())
            if (instance == member.relationshipInstance &&
                owner->GetType() == ZEM::GeometricFindRelationshipTypeIdentical &&
                (chosen == nullptr || owner->GetIdentifier() < chosen->GetIdentifier()))
              chosen = owner;
          if (chosen != nullptr) groupOf = chosen;
        }
        if (!expanded.insert(groupOf).second) continue;
        std::vector<RefDefPair> pairs;
        groupOf->GetMembers(pairs);
        for (const RefDefPair& pair : pairs) {
          std::vector<FoundRelationship*> symmetric;
          CompleteSeedForRelationshipType(pair, &targets, kSymmetric, &symmetric);
          // The same relationship can enter next more than once, from different pairs; the
          // insertion into met at the start of the next level drops the repeats.
          for (FoundRelationship* other : symmetric)
            if (other->GetType() == kSymmetric && !other->IsSelfSymmetry() && met.count(other) == 0)
              next.push_back(other);
        }
        break;
      }
    }
    level = std::move(next);
  }
  if (chain.empty()) return nullptr;
  SymmetryChain* made = new SymmetryChain(chain);
  m_cache.AddSymmetryChain(made);
  return made;
}

// ---- Test hooks ----

int GeometricFinder::TestGroupFoundRelationshipMembersBySymmetry(
    Members& members, ZEM::GeometricFindRelationshipType type, FoundRelationshipAuxInfo* info,
    std::vector<Members>& groups, std::vector<SymmetricMembersInfo>& symmetricInfo) {
  FoundRelationshipAuxInfo fallback;
  GroupFoundRelationshipMembersBySymmetry(members, type, info != nullptr ? info : &fallback, groups,
                                          symmetricInfo);
  return static_cast<int>(groups.size());
}

bool GeometricFinder::TestGroupFoundRelationshipMembersBySymmetryOptimisation(
    const Members& members, ZEM::GeometricFindRelationshipType type, FoundRelationshipAuxInfo* info,
    PlaneKeySet& excluded, std::vector<DistanceBuckets>& buckets) {
  return FindSymmetryCandidatesByDistance(members, type, info, excluded, buckets);
}

// The comparison depends on order: groups, the entities in them and the links of each plane must
// appear in the order the search produced them. The search's own result is ignored. When there are
// no candidates both outputs are empty, but when candidates exist without a link, groups still
// holds the given group.
bool GeometricFinder::TestFindConnectedSymmetricGroups(
    const std::vector<RefDefPair>& group,
    const std::vector<std::vector<RefDefPair>>& expectedGroups,
    const std::map<RefDefPair, std::vector<std::pair<int, int>>, RefDefPairLessThan>& expectedLinks,
    std::vector<FoundRelationship*>& relationships) {
  std::vector<std::vector<RefDefPair>> groups;
  std::map<RefDefPair, std::vector<std::pair<int, int>>, RefDefPairLessThan> links;
  FindConnectedSymmetricGroups(group, groups, links, relationships);
  return groups == expectedGroups && links == expectedLinks;
}

}  // namespace ZEMUNIT015
