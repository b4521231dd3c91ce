#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

void BehaviourGraphObject::GetMinDepthOfNodes(const std::vector<BehaviourNode*>& nodes,
                                              int& depth) {
  for (BehaviourNode* node : nodes) {
    if (node == nullptr) continue;
    const int d = node->GetMinDepthFromSeed();
    if (d >= 0 && (depth == -1 || depth > d)) depth = d;
  }
}

}  // namespace ZEMUNIT015
