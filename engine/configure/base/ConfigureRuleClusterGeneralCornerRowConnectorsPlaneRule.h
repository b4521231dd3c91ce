// The rule that keeps the plane of a general corner's row connectors; its depth is that of the
// nearer of the two connectors.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule : public ConfigureRuleCluster {
 public:
  explicit ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule(ConfigureRule& rule);
  ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule(
      const ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule&) = default;

  // Not cached; -2 when neither connector has an object.
  int GetClusterDepth() const override;
};

}  // namespace ZEMUNIT015
