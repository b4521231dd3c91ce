// The constraint system of one configured edit. Declared ahead of its own subsystem: the entity
// lists the session's configured-entity report reads.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "foundation/Orderings.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class ConfigureRule;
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
  // 0 when the solver holds no status for the rule.
  int32_t GetConfigureRuleStatus(const ConfigureRule& rule) const;
  void SetConfigureRuleStatus(const ConfigureRule& rule, int32_t status);
  DimSysRuleStatus GetRuleImposedStatus(const ConfigureRule& rule) const;
  // Both maps are emptied first.
  void DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>& edges,
                                             std::map<int32_t, double>& values);
};

}  // namespace ZEMUNIT015
