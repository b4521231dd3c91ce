#include "configure/base/ConfigureRuleClusterBlendBehaviour.h"

#include "configure/behaviour/BehaviourGraph.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterBlendBehaviour::ConfigureRuleClusterBlendBehaviour(
    ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules, int blend)
    : ConfigureRuleCluster(behaviourClass, rules), m_blend(blend) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeBlendBehaviour);
  m_blendID = LXUtils().EntityAskIdentifier(blend);
}

int ConfigureRuleClusterBlendBehaviour::GetClusterDepth() const {
  if (m_cachedDepth != -2) return m_cachedDepth;
  BehaviourGraphObject* object =
      m_graph != nullptr
          ? m_graph->FindObject(m_blend, BehaviourGraphObject::BehaviourGraphObjectTypeBlend)
          : nullptr;
  if (object == nullptr) return m_cachedDepth = -1;
  m_clusterObjects.insert(object);
  return m_cachedDepth = object->GetMinDepthFromSeed();
}

bool ConfigureRuleClusterBlendBehaviour::EquivalentTo(const ConfigureRuleCluster* other) const {
  if (!ConfigureRuleCluster::EquivalentTo(other)) return false;
  return static_cast<const ConfigureRuleClusterBlendBehaviour*>(other)->m_blend == m_blend;
}

}  // namespace ZEMUNIT015
