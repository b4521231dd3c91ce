// Finalising found groups: which members of a relationship stay and how they are grouped, one
// group per relationship to be made, with the reason recorded for every member split off or
// dropped on the way; and the grouping by symmetry where no plane relates the members.
#include <algorithm>
#include <map>
#include <set>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "foundation/Assertions.h"
#include "model/objects/WrapCut.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindRelationshipType;
using Members = std::vector<FoundRelationshipMember>;

// Codes stored with a member to say which step touched it: the geometry type test, the symmetry
// split, the host's answer or a validity check. A group can be reported under more than one of
// them as it passes through the steps.
constexpr int kReasonGeometryType = 0;
constexpr int kReasonSymmetry = 1;
constexpr int kReasonHost = 2;
constexpr int kReasonCheck = 3;

// Reads the members out of the group, so it has to run before the group is cleared or moved from.
void RecordReason(FoundRelationshipAuxInfo& info, const Members& members, int reason) {
  for (const FoundRelationshipMember& member : members)
    info.AddMemberRejectionReason(member, reason);
}

}  // namespace

// Works in a fixed order: repeats and filtered entities go first, then unwanted geometry types,
// then the splits, the symmetry grouping and the host's answer, with validation before and after
// the last two. False comes from a failed symmetry grouping, and then groups holds a partial
// result that has not had the last validation. On success an entry of groups may be empty, which
// stands for a group that was dropped, so a caller has to allow for that.
bool GeometricFinder::FinaliseFoundRelationshipGroups(const Members& members, int kind,
                                                      FoundRelationshipAuxInfo& info,
                                                      std::vector<Members>& groups) {
  // Only these three fields are reset. The rest of info is input from the caller, such as
  // selfSymmetry, which is read just below.
  info.memberRejectionReasons.clear();
  info.memberSenses.clear();
  info.symmetricMemberPairs.clear();
  groups.clear();
  const Kind type = static_cast<Kind>(kind);
  // Relies on the order of the enumeration: the kinds numbered below Perpendicular are taken as
  // the equivalence kinds, and a negative kind is not one. A new kind placed in the wrong part of
  // the enumeration would change the grouping here.
  const bool equivalence = kind >= 0 && kind < ZEM::GeometricFindRelationshipTypePerpendicular;
  const bool single = members.size() == 1 && equivalence;

  Members list;
  // Under self-symmetry a member may be listed twice on purpose, so repeats stay. Otherwise the
  // first occurrence is kept and the order holds: A, B, A becomes A, B. The set only detects
  // repeats, as copying from it would reorder the members.
  if (single || info.selfSymmetry) {
    list = members;
  } else {
    std::set<FoundRelationshipMember> seen;
    for (const FoundRelationshipMember& member : members)
      if (seen.insert(member).second) list.push_back(member);
  }
  FilterFoundRelationshipMembers(list);
  // Nothing left to group is a success with no groups, not a failure.
  if (list.empty()) return true;

  // A lone member of an equivalence kind forms its group without the geometry type test.
  if (single) {
    groups.push_back(list);
  } else {
    std::set<int> enabled;
    for (ZEM::GeometricFindGeometryType geometry : m_desiredGeometryTypes)
      if (IsFindEnabledForGeometryType(geometry, kind)) enabled.insert(geometry);
    Members rest;
    std::set<int> kinds;
    for (const FoundRelationshipMember& member : list) {
      kinds.clear();
      // A member is either a pair, whose one geometry type comes from the cache, or a
      // relationship, which can contribute several types.
      if (member.IsRefDefPairMember()) {
        kinds.insert(m_cache.GetFoundRelationshipData(RefDefPair(member.tag, member.instance))
                         .GetGeometry()
                         .GetEffectiveGeomType());
      } else if (member.relationship != nullptr) {
        member.relationship->GetMemberGeometryTypes(kinds);
      }
      if (kinds.empty()) {
        Assertions::Check(false, "FinaliseFoundRelationshipGroups: a member with geometry");
        continue;
      }
      // One enabled type is enough, so a relationship member of mixed geometry stays if any part
      // of it is wanted.
      const bool wanted = std::any_of(kinds.begin(), kinds.end(),
                                      [&](int geometry) { return enabled.count(geometry) != 0; });
      if (wanted) {
        rest.push_back(member);
      } else if (equivalence) {
        // For an equivalence kind the unwanted member still gets a group of its own, while for
        // other kinds it is left out. With A, B, C and only B unwanted, an equivalence kind gives
        // {B} and then {A, C}, since the rest is added last.
        groups.push_back({member});
        info.AddMemberRejectionReason(member, kReasonGeometryType);
      }
    }
    if (!rest.empty()) groups.push_back(rest);
  }

  bool ok = FilterCoplaxisBlendMembers(kind, groups);
  if (ok && m_interaction != nullptr && !m_interaction->GetWrapCuts().empty())
    SplitGroupsByWrapCutPlates(kind, info, groups);
  if (ok) {
    for (Members& group : groups) {
      // The degenerate test runs only on a group that has passed validation. A failing group is
      // emptied and not erased, which keeps the loop valid, and the next loop skips it.
      if (!FoundRelationship::ValidateMembers(type, group, &info) ||
          FoundRelationship::CheckDegenerateCoplaxis(type, group, &info, m_interaction)) {
        RecordReason(info, group, kReasonCheck);
        group.clear();
      }
    }
  }

  // The checked groups are moved aside so that groups starts empty and collects the output of the
  // symmetry and host steps.
  std::vector<Members> checked;
  checked.swap(groups);
  const bool host = !m_bypassHost && m_options != nullptr &&
                    m_options->GetFoundRelationshipCallback() != nullptr;
  for (Members& group : checked) {
    if (!ok) break;
    if (group.empty()) continue;
    std::vector<Members> split;
    std::vector<SymmetricMembersInfo> symmetric;
    // A single member has no partner to be grouped with, so it goes on unchanged.
    if (group.size() == 1) {
      split.push_back(group);
    } else {
      // A result of one part as large as the group means that nothing was split. Otherwise the
      // reason goes to every member of the original group: four members split into three and one
      // give four records.
      ok = GroupFoundRelationshipMembersBySymmetry(group, type, &info, split, symmetric);
      if (!split.empty() && (split.size() > 1 || split.front().size() != group.size()))
        RecordReason(info, group, kReasonSymmetry);
    }
    if (host) {
      std::vector<Members> answer;
      // The answer replaces the split, whether modified or not. The reason is recorded before the
      // move, since the members are gone from the local list afterwards.
      const bool modified = CallFoundRelationshipCallback(split, kind, &info, symmetric, answer);
      for (Members& regrouped : answer) {
        if (modified) RecordReason(info, regrouped, kReasonHost);
        groups.push_back(std::move(regrouped));
      }
    } else {
      for (Members& part : split) groups.push_back(std::move(part));
    }
  }

  // Validated again because the symmetry split and the host can both have produced groups that the
  // first check never saw.
  if (ok) {
    for (Members& group : groups) {
      if (!FoundRelationship::ValidateMembers(type, group, &info)) {
        RecordReason(info, group, kReasonCheck);
        group.clear();
      }
    }
  }
  return ok;
}

