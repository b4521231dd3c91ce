// The member preparers: the two sides of a found-data entry become the equivalence classes that
// are the members of the new relationships. Each side's pairs are completed for the kind's
// equivalence with the side's own pairs as targets; a class shared by the sides is kept once,
// by the side that met it first.
#include <set>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindRelationshipType;

// The equivalence kind whose classes stand for a lies-on side.
Kind SideKindOf(GeometrySubtype side) {
  // Only plane and axis get their own case; every other subtype falls to the default and is
  // treated as a centre.
  switch (side) {
    case GeometrySubtypePlane:
      return ZEM::GeometricFindRelationshipTypeSamePlane;
    case GeometrySubtypeAxis:
      return ZEM::GeometricFindRelationshipTypeSameAxis;
    default:
      return ZEM::GeometricFindRelationshipTypeSameCentre;
  }
}

// Keeps the order of the input and drops each pair that the record's own pair set doesn't hold.
// With pairs A, B, C and a set of C and A, the result is A, C. A null record gives an empty list,
// so callers may pass one without a check.
std::vector<RefDefPair> InPairSet(const std::vector<RefDefPair>& pairs,
                                  const FoundRelationshipAuxInfo* info) {
  std::vector<RefDefPair> out;
  if (info == nullptr) return out;
  for (const RefDefPair& pair : pairs)
    if (info->refDefPairs.count(pair) != 0) out.push_back(pair);
  return out;
}

}  // namespace

// Appends to classes without clearing it, so that two calls can fill one list. An empty side
// succeeds and adds nothing. After an early false, the classes of the pairs before the failing one
// stay in the list.
bool GeometricFinder::CollectSideClasses(const std::vector<RefDefPair>& pairs, int kind,
                                         bool stopAtFailure, std::set<FoundRelationship*>& seen,
                                         std::vector<FoundRelationship*>& classes) {
  // The completion call takes a pointer to a non-const vector, while the side is const here; one
  // copy serves as the target list for every pair of the side.
  std::vector<RefDefPair> own = pairs;
  std::vector<FoundRelationship*> found;
  bool ok = true;
  for (const RefDefPair& pair : pairs) {
    found.clear();
    // The flag is overwritten on each pass. Without stopAtFailure the result is therefore that of
    // the last pair: failure, success, success returns true.
    ok = CompleteSeedForRelationshipType(pair, &own, kind, &found);
    if (!ok && stopAtFailure) return false;
    for (FoundRelationship* relationship : found)
      if (seen.insert(relationship).second) classes.push_back(relationship);
  }
  return ok;
}

// Runs the seed side first and then the target side, through CollectSideClasses. With
// stopAtFailure the first failing pair ends the work and gives false; without it the result is
// true whatever the pairs returned, and the lists hold what could be found.
bool GeometricFinder::PrepareSideClasses(const std::vector<RefDefPair>& seedSide, int seedKind,
                                         const std::vector<RefDefPair>& targets, int targetKind,
                                         bool stopAtFailure,
                                         std::vector<FoundRelationship*>& seedClasses,
                                         std::vector<FoundRelationship*>& targetClasses) {
  seedClasses.clear();
  targetClasses.clear();
  // One set spans both sides. If the seed side met class A and the targets lead to A and B,
  // targetClasses receives only B; it ends up empty when the targets lead to nothing new.
  std::set<FoundRelationship*> seen;
  const bool seedOk = CollectSideClasses(seedSide, seedKind, stopAtFailure, seen, seedClasses);
  if (!stopAtFailure) {
    CollectSideClasses(targets, targetKind, false, seen, targetClasses);
    return true;
  }
  // The short circuit leaves targetClasses empty when the seed side has failed.
  return seedOk && CollectSideClasses(targets, targetKind, true, seen, targetClasses);
}

