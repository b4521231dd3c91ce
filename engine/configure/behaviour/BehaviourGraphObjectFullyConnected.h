// A behaviour-graph object that reaches all its nodes in one expansion, so it is complete once
// it has been expanded from any one node.
#pragma once

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class BehaviourGraphObjectFullyConnected : public BehaviourGraphObject {
 public:
  BehaviourGraphObjectFullyConnected() = default;
  explicit BehaviourGraphObjectFullyConnected(BehaviourGraph* graph) : BehaviourGraphObject(graph) {}

  bool IsObjectBFSComplete() override;
  void BFSReset() override;
  // A fallback only (every kind overrides it): marks the object connected and answers -1.
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;

 protected:
  bool m_connected = false;
};

}  // namespace ZEMUNIT015
