#include "configure/base/ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule.h"

#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule::
    ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule(ConfigureRule& rule)
    : ConfigureRuleCluster(ClusterBehaviourClassGeneralCornerRowConnectorsPlane, rule) {}

int ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule::GetClusterDepth() const {
  if (m_rules.empty()) return -2;
  const std::vector<RuleData::RefDefGeometryPair>& pairs = m_rules[0].GetRefDefPairs();
  int depth = -2;
  for (size_t i = 0; i < pairs.size() && i < 2; ++i) {
    BehaviourGraphObject* connector = FindGraphObject(
        pairs[i].first.first, BehaviourGraphObject::BehaviourGraphObjectTypeConnector);
    if (connector == nullptr) {
      Assertions::Check(false, "a corner row connector with no graph object");
      continue;
    }
    const int d = connector->GetMinDepthFromSeed();
    if (depth == -2 || d < depth) depth = d;
  }
  return depth;
}

}  // namespace ZEMUNIT015
