/*
 * Reads, compares and reorders a group's member list, in which position carries meaning: the front
 * element is the representative, so any reordering can change it.
 */
#include "finders/relationships/RedundantGroup.h"

#include <algorithm>
#include <set>

namespace ZEMUNIT015 {

bool RedundantGroup::GetGroupRepresentative(FoundRelationshipMember& out) const {
  if (members.empty()) return false;
  out = members.front();
  return true;
}

int RedundantGroup::TestGetRedudantGroupMembers(std::vector<FoundRelationshipMember>* out) const {
  // Appends, so what the caller's vector already holds stays in front.
  if (out != nullptr) out->insert(out->end(), members.begin(), members.end());
  return static_cast<int>(members.size());
}

bool RedundantGroup::TestGroupRepresentative(const FoundRelationshipMember& member) const {
  return !members.empty() && members.front() == member;
}

bool RedundantGroup::TestRedundantGroupMembers(const std::vector<FoundRelationshipMember>& list,
                                               bool countOnly) const {
  if (countOnly) return list.size() == members.size();
  // Sets drop duplicates: members A, A, B match a list A, B here, though the count test above
  // rejects it.
  const std::set<FoundRelationshipMember> mine(members.begin(), members.end());
  const std::set<FoundRelationshipMember> given(list.begin(), list.end());
  return mine.size() == given.size() && std::equal(mine.begin(), mine.end(), given.begin());
}

bool RedundantGroup::TestSpecifyGroupRepresentative(const FoundRelationshipMember& member) {
  for (auto it = members.begin(); it != members.end(); ++it) {
    if (*it != member) continue;
    // Erasing invalidates the iterator, so the loop returns straight after the insert. Choosing C
    // in A, B, C gives C, A, B.
    members.erase(it);
    members.insert(members.begin(), member);
    return true;
  }
  return false;
}

}  // namespace ZEMUNIT015
