// The node of one ref-def pair in the behaviour graph, itself a graph object. It carries the
// search state of its entity: status, depth from the seeds and the place in which it was expanded.
#pragma once

#include <cstdint>
#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"
#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class BehaviourNode : public BehaviourGraphObject {
 public:
  // The node takes its id from the graph (0 without one).
  BehaviourNode(BehaviourGraph* graph, const RefDefPair& pair);
  static BehaviourNode* Create(BehaviourGraph* graph, const RefDefPair& pair);

  ~BehaviourNode() override;
  void BFSReset() override;
  // The node's own depth: -2 before any reset, -1 when the last search did not reach it.
  int GetMinDepthFromSeed() const override { return m_minDepthFromSeed; }
  uint64_t CountAllConnectedNodes() const override { return 1; }
  // A node is never expanded through itself: reports it and gives nothing.
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override { return BehaviourGraphObjectTypeNode; }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>&) override { return 0; }

  int GetNodeId() const { return m_nodeId; }
  const RefDefPair& GetOwningRefDefPair() const { return m_pair; }
  // Appends without a duplicate check.
  void AddOwningObject(BehaviourGraphObject* object) { m_owningObjects.push_back(object); }
  // Replaces the vector's contents by the owning objects; answers their number.
  int GetOwningObjects(std::vector<BehaviourGraphObject*>& out) const;
  void SetMinDepthFromSeed(int depth) { m_minDepthFromSeed = depth; }
  BFSStatus GetBFSStatus() const { return m_status; }
  void SetBFSStatus(BFSStatus status) { m_status = status; }
  int DebugGetBFSExpansionOrder() const { return m_expansionOrder; }
  void DebugSetBFSExpansionOrder(int order) { m_expansionOrder = order; }
  // A test node answers the configured-and-free test itself.
  void MarkAsTestNode(bool mayMove, bool configured);
  bool IsTestNode() const { return m_testNode; }
  bool GetTestMayMove() const { return m_testMayMove; }
  bool GetTestConfigured() const { return m_testConfigured; }

 private:
  int m_nodeId = 0;
  RefDefPair m_pair;
  std::vector<BehaviourGraphObject*> m_owningObjects;
  bool m_testNode = false;
  bool m_testMayMove = false;
  bool m_testConfigured = false;
  int m_expansionOrder = -1;
  BFSStatus m_status = BFSStatusUnvisited;
};

}  // namespace ZEMUNIT015
