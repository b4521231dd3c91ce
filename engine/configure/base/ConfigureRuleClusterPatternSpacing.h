// The rules that keep a pattern's spacing, known by the pattern's identifier.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterPatternSpacing : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterPatternSpacing(int patternIdentifier, std::vector<ConfigureRule>& rules);
  ConfigureRuleClusterPatternSpacing(const ConfigureRuleClusterPatternSpacing&) = default;

  // The pattern identifier alone.
  const std::set<int32_t>& GetClusterIDs() override;
  int GetClusterDepth() const override;
  bool EquivalentTo(const ConfigureRuleCluster* other) const override;

 private:
  int32_t m_patternIdentifier;
};

}  // namespace ZEMUNIT015
