// The behaviour-graph object of a body coordinate system: its entities all move together.
#pragma once

#include "configure/behaviour/BehaviourGraphObjectFullyConnected.h"

namespace ZEMUNIT015 {

// Represents a group without a centre, in which every node is linked directly to every other. The
// nodes belong to the graph; this object only refers to them.
class BehaviourGraphBodyCoordinate : public BehaviourGraphObjectFullyConnected {
 public:
  BehaviourGraphBodyCoordinate(BehaviourGraph* graph, const BehaviourNodeSet& nodes);

  uint64_t CountAllConnectedNodes() const override { return m_nodes.size(); }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeBodyCoordinate;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  const BehaviourNodeSet& GetNodes() const { return m_nodes; }

 private:
  // Being a set, it holds a node once however often its pair was supplied, so the count above is
  // of distinct nodes.
  BehaviourNodeSet m_nodes;
};

}  // namespace ZEMUNIT015
