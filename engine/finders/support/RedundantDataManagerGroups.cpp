// Redundant groups of a found relationship's members, and the between-group condition that
// ties the remaining conditions of the members together.
#include <algorithm>
#include <iterator>
#include <memory>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RedundantGroup.h"
#include "finders/support/RedundantDataManager.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ReferenceBase.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindRelationshipType;

// Both tests are needed because the flag alone doesn't settle the type. AssignMembersToGroups uses
// the answer to decide whether member 0 has to be grouped.
bool IsSelfSymmetric(const FoundRelationship& relationship) {
  return relationship.GetType() == ZEM::GeometricFindRelationshipTypeSymmetric &&
         relationship.IsSelfSymmetry();
}

// The pairs that belong to the relationship without being members: a coplaxis relationship's
// auxiliary pairs, a mirror's symmetry plane.
void CollectExtraRefDefPairs(const FoundRelationship& relationship, std::vector<RefDefPair>& out) {
  // Clearing first means that a type with no extra pairs, or a self-symmetric mirror, yields an
  // empty list whatever the caller passed in.
  out.clear();
  const std::vector<RefDefPair>& auxiliary = relationship.GetAuxiliarRefDefPairArray();
  if (relationship.GetType() == ZEM::GeometricFindRelationshipTypeCoplaxis) {
    out = auxiliary;
  } else if (relationship.GetType() == ZEM::GeometricFindRelationshipTypeSymmetric &&
             !relationship.IsSelfSymmetry() && !auxiliary.empty()) {
    // Only the first auxiliary pair is taken for a mirror, while a coplaxis relationship copies
    // the whole array.
    out.push_back(auxiliary.front());
  }
}

// A condition ties two pairs when it contains both and they sit in different subsets. With a in
// subset 0 and b in subset 2 the result is true; with both in subset 1 it is false, since sharing
// a subset is no tie.
bool HoldsPairsInDifferentSubsets(const RedundantCondition& condition, const RefDefPair& a,
                                  const RefDefPair& b) {
  int32_t subsetA = -1;
  int32_t subsetB = -1;
  return condition.IsRefDefPairInRedundantCondition(a, subsetA) &&
         condition.IsRefDefPairInRedundantCondition(b, subsetB) && subsetA != subsetB;
}

// AddRefDefPairToGroups restricts these kinds to the extra pairs' group once extra pairs exist. A
// kind added here falls under that restriction too.
bool IsRigidKind(RedundantConditionType kind) {
  return kind == RedundantConditionTypeRigidFeature ||
         kind == RedundantConditionTypeRigidRelations ||
         kind == RedundantConditionTypeBodyCoordinateSystem;
}

}  // namespace

// Works in three stages: FormPairGroups partitions the pairs by shared conditions,
// AssignMembersToGroups turns the pair groups into lists of member indices, and
// AreRedundantGroupsAcceptable may reject the whole result. Nothing is stored on the relationship
// or in m_groups before the last check has passed.
void RedundantDataManager::CreateRedundantGroups(FoundRelationship* relationship) {
  if (relationship == nullptr) return;
  std::vector<RefDefPair> orderedPairs;
  PairMembers pairMembers;
  PairGroupIndex pairGroupIndex;
  ConditionSet usedConditions;
  FormPairGroups(*relationship, orderedPairs, pairMembers, pairGroupIndex, usedConditions);
  MemberGroups memberGroups;
  AssignMembersToGroups(*relationship, orderedPairs, pairMembers, pairGroupIndex, memberGroups);
  // An empty map is the common signal for "nothing to group": fewer than two members, no condition
  // shared between members, or a self-symmetric relationship whose first member stayed ungrouped.
  if (memberGroups.empty() ||
      !AreRedundantGroupsAcceptable(memberGroups, relationship->GetMembers(), usedConditions,
                                    relationship->GetType()))
    return;
  relationship->SetRedundantGroups(memberGroups);
  // The groups are read back from the relationship because memberGroups holds only indices, while
  // m_groups needs the RedundantGroup objects. Entries are appended, so m_groups accumulates over
  // successive relationships.
  for (RedundantGroup* group : relationship->GetRedundantGroups())
    if (group != nullptr) m_groups.push_back(group);
}

