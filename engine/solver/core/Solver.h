// The constraint system of one configured edit. Declared ahead of its own subsystem: the entity
// lists the session's configured-entity report reads.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class DimSys;
class ReplacementLookup;

class Solver {
 public:
  // True when the solver holds the pair, directly or through what stands for it.
  bool IsEffectivelyInSolver(const RefDefPair& pair) const;
  // Sorts the solver's entities into those it moves and those it holds still.
  void GetActiveAndInactiveEntities(std::set<RefDefPair, RefDefPairLessThan>& active,
                                    std::set<RefDefPair, RefDefPairLessThan>& inactive) const;
  // Null when the edit replaces nothing.
  ReplacementLookup* GetReplacementLookup() const;
  DimSys* GetDimSys() const;
  // Both maps are emptied first.
  void DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>& edges,
                                             std::map<int32_t, double>& values);
};

}  // namespace ZEMUNIT015
