// The behaviour-graph object of a blend face and the faces it joins.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

// Holds plain pointers to nodes that the graph owns, and enters itself as an owning object on each
// of them when constructed.
class BehaviourGraphBlend : public BehaviourGraphObject {
 public:
  BehaviourGraphBlend(BehaviourGraph* graph, BehaviourNode* blend,
                      const std::vector<BehaviourNode*>& faces);

  // The extra one is the blend node, which is kept apart from the faces.
  uint64_t CountAllConnectedNodes() const override { return m_faces.size() + 1; }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override { return BehaviourGraphObjectTypeBlend; }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  BehaviourNode* GetBlendNode() const { return m_blend; }
  const std::vector<BehaviourNode*>& GetFaces() const { return m_faces; }

 private:
  BehaviourNode* m_blend = nullptr;
  // The list is stored as given, so a face passed twice is counted and connected twice.
  std::vector<BehaviourNode*> m_faces;
};

}  // namespace ZEMUNIT015
