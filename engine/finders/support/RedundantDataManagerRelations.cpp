// The conditions that come from no structure object: the toolkit's offset and coincident faces,
// fixed entities, coplanar profile edges, the seeds of the current operations, the two sides of
// the seed's offset and symmetric relationships, and the relations the operations change.
#include <lithocore/lx.h>

#include <map>
#include <set>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/RedundantDataManager.h"
#include "foundation/Assertions.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ZEMPart.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// Hands back the pointer it was given, so a new condition can be created, opened to all
// relationship types and pushed in one expression.
RedundantCondition* ValidForAll(RedundantCondition* condition) {
  condition->SetValidForAllTypes();
  return condition;
}

// Keeps the order and any duplicates of the tags and gives each pair the same instance. An empty
// tag list gives an empty result.
std::vector<RefDefPair> PairedWith(const std::vector<int32_t>& tags, Instance* instance) {
  std::vector<RefDefPair> pairs;
  pairs.reserve(tags.size());
  for (int32_t tag : tags) pairs.emplace_back(tag, instance);
  return pairs;
}

bool HasType(GeometricFinder& finder, ZEM::GeometricFindRelationshipType type) {
  // The shift binds tighter than the bitwise and, so this reads bit number type of the mask. A
  // type with value 3, for example, is on when the mask contains 8.
  return (finder.GetFindRelationshipTypeMask() >> type & 1u) != 0;
}

// The pairs of a two-sided relationship's members, each side expanded; empty for fewer members.
RedundantCondition::Subsets SidesOf(const FoundRelationship& relationship) {
  // Only members 0 and 1 are expanded, so the index of a side equals the index of its member. The
  // callers rely on this when they pass a preferred side, and they treat the empty result as a
  // relationship to skip.
  if (relationship.GetMembers().size() < 2) return {};
  RedundantCondition::Subsets sides(2);
  relationship.GetMembers()[0].GetMembers(sides[0]);
  relationship.GetMembers()[1].GetMembers(sides[1]);
  return sides;
}

// The seed's relationships of the type, completed on demand, and its first identical one.
FoundRelationship* CompleteForSeed(GeometricFinder& finder, const RefDefPair& seed,
                                   std::vector<RefDefPair>* candidates,
                                   ZEM::GeometricFindRelationshipType type,
                                   std::vector<FoundRelationship*>& out) {
  // The relationships go to out, while the return value answers a separate question: which
  // identical relationship the seed belongs to. It is null when the seed has none, so callers must
  // test it before comparing members against it.
  finder.CompleteSeedForRelationshipType(seed, candidates, type, &out);
  std::vector<FoundRelationship*> identicals;
  finder.GetFoundData().GetFoundRelationships(seed, ZEM::GeometricFindRelationshipTypeIdentical,
                                              identicals);
  return identicals.empty() ? nullptr : identicals.front();
}

}  // namespace

// Appends at most one condition, holding the offset faces of both lists under the seed's instance.
// A seed that is not a face, or for which a plate is reported, leaves the result untouched.
void RedundantDataManager::CreateRedundantConditionsForOffsetFaces(const RefDefPair& seed,
                                                                   Conditions& result) {
  if (m_interaction == nullptr || !m_interaction->GetLXUtils().EntityIsFace(seed.first) ||
      m_interaction->FaceGetPlate(seed.first) != 0)
    return;
  std::vector<int32_t> first, second;
  if (!m_interaction->FaceGetOffsetFaces(seed.first, first, second)) return;
  // From here on it no longer matters which list a face came from. With first = {11, 12} and
  // second = {20}, the condition gets the three tags 11, 12, 20. The last argument is -1 because
  // there are no sides to prefer, unlike in the two-sided conditions further down.
  first.insert(first.end(), second.begin(), second.end());
  result.push_back(ValidForAll(new RedundantCondition(RedundantConditionTypeOffsetFaces,
                                                      PairedWith(first, seed.second), -1)));
}

