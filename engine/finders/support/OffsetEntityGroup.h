// Entities at constant distances from each other, with their offset pairs. The finder cache
// owns and deletes these; the relationship data of each member points at its group.
#pragma once

#include <set>
#include <vector>

#include "finders/support/OffsetChain.h"
#include "finders/support/OffsetEntityPair.h"
#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class Interaction;

class OffsetEntityGroup {
 public:
  // Builds the group completely from the members, in the caller's order.
  OffsetEntityGroup(Interaction* session, const std::vector<RefDefPair>& members);

  const std::vector<RefDefPair>& GetAllMemberEntities() const { return m_members; }
  int GetOffsetPairCount() const { return static_cast<int>(m_allOffsetPairs.size()); }
  // The stored pair is copied out when the pointer is not null.
  bool IsFoundOffsetEntityPair(int first, int second, OffsetEntityPair* pair) const;

 private:
  Interaction* m_interaction;
  std::vector<RefDefPair> m_members;
  std::set<OffsetEntityPair, OffsetEntityPairLessThan> m_allOffsetPairs;
};

}  // namespace ZEMUNIT015
