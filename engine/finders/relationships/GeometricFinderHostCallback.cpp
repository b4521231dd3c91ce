// The host's found-relationship callback: the finder describes the groups it is about to turn
// into found relationships in the session's information object, lets the host read and regroup
// them, and takes the host's answer back.
#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <tuple>

#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipMemberDataConversion.h"
#include "foundation/Assertions.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Members = std::vector<FoundRelationshipMember>;
using MemberKey = std::tuple<int32_t, int32_t, int32_t>;

// Index, instance and type together identify a member here; any other content of the unit plays no
// part in matching. The host's answer comes back as units, so this key is what ties a returned
// unit to the member it was made from.
MemberKey KeyOf(const RelationshipMemberDataUnit& unit) {
  return {unit.index, unit.instance, static_cast<int32_t>(unit.type)};
}

// All records for a symmetric candidate; otherwise the pairs of two members, then the records
// of a member with itself about a plane some pair also uses.
std::vector<SymmetricMembersInfo> RecordsHandedOver(int kind,
                                                    const std::vector<SymmetricMembersInfo>& all) {
  if (kind == ZEM::GeometricFindRelationshipTypeSymmetric) return all;
  std::vector<SymmetricMembersInfo> out;
  std::set<FoundRelationshipAuxInfo::PlaneKey, SymmetryPlaneDefPairLessThan> pairPlanes;
  for (const SymmetricMembersInfo& record : all) {
    // Two passes are needed because a member's record with itself may stand before the pair that
    // uses the same plane, so pairPlanes must be complete before those records are judged. With
    // (a,a,P), (b,c,P), (d,d,Q) the result is (b,c,P), (a,a,P): pairs first, and Q is left out
    // because no pair uses it.
    if (record.firstMember == record.secondMember) continue;
    out.push_back(record);
    pairPlanes.insert(record.symmetryPlane);
  }
  for (const SymmetricMembersInfo& record : all)
    if (record.firstMember == record.secondMember && pairPlanes.count(record.symmetryPlane) != 0)
      out.push_back(record);
  return out;
}

}  // namespace

