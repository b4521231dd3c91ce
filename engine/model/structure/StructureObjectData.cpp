/*
 * Answers membership and position questions about the flattened lists from hash lookups instead of
 * scanning. Reindex fills the lookups from allMembers and expandedMembers, and the queries see the
 * state of the last Reindex, so it has to run after each change to those lists and before the next
 * query.
 */
#include "model/structure/StructureObjectData.h"

#include <functional>

#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

std::pair<int, int> StructureObjectData::FirstPosition(const Object* member) const {
  auto found = m_firstPosition.find(member);
  return found != m_firstPosition.end() ? found->second : std::pair<int, int>(-1, -1);
}

bool StructureObjectData::ListHolds(size_t list, const Object* member) const {
  return list < m_lists.size() && m_lists[list].count(member) != 0;
}

void StructureObjectData::Reindex() {
  m_members.clear();
  m_firstPosition.clear();
  // One set per list, even for a list of gaps only, keeps the set index equal to the list index
  // that ListHolds takes.
  m_lists.assign(expandedMembers.size(), {});
  for (const Object* member : allMembers) m_members.insert(member);
  for (size_t i = 0; i < expandedMembers.size(); ++i)
    for (size_t p = 0; p < expandedMembers[i].size(); ++p) {
      const Object* entry = expandedMembers[i][p];
      if (entry == nullptr) continue;
      m_lists[i].insert(entry);
      // emplace keeps an existing entry, so an object at list 0 position 4 and again at list 1
      // position 2 stays at (0, 4).
      m_firstPosition.emplace(entry, std::make_pair(static_cast<int>(i), static_cast<int>(p)));
    }
}

bool StructureObjectDataLessThan::operator()(const StructureObjectData* a,
                                             const StructureObjectData* b) const {
  if (a == nullptr || b == nullptr) return std::less<const StructureObjectData*>()(a, b);
  if (a->leafReferenceCount != b->leafReferenceCount)
    return a->leafReferenceCount < b->leafReferenceCount;
  const int32_t idA = a->object != nullptr ? a->object->GetEntityId() : 0;
  const int32_t idB = b->object != nullptr ? b->object->GetEntityId() : 0;
  if (idA != idB) return idA < idB;
  // Records of one count and id (never two of one structure) stay apart by address.
  return std::less<const StructureObjectData*>()(a, b);
}

}  // namespace ZEMUNIT015
