// A behaviour-graph object whose links are set by hand, for tests of the search.
#pragma once

#include <map>
#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class BehaviourGraphTestObject : public BehaviourGraphObject {
 public:
  BehaviourGraphTestObject(BehaviourGraph* graph, std::vector<BehaviourNode*> nodes);

  // The nodes that have links; nodes never linked are not counted.
  uint64_t CountAllConnectedNodes() const override { return m_links.size(); }
  // The from node's links in the order they were added.
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeTestObject;
  }
  void DebugGetString(std::string& out) override;

  // Links a to b and b to a at the increment; a link added twice stands twice.
  void AddSymmetricNodeNodeDistance(BehaviourNode* a, BehaviourNode* b, int increment);

 private:
  std::map<BehaviourNode*, std::vector<ConnectionPair>, BehaviourNodeIdLessThan> m_links;
};

}  // namespace ZEMUNIT015