// Only pair members are tested against the entity filter; relationship members pass through. The
// order of those that stay is unchanged.
void GeometricFinder::FilterFoundRelationshipMembers(Members& members) {
  members.erase(std::remove_if(members.begin(), members.end(),
                               [&](const FoundRelationshipMember& member) {
                                 return member.IsRefDefPairMember() && FilterEntity(member.tag);
                               }),
                members.end());
}

bool GeometricFinder::FilterCoplaxisBlendMembers(int kind, std::vector<Members>& groups) {
  if (kind != ZEM::GeometricFindRelationshipTypeCoplaxis || m_interaction == nullptr) return true;
  std::vector<RefDefPair> pairs;
  for (Members& group : groups) {
    Members kept;
    for (const FoundRelationshipMember& member : group) {
      member.GetMembers(pairs);
      // A member goes only when all its pairs are such blends. With one blend and one ordinary
      // face it is kept.
      const bool keep = std::any_of(pairs.begin(), pairs.end(), [&](const RefDefPair& pair) {
        return !m_interaction->EntityIsBlendWithMutuallyDependent(pair.first);
      });
      if (keep) kept.push_back(member);
    }
    if (kept.size() != group.size()) group = std::move(kept);
  }
  return true;
}

// Applies to a member that stands for exactly one pair, whose face is a thickness face with at
// least one wrap cut. The outputs are written only when the result is true, and of several cuts
// the first one is reported.
bool GeometricFinder::GetMemberPlateAndWrapCut(Interaction* session,
                                               const FoundRelationshipMember& member,
                                               int32_t& plate, int32_t& wrapCut) {
  std::vector<RefDefPair> pairs;
  member.GetMembers(pairs);
  if (session == nullptr || pairs.size() != 1) return false;
  const int32_t face = pairs.front().first;
  if (!session->FaceIsThicknessFace(face)) return false;
  std::vector<WrapCut*> cuts;
  if (!session->FaceGetWrapCuts(face, cuts) || cuts.empty()) return false;
  plate = session->FaceGetPlate(face);
  wrapCut = cuts.front()->GetTag();
  return true;
}

