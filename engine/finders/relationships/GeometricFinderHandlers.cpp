// The per-kind handlers of found data beyond the equivalence kinds. A seed with no entry of
// the kind still marks its side complete, so the kind is not looked for again; the work on
// entries comes with each kind's own searches.
#include <set>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/support/OffsetEntityGroup.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindRelationshipType;

bool HasEntry(const FoundDataMap& found, Kind kind) { return found.count(kind) != 0; }

}  // namespace

void GeometricFinder::MarkEquivalentCompleted(const FoundDataMap& found, const RefDefPair& seed,
                                              Kind equivalence, Kind kind,
                                              const GeometrySubtype* subtype) {
  std::vector<RefDefPair> pairs;
  GetFoundEquivalentRefDefPairs(found, seed, equivalence, pairs);
  if (!pairs.empty()) m_cache.SetRefDefPairsCompletedForRelationshipType(pairs, kind, subtype);
}

void GeometricFinder::GetSeedClassPairs(const RefDefPair& seed, std::vector<RefDefPair>& pairs) {
  pairs.clear();
  std::vector<FoundRelationship*> classes;
  if (CompleteEquivalenceClasses({seed}, ZEM::GeometricFindRelationshipTypeIdentical, nullptr,
                                 &classes) &&
      !classes.empty())
    classes.front()->GetMembers(pairs);
}

bool GeometricFinder::ProcessFoundDataLiesOnPlane(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeLiesOnPlane;
  if (HasEntry(found, kind)) ZEM_NOT_BUILT();
  const GeometrySubtype axis = GeometrySubtypeAxis, plane = GeometrySubtypePlane,
                        centre = GeometrySubtypeCentre;
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSameAxis, kind, &axis);
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSamePlane, kind, &plane);
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSameCentre, kind,
                          &centre);
  return true;
}

bool GeometricFinder::ProcessFoundDataLiesOnAxis(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeLiesOnAxis;
  if (HasEntry(found, kind)) ZEM_NOT_BUILT();
  const GeometrySubtype axis = GeometrySubtypeAxis, centre = GeometrySubtypeCentre;
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSameAxis, kind, &axis);
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSameCentre, kind,
                          &centre);
  return true;
}

bool GeometricFinder::ProcessFoundDataCoplaxis(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeCoplaxis;
  if (HasEntry(found, kind)) ZEM_NOT_BUILT();
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSameAxis, kind, nullptr);
  return true;
}

bool GeometricFinder::ProcessFoundDataSymmetric(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeSymmetric;
  std::vector<RefDefPair> classPairs;
  GetSeedClassPairs(seed, classPairs);
  if (HasEntry(found, kind)) ZEM_NOT_BUILT();
  m_cache.SetRefDefPairsCompletedForRelationshipType(classPairs, kind, nullptr);
  // Every plane the symmetry finder knows was looked at for the identical pairs too.
  if (m_symmetryFinder.TestGetPlanes().empty()) return true;
  std::vector<RefDefPair> identical;
  GetFoundEquivalentRefDefPairs(found, seed, ZEM::GeometricFindRelationshipTypeIdentical,
                                identical);
  for (const auto& [plane, data] : m_symmetryFinder.TestGetPlanes()) {
    (void)data;
    m_cache.SetRefDefPairsSymmetryPlane(identical, plane);
  }
  return true;
}

bool GeometricFinder::ProcessFoundDataTangent(const RefDefPair& seed, FoundDataMap& found) {
  return CompleteSeedClassWithoutEntry(seed, found, ZEM::GeometricFindRelationshipTypeTangent);
}

bool GeometricFinder::ProcessFoundDataTangentAtEdge(const RefDefPair& seed, FoundDataMap& found) {
  return CompleteSeedClassWithoutEntry(seed, found,
                                       ZEM::GeometricFindRelationshipTypeTangentAtEdge);
}

bool GeometricFinder::CompleteSeedClassWithoutEntry(const RefDefPair& seed, FoundDataMap& found,
                                                    ZEM::GeometricFindRelationshipType kind) {
  std::vector<RefDefPair> classPairs;
  GetSeedClassPairs(seed, classPairs);
  if (HasEntry(found, kind) && !classPairs.empty()) ZEM_NOT_BUILT();
  m_cache.SetRefDefPairsCompletedForRelationshipType(classPairs, kind, nullptr);
  return true;
}