// Returns true when the host changed the groups. The answer is filled on each path, so the caller
// can use it whatever the result. symmetricInfo goes in as the finder's records and comes out as
// those left after the callback; the two early returns leave it untouched.
bool GeometricFinder::CallFoundRelationshipCallback(const std::vector<Members>& groups, int kind,
                                                    FoundRelationshipAuxInfo* info,
                                                    std::vector<SymmetricMembersInfo>& symmetricInfo,
                                                    std::vector<Members>& answer) {
  const bool selfSymmetry = info != nullptr && info->selfSymmetry;
  FoundRelationshipInformation* information =
      m_interaction != nullptr ? m_interaction->CreateFoundRelationshipInformation() : nullptr;
  // A non-null information object also proves that m_interaction is not null, which the later uses
  // of m_interaction rely on.
  if (information == nullptr) {
    answer = groups;
    return false;
  }
  // A self-symmetric candidate is not the host's to regroup; it only takes an index.
  if (kind == ZEM::GeometricFindRelationshipTypeSymmetric && selfSymmetry) {
    information->SetMaxIndex(information->GetMaxIndex() + 1);
    answer = groups;
    return false;
  }

  information->SetGeometricFinder(this);
  // The largest index is read before Clear and written back after it, so numbering carries on from
  // earlier relationships whatever Clear does to it.
  const int32_t maxIndexBefore = information->GetMaxIndex();
  information->Clear();
  information->SetMaxIndex(maxIndexBefore);

  RelationshipMemberGroupings groupings;
  // Maps each unit handed out back to the full member, because the host's regrouping names units
  // and the answer must hold members.
  std::map<MemberKey, FoundRelationshipMember> byValue;
  groupings.reserve(groups.size());
  for (const Members& group : groups) {
    std::vector<RelationshipMemberDataUnit> units;
    units.reserve(group.size());
    for (const FoundRelationshipMember& member : group) {
      const RelationshipMemberDataUnit unit = RelationshipMemberDataConversion::ToUnit(member);
      // emplace keeps the first member stored under a key. A repeated member, accepted without
      // complaint for self-symmetry, still goes into its group but counts once in byValue.size(),
      // the number of members given to the information object below.
      const bool fresh = byValue.emplace(KeyOf(unit), member).second;
      if (!selfSymmetry) Assertions::Check(fresh, "a member is handed to the host twice");
      units.push_back(unit);
    }
    groupings.push_back(std::move(units));
  }

  if (info != nullptr) {
    if (kind == ZEM::GeometricFindRelationshipTypeCoplaxis) {
      information->SetAuxiliaryInfo(info->refDefPairs);
      if (Assertions::Check(info->geometry != nullptr, "a coplaxis candidate without its plane"))
        information->SetCoplaxisPlaneData(info->geometry->point, info->geometry->direction);
    } else if (kind == ZEM::GeometricFindRelationshipTypeSymmetric) {
      information->SetAuxiliaryInfo({info->refDefPair});
      information->SetIsSelfSymmetry(info->selfSymmetry);
    }
  }

  // Kept apart from symmetricInfo, which is overwritten after the callback; the comparison at the
  // end needs both the records as handed over and those that came back.
  const std::vector<SymmetricMembersInfo> handedOver = RecordsHandedOver(kind, symmetricInfo);
  information->SetMemberDataBeforeCallback(this, groupings, static_cast<int>(byValue.size()),
                                           static_cast<ZEM::GeometricFindRelationshipType>(kind),
                                           handedOver);

  // The flag is up just for the host's call, and the clock brackets the same stretch, so preparing
  // the groups and reading the answer are not charged to the callback time. With no callback set,
  // the steps still run and add next to nothing.
  information->SetIsInCallback(true);
  const auto start = std::chrono::steady_clock::now();
  if (m_options != nullptr && m_options->GetFoundRelationshipCallback() != nullptr)
    m_options->GetFoundRelationshipCallback()(m_interaction->GetTag(), information->GetTag());
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  information->SetIsInCallback(false);
  m_interaction->GetInfoCollector().IncrementFoundRelationshipsCallbacksTime(elapsed.count());

  answer.clear();
  std::vector<int32_t> indices;
  information->GetRelationshipIndices(indices);
  // The new maximum lies one above both the indices in use and the old maximum. With an old
  // maximum of 7, indices 3 and 9 give 10, while indices 2 and 3 give 8. With no indices this step
  // leaves the maximum alone.
  if (!indices.empty()) {
    const int32_t largest = std::max(*std::max_element(indices.begin(), indices.end()),
                                     maxIndexBefore);
    information->SetMaxIndex(largest + 1);
  }

  if (!information->IsModified()) {
    answer = groups;
  } else {
    RelationshipMemberGroupings regrouped;
    information->GetMemberGroupings(regrouped);
    // Modified but without groupings means that the host broke the groups up: each member becomes
    // a group of its own, so {a,b}, {c} turns into {a}, {b}, {c}.
    if (regrouped.empty()) {
      for (const Members& group : groups)
        for (const FoundRelationshipMember& member : group) answer.push_back({member});
    } else {
      for (const std::vector<RelationshipMemberDataUnit>& units : regrouped) {
        Members group;
        for (const RelationshipMemberDataUnit& unit : units) {
          // Units are looked up rather than converted, so the answer carries the finder's own
          // members. A unit with no entry is reported and left out of its group; the groups keep
          // the host's order.
          const auto found = byValue.find(KeyOf(unit));
          if (Assertions::Check(found != byValue.end(), "the host names a member not handed over"))
            group.push_back(found->second);
        }
        answer.push_back(std::move(group));
      }
    }
  }

  // Planes of members symmetric to themselves that the host dropped lose those members' data.
  information->GetSymmetryInfoData(symmetricInfo);
  // The sizes are compared first, so the set is built just when the number of records has changed.
  // If (b,c,P) and (a,a,P) went out and (b,c,P) alone came back, 1 differs from 2 and P is
  // dropped. Missing pair records are not collected here, since on-plane data concerns members
  // paired with themselves.
  if (!handedOver.empty() && symmetricInfo.size() != handedOver.size() && info != nullptr) {
    const SymmetricMembersInfoSet kept(symmetricInfo.begin(), symmetricInfo.end());
    FoundRelationshipAuxInfo::PlaneKeySet dropped;
    for (const SymmetricMembersInfo& record : handedOver)
      if (record.firstMember == record.secondMember && kept.count(record) == 0)
        dropped.insert(record.symmetryPlane);
    if (!dropped.empty()) info->RemoveOnPlaneMembers(dropped);
  }
  return information->IsModified();
}

}  // namespace ZEMUNIT015
