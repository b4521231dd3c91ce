// The rule that keeps a profile's open end rigid: attempted exactly while the second entity of
// its rule moves as a rigid group.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterProfileVertexRigidity : public ConfigureRuleCluster {
 public:
  explicit ConfigureRuleClusterProfileVertexRigidity(ConfigureRule& rule);
  ConfigureRuleClusterProfileVertexRigidity(const ConfigureRuleClusterProfileVertexRigidity&) =
      default;

  // Runs whatever the flag says, and may set it again.
  void CheckIfClusterShouldBeAttempted(BehaviourGraph* graph) override;
};

}  // namespace ZEMUNIT015
