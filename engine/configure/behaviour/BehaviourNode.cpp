/*
 * Keeps the search state of one ref-def pair and the list of graph objects that own it. The search
 * resets a node, then moves between nodes through their owning objects, never through the node
 * itself.
 */
#include "configure/behaviour/BehaviourNode.h"

#include "configure/behaviour/BehaviourGraph.h"
#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

BehaviourNode::BehaviourNode(BehaviourGraph* graph, const RefDefPair& pair)
    : BehaviourGraphObject(graph), m_nodeId(graph != nullptr ? graph->GetNextNodeId() : 0),
      m_pair(pair) {
  m_minDepthFromSeed = -2;  // no search has reset it yet
}

BehaviourNode* BehaviourNode::Create(BehaviourGraph* graph, const RefDefPair& pair) {
  return new BehaviourNode(graph, pair);
}

BehaviourNode::~BehaviourNode() = default;

// Moves the depth from -2 to -1, which tells a node that was not reached from one that was never
// reset. The id, the pair, the owning objects and the test flags stay.
void BehaviourNode::BFSReset() {
  m_expansionOrder = -1;
  m_minDepthFromSeed = -1;
  m_status = BFSStatusUnvisited;
}

// The vector is left untouched, so only the returned 0 says that nothing was found.
int BehaviourNode::GetConnectedNodes(BehaviourNode*, std::vector<ConnectionPair>&) {
  Assertions::Check(false, "BehaviourNode::GetConnectedNodes", "a node is not expanded through itself");
  return 0;
}

int BehaviourNode::GetOwningObjects(std::vector<BehaviourGraphObject*>& out) const {
  out = m_owningObjects;
  return static_cast<int>(out.size());
}

void BehaviourNode::MarkAsTestNode(bool mayMove, bool configured) {
  m_testNode = true;
  m_testMayMove = mayMove;
  m_testConfigured = configured;
}

}  // namespace ZEMUNIT015
