// The rules that keep a feature stacked on a rigid feature's planar under: not worth attempting
// once the supporting under moves as a rigid group.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterRPFPlanarUnderStacked : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterRPFPlanarUnderStacked(ClusterBehaviourClass behaviourClass,
                                            std::vector<ConfigureRule>& rules,
                                            int supportingUnder, int feature, int under);
  ConfigureRuleClusterRPFPlanarUnderStacked(const ConfigureRuleClusterRPFPlanarUnderStacked&) =
      default;

  void CheckIfClusterShouldBeAttempted(BehaviourGraph* graph) override;
  bool EquivalentTo(const ConfigureRuleCluster* other) const override;

 private:
  int32_t m_supportingUnder;
  int32_t m_feature;  // kept for its creator; nothing reads it
  int32_t m_under;    // kept for its creator; nothing reads it
};

}  // namespace ZEMUNIT015
