// The rule that keeps a vertex from tipping; its depth is that of the vertex's topological
// object when the graph has one.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterVertexTippingRule : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterVertexTippingRule(ClusterBehaviourClass behaviourClass,
                                        std::vector<ConfigureRule>& rules, int vertex, bool flag);
  ConfigureRuleClusterVertexTippingRule(const ConfigureRuleClusterVertexTippingRule&) = default;

  int GetClusterDepth() const override;
  int GetVertex() const { return m_vertex; }

 private:
  bool m_flag;  // passed true by its creator; nothing reads it
  int32_t m_vertex;
};

}  // namespace ZEMUNIT015
