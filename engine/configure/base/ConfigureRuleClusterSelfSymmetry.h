// The rules of a self-symmetric feature; its symmetry rules decide whether it is worth
// attempting and give its depth.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterSelfSymmetry : public ConfigureRuleCluster {
 public:
  // Indices outside the rules are skipped.
  ConfigureRuleClusterSelfSymmetry(ClusterBehaviourClass behaviourClass,
                                   std::vector<ConfigureRule>& rules,
                                   const std::vector<int>& symmetryRuleIndices);
  ConfigureRuleClusterSelfSymmetry(const ConfigureRuleClusterSelfSymmetry&) = default;

  void CheckIfClusterShouldBeAttempted(BehaviourGraph* graph) override;
  int GetClusterDepth() const override;
  const std::vector<ConfigureRule>& GetSymmetryRules() const { return m_symmetryRules; }

 private:
  std::vector<ConfigureRule> m_symmetryRules;
};

}  // namespace ZEMUNIT015
