#include "configure/base/ConfigureRuleClusterConnectorAxisRigidity.h"

#include "configure/behaviour/BehaviourGraph.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterConnectorAxisRigidity::ConfigureRuleClusterConnectorAxisRigidity(
    ClusterBehaviourClass behaviourClass, ConfigureRule& rule)
    : ConfigureRuleCluster(behaviourClass, rule) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeConnectorAxisRigidity);
}

void ConfigureRuleClusterConnectorAxisRigidity::CheckIfClusterShouldBeAttempted(
    BehaviourGraph* graph) {
  if (!m_shouldBeAttempted || graph == nullptr || m_rules.empty() ||
      m_rules[0].GetRefDefPairs().empty())
    return;
  bool able = true;
  if (graph->IsAbleToMove(m_rules[0].GetLXEntity(), able) && !able) m_shouldBeAttempted = false;
}

}  // namespace ZEMUNIT015
