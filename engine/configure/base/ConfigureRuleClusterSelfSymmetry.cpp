#include "configure/base/ConfigureRuleClusterSelfSymmetry.h"

#include "configure/behaviour/BehaviourGraph.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterSelfSymmetry::ConfigureRuleClusterSelfSymmetry(
    ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules,
    const std::vector<int>& symmetryRuleIndices)
    : ConfigureRuleCluster(behaviourClass, rules) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeSelfSymmetry);
  for (int index : symmetryRuleIndices)
    if (index >= 0 && index < GetSize()) m_symmetryRules.push_back(m_rules[index]);
}

void ConfigureRuleClusterSelfSymmetry::CheckIfClusterShouldBeAttempted(BehaviourGraph* graph) {
  if (!m_shouldBeAttempted || graph == nullptr) return;
  for (const ConfigureRule& rule : m_symmetryRules) {
    bool ready = false;
    graph->IsRuleExcited(rule, ready);
    if (ready && graph->GetRuleImposedStatus(rule) == DimSysRuleStatusNotImposedOverDefining) {
      m_shouldBeAttempted = false;
      return;
    }
  }
}

int ConfigureRuleClusterSelfSymmetry::GetClusterDepth() const {
  if (m_cachedDepth != -2) return m_cachedDepth;
  m_clusterObjects.clear();
  if (m_graph != nullptr)
    for (const ConfigureRule& rule : m_symmetryRules)
      for (const RuleData::RefDefGeometryPair& entry : rule.GetRefDefPairs())
        if (BehaviourNode* node = m_graph->FindBehaviourNode(entry.first))
          m_clusterObjects.insert(node);
  if (m_clusterObjects.empty()) return m_cachedDepth = -1;
  return ConfigureRuleCluster::GetClusterDepth();
}

}  // namespace ZEMUNIT015