bool GeometricFinder::PreparePerpendicularClasses(const std::vector<RefDefPair>& seedSide,
                                                  const std::vector<RefDefPair>& targets,
                                                  std::vector<FoundRelationship*>& seedClasses,
                                                  std::vector<FoundRelationship*>& targetClasses) {
  // Both sides are taken as directions, so parallel entities on one side fall into one class and
  // the new relationship links classes instead of single entities.
  const int kind = ZEM::GeometricFindRelationshipTypeSameDirection;
  return PrepareSideClasses(seedSide, kind, targets, kind, true, seedClasses, targetClasses);
}

// The variant tells which side is the plane. In 0 and 1 the seed is the plane and the targets are
// centres or axes; in 2 and 3 the seed is the centre or axis and the targets are planes.
bool GeometricFinder::PrepareLiesOnPlaneClasses(const std::vector<RefDefPair>& seedSide,
                                                const std::vector<RefDefPair>& targets,
                                                FoundRelationshipAuxInfo* info,
                                                std::vector<FoundRelationship*>& seedClasses,
                                                std::vector<FoundRelationship*>& targetClasses) {
  // Cleared before the variant is looked at, so an unknown variant returns false with both lists
  // empty, not with a caller's old content.
  seedClasses.clear();
  targetClasses.clear();
  GeometrySubtype seedKind = GeometrySubtypePlane, targetKind = GeometrySubtypePlane;
  // A null record is mapped to -1 and so takes the same failing path as an unknown variant.
  switch (info != nullptr ? info->variant : -1) {
    case 0:
      targetKind = GeometrySubtypeCentre;
      break;
    case 1:
      targetKind = GeometrySubtypeAxis;
      break;
    case 2:
      seedKind = GeometrySubtypeCentre;
      break;
    case 3:
      seedKind = GeometrySubtypeAxis;
      break;
    default:
      Assertions::Check(false, "PrepareLiesOnPlaneClasses: a lies-on-plane variant");
      return false;
  }
  if (!PrepareSideClasses(seedSide, SideKindOf(seedKind), targets, SideKindOf(targetKind), true,
                          seedClasses, targetClasses))
    return false;
  // The lying classes come first, the plane classes second.
  if (seedKind == GeometrySubtypePlane) seedClasses.swap(targetClasses);
  // For variant 1 the lists were filled as planes, axes and have been swapped to axes, planes. For
  // variant 3 they were filled as axes, planes and needed no swap. After success the parameter
  // names thus no longer tell which side a list came from.
  return true;
}

bool GeometricFinder::PrepareLiesOnAxisClasses(const std::vector<RefDefPair>& seedSide,
                                               const std::vector<RefDefPair>& targets,
                                               FoundRelationshipAuxInfo* info,
                                               std::vector<FoundRelationship*>& seedClasses,
                                               std::vector<FoundRelationship*>& targetClasses) {
  seedClasses.clear();
  targetClasses.clear();
  GeometrySubtype seedKind = GeometrySubtypeAxis, targetKind = GeometrySubtypeCentre;
  switch (info != nullptr ? info->variant : -1) {
    case 0:
      break;
    case 1:
      // Variant 1 is the mirror of variant 0: the seed is the centre and the targets are the axes.
      std::swap(seedKind, targetKind);
      break;
    default:
      Assertions::Check(false, "PrepareLiesOnAxisClasses: a lies-on-axis variant");
      return false;
  }
  std::set<FoundRelationship*> seen;
  // The seed side must complete in full. A failure returns before the swap below, so the lists are
  // then still in seed and target order.
  if (!CollectSideClasses(seedSide, SideKindOf(seedKind), true, seen, seedClasses)) return false;
  // Unlike the plane case, a failing target doesn't stop the others; the lists are completed and
  // ordered first, and the result of the last target is returned afterwards.
  const bool ok = CollectSideClasses(targets, SideKindOf(targetKind), false, seen, targetClasses);
  // The points come first, the axes second.
  if (seedKind == GeometrySubtypeAxis) seedClasses.swap(targetClasses);
  return ok;
}