// Runs in two passes. The first records, for each member pair, its members and its usable
// conditions, and counts how many members each condition touches. The second needs those finished
// counts to drop conditions that touch a single member, and sorts the pairs into preferred and
// other ones.
void RedundantDataManager::CollectGroupingConditions(const FoundRelationship& relationship,
                                                     std::vector<RefDefPair>& orderedPairs,
                                                     PairMembers& pairMembers,
                                                     std::vector<RefDefPair>& extraPairs,
                                                     PairConditions& pairConditions) const {
  const Kind type = relationship.GetType();
  const std::vector<FoundRelationshipMember>& members = relationship.GetMembers();
  std::vector<RefDefPair> allPairs;
  std::map<RedundantCondition*, std::vector<int32_t>> conditionMembers;
  for (size_t i = 0; i < members.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    std::vector<RefDefPair> memberPairs;
    members[i].GetEffectiveRefDefPairs(memberPairs);
    allPairs.insert(allPairs.end(), memberPairs.begin(), memberPairs.end());
    // A set per member makes a condition count once for that member, however many of its pairs
    // hold it. If member 0 has pairs p and q that are both in condition C, C gets the list {0} and
    // not {0, 0}, so the second pass still drops it.
    ConditionSet memberConditions;
    for (const RefDefPair& pair : memberPairs) {
      // A pair shared by members 0 and 2 ends up with the list {0, 2}, which later places both
      // members in that pair's group.
      pairMembers[pair].push_back(index);
      std::vector<RedundantCondition*> conditions;
      CollectRedundantConditionsOfRefDefPair(pair, conditions);
      ConditionSet retained;
      for (RedundantCondition* condition : conditions) {
        if (!condition->IsValidForRelationshipType(type) ||
            condition->GetType() == RedundantConditionTypeSymmetricSides)
          continue;
        // A condition without geometry passes. For a coplaxis relationship, one with geometry must
        // match the relationship's auxiliary geometry; for other types the geometry is not
        // compared.
        const GeometryData* geometry = condition->GetConditionGeometry();
        if (geometry != nullptr && type == ZEM::GeometricFindRelationshipTypeCoplaxis &&
            !CompareGeometryData(*geometry, relationship.GetAuxiliaryGeomery(), nullptr, nullptr,
                                 nullptr, nullptr, nullptr))
          continue;
        retained.insert(condition);
      }
      // Skipping here keeps empty sets out of pairConditions, so the presence of an entry means
      // that the pair has at least one condition. FormPairGroups and AddRefDefPairToGroups rely on
      // that.
      if (retained.empty()) continue;
      memberConditions.insert(retained.begin(), retained.end());
      pairConditions[pair] = std::move(retained);
    }
    for (RedundantCondition* condition : memberConditions)
      conditionMembers[condition].push_back(index);
  }
  CollectExtraRefDefPairs(relationship, extraPairs);
  // The index -1 marks a pair that stands for no member. AssignMembersToGroups skips it, so it
  // never becomes a group entry.
  for (const RefDefPair& extra : extraPairs) pairMembers[extra].push_back(-1);

  // Only conditions that touch several members can group them.
  std::vector<RefDefPair> preferred;
  std::vector<RefDefPair> others;
  for (const RefDefPair& pair : allPairs) {
    // A pair used by several members comes up more than once in allPairs. Later visits see the
    // already narrowed set, or no entry at all, and reach the same verdict, so the repetition does
    // no harm.
    const auto entry = pairConditions.find(pair);
    bool isPreferred = false;
    if (entry != pairConditions.end()) {
      ConditionSet retained;
      for (RedundantCondition* condition : entry->second) {
        if (conditionMembers[condition].size() <= 1) continue;
        retained.insert(condition);
        if (!isPreferred && condition->IsRefDefPairInPreferredSubset(pair)) isPreferred = true;
      }
      if (retained.empty())
        pairConditions.erase(entry);
      else
        entry->second = std::move(retained);
    }
    (isPreferred ? preferred : others).push_back(pair);
  }
  // The order matters: groups are opened in this sequence and members are listed in the order
  // their pairs are visited, so preferred pairs lead their groups. Within both halves the member
  // order is kept.
  orderedPairs = std::move(preferred);
  orderedPairs.insert(orderedPairs.end(), others.begin(), others.end());
}

