#include "finders/support/OffsetEntityGroup.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

OffsetEntityGroup::OffsetEntityGroup(Interaction* session, const std::vector<RefDefPair>& members)
    : m_interaction(session), m_members(members) {
  // Finding the offset pairs between the members comes with the offset queries.
  ZEM_NOT_BUILT();
}

bool OffsetEntityGroup::IsFoundOffsetEntityPair(int, int, OffsetEntityPair*) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