bool GeometricFinder::ProcessFoundDataOffset(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeOffset;
  OffsetEntityGroup* group = GetOffsetEntityGroup(seed, &found);
  if (group == nullptr || group->GetOffsetPairCount() == 0) {
    MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeIdentical, kind,
                            nullptr);
    return true;
  }
  bool result = true;
  std::vector<RefDefPair> classPairs;
  GetSeedClassPairs(seed, classPairs);
  std::vector<RefDefPair> members = group->GetAllMemberEntities();
  // Identifier pairs of the two classes already related, in both orders.
  std::set<std::pair<int32_t, int32_t>> seen;
  const auto identicalClass = [&](int tag) -> FoundRelationship* {
    std::vector<FoundRelationship*> classes;
    if (!CompleteSeedForRelationshipType({tag, nullptr}, &members,
                                         ZEM::GeometricFindRelationshipTypeIdentical, &classes) ||
        classes.empty())
      return nullptr;
    return classes.front();
  };
  for (const RefDefPair& q : classPairs) {
    std::vector<std::vector<OffsetEntityPair>> pairsByValue;
    if (group->GetOffsetPairsOfEntity(q.first, pairsByValue) != 0) {
      for (const std::vector<OffsetEntityPair>& pairs : pairsByValue) {
        for (const OffsetEntityPair& pair : pairs) {
          if (group->IsOffsetPairProcessed(pair)) continue;
          FoundRelationship* a = identicalClass(pair.GetFirstEntity());
          FoundRelationship* b = identicalClass(pair.GetSecondEntity());
          if (a == nullptr || b == nullptr) continue;
          if (!seen.emplace(a->GetIdentifier(), b->GetIdentifier()).second) continue;
          seen.emplace(b->GetIdentifier(), a->GetIdentifier());
          std::vector<OffsetEntityPair> between;
          group->GetOffsetPairsBetweenIdenticalClasses(a, b, between);
          FoundRelationshipAuxInfo info(kind, -1);
          for (OffsetEntityPair& candidate : between) {
            const OffsetChain* chain = m_offsetFinder.FindOffsetChain(candidate);
            if (chain != nullptr && chain->IsStrong())
              info.satisfyingPairs.emplace_back(RefDefPair(candidate.GetFirstEntity(), nullptr),
                                                RefDefPair(candidate.GetSecondEntity(), nullptr));
            group->SetOffsetPairAsProcessed(candidate);
          }
          if (info.satisfyingPairs.empty()) continue;
          info.value = pair.GetOffsetValue();
          result = MakeFoundRelationships(
              {FoundRelationshipMember(a, nullptr), FoundRelationshipMember(b, nullptr)}, kind,
              &info, nullptr);
        }
      }
    }
    m_cache.SetRefDefPairCompletedForRelationshipType(q, kind, nullptr);
  }
  return result;
}

bool GeometricFinder::ProcessFoundDataLiesOnEdge(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeLiesOnEdge;
  std::vector<FoundRelationship*> classes;
  if (!CompleteEquivalenceClasses({seed}, ZEM::GeometricFindRelationshipTypeIdentical, nullptr,
                                  &classes) ||
      classes.empty()) {
    m_cache.SetRefDefPairCompletedForRelationshipType(seed, kind, nullptr);
    return true;
  }
  std::vector<RefDefPair> classPairs;
  classes.front()->GetMembers(classPairs);
  const ZEM::GeometricFindGeometryType geometry =
      classes.front()->GetAuxiliaryGeomery().GetEffectiveGeomType();
  const bool lying = geometry == ZEM::GeometricFindGeometryTypeLine ||
                     geometry == ZEM::GeometricFindGeometryTypeCircle ||
                     geometry == ZEM::GeometricFindGeometryTypeEllipse ||
                     geometry == ZEM::GeometricFindGeometryTypePoint;
  if (lying && HasEntry(found, kind)) ZEM_NOT_BUILT();
  m_cache.SetRefDefPairsCompletedForRelationshipType(classPairs, kind, nullptr);
  return true;
}

bool GeometricFinder::PreparePerpendicularClasses(const std::vector<RefDefPair>& seedSide,
                                                  const std::vector<RefDefPair>& targets,
                                                  std::vector<FoundRelationship*>& seedClasses,
                                                  std::vector<FoundRelationship*>& targetClasses) {
  seedClasses.clear();
  targetClasses.clear();
  std::set<FoundRelationship*> seen;
  const auto side = [&](const std::vector<RefDefPair>& pairs,
                        std::vector<FoundRelationship*>& classes) {
    std::vector<RefDefPair> own = pairs;
    std::vector<FoundRelationship*> found;
    for (const RefDefPair& pair : pairs) {
      found.clear();
      if (!CompleteSeedForRelationshipType(pair, &own,
                                           ZEM::GeometricFindRelationshipTypeSameDirection, &found))
        return false;
      for (FoundRelationship* relationship : found)
        if (seen.insert(relationship).second) classes.push_back(relationship);
    }
    return true;
  };
  return side(seedSide, seedClasses) && side(targets, targetClasses);
}

void GeometricFinder::FindSelfSymmetricRelationships(
    const std::vector<std::vector<FoundRelationshipMember>>& groups,
    const std::vector<FoundRelationship*>& created, const FoundRelationshipAuxInfo&,
    std::vector<FoundRelationship*>&) {
  if (created.size() < 2) return;
  // The planes of a group come from its first member's symmetry records (the host cannot
  // regroup yet, so no other pairs are asked).
  std::vector<SymmetryPlaneDef> planes;
  for (const auto& group : groups) {
    if (group.empty()) continue;
    if (!m_cache.GetFoundRelationshipMemberSymmetryInfo(group.front(), group.front(), planes))
      continue;
    for (const SymmetryPlaneDef& plane : planes)
      if (plane.second == nullptr) ZEM_NOT_BUILT();  // groups about a plane: self-symmetry
  }
}

}  // namespace ZEMUNIT015
