// Whether entities' configure connections are pure: the behaviour graph's purity tests.
#pragma once

#include <utility>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class Corner;

class PurityManager {
 public:
  // True when the entity has a configure connection that is neither redundant nor pure.
  bool EntityHasImpureConnections(int entity);
  // Whether the corner's thickness-face connections of the label are impure once the pure
  // expansion from the row representatives has settled them.
  bool IsCornerThicknessFaceLabelImpure(const std::pair<Corner*, int>& label,
                                        const std::pair<int, int>& representatives);
  // The pure expansion of each pair in order while it succeeds; true for none.
  bool ExpandPure(const std::vector<RefDefPair>& pairs);
  // True when the entity's scaled-edge connection is not pure.
  bool IsScaledEdgeImpure(int entity);
};

}  // namespace ZEMUNIT015