// Splits a group by plate only if every member lies on a thickness face of a plate that some
// member of the group reaches through a wrap cut. One member elsewhere leaves the whole group as
// it was.
void GeometricFinder::SplitGroupsByWrapCutPlates(int, FoundRelationshipAuxInfo&,
                                                 std::vector<Members>& groups) {
  std::vector<Members> result;
  bool anySplit = false;
  for (const Members& group : groups) {
    if (group.size() < 2) {
      result.push_back(group);
      continue;
    }
    // Plates with a wrap cut are collected over the whole group first, so that a member without a
    // cut of its own still qualifies through another member on the same plate.
    std::set<int32_t> cutPlates;
    for (const FoundRelationshipMember& member : group) {
      int32_t plate = 0, cut = 0;
      if (GetMemberPlateAndWrapCut(m_interaction, member, plate, cut)) cutPlates.insert(plate);
    }
    std::vector<int32_t> plates;
    bool allOnCutPlates = !cutPlates.empty();
    std::vector<RefDefPair> pairs;
    // The loop stops at the first member that does not qualify, so plates matches group index by
    // index only when allOnCutPlates is still true at the end. The split below depends on that.
    for (const FoundRelationshipMember& member : group) {
      if (!allOnCutPlates) break;
      member.GetMembers(pairs);
      const bool thickness =
          pairs.size() == 1 && m_interaction->FaceIsThicknessFace(pairs.front().first);
      const int32_t plate = thickness ? m_interaction->FaceGetPlate(pairs.front().first) : 0;
      allOnCutPlates = thickness && cutPlates.count(plate) != 0;
      plates.push_back(plate);
    }
    if (!allOnCutPlates) {
      result.push_back(group);
      continue;
    }
    // The map sorts by plate number, so the order of first appearance is kept separately. Members
    // on plates 7, 9, 7 give the first and third together, then the second.
    std::vector<int32_t> order;
    std::map<int32_t, Members> byPlate;
    for (size_t i = 0; i < group.size(); ++i) {
      if (byPlate.count(plates[i]) == 0) order.push_back(plates[i]);
      byPlate[plates[i]].push_back(group[i]);
    }
    anySplit = anySplit || order.size() > 1;
    for (int32_t plate : order) result.push_back(std::move(byPlate[plate]));
  }
  if (anySplit) groups = std::move(result);
}

// Expects groupOfMember to run parallel to members and nextGroup to be the first unused number.
// With groups 0, 0, 0, nextGroup 1 and an instance common to the first and third members, the
// result is 0, 1, 2: the whole group is broken up, not just the two that clash.
void GeometricFinder::SplitGroupsWithSharedInstances(const Members& members,
                                                     ZEM::GeometricFindRelationshipType type,
                                                     int nextGroup,
                                                     std::vector<int>& groupOfMember) {
  if (type == ZEM::GeometricFindRelationshipTypeCoplaxis ||
      type == ZEM::GeometricFindRelationshipTypeSymmetric)
    return;
  std::vector<bool> taken(members.size(), false);
  std::vector<Instance*> instances;
  for (size_t i = 0; i < members.size(); ++i) {
    if (taken[i]) continue;
    members[i].CollectMemberInstances(instances);
    std::set<Instance*> seen;
    for (Instance* instance : instances)
      if (instance != nullptr) seen.insert(instance);
    // A member without instances cannot start the comparison. Since the others of its group are
    // not yet marked as taken, the next one gets its turn as the first.
    if (seen.empty()) continue;
    std::vector<size_t> group{i};
    bool shared = false;
    for (size_t j = i + 1; j < members.size(); ++j) {
      if (groupOfMember[j] != groupOfMember[i]) continue;
      // Members compared here are not used as a starting point again, whether or not they end up
      // with a new number.
      taken[j] = true;
      group.push_back(j);
      members[j].CollectMemberInstances(instances);
      for (Instance* instance : instances)
        if (instance != nullptr && !seen.insert(instance).second) shared = true;
    }
    // Two members seen through one instance cannot be one class of that instance's copies.
    if (shared)
      for (size_t k = 1; k < group.size(); ++k) groupOfMember[group[k]] = nextGroup++;
  }
}

// Turns the satisfying pairs of a two-member relationship into positions within each member's own
// list of pairs. Entries are appended, so what symmetricInfo already holds stays.
void GeometricFinder::AddSymmetricMembersInfoFromAuxInfo(
    const Members& members, const FoundRelationshipAuxInfo& info,
    std::vector<SymmetricMembersInfo>& symmetricInfo) {
  if (members.size() != 2) return;
  std::vector<RefDefPair> first, second;
  members[0].GetMembers(first);
  members[1].GetMembers(second);
  const auto indexOf = [](const std::vector<RefDefPair>& pairs, const RefDefPair& pair) {
    const auto it = std::find(pairs.begin(), pairs.end(), pair);
    return it == pairs.end() ? -1 : static_cast<int>(it - pairs.begin());
  };
  // The order within a pair counts: the first half is looked up in the first member and the second
  // half in the second. With lists P, Q and R, S the pair (Q, R) gives 1 and 0, and a pair with a
  // half that is not found is skipped.
  for (const auto& [a, b] : info.satisfyingPairs) {
    const int i = indexOf(first, a);
    const int j = indexOf(second, b);
    if (i < 0 || j < 0) continue;
    symmetricInfo.push_back({i, j, {info.refDefPair, nullptr}});
  }
}

}  // namespace ZEMUNIT015
