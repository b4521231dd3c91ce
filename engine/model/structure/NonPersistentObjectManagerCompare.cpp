// Comparing the records of two sessions: the created objects as lists, then the found objects
// side by side; the found levels are not compared.
#include <vector>

#include "model/base/ObjectComparison.h"
#include "model/structure/NonPersistentObjectManager.h"

namespace ZEMUNIT015 {

namespace {

std::vector<TaggedEntity*> FoundList(
    const std::map<TaggedEntity*, int, TaggedEntityPtrLessThan>& found,
    TaggedEntity::CompareMode mode) {
  std::vector<TaggedEntity*> list;
  list.reserve(found.size());
  for (const auto& entry : found) list.push_back(entry.first);
  SortObjectPointers(list, mode);
  return list;
}

}  // namespace

bool NonPersistentObjectManager::Compare(NonPersistentObjectManager& other,
                                         TaggedEntity::CompareMode mode) {
  std::vector<TaggedEntity*> created(m_createdObjects.begin(), m_createdObjects.end());
  std::vector<TaggedEntity*> otherCreated(other.m_createdObjects.begin(),
                                          other.m_createdObjects.end());
  if (!CompareObjectLists(created, otherCreated, mode)) return false;
  if (m_foundObjects.size() != other.m_foundObjects.size()) return false;

  const std::vector<TaggedEntity*> mine = FoundList(m_foundObjects, mode);
  const std::vector<TaggedEntity*> theirs = FoundList(other.m_foundObjects, mode);
  bool same = true;
  size_t i = 0;
  size_t j = 0;
  // Objects of one kind are set against each other; a kind only one side has is missing or
  // extra.
  while (i < mine.size() && j < theirs.size()) {
    const uint32_t a = mine[i]->GetObjectType();
    const uint32_t b = theirs[j]->GetObjectType();
    if (a == b) {
      if (mine[i]->Compare(theirs[j], mode) != 0) {
        DescribeObjectDifference(mine[i], theirs[j], "Found Object differs");
        same = false;
      }
      ++i;
      ++j;
    } else if (a < b) {
      DescribeObjectDifference(mine[i++], nullptr, "Missing found object");
      same = false;
    } else {
      DescribeObjectDifference(nullptr, theirs[j++], "Extra found object");
      same = false;
    }
  }
  for (; i < mine.size(); ++i, same = false)
    DescribeObjectDifference(mine[i], nullptr, "Missing found object");
  for (; j < theirs.size(); ++j, same = false)
    DescribeObjectDifference(nullptr, theirs[j], "Extra found object");
  return same;
}

}  // namespace ZEMUNIT015
