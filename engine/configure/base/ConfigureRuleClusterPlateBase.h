// The rules that keep one plate in place, ordered by the depth of the plate's graph object; its
// two subclasses only name their kind.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterPlateBase : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterPlateBase(ClusterBehaviourClass behaviourClass,
                                std::vector<ConfigureRule>& rules, int plate);
  ConfigureRuleClusterPlateBase(const ConfigureRuleClusterPlateBase&) = default;

  int GetClusterDepth() const override;
  bool EquivalentTo(const ConfigureRuleCluster* other) const override;
  int GetPlateTag() const { return m_plate; }

 private:
  int32_t m_plate;
};

class ConfigureRuleClusterPlateAsymmetricRule : public ConfigureRuleClusterPlateBase {
 public:
  ConfigureRuleClusterPlateAsymmetricRule(ClusterBehaviourClass behaviourClass,
                                          std::vector<ConfigureRule>& rules, int plate);
};

class ConfigureRuleClusterPlateSheetMetalRigidity : public ConfigureRuleClusterPlateBase {
 public:
  ConfigureRuleClusterPlateSheetMetalRigidity(ClusterBehaviourClass behaviourClass,
                                              std::vector<ConfigureRule>& rules, int plate);
};

}  // namespace ZEMUNIT015
