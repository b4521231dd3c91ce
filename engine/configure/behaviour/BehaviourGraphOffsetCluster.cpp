/*
 * Joins the faces of an offset cluster into one group by entering itself as an owner of each node;
 * expanding any member then reaches all the others at the same depth.
 */
#include "configure/behaviour/BehaviourGraphOffsetCluster.h"

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphOffsetCluster::BehaviourGraphOffsetCluster(BehaviourGraph* graph,
                                                         const std::vector<BehaviourNode*>& nodes,
                                                         int alignment)
    : BehaviourGraphObjectFullyConnected(graph), m_nodes(nodes), m_alignment(alignment) {
  for (BehaviourNode* node : m_nodes) node->AddOwningObject(this);
}

int BehaviourGraphOffsetCluster::GetConnectedNodes(BehaviourNode* from,
                                                   std::vector<ConnectionPair>& out) {
  // The base method is not called, so the flag that marks the object complete has to be set here.
  m_connected = true;
  out.clear();
  AddConnectedGroupNodes(from, m_nodes, 0, out);
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
