/*
 * Keeps the bookkeeping a breadth-first search needs on a graph object: the nodes expanded through
 * it, the number it connects and the least depth among them. BFSReset starts a search by taking
 * the node count that completion is later measured against, and RecordNodeAsProcessed then fills
 * the set until the two agree.
 */
#include "configure/behaviour/BehaviourGraphObject.h"

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

// A null pointer sorts before every node and equal pointers are never less than each other, which
// keeps the strict order that std::set relies on.
bool BehaviourNodeIdLessThan::operator()(const BehaviourNode* a, const BehaviourNode* b) const {
  if (a == b) return false;
  if (a == nullptr || b == nullptr) return a == nullptr;
  if (a->GetNodeId() != b->GetNodeId()) return a->GetNodeId() < b->GetNodeId();
  // Nodes of different graphs (or of none) may share an id.
  return a < b;
}

BehaviourGraphObject::BehaviourGraphObject() = default;

BehaviourGraphObject::BehaviourGraphObject(BehaviourGraph* graph) : m_graph(graph) {}

BehaviourGraphObject::~BehaviourGraphObject() = default;

// Before the first BFSReset both numbers are 0, so a fresh object already counts as complete.
bool BehaviourGraphObject::IsObjectBFSComplete() {
  return m_processedNodes.size() == m_connectedNodeCount;
}

void BehaviourGraphObject::BFSReset() {
  m_processedNodes.clear();
  m_connectedNodeCount = CountAllConnectedNodes();
  m_minDepthFromSeed = -1;
}

int BehaviourGraphObject::GetMinDepthFromSeed() const {
  // A depth once found is kept until BFSReset, even if more nodes are recorded; a -1 is searched
  // for again on the next call.
  if (m_minDepthFromSeed != -1) return m_minDepthFromSeed;
  if (m_processedNodes.empty()) return -1;
  int depth = -1;
  GetMinDepthOfNodes(m_processedNodes, depth);
  m_minDepthFromSeed = depth;
  return depth;
}

int BehaviourGraphObject::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>&) { return 0; }

void BehaviourGraphObject::DebugGetString(std::string& out) { out += "Default Graph Object"; }

void BehaviourGraphObject::RecordNodeAsProcessed(BehaviourNode* node) {
  // The set holds a node once, so recording it twice does not bring completion nearer.
  m_processedNodes.insert(node);
}

namespace {

template <typename Nodes>
void LowerToMinDepth(const Nodes& nodes, int& depth) {
  for (BehaviourNode* node : nodes) {
    if (node == nullptr) continue;
    const int d = node->GetMinDepthFromSeed();
    // Starting from -1, node depths of -1, 4 and 2 lower depth to 4 and then 2; the -1 is passed
    // over because that node has no depth yet.
    if (d >= 0 && (depth == -1 || depth > d)) depth = d;
  }
}

}  // namespace

void BehaviourGraphObject::GetMinDepthOfNodes(const BehaviourNodeSet& nodes, int& depth) {
  LowerToMinDepth(nodes, depth);
}

void BehaviourGraphObject::GetMinDepthOfNodes(const std::vector<BehaviourNode*>& nodes,
                                              int& depth) {
  LowerToMinDepth(nodes, depth);
}

void BehaviourGraphObject::AddConnectedGroupNodes(BehaviourNode* from,
                                                  const std::vector<BehaviourNode*>& nodes,
                                                  int increment, std::vector<ConnectionPair>& out) {
  for (BehaviourNode* node : nodes)
    if (node != from) out.emplace_back(node, increment);
}

}  // namespace ZEMUNIT015
