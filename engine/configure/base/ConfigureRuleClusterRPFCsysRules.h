// The rules that hold a rigid procedural feature's coordinate system: ordered by the depth of
// the system's origin and axes, and standing for the origin's entity when the graph has it.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class BehaviourGraphRPFCsys;

class ConfigureRuleClusterRPFCsysRules : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterRPFCsysRules(ClusterBehaviourClass behaviourClass,
                                   std::vector<ConfigureRule>& rules, int coordinateSystem);
  ConfigureRuleClusterRPFCsysRules(const ConfigureRuleClusterRPFCsysRules&) = default;

  int GetClusterDepth() const override;
  void GetClusterTags(std::set<int>& out) const override;
  void GetRefDefPairs(std::vector<std::pair<int, Instance*>>& out) override;
  bool EquivalentTo(const ConfigureRuleCluster* other) const override;
  int GetCoordinateSystemTag() const { return m_coordinateSystem; }

 private:
  // Null without a graph, a coordinate system of the session or its object.
  BehaviourGraphRPFCsys* FindCsysObject() const;

  int32_t m_coordinateSystem;
};

}  // namespace ZEMUNIT015
