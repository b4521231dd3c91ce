// The behaviour-graph object of an equivalence class: the nodes of the class's references, then
// head references added later. Identical references move together; the others follow at one
// step.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class EquivalenceClass;

class BehaviourGraphECObject : public BehaviourGraphObject {
 public:
  BehaviourGraphECObject(BehaviourGraph* graph, const std::vector<BehaviourNode*>& nodes,
                         EquivalenceClass* equivalenceClass);

  uint64_t CountAllConnectedNodes() const override { return m_nodes.size(); }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeEquivalenceClass;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  // A node not yet listed is appended and counted at once.
  void AddHeadReference(BehaviourNode* node);
  // Inserts the graph's nodes identical to the from node, the from node itself left out.
  void FindIdenticalNodes(BehaviourNode* from, BehaviourNodeSet& out) const;
  EquivalenceClass* GetECObjectPointer() const { return m_class; }
  const std::vector<BehaviourNode*>& GetNodes() const { return m_nodes; }

 private:
  EquivalenceClass* m_class = nullptr;
  std::vector<BehaviourNode*> m_nodes;
};

}  // namespace ZEMUNIT015
