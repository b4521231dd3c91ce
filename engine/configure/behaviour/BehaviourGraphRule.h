// The behaviour-graph object of a configure rule: it links its nodes only while the solver
// reports the rule imposed.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class ConfigureRule;

class BehaviourGraphRule : public BehaviourGraphObject {
 public:
  BehaviourGraphRule(BehaviourGraph* graph, const std::vector<BehaviourNode*>& nodes,
                     const ConfigureRule& rule);

  uint64_t CountAllConnectedNodes() const override { return m_nodes.size(); }
  // Nothing with fewer than two nodes; else as the status form with the rule's imposed status.
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override { return BehaviourGraphObjectTypeRule; }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;
  // The rule's position in the manager's rule array; -1 when absent.
  virtual int TestGetConfigureRuleId() const { return m_ruleId; }

  // Imposed: every other node at 1; any other status: nothing.
  int GetConnectedNodes(DimSysRuleStatus status, BehaviourNode* from,
                        std::vector<ConnectionPair>& out);
  const std::vector<BehaviourNode*>& GetNodes() const { return m_nodes; }

 private:
  std::vector<BehaviourNode*> m_nodes;
  int m_ruleId = -1;
};

}  // namespace ZEMUNIT015
