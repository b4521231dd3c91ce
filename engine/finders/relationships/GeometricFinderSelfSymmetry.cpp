// Self-symmetry among the relationships made from one member list: one relationship whose
// members all lie on a symmetry plane and others on both sides of it, with members that are
// mirror images, become one symmetric relationship of those relationships.
#include <map>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFinder.h"
#include "foundation/Assertions.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Members = std::vector<FoundRelationshipMember>;
using PlaneKey = FoundRelationshipAuxInfo::PlaneKey;
constexpr auto kSymmetric = ZEM::GeometricFindRelationshipTypeSymmetric;

}  // namespace

// Each created relationship is matched by index with a group that has members. For a group lying
// on one of its own symmetry planes, the groups on either side are collected, one member is added
// per relationship with a table of mirrored partners, and the result is appended to out if it
// survives finalising whole. With fewer than two relationships nothing can be mirrored and out is
// left as it was.
void GeometricFinder::FindSelfSymmetricRelationships(const std::vector<Members>& groups,
                                                     const std::vector<FoundRelationship*>& created,
                                                     const FoundRelationshipAuxInfo& info,
                                                     std::vector<FoundRelationship*>& out) {
  if (created.size() < 2) return;
  // Empty groups are dropped so that index g means the same in kept and in created. With groups
  // {A, empty, B}, B gets index 1 and pairs with created[1].
  std::vector<const Members*> kept;
  for (const Members& group : groups)
    if (!group.empty()) kept.push_back(&group);
  std::map<FoundRelationshipMember, int> groupOfMember;
  for (size_t g = 0; g < kept.size(); ++g)
    for (const FoundRelationshipMember& member : *kept[g])
      groupOfMember[member] = static_cast<int>(g);

  // The two lists may differ in length, so the loop stops at the shorter one. The side groups
  // below come from the whole of kept and therefore need their own bound checks against created.
  const size_t count = std::min(kept.size(), created.size());
  for (size_t g = 0; g < count; ++g) {
    FoundRelationshipAuxInfo::PlaneKeySet planes;
    CollectMemberSymmetryPlanes(*kept[g], planes);
    for (const PlaneKey& plane : planes) {
      // Side 0 means on the plane. A group with members on different sides, or with a member whose
      // side is not recorded, cannot be the centre of the symmetry.
      int side = 0;
      if (!GetFoundRelationshipGroupSide(*kept[g], info.memberSenses, plane, side) || side != 0)
        continue;
      std::vector<int> positive, negative;
      FindGroupsOnSidesOfSymmetryPlane(kept, static_cast<int>(g), plane, info.symmetricMemberPairs,
                                       info.memberSenses, positive, negative);
      if (positive.empty() || negative.empty()) continue;

      Members members;
      // Row i of the table belongs to members[i]. It starts with the side (0, 1 or -1), followed
      // by the indexes of mirrored members. With one group on the plane and one on each side, the
      // rows start as {0}, {1}, {-1}; a mirrored pair between the last two makes them {0}, {1, 2},
      // {-1, 1}.
      std::vector<std::vector<int32_t>> table;
      std::map<int, int> memberOfGroup;
      memberOfGroup[static_cast<int>(g)] =
          AddSelfSymmetricMember(created[g], plane, 0, members, table);
      for (int a : positive)
        if (a < static_cast<int>(created.size()))
          memberOfGroup[a] =
              AddSelfSymmetricMember(created[static_cast<size_t>(a)], plane, 1, members, table);
      for (int b : negative)
        if (b < static_cast<int>(created.size()))
          memberOfGroup[b] =
              AddSelfSymmetricMember(created[static_cast<size_t>(b)], plane, -1, members, table);
      // Mirrored pairs are recorded between single members, so each end is translated twice: to
      // its group, then to the index that group's relationship has in members. A pair is skipped
      // when either end belongs to a group that was not added for this plane.
      const auto mirrored = info.symmetricMemberPairs.find(plane);
      if (mirrored != info.symmetricMemberPairs.end()) {
        for (const auto& [first, second] : mirrored->second) {
          const auto ga = groupOfMember.find(first), gb = groupOfMember.find(second);
          if (ga == groupOfMember.end() || gb == groupOfMember.end()) continue;
          const auto ma = memberOfGroup.find(ga->second), mb = memberOfGroup.find(gb->second);
          if (ma == memberOfGroup.end() || mb == memberOfGroup.end()) continue;
          table[static_cast<size_t>(ma->second)].push_back(mb->second);
          table[static_cast<size_t>(mb->second)].push_back(ma->second);
        }
      }
      FoundRelationshipAuxInfo aux(kSymmetric, plane.first, -1);
      aux.selfSymmetry = true;
      aux.selfSymmetryPairTable = table;
      // Finalising may split the members or drop some. The relationship is made only when a single
      // group with the full member count comes back, because the table's indexes refer to the
      // complete list.
      std::vector<Members> accepted;
      if (FinaliseFoundRelationshipGroups(members, kSymmetric, aux, accepted) &&
          accepted.size() == 1 && accepted.front().size() == members.size())
        out.push_back(FoundRelationship::Create(kSymmetric, members, &aux));
    }
  }
}

