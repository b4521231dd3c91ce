#include "configure/base/ConfigureRuleClusterRPFCsysRules.h"

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphRPFCsys.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterRPFCsysRules::ConfigureRuleClusterRPFCsysRules(
    ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules, int coordinateSystem)
    : ConfigureRuleCluster(behaviourClass, rules), m_coordinateSystem(coordinateSystem) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeRPFCsysRules);
}

BehaviourGraphRPFCsys* ConfigureRuleClusterRPFCsysRules::FindCsysObject() const {
  BehaviourGraph* graph = GetBehaviourGraph();
  Interaction* session = graph != nullptr ? graph->GetInteraction() : nullptr;
  if (session == nullptr || session->FindCoordinateSystem(m_coordinateSystem, nullptr) == nullptr)
    return nullptr;
  // The graph files the object under the coordinate system's tag.
  return dynamic_cast<BehaviourGraphRPFCsys*>(FindGraphObject(
      m_coordinateSystem, BehaviourGraphObject::BehaviourGraphObjectTypeRPFCoordinateSystem));
}

int ConfigureRuleClusterRPFCsysRules::GetClusterDepth() const {
  const BehaviourGraphRPFCsys* object = FindCsysObject();
  if (object == nullptr) return -1;
  std::vector<BehaviourNode*> members;
  object->GetMemberNodes(members);
  int depth = -1;
  BehaviourGraphObject::GetMinDepthOfNodes(members, depth);
  return depth;
}

void ConfigureRuleClusterRPFCsysRules::GetClusterTags(std::set<int>& out) const {
  const BehaviourGraphRPFCsys* object = FindCsysObject();
  if (BehaviourNode* origin = object != nullptr ? object->GetOriginNode() : nullptr) {
    out = {origin->GetOwningRefDefPair().first};
    return;
  }
  ConfigureRuleCluster::GetClusterTags(out);
}

void ConfigureRuleClusterRPFCsysRules::GetRefDefPairs(std::vector<std::pair<int, Instance*>>& out) {
  const BehaviourGraphRPFCsys* object = FindCsysObject();
  if (BehaviourNode* origin = object != nullptr ? object->GetOriginNode() : nullptr) {
    out.push_back(origin->GetOwningRefDefPair());
    return;
  }
  ConfigureRuleCluster::GetRefDefPairs(out);
}

bool ConfigureRuleClusterRPFCsysRules::EquivalentTo(const ConfigureRuleCluster* other) const {
  if (!ConfigureRuleCluster::EquivalentTo(other)) return false;
  return static_cast<const ConfigureRuleClusterRPFCsysRules*>(other)->m_coordinateSystem ==
         m_coordinateSystem;
}

}  // namespace ZEMUNIT015
