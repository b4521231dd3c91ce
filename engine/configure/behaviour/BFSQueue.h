// The queue of the behaviour-graph search: nodes ordered by tentative depth, then node id. The
// order key is the node's depth, so a queued node's depth changes only between its Erase and its
// next Insert (BehaviourGraph::BFSEnqueue does both).
#pragma once

#include <set>

namespace ZEMUNIT015 {

class BehaviourNode;

struct BFSQueueNodeLessThan {
  bool operator()(const BehaviourNode* a, const BehaviourNode* b) const;
};

class BFSQueue {
 public:
  void Insert(BehaviourNode* node) { m_nodes.insert(node); }
  // Removes the entry found by the node's current key.
  void Erase(BehaviourNode* node) { m_nodes.erase(node); }
  bool Contains(BehaviourNode* node) const { return m_nodes.count(node) != 0; }
  // The queue must not be empty.
  BehaviourNode* Front() const { return *m_nodes.begin(); }
  BehaviourNode* Pop();
  bool Empty() const { return m_nodes.empty(); }
  int Size() const { return static_cast<int>(m_nodes.size()); }

 private:
  std::set<BehaviourNode*, BFSQueueNodeLessThan> m_nodes;
};

}  // namespace ZEMUNIT015
