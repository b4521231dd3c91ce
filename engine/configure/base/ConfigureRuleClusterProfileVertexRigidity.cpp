#include "configure/base/ConfigureRuleClusterProfileVertexRigidity.h"

#include "configure/behaviour/BehaviourGraph.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterProfileVertexRigidity::ConfigureRuleClusterProfileVertexRigidity(
    ConfigureRule& rule)
    : ConfigureRuleCluster(ClusterBehaviourClassProfileOpenEndRigidity, rule) {}

void ConfigureRuleClusterProfileVertexRigidity::CheckIfClusterShouldBeAttempted(
    BehaviourGraph* graph) {
  bool able = false;
  const bool answered = graph != nullptr && !m_rules.empty() &&
                        m_rules[0].GetRefDefPairs().size() >= 2 &&
                        graph->IsRigidGroupAbleToMove(m_rules[0].GetRefDefPair(1), able);
  m_shouldBeAttempted = answered && able;
}

}  // namespace ZEMUNIT015
