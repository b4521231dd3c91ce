// What a relationship kind needs beyond its members, as the pairwise tests find it and found-data
// processing completes it: a variant, a coplaxis geometry and references, a symmetry plane, an
// offset value, pair tables, and per symmetry plane the senses and mirror pairs of members, with
// the reasons why members were rejected. The relationship keeps what its constructor copies.
#pragma once

#include <zem/Enums.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/GeometryData.h"
#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class FoundRelationshipAuxInfo {
 public:
  // A symmetry plane's pair and the instance through which the plane is used.
  using PlaneKey = std::pair<RefDefPair, Instance*>;
  using RefDefPairSet = std::set<RefDefPair, RefDefPairLessThan>;
  using PlaneKeySet = std::set<PlaneKey, SymmetryPlaneDefPairLessThan>;
  using MemberSenses = std::map<FoundRelationshipMember, int32_t>;
  using MemberPairs = std::vector<std::pair<FoundRelationshipMember, FoundRelationshipMember>>;

  FoundRelationshipAuxInfo() = default;
  FoundRelationshipAuxInfo(ZEM::GeometricFindRelationshipType kind, int32_t variantCode);
  FoundRelationshipAuxInfo(ZEM::GeometricFindRelationshipType kind, const RefDefPair& plane,
                           int32_t variantCode);
  FoundRelationshipAuxInfo(ZEM::GeometricFindRelationshipType kind, const RefDefPair& plane,
                           void* context, bool self);
  FoundRelationshipAuxInfo(ZEM::GeometricFindRelationshipType kind, const GeometryData& data);
  FoundRelationshipAuxInfo(ZEM::GeometricFindRelationshipType kind, int32_t variantCode,
                           const GeometryData& data, const RefDefPairSet& pairs);
  // The member maps are not copied: a copy starts without them, and assignment keeps its own.
  FoundRelationshipAuxInfo(const FoundRelationshipAuxInfo& other);
  FoundRelationshipAuxInfo& operator=(const FoundRelationshipAuxInfo& other);

  // By the kind of the left operand.
  bool operator==(const FoundRelationshipAuxInfo& other) const;

  void AddMemberRejectionReason(const FoundRelationshipMember& member, int32_t reason);
  // A member keeps the first sense recorded for a plane.
  void AddSymmetricMemberSense(const FoundRelationshipMember& member, int32_t sense,
                               const PlaneKey& plane);
  // For the given planes: drops member pairs of a member with itself and senses of 0.
  void RemoveOnPlaneMembers(const PlaneKeySet& planes);

  ZEM::GeometricFindRelationshipType type = ZEM::GeometricFindRelationshipTypeMax;
  int32_t variant = -1;
  RefDefPairSet refDefPairs;
  std::unique_ptr<GeometryData> geometry;
  RefDefPair refDefPair{0, nullptr};
  // Compared by identity only.
  void* symmetryContext = nullptr;
  bool selfSymmetry = false;
  double value = 0.0;
  std::vector<std::vector<int32_t>> selfSymmetryPairTable;
  std::vector<std::pair<RefDefPair, RefDefPair>> satisfyingPairs;
  std::map<PlaneKey, MemberSenses, SymmetryPlaneDefPairLessThan> memberSenses;
  std::map<PlaneKey, MemberPairs, SymmetryPlaneDefPairLessThan> symmetricMemberPairs;
  std::map<FoundRelationshipMember, std::set<int32_t>> memberRejectionReasons;
};

}  // namespace ZEMUNIT015
