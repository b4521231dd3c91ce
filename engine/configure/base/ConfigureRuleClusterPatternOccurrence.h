// The rules that keep a pattern's occurrences, offered farthest from the seed occurrences first.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class Pattern;

class ConfigureRuleClusterPatternOccurrence : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterPatternOccurrence(int pattern, std::vector<ConfigureRule>& rules);
  ConfigureRuleClusterPatternOccurrence(const ConfigureRuleClusterPatternOccurrence&) = default;

  // The entity id of the pattern of the graph's pattern object.
  const std::set<int32_t>& GetClusterIDs() override;
  int GetClusterDepth() const override;
  // Occurrences farthest on the grid from the least deep occurrences first; ties by number.
  void SortRules() override;
  void ResetCachedDataOnNextRule() override;
  bool EquivalentTo(const ConfigureRuleCluster* other) const override;

 private:
  Pattern* GraphPattern() const;

  int32_t m_pattern;
  bool m_rulesSorted = false;
};

}  // namespace ZEMUNIT015
