// The rules that keep thickness faces rigid to their plates: worth attempting only while every
// plate can move.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterThicknessFaceRigidity : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterThicknessFaceRigidity(ClusterBehaviourClass behaviourClass,
                                            std::vector<ConfigureRule>& rules,
                                            const std::vector<RefDefPair>& pairs,
                                            const std::set<int>& plates);
  ConfigureRuleClusterThicknessFaceRigidity(const ConfigureRuleClusterThicknessFaceRigidity&) =
      default;

  void CheckIfClusterShouldBeAttempted(BehaviourGraph* graph) override;
  int GetClusterDepth() const override;
  bool EquivalentTo(const ConfigureRuleCluster* other) const override;

 private:
  std::set<int32_t> m_plates;
  std::vector<RefDefPair> m_pairs;
};

}  // namespace ZEMUNIT015
