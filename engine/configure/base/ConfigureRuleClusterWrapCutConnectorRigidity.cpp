/*
 * Lets the connector entity of the first rule stand for the whole cluster in depth and tag
 * queries. Connector() is evaluated on each call, and a cluster without rules uses 0 as its
 * connector.
 */
#include "configure/base/ConfigureRuleClusterWrapCutConnectorRigidity.h"

#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterWrapCutConnectorRigidity::ConfigureRuleClusterWrapCutConnectorRigidity(
    ClusterBehaviourClass behaviourClass, ConfigureRule& rule)
    : ConfigureRuleCluster(behaviourClass, rule) {}

int ConfigureRuleClusterWrapCutConnectorRigidity::GetClusterDepth() const {
  return ObjectDepth(Connector(), BehaviourGraphObject::BehaviourGraphObjectTypeConnector, false);
}

// Since an empty cluster still inserts its 0, the set grows by at most one tag per call.
void ConfigureRuleClusterWrapCutConnectorRigidity::GetClusterTags(std::set<int>& out) const {
  out.insert(Connector());
}

void ConfigureRuleClusterWrapCutConnectorRigidity::GetRefDefPairs(
    std::vector<std::pair<int, Instance*>>&) {
  Assertions::Check(false, "the pairs of a wrap-cut connector cluster");
}

}  // namespace ZEMUNIT015