// Both sides end in a single member list, seed classes before target classes, because the members
// of this kind play no separate roles.
bool GeometricFinder::PrepareCoplaxisMembers(const std::vector<RefDefPair>& seedSide,
                                             const std::vector<RefDefPair>& targets,
                                             std::vector<FoundRelationshipMember>& members) {
  members.clear();
  std::set<FoundRelationship*> seen;
  std::vector<FoundRelationship*> classes;
  const int kind = ZEM::GeometricFindRelationshipTypeSameAxis;
  // The same set and the same list go to both calls, so an axis class reached from both sides
  // becomes one member. On failure members stays empty, since it is filled only after both calls
  // succeed.
  if (!CollectSideClasses(seedSide, kind, true, seen, classes) ||
      !CollectSideClasses(targets, kind, true, seen, classes))
    return false;
  for (FoundRelationship* relationship : classes) {
    const std::vector<FoundRelationshipMember>& inner = relationship->GetMembers();
    // A class that only wraps one class seen through an instance is that class there.
    if (inner.size() == 1 && inner.front().relationship != nullptr &&
        inner.front().relationshipInstance != nullptr)
      members.push_back(inner.front());
    else
      members.emplace_back(relationship, nullptr);
  }
  return true;
}

bool GeometricFinder::PrepareSymmetricClasses(const std::vector<RefDefPair>& seedSide,
                                              const std::vector<RefDefPair>& targets,
                                              FoundRelationshipAuxInfo* info,
                                              std::vector<FoundRelationship*>& seedClasses,
                                              std::vector<FoundRelationship*>& targetClasses) {
  const int kind = ZEM::GeometricFindRelationshipTypeIdentical;
  // Only the targets are narrowed to the record's pairs; the seed side is used whole. With a null
  // record the target side is empty, which still counts as success if the seed side completes.
  return PrepareSideClasses(seedSide, kind, InPairSet(targets, info), kind, true, seedClasses,
                            targetClasses);
}

bool GeometricFinder::PrepareTangentClasses(const std::vector<RefDefPair>& seedSide,
                                            const std::vector<RefDefPair>& targets,
                                            FoundRelationshipAuxInfo* info,
                                            std::vector<FoundRelationship*>& seedClasses,
                                            std::vector<FoundRelationship*>& targetClasses) {
  const int kind = ZEM::GeometricFindRelationshipTypeIdentical;
  // Narrows the targets as the symmetric case does, but passes false for stopAtFailure, so this
  // preparer returns true even if a pair could not be completed.
  return PrepareSideClasses(seedSide, kind, InPairSet(targets, info), kind, false, seedClasses,
                            targetClasses);
}

bool GeometricFinder::PrepareLiesOnEdgeClasses(const std::vector<RefDefPair>& seedSide,
                                               const std::vector<RefDefPair>& targets,
                                               FoundRelationshipAuxInfo* info,
                                               std::vector<FoundRelationship*>& seedClasses,
                                               std::vector<FoundRelationship*>& targetClasses) {
  const int kind = ZEM::GeometricFindRelationshipTypeIdentical;
  // Both sides are narrowed to the record's pairs here. The result is not needed, because without
  // stopAtFailure it is true. A null record leaves both lists empty, so the block that reads info
  // below is not entered.
  PrepareSideClasses(InPairSet(seedSide, info), kind, InPairSet(targets, info), kind, false,
                     seedClasses, targetClasses);
  // The point comes first, the curve second, in the members and in every satisfying pair.
  if (!seedClasses.empty() && !targetClasses.empty() &&
      targetClasses.front()->GetAuxiliaryGeomery().GetEffectiveGeomType() ==
          ZEM::GeometricFindGeometryTypePoint) {
    seedClasses.swap(targetClasses);
    // The caller's record is changed in place: a pair (curve, point) becomes (point, curve). This
    // has to go together with the swap of the lists, or the pairs would name the roles in the
    // opposite order from the members.
    for (auto& [first, second] : info->satisfyingPairs) std::swap(first, second);
  }
  // Success doesn't mean there are members: either list may be empty, and the caller has to look.
  return true;
}

}  // namespace ZEMUNIT015
