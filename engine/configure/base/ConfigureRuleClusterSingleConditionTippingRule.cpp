/*
 * Only ever lowers the attempt flag of its single rule: a cluster already ruled out stays so, and
 * otherwise the graph is asked about the stored rule position, where either a known ambiguity or a
 * prevention clears the flag.
 */
#include "configure/base/ConfigureRuleClusterSingleConditionTippingRule.h"

#include "configure/behaviour/BehaviourGraph.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterSingleConditionTippingRule::ConfigureRuleClusterSingleConditionTippingRule(
    ClusterBehaviourClass behaviourClass, ConfigureRule& rule, int rulePosition)
    : ConfigureRuleCluster(behaviourClass, rule), m_rulePosition(rulePosition) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeSingleConditionTippingRule);
}

void ConfigureRuleClusterSingleConditionTippingRule::CheckIfClusterShouldBeAttempted(
    BehaviourGraph* graph) {
  // Without a graph there is no evidence either way, so the flag keeps its value.
  if (!m_shouldBeAttempted || graph == nullptr) return;
  m_shouldBeAttempted = !graph->IsTippingClusterKnownToBeAmbiguous(m_rulePosition, nullptr) &&
                        !graph->IsRulePositionPrevented(m_rulePosition);
}

}  // namespace ZEMUNIT015
