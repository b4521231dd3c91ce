#include "configure/base/ConfigureRuleClusterPlateBase.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterPlateBase::ConfigureRuleClusterPlateBase(ClusterBehaviourClass behaviourClass,
                                                             std::vector<ConfigureRule>& rules,
                                                             int plate)
    : ConfigureRuleCluster(behaviourClass, rules), m_plate(plate) {}

int ConfigureRuleClusterPlateBase::GetClusterDepth() const {
  return ObjectDepth(m_plate, BehaviourGraphObject::BehaviourGraphObjectTypePlate, false);
}

bool ConfigureRuleClusterPlateBase::EquivalentTo(const ConfigureRuleCluster* other) const {
  // The type test of the base makes the cast safe: only plate kinds carry types 1 and 2, and a
  // plain plate cluster keeps type 0 with the other kinds that store none.
  if (!ConfigureRuleCluster::EquivalentTo(other)) return false;
  const auto* plate = dynamic_cast<const ConfigureRuleClusterPlateBase*>(other);
  return plate != nullptr && plate->m_plate == m_plate;
}

ConfigureRuleClusterPlateAsymmetricRule::ConfigureRuleClusterPlateAsymmetricRule(
    ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules, int plate)
    : ConfigureRuleClusterPlateBase(behaviourClass, rules, plate) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypePlateAsymmetricRule);
}

ConfigureRuleClusterPlateSheetMetalRigidity::ConfigureRuleClusterPlateSheetMetalRigidity(
    ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules, int plate)
    : ConfigureRuleClusterPlateBase(behaviourClass, rules, plate) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypePlateSheetMetalRigidity);
}

}  // namespace ZEMUNIT015
