// The rule that keeps a connector's axis rigid: not worth attempting once the solver says its
// entity cannot move.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterConnectorAxisRigidity : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterConnectorAxisRigidity(ClusterBehaviourClass behaviourClass,
                                            ConfigureRule& rule);
  ConfigureRuleClusterConnectorAxisRigidity(const ConfigureRuleClusterConnectorAxisRigidity&) =
      default;

  void CheckIfClusterShouldBeAttempted(BehaviourGraph* graph) override;
};

}  // namespace ZEMUNIT015