// Partitions the pairs into groups and returns the result as an index from pair to group. The
// index stays empty when there are fewer than two members or no shared condition, and
// AssignMembersToGroups then does nothing.
void RedundantDataManager::FormPairGroups(const FoundRelationship& relationship,
                                          std::vector<RefDefPair>& orderedPairs,
                                          PairMembers& pairMembers, PairGroupIndex& pairGroupIndex,
                                          ConditionSet& usedConditions) const {
  if (relationship.GetMemberCount() < 2) return;
  std::vector<RefDefPair> extraPairs;
  PairConditions pairConditions;
  CollectGroupingConditions(relationship, orderedPairs, pairMembers, extraPairs, pairConditions);
  if (pairConditions.empty()) return;
  PairGroups pairGroups;
  // Extra pairs go in first, with -1 as the group index, so that their own group is settled before
  // any member pair is tested against it.
  for (const RefDefPair& extra : extraPairs)
    AddRefDefPairToGroups(extra, pairConditions, extraPairs, -1, pairGroups, usedConditions);
  // The index is 0 only if the extra pairs all landed in one group. Two auxiliary pairs in one
  // group give size 1 and front size 2, hence 0. If one of them had no conditions, the front size
  // is 1, the result is -1, and no group matches it. Without extra pairs it is -1 as well.
  const int32_t extraGroupIndex =
      pairGroups.size() == 1 && pairGroups.front().size() == extraPairs.size() ? 0 : -1;
  for (const RefDefPair& pair : orderedPairs)
    AddRefDefPairToGroups(pair, pairConditions, extraPairs, extraGroupIndex, pairGroups,
                          usedConditions);
  for (size_t g = 0; g < pairGroups.size(); ++g)
    for (const RefDefPair& pair : pairGroups[g]) pairGroupIndex[pair] = static_cast<int32_t>(g);
}

