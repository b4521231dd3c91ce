// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <utility>

#include "foundation/Orderings.h"
#include "model/base/Object.h"

namespace ZEMUNIT015 {

// Two members, by position, symmetric about a plane; equal positions for a member symmetric to
// itself.
struct SymmetricMembersInfo {
  int32_t firstMember = 0;
  int32_t secondMember = 0;
  std::pair<RefDefPair, Instance*> symmetryPlane{{0, nullptr}, nullptr};

  bool operator==(const SymmetricMembersInfo& other) const {
    return symmetryPlane == other.symmetryPlane &&
           ((firstMember == other.firstMember && secondMember == other.secondMember) ||
            (firstMember == other.secondMember && secondMember == other.firstMember));
  }
};

class FoundRelationshipInformation : public Object {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFoundRelationshipInformation;

  explicit FoundRelationshipInformation(Interaction* session) : Object(session) {}
  static FoundRelationshipInformation* Create(Interaction* session);
  // Whether the host changed the groupings or marked the object.
  bool IsModified() const;
};

}  // namespace ZEMUNIT015
