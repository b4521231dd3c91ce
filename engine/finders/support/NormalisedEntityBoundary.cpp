/*
 * Intersects two intervals and merges a list of them, treating ends within the linear tolerance as
 * equal, for the edge and face boundaries to build on.
 */
#include "finders/support/NormalisedEntityBoundary.h"

#include <map>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

bool NormalisedEntityBoundary::FindOverlapBetweenDoublePairs(const DoublePair& a,
                                                             const DoublePair& b,
                                                             DoublePair* overlap) {
  const double low = b.first > a.first ? b.first : a.first;
  const double high = a.second > b.second ? b.second : a.second;
  if (!DoubleLessThan()(low, high)) return false;
  if (overlap != nullptr) *overlap = {low, high};
  return true;
}

void NormalisedEntityBoundary::UnionDoublePairs(const std::vector<DoublePair>& intervals,
                                                std::vector<DoublePair>& out) {
  const DoubleLessThan less;
  std::map<double, double, DoubleLessThan> byStart;
  for (const DoublePair& interval : intervals) {
    // Starts within the tolerance share one map entry, which keeps the longer end.
    const auto [held, inserted] = byStart.emplace(interval.first, interval.second);
    if (!inserted && less(held->second, interval.second)) held->second = interval.second;
  }
  out.clear();
  if (byStart.empty()) return;
  auto entry = byStart.begin();
  DoublePair current = *entry;
  for (++entry; entry != byStart.end(); ++entry) {
    // The entries come in order of start, so comparing with the current interval is enough: (0,
    // 2), (1, 3), (5, 6) become (0, 3), (5, 6).
    if (!less(current.second, entry->first)) {
      if (entry->second > current.second) current.second = entry->second;
    } else {
      out.push_back(current);
      current = *entry;
    }
  }
  out.push_back(current);
}

}  // namespace ZEMUNIT015
