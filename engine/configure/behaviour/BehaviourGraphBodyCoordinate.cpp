/*
 * Ties the nodes of a body coordinate together with links of value 0, so reaching one of them
 * reaches the others at no added depth. Each node is told of this object at construction, which is
 * how a node can lead back to it.
 */
#include "configure/behaviour/BehaviourGraphBodyCoordinate.h"

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphBodyCoordinate::BehaviourGraphBodyCoordinate(BehaviourGraph* graph,
                                                           const BehaviourNodeSet& nodes)
    : BehaviourGraphObjectFullyConnected(graph), m_nodes(nodes) {
  for (BehaviourNode* node : m_nodes) node->AddOwningObject(this);
}

int BehaviourGraphBodyCoordinate::GetConnectedNodes(BehaviourNode* from,
                                                    std::vector<ConnectionPair>& out) {
  // Set on each call, even when there is no other node to return.
  m_connected = true;
  out.clear();
  for (BehaviourNode* node : m_nodes)
    if (node != from) out.emplace_back(node, 0);
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
