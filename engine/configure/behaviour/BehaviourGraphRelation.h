// The behaviour-graph object of a geometric relation between references: fully connected, its
// increment depends on the relation's kind and on whether it takes part in an equation.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "configure/behaviour/BehaviourGraphObjectFullyConnected.h"

namespace ZEMUNIT015 {

class Relation;

class BehaviourGraphRelation : public BehaviourGraphObjectFullyConnected {
 public:
  // The relation may be null (an object over bare nodes).
  BehaviourGraphRelation(BehaviourGraph* graph, const std::vector<BehaviourNode*>& nodes,
                         Relation* relation);

  uint64_t CountAllConnectedNodes() const override { return m_nodes.size(); }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeRelation;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  ZEM::RelationType TestGetRelationType() const;
  const std::vector<BehaviourNode*>& GetNodes() const { return m_nodes; }
  Relation* GetRelation() const { return m_relation; }
  bool IsInEquation() const { return m_inEquation; }

 private:
  // 0 for rigid and offset relations and for a symmetry whose plane cannot move; else 2 in an
  // equation, 1 otherwise.
  int ConnectionIncrement() const;

  std::vector<BehaviourNode*> m_nodes;
  Relation* m_relation = nullptr;
  bool m_inEquation = false;
};

}  // namespace ZEMUNIT015