void RedundantDataManager::CreateRedundantConditionsForCoincidentControlFaces(
    const RefDefPair& seed, Conditions& result) {
  if (m_interaction == nullptr || !m_interaction->GetLXUtils().EntityIsFace(seed.first)) return;
  std::vector<int32_t> faces;
  m_interaction->FaceGetCoiControlFaces(seed.first, faces);
  // An entity without coincident control faces must not produce a condition with no pairs, so the
  // list is tested before anything is allocated.
  if (faces.empty()) return;
  result.push_back(ValidForAll(new RedundantCondition(RedundantConditionTypeCoincidentControlFaces,
                                                      PairedWith(faces, seed.second), -1)));
}

// Keeps one condition for fixed axes (mode 2) and one for all other modes, each remembered in a
// member. The first seed that yields pairs creates the condition and returns it through the
// result. Later seeds extend that same object and add nothing to the result, so an unchanged
// result does not mean that nothing was found.
void RedundantDataManager::CreateRedundantConditionsForFixedEntities(const RefDefPair& seed,
                                                                     int mode, Conditions& result) {
  std::vector<RefDefPair> pairs;
  if (!CollectFixedRefDefPairs(seed, mode, pairs)) return;
  const RedundantConditionType type =
      mode == 2 ? RedundantConditionTypeFixedAxis : RedundantConditionTypeFixed;
  // A reference to the member pointer, not a copy of it: the assignment at the end of the method
  // must reach the member, or the next call would create a second condition.
  RedundantCondition*& shared = mode == 2 ? m_fixedAxisCondition : m_fixedCondition;
  if (shared != nullptr) {
    // The one shared condition grows; a pair listed twice is registered once.
    RedundantCondition::Subsets added;
    // The new pairs join the condition after the loop, so the condition itself cannot reveal a
    // repeat within this list; this set does. If the condition holds A and the list is A, B, B,
    // then A is stopped by the first test, the second B by this set, and B is added once.
    PairSet taken;
    for (const RefDefPair& pair : pairs) {
      int32_t subset = -1;
      if (shared->IsRefDefPairInRedundantCondition(pair, subset) || !taken.insert(pair).second)
        continue;
      added.push_back({pair});
      // The grown condition does not go through the result again, so each pair that joins it has
      // to be registered here.
      AddRedundantConditionForRefDefPair(pair, shared);
    }
    shared->AddRefDefPairSubsets(added);
    return;
  }
  auto* condition = new RedundantCondition(type, pairs, -1);
  // A fixed axis settles questions of axis and direction, so the condition is opened for these
  // four types alone. The fully fixed condition applies to all types.
  if (mode == 2) {
    for (ZEM::GeometricFindRelationshipType valid :
         {ZEM::GeometricFindRelationshipTypeSameAxis,
          ZEM::GeometricFindRelationshipTypeSameDirection,
          ZEM::GeometricFindRelationshipTypePerpendicular,
          ZEM::GeometricFindRelationshipTypeCoplaxis})
      condition->SetValidForType(valid);
  } else {
    condition->SetValidForAllTypes();
  }
  result.push_back(condition);
  // The result and the member now point to the same object, which therefore has to stay alive for
  // as long as later calls may extend it.
  shared = condition;
}

