// A set of members of one relationship that redundant conditions tie together; the first member
// represents the group, and only it counts as an effective member. The redundant-data manager
// owns and deletes these.
#pragma once

#include <vector>

#include "finders/relationships/FoundRelationshipMember.h"

namespace ZEMUNIT015 {

class RedundantGroup {
 public:
  void SetMembers(const std::vector<FoundRelationshipMember>& list) { members = list; }
  // False, leaving the output alone, for a group without members.
  bool GetGroupRepresentative(FoundRelationshipMember& out) const;

  // Test hooks.
  int TestGetRedudantGroupMembers(std::vector<FoundRelationshipMember>* out) const;
  bool TestGroupRepresentative(const FoundRelationshipMember& member) const;
  // Count only: the lengths agree; otherwise the two lists as ordered sets are equal.
  bool TestRedundantGroupMembers(const std::vector<FoundRelationshipMember>& list,
                                 bool countOnly) const;
  // Puts a member equal to the given one first, the others keeping their order.
  bool TestSpecifyGroupRepresentative(const FoundRelationshipMember& member);

  std::vector<FoundRelationshipMember> members;
};

}  // namespace ZEMUNIT015
