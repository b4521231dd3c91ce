// The ends of the records one processing loop accepts, per relation type (coplanar, concentric,
// parallel, similar, coplaxis). They reach the run's used-entity sets only when the loop ends,
// so the loop's own records never refuse each other through them.
#pragma once

#include <array>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class FoundRelationData;
class RelationFinderInfo;

class UsedEntityCollector {
 public:
  enum List { Coplanar = 0, Concentric = 1, Parallel = 2, Similar = 3, Coplaxis = 4 };

  UsedEntityCollector() = default;

  void Record(const FoundRelationData& record, RelationFinderInfo& run);
  void CommitTo(RelationFinderInfo& run) const;
  bool IsAlreadyUsed(const FoundRelationData& record, const RelationFinderInfo& run,
                     bool bothEnds) const;
  const std::vector<RefDefPair>& GetList(List list) const { return m_lists[list]; }

 private:
  std::array<std::vector<RefDefPair>, 5> m_lists;
};

}  // namespace ZEMUNIT015
