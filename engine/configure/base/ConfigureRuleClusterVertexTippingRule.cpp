/*
 * Takes the cluster's depth from one vertex's topological object in the graph, falling back to the
 * base class when there is no such object.
 */
#include "configure/base/ConfigureRuleClusterVertexTippingRule.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterVertexTippingRule::ConfigureRuleClusterVertexTippingRule(
    ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules, int vertex, bool flag)
    : ConfigureRuleCluster(behaviourClass, rules), m_flag(flag), m_vertex(vertex) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeVertexTippingRule);
}

int ConfigureRuleClusterVertexTippingRule::GetClusterDepth() const {
  // Here -2 means that no depth is cached; any other value, -1 included, is returned as the
  // answer.
  if (m_cachedDepth != -2) return m_cachedDepth;
  if (FindGraphObject(m_vertex, BehaviourGraphObject::BehaviourGraphObjectTypeTopological) ==
      nullptr)
    return ConfigureRuleCluster::GetClusterDepth();
  return ObjectDepth(m_vertex, BehaviourGraphObject::BehaviourGraphObjectTypeTopological, false);
}

}  // namespace ZEMUNIT015
