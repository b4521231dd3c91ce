/*
 * Makes an object complete after one expansion: GetConnectedNodes sets a flag that
 * IsObjectBFSComplete tests before the base's node count, and BFSReset clears it for the next
 * search.
 */
#include "configure/behaviour/BehaviourGraphObjectFullyConnected.h"

namespace ZEMUNIT015 {

bool BehaviourGraphObjectFullyConnected::IsObjectBFSComplete() {
  return m_connected || BehaviourGraphObject::IsObjectBFSComplete();
}

void BehaviourGraphObjectFullyConnected::BFSReset() {
  m_connected = false;
  BehaviourGraphObject::BFSReset();
}

int BehaviourGraphObjectFullyConnected::GetConnectedNodes(BehaviourNode*,
                                                          std::vector<ConnectionPair>&) {
  m_connected = true;
  return -1;
}

}  // namespace ZEMUNIT015
