// One tipping condition's rule; clusters of this kind on equal keys order by their weight.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterSingleConditionTippingRule : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterSingleConditionTippingRule(ClusterBehaviourClass behaviourClass,
                                                 ConfigureRule& rule, int rulePosition);
  ConfigureRuleClusterSingleConditionTippingRule(
      const ConfigureRuleClusterSingleConditionTippingRule&) = default;

  // Attempted unless its rule position conflicts with another condition or is marked.
  void CheckIfClusterShouldBeAttempted(BehaviourGraph* graph) override;
  double GetRuleWeight() const { return m_ruleWeight; }
  void SetRuleWeight(double weight) { m_ruleWeight = weight; }

 private:
  int32_t m_rulePosition;
  double m_ruleWeight = 0.0;
};

}  // namespace ZEMUNIT015
