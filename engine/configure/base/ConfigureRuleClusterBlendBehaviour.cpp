#include "configure/base/ConfigureRuleClusterBlendBehaviour.h"

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterBlendBehaviour::ConfigureRuleClusterBlendBehaviour(
    ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules, int blend)
    : ConfigureRuleCluster(behaviourClass, rules), m_blend(blend) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeBlendBehaviour);
  m_blendID = LXUtils().EntityAskIdentifier(blend);
}

int ConfigureRuleClusterBlendBehaviour::GetClusterDepth() const {
  return ObjectDepth(m_blend, BehaviourGraphObject::BehaviourGraphObjectTypeBlend, false);
}

bool ConfigureRuleClusterBlendBehaviour::EquivalentTo(const ConfigureRuleCluster* other) const {
  if (!ConfigureRuleCluster::EquivalentTo(other)) return false;
  return static_cast<const ConfigureRuleClusterBlendBehaviour*>(other)->m_blend == m_blend;
}

}  // namespace ZEMUNIT015
