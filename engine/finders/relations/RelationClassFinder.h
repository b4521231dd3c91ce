// Sorts references into coplanar, concentric and coplaxis classes and hands each class's
// minimal relation records to a find run. It holds only the session.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class FoundRelationDataArray;
class Interaction;
class RelationFinderInfo;

class RelationClassFinder {
 public:
  explicit RelationClassFinder(Interaction* session) : m_interaction(session) {}

  ZEM::ResultType FindEquivalentRelationsWithin(int level, std::vector<RefDefPair>& references,
                                                RelationFinderInfo& run,
                                                FoundRelationDataArray& out);

 private:
  Interaction* m_interaction;
};

}  // namespace ZEMUNIT015
