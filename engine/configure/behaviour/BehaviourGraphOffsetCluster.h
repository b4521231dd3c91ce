// The behaviour-graph object of an offset cluster: the faces of both sides move together.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObjectFullyConnected.h"

namespace ZEMUNIT015 {

class BehaviourGraphOffsetCluster : public BehaviourGraphObjectFullyConnected {
 public:
  // Side 1 first, then side 2.
  BehaviourGraphOffsetCluster(BehaviourGraph* graph, const std::vector<BehaviourNode*>& nodes,
                              int alignment);

  uint64_t CountAllConnectedNodes() const override { return m_nodes.size(); }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeOffsetCluster;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  int GetAlignment() const { return m_alignment; }
  const std::vector<BehaviourNode*>& GetNodes() const { return m_nodes; }

 private:
  std::vector<BehaviourNode*> m_nodes;
  int m_alignment = 0;
};

}  // namespace ZEMUNIT015
