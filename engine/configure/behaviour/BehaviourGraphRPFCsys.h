// The behaviour-graph object of a rigid procedural feature's coordinate system: its origin and
// axis nodes.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class BehaviourGraphRPFCsys : public BehaviourGraphObject {
 public:
  // Null when the system has no origin node.
  BehaviourNode* GetOriginNode() const;
  // The origin first, then the axes present.
  void GetMemberNodes(std::vector<BehaviourNode*>& out) const;
};

}  // namespace ZEMUNIT015
