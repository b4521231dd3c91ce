#include "configure/base/ConfigureRuleClusterPatternSpacing.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterPatternSpacing::ConfigureRuleClusterPatternSpacing(
    int patternIdentifier, std::vector<ConfigureRule>& rules)
    : ConfigureRuleCluster(RuleBehaviourClassPatternSpacing, rules),
      m_patternIdentifier(patternIdentifier) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypePatternSpacing);
}

const std::set<int32_t>& ConfigureRuleClusterPatternSpacing::GetClusterIDs() {
  m_clusterIDs = {m_patternIdentifier};
  return m_clusterIDs;
}

int ConfigureRuleClusterPatternSpacing::GetClusterDepth() const {
  if (m_cachedDepth != -2) return m_cachedDepth;
  if (m_rules.empty() || m_rules[0].GetRefDefPairs().empty()) return m_cachedDepth = -1;
  return ObjectDepth(m_rules[0].GetLXEntity(), BehaviourGraphObject::BehaviourGraphObjectTypePattern,
                     true);
}

bool ConfigureRuleClusterPatternSpacing::EquivalentTo(const ConfigureRuleCluster* other) const {
  if (!ConfigureRuleCluster::EquivalentTo(other)) return false;
  return static_cast<const ConfigureRuleClusterPatternSpacing*>(other)->m_patternIdentifier ==
         m_patternIdentifier;
}

}  // namespace ZEMUNIT015
