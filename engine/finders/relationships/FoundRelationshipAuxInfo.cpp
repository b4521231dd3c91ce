/*
 * Builds, copies, compares and prunes the extra data a relationship kind carries. The constructors
 * set what a kind needs and leave the rest at the header's defaults, so a variant of -1 means none
 * was given. Comparison looks at the fields that matter to the kind and passes over the per-member
 * maps, as copying does. Those maps are filled one member at a time by the two Add methods, and
 * RemoveOnPlaneMembers later thins the ones keyed by symmetry plane. Rejection reasons are left
 * alone by that pruning.
 */
#include "finders/relationships/FoundRelationshipAuxInfo.h"

#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

FoundRelationshipAuxInfo::FoundRelationshipAuxInfo(ZEM::GeometricFindRelationshipType kind,
                                                   int32_t variantCode)
    : type(kind), variant(variantCode) {}

FoundRelationshipAuxInfo::FoundRelationshipAuxInfo(ZEM::GeometricFindRelationshipType kind,
                                                   const RefDefPair& plane, int32_t variantCode)
    : type(kind), variant(variantCode), refDefPair(plane) {}

FoundRelationshipAuxInfo::FoundRelationshipAuxInfo(ZEM::GeometricFindRelationshipType kind,
                                                   const RefDefPair& plane, void* context,
                                                   bool self)
    : type(kind), refDefPair(plane), symmetryContext(context), selfSymmetry(self) {}

// The geometry is copied into an object this one owns, so the caller's data may change or go away
// afterwards.
FoundRelationshipAuxInfo::FoundRelationshipAuxInfo(ZEM::GeometricFindRelationshipType kind,
                                                   const GeometryData& data)
    : type(kind), geometry(std::make_unique<GeometryData>(data)) {}

FoundRelationshipAuxInfo::FoundRelationshipAuxInfo(ZEM::GeometricFindRelationshipType kind,
                                                   int32_t variantCode, const GeometryData& data,
                                                   const RefDefPairSet& pairs)
    : type(kind),
      variant(variantCode),
      refDefPairs(pairs),
      geometry(std::make_unique<GeometryData>(data)) {}

// The geometry is cloned because its unique_ptr cannot be shared, while symmetryContext is copied
// as a bare pointer, so both objects then refer to the same context.
FoundRelationshipAuxInfo::FoundRelationshipAuxInfo(const FoundRelationshipAuxInfo& other)
    : type(other.type),
      variant(other.variant),
      refDefPairs(other.refDefPairs),
      geometry(other.geometry ? std::make_unique<GeometryData>(*other.geometry) : nullptr),
      refDefPair(other.refDefPair),
      symmetryContext(other.symmetryContext),
      selfSymmetry(other.selfSymmetry),
      value(other.value),
      selfSymmetryPairTable(other.selfSymmetryPairTable),
      satisfyingPairs(other.satisfyingPairs) {}

FoundRelationshipAuxInfo& FoundRelationshipAuxInfo::operator=(
    const FoundRelationshipAuxInfo& other) {
  if (this == &other) return *this;
  type = other.type;
  variant = other.variant;
  geometry = other.geometry ? std::make_unique<GeometryData>(*other.geometry) : nullptr;
  refDefPairs = other.refDefPairs;
  refDefPair = other.refDefPair;
  symmetryContext = other.symmetryContext;
  selfSymmetry = other.selfSymmetry;
  selfSymmetryPairTable = other.selfSymmetryPairTable;
  value = other.value;
  satisfyingPairs = other.satisfyingPairs;
  return *this;
}

// Geometry and refDefPairs take no part for any kind, so two coplaxis infos with variant 2 are
// equal even when their geometries differ.
bool FoundRelationshipAuxInfo::operator==(const FoundRelationshipAuxInfo& other) const {
  switch (type) {
    case ZEM::GeometricFindRelationshipTypeLiesOnPlane:
    case ZEM::GeometricFindRelationshipTypeLiesOnAxis:
    case ZEM::GeometricFindRelationshipTypeCoplaxis:
      return type == other.type && variant == other.variant;
    case ZEM::GeometricFindRelationshipTypeSymmetric:
      return other.type == type && refDefPair == other.refDefPair &&
             symmetryContext == other.symmetryContext && selfSymmetry == other.selfSymmetry &&
             selfSymmetryPairTable == other.selfSymmetryPairTable;
    // The value is matched within a tolerance, so equality need not carry over from one pair of
    // infos to the next, and it should not serve as a key for ordering or hashing.
    case ZEM::GeometricFindRelationshipTypeOffset:
      return other.type == type && DoubleEqual(value, other.value) &&
             selfSymmetryPairTable == other.selfSymmetryPairTable;
    default:
      return type == other.type;
  }
}

// The first reason for a member creates its entry; a reason given twice is stored once.
void FoundRelationshipAuxInfo::AddMemberRejectionReason(const FoundRelationshipMember& member,
                                                        int32_t reason) {
  memberRejectionReasons[member].insert(reason);
}

void FoundRelationshipAuxInfo::AddSymmetricMemberSense(const FoundRelationshipMember& member,
                                                       int32_t sense, const PlaneKey& plane) {
  memberSenses[plane].emplace(member, sense);
}

// Each map is rebuilt in a local copy that replaces the original only if something was dropped.
// With pairs (a, a) and (a, b) under a listed plane, (a, b) stays; with (a, a) alone, the plane's
// key goes too, so pruning leaves no empty list for it.
void FoundRelationshipAuxInfo::RemoveOnPlaneMembers(const PlaneKeySet& planes) {
  decltype(symmetricMemberPairs) pairs;
  bool dropped = false;
  for (const auto& [key, list] : symmetricMemberPairs) {
    // Planes outside the given set are carried over whole, since the copy may replace the entire
    // map.
    if (planes.count(key) == 0) {
      pairs.emplace(key, list);
      continue;
    }
    MemberPairs kept;
    for (const auto& pair : list) {
      if (pair.first == pair.second)
        dropped = true;
      else
        kept.push_back(pair);
    }
    if (!kept.empty()) pairs.emplace(key, std::move(kept));
  }
  if (dropped) symmetricMemberPairs = std::move(pairs);

  decltype(memberSenses) senses;
  // Reset so that the senses are judged on their own; a pair dropped above must not cause this map
  // to be replaced.
  dropped = false;
  for (const auto& [key, map] : memberSenses) {
    if (planes.count(key) == 0) {
      senses.emplace(key, map);
      continue;
    }
    MemberSenses kept;
    for (const auto& [member, sense] : map) {
      if (sense == 0)
        dropped = true;
      else
        kept.emplace(member, sense);
    }
    if (!kept.empty()) senses.emplace(key, std::move(kept));
  }
  if (dropped) memberSenses = std::move(senses);
}

}  // namespace ZEMUNIT015