// Looks through the existing groups for those tied to the pair by a common condition. No match
// opens a new group, one match extends it, and several matches are merged, because the pair
// connects them. With groups {a} and {b} and a pair c tied to both, the result is {a, b, c} and
// {}.
void RedundantDataManager::AddRefDefPairToGroups(const RefDefPair& pair,
                                                 const PairConditions& pairConditions,
                                                 const std::vector<RefDefPair>& extraPairs,
                                                 int32_t extraGroupIndex, PairGroups& pairGroups,
                                                 ConditionSet& usedConditions) {
  const auto own = pairConditions.find(pair);
  if (own == pairConditions.end()) return;
  const bool isExtra = std::find(extraPairs.begin(), extraPairs.end(), pair) != extraPairs.end();
  // A condition that has tied the pair to one group is not tried on later groups in the same call,
  // so one condition alone cannot merge two existing groups through this pair.
  ConditionSet usedHere;
  std::vector<size_t> joined;
  for (size_t g = 0; g < pairGroups.size(); ++g) {
    bool joins = false;
    for (const RefDefPair& other : pairGroups[g]) {
      // A repeated pair always rejoins the group that holds it, so its group index stays unique.
      // It may still pull in other groups that were opened since its last visit.
      if (other == pair) {
        joins = true;
        break;
      }
      const auto theirs = pairConditions.find(other);
      if (theirs == pairConditions.end()) continue;
      std::vector<RedundantCondition*> common;
      // std::set_intersection needs both ranges sorted by the same order, here the default
      // operator<, which ConditionSet therefore has to follow.
      std::set_intersection(own->second.begin(), own->second.end(), theirs->second.begin(),
                            theirs->second.end(), std::back_inserter(common));
      for (RedundantCondition* condition : common) {
        if (usedHere.count(condition) != 0) continue;
        // Rigid conditions join the extra pairs' group only, once extra pairs exist.
        const bool admissible = isExtra || extraPairs.empty() ||
                                !IsRigidKind(condition->GetType()) ||
                                static_cast<int32_t>(g) == extraGroupIndex;
        if (admissible && HoldsPairsInDifferentSubsets(*condition, pair, other)) {
          joins = true;
          // The record is read by AreRedundantGroupsAcceptable, which judges the grouping by the
          // conditions that actually joined something and not by those merely present.
          usedConditions.insert(condition);
          usedHere.insert(condition);
          break;
        }
      }
      if (joins) break;
    }
    if (joins) joined.push_back(g);
  }
  if (joined.empty()) {
    // A pair with conditions but no partner still gets a group of its own, so its member can count
    // as grouped.
    pairGroups.push_back({pair});
    return;
  }
  // Emptied groups keep their place so that the indices stay.
  std::vector<RefDefPair>& target = pairGroups[joined.front()];
  for (size_t k = 1; k < joined.size(); ++k) {
    std::vector<RefDefPair>& merged = pairGroups[joined[k]];
    target.insert(target.end(), merged.begin(), merged.end());
    merged.clear();
  }
  target.push_back(pair);
}

// Places each member in the group of the first of its pairs that has one. When a later pair of the
// same member lies in another group, the two groups are merged, since the member belongs to both.
// Example: group 0 holds [0], group 1 holds [1], and a further pair of group 1 belongs to member
// 0. Group 1 becomes [1, 0] and group 0 is erased.
void RedundantDataManager::AssignMembersToGroups(const FoundRelationship& relationship,
                                                 const std::vector<RefDefPair>& orderedPairs,
                                                 const PairMembers& pairMembers,
                                                 const PairGroupIndex& pairGroupIndex,
                                                 MemberGroups& memberGroups) {
  if (pairGroupIndex.empty()) return;
  // Maps a member to its current key in memberGroups. The two must change together, because a
  // stale key would make the merge below look up an erased group.
  std::map<int, int> placed;
  int first = -1;
  for (const RefDefPair& pair : orderedPairs) {
    const auto index = pairGroupIndex.find(pair);
    if (index == pairGroupIndex.end() || index->second < 0) continue;
    const int group = index->second;
    const auto members = pairMembers.find(pair);
    if (members == pairMembers.end()) continue;
    for (int member : members->second) {
      if (member == -1) continue;
      const auto where = placed.find(member);
      if (where == placed.end()) {
        memberGroups[group].push_back(member);
        placed[member] = group;
        if (first == -1) first = member;
        continue;
      }
      const int other = where->second;
      if (other == group) continue;
      // The pair's own group survives, so the pair's later members join the merged group.
      std::vector<int>& survivor = memberGroups[group];
      // The search keeps a member from being listed twice in the surviving group.
      for (int moved : memberGroups[other])
        if (std::find(survivor.begin(), survivor.end(), moved) == survivor.end())
          survivor.push_back(moved);
      memberGroups.erase(other);
      // Every member placed under the erased key is redirected, not just the one that caused the
      // merge.
      for (auto& [placedMember, key] : placed)
        if (key == other) key = group;
    }
  }
  // For a self-symmetric relationship, groups without member 0 are worthless as a whole, and
  // clearing them makes CreateRedundantGroups leave the relationship unchanged.
  if (IsSelfSymmetric(relationship) && placed.count(0) == 0) memberGroups.clear();
}

