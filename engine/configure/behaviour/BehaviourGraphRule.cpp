/*
 * Links the nodes of a rule to one another while the graph reports that rule as imposed. The
 * constructor resolves the rule to its position once; each query looks up the current status by
 * that position, so links come and go without the object being rebuilt.
 */
#include "configure/behaviour/BehaviourGraphRule.h"

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphRule::BehaviourGraphRule(BehaviourGraph* graph,
                                       const std::vector<BehaviourNode*>& nodes,
                                       const ConfigureRule& rule)
    : BehaviourGraphObject(graph), m_nodes(nodes) {
  m_ruleId = graph != nullptr ? graph->GetRulePosition(rule) : -1;
  for (BehaviourNode* node : m_nodes) node->AddOwningObject(this);
}

int BehaviourGraphRule::GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) {
  out.clear();
  // A lone node has no partner, so the status is not even looked up.
  if (m_nodes.size() < 2) return 0;
  // Without a position or a graph the status counts as unknown, which the overload below answers
  // with an empty list.
  const DimSysRuleStatus status = m_ruleId >= 0 && m_graph != nullptr
                                      ? m_graph->GetRuleImposedStatus(m_ruleId)
                                      : DimSysRuleStatusUnknown;
  return GetConnectedNodes(status, from, out);
}

int BehaviourGraphRule::GetConnectedNodes(DimSysRuleStatus status, BehaviourNode* from,
                                          std::vector<ConnectionPair>& out) {
  out.clear();
  switch (status) {
    case DimSysRuleStatusImposed:
      AddConnectedGroupNodes(from, m_nodes, 1, out);
      break;
    case DimSysRuleStatusUnknown:
    case DimSysRuleStatusNotImposedOverDefining:
    case DimSysRuleStatusNotImposedRedundant:
    default:
      break;
  }
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
