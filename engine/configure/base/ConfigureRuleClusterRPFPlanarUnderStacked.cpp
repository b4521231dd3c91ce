#include "configure/base/ConfigureRuleClusterRPFPlanarUnderStacked.h"

#include "configure/behaviour/BehaviourGraph.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterRPFPlanarUnderStacked::ConfigureRuleClusterRPFPlanarUnderStacked(
    ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules, int supportingUnder,
    int feature, int under)
    : ConfigureRuleCluster(behaviourClass, rules),
      m_supportingUnder(supportingUnder),
      m_feature(feature),
      m_under(under) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeRPFPlanarUnderStacked);
}

void ConfigureRuleClusterRPFPlanarUnderStacked::CheckIfClusterShouldBeAttempted(
    BehaviourGraph* graph) {
  if (!m_shouldBeAttempted || graph == nullptr) return;
  bool able = false;
  if (graph->IsRigidGroupAbleToMove(RefDefPair(m_supportingUnder, nullptr), able) && able)
    m_shouldBeAttempted = false;
}

bool ConfigureRuleClusterRPFPlanarUnderStacked::EquivalentTo(
    const ConfigureRuleCluster* other) const {
  if (!ConfigureRuleCluster::EquivalentTo(other)) return false;
  return static_cast<const ConfigureRuleClusterRPFPlanarUnderStacked*>(other)->m_supportingUnder ==
         m_supportingUnder;
}

}  // namespace ZEMUNIT015
