// The constraint system of one configured edit. Declared ahead of its own subsystem: the entity
// lists the session's configured-entity report reads.
#pragma once

#include <set>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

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
};

}  // namespace ZEMUNIT015
