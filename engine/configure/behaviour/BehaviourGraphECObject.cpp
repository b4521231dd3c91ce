/*
 * Connects the members of an equivalence class, grading each link by whether the two nodes are
 * identical. FindIdenticalNodes asks the graph for matching reference pairs, and GetConnectedNodes
 * uses that set to choose the increment for each member.
 */
#include "configure/behaviour/BehaviourGraphECObject.h"

#include <algorithm>

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphECObject::BehaviourGraphECObject(BehaviourGraph* graph,
                                               const std::vector<BehaviourNode*>& nodes,
                                               EquivalenceClass* equivalenceClass)
    : BehaviourGraphObject(graph), m_class(equivalenceClass), m_nodes(nodes) {
  for (BehaviourNode* node : m_nodes) node->AddOwningObject(this);
}

void BehaviourGraphECObject::AddHeadReference(BehaviourNode* node) {
  // Null and already listed nodes are dropped here, which keeps the count and the registration
  // from being repeated.
  if (node == nullptr || std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end()) return;
  m_nodes.push_back(node);
  node->AddOwningObject(this);
  // The search counts members at its reset; a head gained later must count now.
  BFSReset();
}

void BehaviourGraphECObject::FindIdenticalNodes(BehaviourNode* from, BehaviourNodeSet& out) const {
  if (from == nullptr || m_graph == nullptr) return;
  std::vector<RefDefPair> pairs;
  m_graph->CollectIdenticalRefDefPairs(from->GetOwningRefDefPair(), pairs);
  for (const RefDefPair& pair : pairs) {
    BehaviourNode* node = m_graph->FindBehaviourNode(pair);
    // A pair for which the graph has no node is skipped.
    if (node != nullptr && node != from) out.insert(node);
  }
}

int BehaviourGraphECObject::GetConnectedNodes(BehaviourNode* from,
                                              std::vector<ConnectionPair>& out) {
  out.clear();
  BehaviourNodeSet identical;
  FindIdenticalNodes(from, identical);
  // Only class members are reported; the identical set just picks the increment. From a, with b
  // identical and c not, the result is (b, 0) and (c, 1).
  for (BehaviourNode* node : m_nodes)
    if (node != from) out.emplace_back(node, identical.count(node) != 0 ? 0 : 1);
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
