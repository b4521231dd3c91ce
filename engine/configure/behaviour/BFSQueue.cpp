/*
 * Orders nodes by depth, then id, and takes them off the front.
 */
#include "configure/behaviour/BFSQueue.h"

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

bool BFSQueueNodeLessThan::operator()(const BehaviourNode* a, const BehaviourNode* b) const {
  if (a == b) return false;
  const int da = a->GetMinDepthFromSeed();
  const int db = b->GetMinDepthFromSeed();
  if (da != db) return da < db;
  return BehaviourNodeIdLessThan()(a, b);
}

BehaviourNode* BFSQueue::Pop() {
  BehaviourNode* node = Front();
  // Erasing by iterator removes exactly the node Front returned, without a search by key.
  m_nodes.erase(m_nodes.begin());
  return node;
}

}  // namespace ZEMUNIT015