// Accepts a grouping that covers every member whatever the type. A partial one is refused only for
// the equivalence kinds and coplaxis, and only when a pattern condition helped to build it. With
// three identical members and groups covering 0 and 1, a used PatternOccurrences condition gives
// false; without it the result is true.
bool RedundantDataManager::AreRedundantGroupsAcceptable(
    const MemberGroups& memberGroups, const std::vector<FoundRelationshipMember>& members,
    const ConditionSet& usedConditions, ZEM::GeometricFindRelationshipType type) {
  std::set<int> grouped;
  for (const auto& [key, list] : memberGroups) grouped.insert(list.begin(), list.end());
  bool everyMember = true;
  for (size_t i = 0; i < members.size() && everyMember; ++i)
    everyMember = grouped.count(static_cast<int>(i)) != 0;
  if (everyMember) return true;
  // The range test depends on the enumerators from Identical to SameShape being contiguous, so a
  // type inserted between them is treated as an equivalence kind.
  const bool equivalenceKind =
      (type >= ZEM::GeometricFindRelationshipTypeIdentical &&
       type <= ZEM::GeometricFindRelationshipTypeSameShape) ||
      type == ZEM::GeometricFindRelationshipTypeCoplaxis;
  if (!equivalenceKind) return true;
  // A pattern that groups only some members would leave the others unrelated to it.
  return std::none_of(usedConditions.begin(), usedConditions.end(), [](RedundantCondition* c) {
    return c->GetType() == RedundantConditionTypePatternOccurrences;
  });
}