// Adds to planes without clearing it. Unless the interaction's relationship information reports a
// modification, just the first member paired with itself is looked up; otherwise each pair i <= j
// is, self pairs included. Planes that carry an instance are left out.
void GeometricFinder::CollectMemberSymmetryPlanes(const Members& group,
                                                  FoundRelationshipAuxInfo::PlaneKeySet& planes) {
  if (group.empty()) return;
  const FoundRelationshipInformation* information =
      m_interaction != nullptr ? m_interaction->GetFoundRelationshipInformation() : nullptr;
  const bool everyPair = information != nullptr && information->IsModified();
  std::vector<SymmetryPlaneDef> found;
  const size_t last = everyPair ? group.size() : 1;
  for (size_t i = 0; i < last; ++i)
    for (size_t j = i; j < (everyPair ? group.size() : 1); ++j) {
      if (!m_cache.GetFoundRelationshipMemberSymmetryInfo(group[i], group[j], found)) continue;
      for (const SymmetryPlaneDef& plane : found)
        if (plane.second == nullptr) planes.insert(plane);
    }
}

// Succeeds when the group has members, each has a recorded sense about the plane, and all senses
// agree. An empty group fails because no first sense was read. On failure side may already hold
// the first member's sense, so callers must test the result before using it.
bool GeometricFinder::GetFoundRelationshipGroupSide(
    const Members& group,
    const std::map<PlaneKey, FoundRelationshipAuxInfo::MemberSenses, SymmetryPlaneDefPairLessThan>&
        senses,
    const PlaneKey& plane, int& side) {
  const auto it = senses.find(plane);
  if (it == senses.end()) return false;
  bool ok = true, first = true;
  for (const FoundRelationshipMember& member : group) {
    const auto sense = it->second.find(member);
    if (sense == it->second.end()) {
      Assertions::Check(false, "GetFoundRelationshipGroupSide: a side for every member");
      ok = false;
      // The loop goes on after a missing sense so that further missing members are checked too,
      // while ok keeps the result false.
      continue;
    }
    if (first) {
      side = sense->second;
      first = false;
    } else if (sense->second != side) {
      return false;
    }
  }
  return ok && !first;
}

// Returns indexes into groups. A group qualifies when at least one of its members appears in a
// mirrored pair of this plane and the whole group shares one side. Groups lying on the plane pass
// the side test with 0 and enter neither list.
void GeometricFinder::FindGroupsOnSidesOfSymmetryPlane(
    const std::vector<const Members*>& groups, int onPlane, const PlaneKey& plane,
    const std::map<PlaneKey, FoundRelationshipAuxInfo::MemberPairs, SymmetryPlaneDefPairLessThan>&
        mirrored,
    const std::map<PlaneKey, FoundRelationshipAuxInfo::MemberSenses, SymmetryPlaneDefPairLessThan>&
        senses,
    std::vector<int>& positive, std::vector<int>& negative) {
  positive.clear();
  negative.clear();
  const auto pairs = mirrored.find(plane);
  if (pairs == mirrored.end()) return;
  for (size_t g = 0; g < groups.size(); ++g) {
    if (static_cast<int>(g) == onPlane) continue;
    const Members& group = *groups[g];
    const bool paired =
        std::any_of(group.begin(), group.end(), [&](const FoundRelationshipMember& m) {
          return std::any_of(pairs->second.begin(), pairs->second.end(),
                             [&](const auto& pair) { return pair.first == m || pair.second == m; });
        });
    int side = 0;
    if (!paired || !GetFoundRelationshipGroupSide(group, senses, plane, side)) continue;
    if (side == 1) positive.push_back(static_cast<int>(g));
    if (side == -1) negative.push_back(static_cast<int>(g));
  }
}

// Appends one row to table and one entry to members together, which keeps their indexes equal; the
// returned index is valid for both. The side is also stored in the cache for the member that was
// finally chosen, so the unwrapping has to come before it.
int GeometricFinder::AddSelfSymmetricMember(FoundRelationship* relationship, const PlaneKey& plane,
                                            int side, Members& members,
                                            std::vector<std::vector<int32_t>>& table) {
  FoundRelationshipMember member(relationship, plane.second);
  const Members& inner = relationship->GetMembers();
  // A relationship that only wraps one of its kind seen through an instance is that one there.
  if (inner.size() == 1 && inner.front().relationship != nullptr &&
      inner.front().relationshipInstance != nullptr &&
      inner.front().relationship->GetType() == relationship->GetType())
    member = inner.front();
  table.push_back({side});
  members.push_back(member);
  m_cache.SetSenseAboutSymmetryPlane(member, plane, side);
  return static_cast<int>(members.size()) - 1;
}

}  // namespace ZEMUNIT015
