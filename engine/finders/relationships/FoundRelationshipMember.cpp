/*
 * Gives a relationship member one interface whether it is a tagged entity or a nested relationship
 * seen through an instance. A nonzero tag selects the entity form; otherwise the nested
 * relationship, if there is one, answers, and queries for pairs or instances recurse into its
 * members. Equality and order let members be kept in sets, and attaching and detaching keep the
 * nested relationship's record of its owners. The distance order at the end stands apart and ranks
 * index lists against a reference list.
 */
#include "finders/relationships/FoundRelationshipMember.h"

#include <cstdlib>
#include <functional>
#include <limits>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RedundantGroup.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

namespace {

// Null first, then the cache identifier; the address only parts relationships that no cache
// numbered.
bool NestedLess(const FoundRelationship* a, const FoundRelationship* b) {
  if (a == b || b == nullptr) return false;
  if (a == nullptr) return true;
  if (a->GetIdentifier() != b->GetIdentifier()) return a->GetIdentifier() < b->GetIdentifier();
  return std::less<const FoundRelationship*>()(a, b);
}

}  // namespace

bool FoundRelationshipMember::operator==(const FoundRelationshipMember& other) const {
  return tag == other.tag && instance == other.instance && relationship == other.relationship &&
         relationshipInstance == other.relationshipInstance;
}

bool FoundRelationshipMember::operator<(const FoundRelationshipMember& other) const {
  // Entity members are settled here, as is an entity against a nested member, whose tag is 0. Only
  // two members with tag 0 go on to compare relationships.
  if (tag != other.tag || tag != 0)
    return RefDefPairLessThan()(RefDefPair(tag, instance), RefDefPair(other.tag, other.instance));
  if (relationship != other.relationship) return NestedLess(relationship, other.relationship);
  // Pairing each instance with tag 0 reuses the pair order for the instances alone.
  return RefDefPairLessThan()(RefDefPair(0, relationshipInstance),
                              RefDefPair(0, other.relationshipInstance));
}

bool FoundRelationshipMember::GetMemberData(RefDefPair& out) const {
  out = RefDefPair(tag, instance);
  return tag != 0;
}

bool FoundRelationshipMember::GetMemberData(NestedPair& out) const {
  out = NestedPair(relationship, relationshipInstance);
  return relationship != nullptr;
}

Instance* FoundRelationshipMember::GetMemberInstance() const {
  return relationship == nullptr ? instance : relationshipInstance;
}

bool FoundRelationshipMember::IsEffective() const {
  if (relationship != nullptr && relationship->IsMarkedRedundant()) return false;
  // In a redundant group only the front member counts: of A, B and C, only A is effective. The
  // test compares values, so a copy of the front member is effective too, and an empty group makes
  // no member effective.
  if (redundantGroup != nullptr)
    return !redundantGroup->members.empty() && *this == redundantGroup->members.front();
  return true;
}

int FoundRelationshipMember::GetMembers(std::vector<RefDefPair>& out) const {
  out.clear();
  if (tag != 0) {
    out.emplace_back(tag, instance);
  } else if (relationship != nullptr) {
    relationship->GetMembers(out);
    // Pairs (12, null) and (15, i) seen through instance j become (12, j) and (15, j); without an
    // instance they keep their own.
    if (relationshipInstance != nullptr)
      for (RefDefPair& pair : out) pair.second = relationshipInstance;
  }
  return static_cast<int>(out.size());
}

// Filters inside the nested relationship only; whether this member itself is effective is left to
// IsEffective.
int FoundRelationshipMember::GetEffectiveMembers(std::vector<RefDefPair>& out) const {
  out.clear();
  if (tag != 0) {
    out.emplace_back(tag, instance);
  } else if (relationship != nullptr) {
    relationship->GetEffectiveMembers(out);
    if (relationshipInstance != nullptr)
      for (RefDefPair& pair : out) pair.second = relationshipInstance;
  }
  return static_cast<int>(out.size());
}

void FoundRelationshipMember::GetAllMembers(const std::vector<FoundRelationshipMember>& members,
                                            std::vector<RefDefPair>& out) {
  std::vector<RefDefPair> pairs;
  for (const FoundRelationshipMember& member : members) {
    // GetMembers clears its output first, so one buffer can serve the whole loop. Pairs reached
    // through several members are appended each time.
    member.GetMembers(pairs);
    out.insert(out.end(), pairs.begin(), pairs.end());
  }
}

void FoundRelationshipMember::GetGeometryData(GeometryData& out) const {
  out = GeometryData();
  if (tag != 0) {
    out.SetGeometryData(RefDefPair(tag, instance), GeometrySubtypeBoundary);
  } else if (relationship != nullptr) {
    const GeometryData& geometry = relationship->GetAuxiliaryGeomery();
    // The nested geometry is moved by the instance's transform; without an instance it is taken as
    // it stands.
    out = relationshipInstance == nullptr ? geometry
                                          : geometry.Transform(relationshipInstance->GetXform());
  }
}

// A member with an instance yields that one entry, even for a nested relationship with many
// members. An entity without an instance yields a null entry, so it is still counted. A nested
// relationship without an instance is expanded: three plain entity members give three entries.
int FoundRelationshipMember::CollectMemberInstances(std::vector<Instance*>& out) const {
  out.clear();
  if (Instance* own = GetMemberInstance()) {
    out.push_back(own);
  } else if (relationship == nullptr) {
    out.push_back(nullptr);
  } else {
    std::vector<Instance*> nested;
    for (const FoundRelationshipMember& member : relationship->GetMembers()) {
      member.CollectMemberInstances(nested);
      out.insert(out.end(), nested.begin(), nested.end());
    }
  }
  return static_cast<int>(out.size());
}

void FoundRelationshipMember::AttachToNestedRelationship(FoundRelationship* owner) const {
  if (relationship != nullptr) relationship->AddOwningRelationship(owner, relationshipInstance);
}

void FoundRelationshipMember::DetachFromNestedRelationship(FoundRelationship* owner) const {
  // Must name the same owner and instance as the attach call, since the pair identifies the link.
  if (relationship != nullptr) relationship->RemoveOwningRelationship(owner, relationshipInstance);
}

// Walks from the last reference position to the first with weights 1, 10, 100 and so on. Reference
// {1, 2, 3} against {2, 2, 5} gives 2*1 + 0*10 + 1*100 = 102. Positions missing from x add
// nothing, and those beyond the reference are ignored. Weights are not strictly lexicographic:
// against {0, 0}, both {0, 10} and {1, 0} are at distance 10.
int64_t ReferenceDistanceLess::Distance(const std::vector<int32_t>& x) const {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const size_t n = m_reference.size();
  int64_t sum = 0;
  int64_t weight = 1;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = n - 1 - k;
    // Widening before subtracting keeps the difference of two extreme 32-bit values in range.
    const int64_t difference =
        i < x.size() ? std::abs(static_cast<int64_t>(x[i]) - m_reference[i]) : 0;
    if (difference != 0) {
      // Saturate: past the range every larger distance is the same, which keeps a strict order.
      if (weight == kMax || difference > kMax / weight || sum > kMax - difference * weight)
        return kMax;
      sum += difference * weight;
    }
    // The weight is capped from the twentieth position from the end onwards; there any nonzero
    // difference returns the maximum, while equal entries still add nothing.
    weight = weight > kMax / 10 ? kMax : weight * 10;
  }
  return sum;
}

}  // namespace ZEMUNIT015
