// One member of a found relationship: a reference-definition pair, or a nested relationship
// seen through an instance. Members are small values; the redundant group they belong to takes
// no part in their equality or order.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class FoundRelationship;
class GeometryData;
class Instance;
class RedundantGroup;

class FoundRelationshipMember {
 public:
  using NestedPair = std::pair<FoundRelationship*, Instance*>;

  FoundRelationshipMember() = default;
  explicit FoundRelationshipMember(const RefDefPair& pair)
      : tag(pair.first), instance(pair.second) {}
  explicit FoundRelationshipMember(const NestedPair& nested)
      : relationship(nested.first), relationshipInstance(nested.second) {}
  FoundRelationshipMember(FoundRelationship* nested, Instance* nestedInstance)
      : relationship(nested), relationshipInstance(nestedInstance) {}

  bool operator==(const FoundRelationshipMember& other) const;
  bool operator!=(const FoundRelationshipMember& other) const { return !(*this == other); }
  // Tag, then instance by tag; two nested members by their relationships' cache identifiers,
  // then by the instance. Nothing that varies between runs decides the order of cached
  // relationships.
  bool operator<(const FoundRelationshipMember& other) const;

  // The output is written whatever the answer.
  bool GetMemberData(RefDefPair& out) const;
  bool GetMemberData(NestedPair& out) const;
  Instance* GetMemberInstance() const;
  FoundRelationship* GetMemberRelationship() const { return relationship; }
  bool IsRefDefPairMember() const { return tag != 0; }
  RedundantGroup* GetRedundantGroup() const { return redundantGroup; }
  void SetRedundantGroup(RedundantGroup* group) { redundantGroup = group; }
  bool IsEffective() const;

  // The pairs the member stands for; a nested member's instance replaces those of its pairs.
  int GetMembers(std::vector<RefDefPair>& out) const;
  int GetEffectiveMembers(std::vector<RefDefPair>& out) const;
  int GetEffectiveRefDefPairs(std::vector<RefDefPair>& out) const {
    return GetEffectiveMembers(out);
  }
  // Appended to the output, which is not cleared.
  static void GetAllMembers(const std::vector<FoundRelationshipMember>& members,
                            std::vector<RefDefPair>& out);
  void GetGeometryData(GeometryData& out) const;
  int CollectMemberInstances(std::vector<Instance*>& out) const;
  void AttachToNestedRelationship(FoundRelationship* owner) const;
  void DetachFromNestedRelationship(FoundRelationship* owner) const;

  int32_t tag = 0;
  Instance* instance = nullptr;
  FoundRelationship* relationship = nullptr;
  Instance* relationshipInstance = nullptr;
  // Not owned.
  RedundantGroup* redundantGroup = nullptr;
};

// Orders index lists by their distance from a reference list, the first position weighing
// most. The distance saturates rather than overflowing, so long lists still order without
// undefined arithmetic; callers sort stably, as ties are left open.
class ReferenceDistanceLess {
 public:
  explicit ReferenceDistanceLess(std::vector<int32_t> reference)
      : m_reference(std::move(reference)) {}
  bool operator()(const std::vector<int32_t>& x, const std::vector<int32_t>& y) const {
    return Distance(x) < Distance(y);
  }
  int64_t Distance(const std::vector<int32_t>& x) const;

 private:
  std::vector<int32_t> m_reference;
};

}  // namespace ZEMUNIT015