// Collects the conditions still found on the members' pairs, then builds a single BetweenGroups
// condition whose subsets hold one pair each. It reads the relationship's redundant groups, so
// CreateRedundantGroups has to run first if groups are to be taken into account.
void RedundantDataManager::FindBetweenGroupConditions(FoundRelationship* relationship) {
  if (relationship == nullptr || relationship->GetMemberCount() < 2) return;
  const Kind type = relationship->GetType();
  if (type == ZEM::GeometricFindRelationshipTypeSymmetric &&
      (relationship->IsSelfSymmetry() || relationship->IsSymmetryBetweenRigidGroups()))
    return;

  // These are pointers into the relationship's own lists, valid only while its groups and members
  // stay unchanged. The full member list stands in when there are no groups.
  std::vector<const std::vector<FoundRelationshipMember>*> memberLists;
  for (RedundantGroup* group : relationship->GetRedundantGroups())
    if (group != nullptr) memberLists.push_back(&group->members);
  if (relationship->GetRedundantGroups().empty()) memberLists.push_back(&relationship->GetMembers());

  PairSet memberPairs;
  ConditionSet working;
  ConditionSet offsets;
  ConditionSet activeOffsets;
  std::map<FoundRelationshipMember, RedundantCondition*> tied;
  size_t lastListSize = 0;
  for (const std::vector<FoundRelationshipMember>* list : memberLists) {
    lastListSize = list->size();
    for (const FoundRelationshipMember& member : *list) {
      std::vector<RefDefPair> pairs;
      member.GetEffectiveRefDefPairs(pairs);
      for (const RefDefPair& pair : pairs) {
        memberPairs.insert(pair);
        std::vector<RedundantCondition*> conditions;
        CollectRedundantConditionsOfRefDefPair(pair, conditions);
        for (RedundantCondition* condition : conditions) {
          if (!condition->IsSuitableForBetweenGroupCondition(type) ||
              IsOffsetSidesCoveredByOffsetRelation(*condition))
            continue;
          switch (condition->GetType()) {
            case RedundantConditionTypeOffsetFaces:
            case RedundantConditionTypeOffsetSides:
              // Offset conditions are held back because whether they count depends on the whole
              // set, which is known only after the last member.
              offsets.insert(condition);
              if (IsOffsetConditionActive(*condition)) activeOffsets.insert(condition);
              break;
            case RedundantConditionTypeBetweenGroups:
              // An existing BetweenGroups condition is noted per member and kept out of working,
              // so it is not used as a source for a new one.
              tied[member] = condition;
              break;
            default:
              working.insert(condition);
              break;
          }
        }
      }
    }
  }
  // Offset conditions count only when the operation moves all of them or none.
  if (activeOffsets.empty() || activeOffsets.size() == offsets.size())
    working.insert(offsets.begin(), offsets.end());
  if ((relationship->GetRedundantGroups().size() == 1 && working.size() == 1) ||
      tied.size() == lastListSize)
    return;

  std::vector<RefDefPair> extraPairs;
  CollectExtraRefDefPairs(*relationship, extraPairs);
  const bool symmetric = type == ZEM::GeometricFindRelationshipTypeSymmetric;
  // A pair held by several conditions enters the new condition once, through the first condition
  // that offers it.
  PairSet taken;
  RedundantCondition::Subsets subsets;
  for (RedundantCondition* condition : working) {
    for (const std::vector<RefDefPair>& subset : condition->GetRefDefPairSubsets()) {
      for (const RefDefPair& pair : subset) {
        if (taken.count(pair) != 0) continue;
        // In a symmetric relationship, profile edges for which the smooth continuation query
        // returns a nonzero value are left out.
        if (symmetric && m_interaction != nullptr &&
            m_interaction->EntityIsProfileEdge(pair.first) &&
            m_interaction->GetLXUtils().EdgeAskSmoothContinuation(pair.first) != 0)
          continue;
        // Pattern conditions may bring in pairs of occurrences that are not members. Other kinds
        // contribute only pairs collected from the member lists above.
        if (condition->GetType() != RedundantConditionTypePatternOccurrences &&
            memberPairs.count(pair) == 0)
          continue;
        taken.insert(pair);
        // One pair per subset puts any two of these pairs in different subsets, which is what
        // counts as a tie in HoldsPairsInDifferentSubsets.
        subsets.push_back({pair});
      }
    }
    for (const RefDefPair& extra : extraPairs) subsets.push_back({extra});
  }
  // A single subset has nothing to be tied to, so no condition is created.
  if (subsets.size() > 1)
    AddRedundantCondition(
        new RedundantCondition(RedundantConditionTypeBetweenGroups, type, subsets, -1));
}

// Tells whether the running operation moves the condition's offset. For offset faces one face
// being offset is enough. For offset sides there must be an offset relation about to change that
// all subsets share.
bool RedundantDataManager::IsOffsetConditionActive(const RedundantCondition& condition) {
  switch (condition.GetType()) {
    case RedundantConditionTypeOffsetFaces: {
      if (m_interaction == nullptr) return false;
      std::vector<RefDefPair> pairs;
      condition.GetAllRefDefPairs(pairs);
      return std::any_of(pairs.begin(), pairs.end(), [this](const RefDefPair& pair) {
        return m_interaction->IsFaceBeingOffset(pair.first);
      });
    }
    case RedundantConditionTypeOffsetSides: {
      std::set<Relation*, TaggedEntityPtrLessThan> relations;
      return CollectOffsetRelationsToChangeForSubsets(condition.GetRefDefPairSubsets(),
                                                      relations) &&
             !relations.empty();
    }
    default:
      return false;
  }
}

// Offset sides are redundant when an OffsetRelations condition already exists for one of their
// pairs. Other condition types always give false and are thus never filtered out by this test.
bool RedundantDataManager::IsOffsetSidesCoveredByOffsetRelation(
    const RedundantCondition& condition) const {
  if (condition.GetType() != RedundantConditionTypeOffsetSides) return false;
  std::vector<RefDefPair> pairs;
  condition.GetAllRefDefPairs(pairs);
  return std::any_of(pairs.begin(), pairs.end(), [this](const RefDefPair& pair) {
    const std::vector<RedundantCondition*>* list =
        FindConditionList(pair, RedundantConditionTypeOffsetRelations);
    return list != nullptr && !list->empty();
  });
}

