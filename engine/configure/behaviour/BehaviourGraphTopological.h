// The behaviour-graph object of a topological entity and its neighbours; the attached
// neighbours move with the entity.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class BehaviourGraphTopological : public BehaviourGraphObject {
 public:
  BehaviourGraphTopological(BehaviourGraph* graph, BehaviourNode* entity,
                            const std::vector<BehaviourNode*>& neighbours,
                            const BehaviourNodeSet& attached);

  // For a vertex, the depth of the vertex node alone.
  int GetMinDepthFromSeed() const override;
  uint64_t CountAllConnectedNodes() const override { return m_neighbours.size() + 1; }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeTopological;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  BehaviourNode* TestGetTopolNode() const { return m_entity; }
  const std::vector<BehaviourNode*>& GetNeighbours() const { return m_neighbours; }

 private:
  // Asked of the kernel once: the rule ordering asks for the depth again and again.
  bool IsEntityVertex() const;

  BehaviourNode* m_entity = nullptr;
  std::vector<BehaviourNode*> m_neighbours;
  BehaviourNodeSet m_attached;
  mutable int m_entityIsVertex = -1;  // -1 until asked
};

}  // namespace ZEMUNIT015