// Gathers the edges of the seed's curve class from all candidate profiles lying in the plane of
// the seed's profile. A type other than profile lines is handled as circles, both in the class
// test and in the choice of valid types.
void RedundantDataManager::CreateRedundantConditionsForProfileEdges(const RefDefPair& seed,
                                                                    RedundantConditionType type,
                                                                    Conditions& result) {
  if (m_interaction == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  Profile* seedProfile = nullptr;
  // The profile pointer is tested as well as the return value, because the plane comparison below
  // dereferences it.
  if (!lx.EntityIsEdge(seed.first) ||
      !m_interaction->IsProfileWireEntity(seed.first, &seedProfile) || seedProfile == nullptr)
    return;
  // Only the returned class is wanted, so all the output arguments are null. The class is kept
  // because the candidate edges are later compared with it.
  const int32_t curveClass = lx.GetAnalyticData(seed.first, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr);
  if (curveClass != (type == RedundantConditionTypeProfileLines ? LX_CLASS_line : LX_CLASS_circle))
    return;

  // An edge in a part is compared with all profiles of that part, an edge in a loose profile with
  // that profile alone. If neither exists and the check returns, the candidate list stays empty
  // and the method ends at the test for two pairs.
  const ZEMPart part(m_interaction, seed.first);
  std::vector<Profile*> candidates;
  if (part.GetPart() != nullptr)
    candidates = part.GetPart()->GetProfiles();
  else if (part.GetProfile() != nullptr)
    candidates.push_back(part.GetProfile());
  else
    Assertions::Check(false, "a profile edge outside any part or profile");

  const ZEM::Version version = m_interaction->GetInterfaceVersion();
  // The edges are paired with a null instance, whatever instance the seed has. The seed's own edge
  // is collected like any other when its wire is visited.
  std::vector<RefDefPair> pairs;
  for (Profile* candidate : candidates) {
    if (candidate == nullptr) continue;
    // The seed's profile needs no plane test against itself. Any other profile must agree in plane
    // position and normal, otherwise its edges are left out.
    if (candidate != seedProfile &&
        !ArePlanesCoincident(seedProfile->GetPlanePosition(), seedProfile->GetPlaneNormal(),
                             candidate->GetPlanePosition(), candidate->GetPlaneNormal()))
      continue;
    for (const ZEMBody& wire : candidate->GetWireBodies()) {
      // The edges of a wire are read once and kept in the manager, so later seeds over the same
      // wires skip the query. An entry is not refreshed here, so it has to be dropped if the
      // wire's edges change.
      auto cached = m_bodyProfileEdges.find(wire);
      if (cached == m_bodyProfileEdges.end()) {
        cached = m_bodyProfileEdges.emplace(wire, std::vector<int32_t>()).first;
        wire.GetEdges(version, &cached->second);
      }
      // The cached list holds the edges of all curve classes, because calls for lines and calls
      // for circles share it. The class filter therefore runs on each call.
      for (int32_t edge : cached->second)
        if (lx.GetAnalyticData(edge, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr) == curveClass)
          pairs.emplace_back(edge, nullptr);
    }
  }
  // A single edge, normally the seed itself, has no partner and makes no condition.
  if (pairs.size() < 2) return;
  auto* condition = new RedundantCondition(type, pairs, -1);
  // Coplanar lines share a plane, which is stored with the condition as its geometry. Coplanar
  // circles have axes normal to that plane, so their directions agree, and no geometry is stored
  // for them.
  if (type == RedundantConditionTypeProfileLines) {
    condition->SetValidForType(ZEM::GeometricFindRelationshipTypeCoplaxis);
    condition->SetConditionGeometry(
        GeometryData::CreatePlane(seedProfile->GetPlanePosition(), seedProfile->GetPlaneNormal()));
  } else {
    condition->SetValidForType(ZEM::GeometricFindRelationshipTypeLiesOnAxis);
    condition->SetValidForType(ZEM::GeometricFindRelationshipTypeSameDirection);
  }
  result.push_back(condition);
}

// The type selects both the membership test and the data read afterwards, so the two choices must
// stay in step. The condition lists all seeds of the operation, not just the one asked about.
void RedundantDataManager::CreateRedundantConditionsForOperationSeeds(const RefDefPair& seed,
                                                                      RedundantConditionType type,
                                                                      Conditions& result) {
  // A missing interaction also leaves this pointer null. The next test checks the pointer first,
  // and that is what keeps its use of m_interaction from dereferencing null.
  OperationsManager* operations =
      m_interaction != nullptr ? m_interaction->GetOperationsManager() : nullptr;
  if (operations == nullptr || !m_interaction->GetLXUtils().EntityIsTopol(seed.first)) return;
  const bool offsetValues = type == RedundantConditionTypeOffsetValueSeeds;
  if (!(offsetValues ? operations->IsEntityASeedOfTypeTen(seed.first)
                     : operations->IsEntityASeedOfTypeEleven(seed.first)))
    return;
  std::vector<RefDefPair> seeds;
  if (offsetValues)
    operations->GetOffsetValueSeedData(seeds);
  else
    operations->GetShellThicknessSeedData(seeds);
  result.push_back(ValidForAll(new RedundantCondition(type, seeds, -1)));
}

void RedundantDataManager::CreateRedundantConditionsForScaleValueSeeds(const RefDefPair& seed,
                                                                       Conditions& result) {
  OperationsManager* operations =
      m_interaction != nullptr ? m_interaction->GetOperationsManager() : nullptr;
  if (operations == nullptr || !m_interaction->GetLXUtils().EntityIsTopol(seed.first) ||
      !operations->IsEntityBeingScaled(seed.first))
    return;
  // The seeds are collected in a set, so the vector built from it holds each pair once, in the
  // set's order.
  PairSet seeds;
  operations->GetDragScaleValueSeedData(seeds);
  result.push_back(
      ValidForAll(new RedundantCondition(RedundantConditionTypeScaleValueSeeds,
                                         std::vector<RefDefPair>(seeds.begin(), seeds.end()), -1)));
}

// Makes one condition for each offset relationship of the seed that has two sides. Nothing is
// searched unless the finder's mask includes offsets, so a find without them does not pay for the
// completion.
void RedundantDataManager::CreateRedundantConditionsForOffsetSides(const RefDefPair& seed,
                                                                   Conditions& result) {
  if (m_interaction == nullptr || m_geometricFinder == nullptr) return;
  if (!m_interaction->GetLXUtils().EntityIsFace(seed.first) &&
      !m_interaction->EntityIsProfileEdge(seed.first))
    return;
  if (!HasType(*m_geometricFinder, ZEM::GeometricFindRelationshipTypeOffset)) return;
  std::vector<FoundRelationship*> offsets;
  FoundRelationship* identical = CompleteForSeed(*m_geometricFinder, seed, nullptr,
                                                 ZEM::GeometricFindRelationshipTypeOffset, offsets);
  // A null entry yields empty sides and is skipped by the next test. Past that test the
  // relationship is non-null and has at least two members, so reading member 1 is valid.
  for (FoundRelationship* offset : offsets) {
    const RedundantCondition::Subsets sides =
        offset != nullptr ? SidesOf(*offset) : RedundantCondition::Subsets();
    if (sides.empty()) continue;
    // Prefers the side whose member is the seed's identical relationship. If that is member 1 the
    // value is 1; in all other cases, including a seed without identicals, it is 0. The null test
    // matters: without it, a member with no relationship would compare equal to a missing
    // identical and select side 1.
    const int32_t preferred =
        identical != nullptr && offset->GetMembers()[1].GetMemberRelationship() == identical ? 1
                                                                                             : 0;
    auto* condition = new RedundantCondition(RedundantConditionTypeOffsetSides, sides, preferred);
    // All types are switched on first and offset is then taken out. In the reverse order the
    // exclusion would be lost. The offset type is left out because the condition was itself built
    // from an offset relationship.
    condition->SetValidForAllTypes();
    condition->SetUnvalidForType(ZEM::GeometricFindRelationshipTypeOffset);
    result.push_back(condition);
  }
}

// Sets mark to false when the seed already belongs to a mirror or pattern condition, and then
// builds nothing. On all other paths mark is left as it came in, so the caller has to initialise
// it.
void RedundantDataManager::CreateRedundantConditionsForSymmetricSides(const RefDefPair& seed,
                                                                      Conditions& result,
                                                                      bool& mark) {
  if (m_geometricFinder == nullptr ||
      !HasType(*m_geometricFinder, ZEM::GeometricFindRelationshipTypeSymmetric))
    return;
  std::vector<RedundantCondition*> mirrored;
  GetRedundantConditionsOfTypeForRefDefPair(
      seed, RedundantConditionTypeMirrorSidesAndPatternOccurrences, mirrored);
  if (!mirrored.empty()) {
    mark = false;
    return;
  }
  // Away from the initial seeds, a first-level find seeks symmetric partners among them only.
  std::vector<RefDefPair> initialSeeds;
  // Stays null unless the search is to be restricted. It then points at the vector above, which is
  // declared outside the branch so that it is still alive when the completion runs.
  std::vector<RefDefPair>* candidates = nullptr;
  RelationshipFinder* relationshipFinder = m_geometricFinder->GetRelationshipFinder();
  GeometricFindOptions* options = m_geometricFinder->GetGeometricFindOptions();
  if (relationshipFinder != nullptr && options != nullptr &&
      !relationshipFinder->IsInitialSeed(seed)) {
    // The find level is looked up by geometry type, so two seeds in the same find can be treated
    // differently: one restricted to the initial seeds, the other not.
    const ZEM::GeometricFindGeometryType geometry = m_geometricFinder->GetFoundData()
                                                        .GetFoundRelationshipData(seed)
                                                        .GetGeometry()
                                                        .GetEffectiveGeomType();
    if (options->GetFindLevel(ZEM::GeometricFindRelationshipTypeSymmetric, geometry) ==
        ZEM::GeometricFindLevelOne) {
      relationshipFinder->GetInitialSeeds(initialSeeds);
      candidates = &initialSeeds;
    }
  }
  std::vector<FoundRelationship*> symmetrics;
  FoundRelationship* identical =
      CompleteForSeed(*m_geometricFinder, seed, candidates,
                      ZEM::GeometricFindRelationshipTypeSymmetric, symmetrics);
  for (FoundRelationship* symmetric : symmetrics) {
    // Self-symmetric relationships and those belonging to a symmetry chain make no two-sided
    // condition here.
    if (symmetric == nullptr || symmetric->IsSelfSymmetry() ||
        symmetric->GetSymmetryChain() != nullptr)
      continue;
    const RedundantCondition::Subsets sides = SidesOf(*symmetric);
    if (sides.empty()) continue;
    const FoundRelationshipMember& first = symmetric->GetMembers()[0];
    const FoundRelationshipMember& second = symmetric->GetMembers()[1];
    auto holdsSeed = [&seed](const std::vector<RefDefPair>& side) {
      for (const RefDefPair& pair : side)
        if (pair == seed) return true;
      return false;
    };
    // The cases run from strongest to weakest evidence: a member that is the seed's identical
    // relationship, then a side that lists the seed itself, then 0. With no identical and sides
    // {P, Q} and {S} for seed S, the last test gives 1. If both members carried the identical,
    // side 1 would win because it is tested first.
    int32_t preferred = 0;
    if (identical != nullptr && second.GetMemberRelationship() == identical)
      preferred = 1;
    else if (identical != nullptr && first.GetMemberRelationship() == identical)
      preferred = 0;
    else if (holdsSeed(sides[0]))
      preferred = 0;
    else if (holdsSeed(sides[1]))
      preferred = 1;
    auto* condition =
        new RedundantCondition(RedundantConditionTypeSymmetricSides, sides, preferred);
    // As with the offset sides, the exclusion must follow the call that opens all types.
    condition->SetValidForAllTypes();
    condition->SetUnvalidForType(ZEM::GeometricFindRelationshipTypeSymmetric);
    result.push_back(condition);
  }
}

// Depends on no seed, so it does its work once per manager and later calls append nothing. It
// builds two kinds of condition: one from the two ends of a single relation, and one from the far
// ends of offset relations meeting at a common reference.
void RedundantDataManager::CreateRedundantConditionsForOffsetRelationsToChange(Conditions& result) {
  if (m_offsetRelationsDone) return;
  // Set before the operations manager is looked up, so a first call that finds none also counts as
  // done.
  m_offsetRelationsDone = true;
  OperationsManager* operations =
      m_interaction != nullptr ? m_interaction->GetOperationsManager() : nullptr;
  if (operations == nullptr) return;
  using RelationSet = std::set<Relation*, TaggedEntityPtrLessThan>;
  // The comparator, rather than the raw pointer order, decides which references count as the same
  // and in what order the conditions of the second loop are created.
  std::map<Reference*, RelationSet, TaggedEntityPtrLessThan> offsetsByReference;
  auto offsetOnly = [](RedundantCondition* condition) {
    condition->SetValidForType(ZEM::GeometricFindRelationshipTypeOffset);
    return condition;
  };
  for (Relation* relation : operations->GetRelationsToChange()) {
    if (relation == nullptr || relation->GetReferences().size() < 2) continue;
    const std::vector<Reference*>& references = relation->GetReferences();
    // Only offset relations enter the map, each under both of its references. The end data below
    // is read for any type of relation in the list.
    if (relation->GetType() == ZEM::RelationTypeOffset) {
      offsetsByReference[references[0]].insert(relation);
      offsetsByReference[references[1]].insert(relation);
    }
    RedundantCondition::Subsets ends;
    for (int end = 0; end < 2; ++end) {
      const Relation::EndData* data = relation->GetEndData(references[end]);
      // An end without data adds no subset, and an end whose subset is empty stops the loop.
      // Either way fewer than two ends remain and the relation makes no condition of its own.
      if (data == nullptr) continue;
      std::vector<RefDefPair> subset;
      // Two passes put the moving supports before the fixed ones and drop any other behaviour.
      // Supports a (fixed), b (moving) and c (something else) give the subset b, a.
      for (ZEM::RelationEndBehaviourType behaviour :
           {ZEM::RelationEndBehaviourTypeMoving, ZEM::RelationEndBehaviourTypeFixed})
        for (const auto& [supporting, supportingBehaviour] : data->supportingBehaviours)
          if (supporting != nullptr && supportingBehaviour == behaviour)
            subset.push_back(supporting->GetRefDefPair());
      if (!subset.empty())
        ends.push_back(std::move(subset));
      else
        break;
    }
    if (ends.size() == 2)
      result.push_back(
          offsetOnly(new RedundantCondition(RedundantConditionTypeOffsetRelations, ends, -1)));
  }
  // Offset relations that share a reference: their far ends belong together.
  for (const auto& [shared, relations] : offsetsByReference) {
    // One relation at a reference has no second far end to be grouped with. For offsets A-B and
    // A-C, reference A has two relations and yields the subsets {B} and {C}, while B and C have
    // one each and yield nothing.
    if (relations.size() < 2) continue;
    RedundantCondition::Subsets farEnds;
    for (Relation* relation : relations) {
      Reference* other = relation->GetReferences()[0] == shared ? relation->GetReferences()[1]
                                                                : relation->GetReferences()[0];
      std::vector<RefDefPair> subset;
      // A far end that heads an equivalence class stands for the whole class, so the references of
      // the class form the subset. Any other reference contributes just its own pair.
      EquivalenceClass* equivalenceClass = nullptr;
      if (other != nullptr && other->IsEquivalenceClassHeadReference(&equivalenceClass) &&
          equivalenceClass != nullptr)
        equivalenceClass->GetAllReferences(subset, true);
      else if (other != nullptr)
        subset.push_back(other->GetRefDefPair());
      farEnds.push_back(std::move(subset));
    }
    result.push_back(
        offsetOnly(new RedundantCondition(RedundantConditionTypeOffsetRelations, farEnds, -1)));
  }
}

}  // namespace ZEMUNIT015