// Finds the offset relations due to change that are common to all subsets, by intersecting the
// per-subset results. If subset 0 is bound to {R1, R2} and subset 1 to {R2, R3}, the result is
// {R2}. A subset without such a relation empties the result. On the early returns the caller's set
// is left untouched.
bool RedundantDataManager::CollectOffsetRelationsToChangeForSubsets(
    const RedundantCondition::Subsets& subsets,
    std::set<Relation*, TaggedEntityPtrLessThan>& relations) const {
  OperationsManager* operations =
      m_interaction != nullptr ? m_interaction->GetOperationsManager() : nullptr;
  if (operations == nullptr) return false;
  const std::set<Relation*, TaggedEntityPtrLessThan> changed = operations->GetRelationsToChange();
  if (changed.empty()) return false;
  for (size_t k = 0; k < subsets.size(); ++k) {
    std::set<Relation*, TaggedEntityPtrLessThan> bound;
    for (const RefDefPair& pair : subsets[k]) {
      Reference* reference = m_interaction->FindInReferenceMap(pair, false);
      if (reference == nullptr) continue;
      std::vector<Relation*> candidates;
      reference->GetRelations(candidates);
      // Relations may be attached to the head of the reference's equivalence class instead of the
      // reference itself, so both are searched. A relation found twice is absorbed by the set.
      EquivalenceClass* equivalence = reference->GetEquivalenceClass(0);
      if (equivalence != nullptr && equivalence->GetHeadReference() != nullptr) {
        std::vector<Relation*> headRelations;
        equivalence->GetHeadReference()->GetRelations(headRelations);
        candidates.insert(candidates.end(), headRelations.begin(), headRelations.end());
      }
      for (Relation* relation : candidates)
        if (relation != nullptr && relation->GetType() == ZEM::RelationTypeOffset &&
            changed.count(relation) != 0)
          bound.insert(relation);
    }
    // The first subset seeds the result. Intersecting it with the initially empty set would leave
    // nothing for the later subsets to match.
    if (k == 0) {
      relations = std::move(bound);
    } else {
      std::set<Relation*, TaggedEntityPtrLessThan> common;
      // The comparator must be the one that orders the sets, since the algorithm requires both
      // inputs sorted by it.
      std::set_intersection(relations.begin(), relations.end(), bound.begin(), bound.end(),
                            std::inserter(common, common.end()), TaggedEntityPtrLessThan());
      relations = std::move(common);
    }
  }
  return !relations.empty();
}

int RedundantDataManager::TestCreateRedundantGroups(
    const std::vector<FoundRelationshipMember>& members, std::vector<RedundantGroup*>& out,
    const FoundRelationshipAuxInfo* aux) {
  std::unique_ptr<FoundRelationship> relationship(
      FoundRelationship::Create(ZEM::GeometricFindRelationshipTypeIdentical, members, aux));
  CreateRedundantGroups(relationship.get());
  // The output is the manager's whole list, so groups created by earlier calls are included in it
  // and in the returned count.
  out = m_groups;
  return static_cast<int>(m_groups.size());
}

// The count covers the groups of all the lists together, plus those already present in m_groups.
int RedundantDataManager::TestCreateRedundantGroupsForOffsets(
    const std::vector<std::vector<FoundRelationshipMember>>& memberLists) {
  for (const std::vector<FoundRelationshipMember>& members : memberLists) {
    std::unique_ptr<FoundRelationship> relationship(
        FoundRelationship::Create(ZEM::GeometricFindRelationshipTypeIdentical, members, nullptr));
    CreateRedundantGroups(relationship.get());
  }
  return static_cast<int>(m_groups.size());
}

}  // namespace ZEMUNIT015
