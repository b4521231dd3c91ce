// The rule that keeps a wrap cut rigid to its connector; it stands for the connector.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterWrapCutConnectorRigidity : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterWrapCutConnectorRigidity(ClusterBehaviourClass behaviourClass,
                                               ConfigureRule& rule);
  ConfigureRuleClusterWrapCutConnectorRigidity(
      const ConfigureRuleClusterWrapCutConnectorRigidity&) = default;

  int GetClusterDepth() const override;
  // Adds the connector of the first rule to the set.
  void GetClusterTags(std::set<int>& out) const override;
  // Not supported: asserts and leaves out as it was.
  void GetRefDefPairs(std::vector<std::pair<int, Instance*>>& out) override;

 private:
  int Connector() const { return m_rules.empty() ? 0 : m_rules[0].GetConnectorEntity(); }
};

}  // namespace ZEMUNIT015
