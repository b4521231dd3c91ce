// The behaviour-graph object of a section entity, the source entities it is cut from and the
// section plane.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class BehaviourGraphSectionCluster : public BehaviourGraphObject {
 public:
  BehaviourGraphSectionCluster(BehaviourGraph* graph, BehaviourNode* entity,
                               const std::vector<BehaviourNode*>& sources, BehaviourNode* plane);

  uint64_t CountAllConnectedNodes() const override { return m_sources.size() + 2; }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeSectionCluster;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  BehaviourNode* GetEntityNode() const { return m_entity; }
  const std::vector<BehaviourNode*>& GetSourceNodes() const { return m_sources; }
  BehaviourNode* GetPlaneNode() const { return m_plane; }

 private:
  BehaviourNode* m_entity = nullptr;
  std::vector<BehaviourNode*> m_sources;
  BehaviourNode* m_plane = nullptr;
};

}  // namespace ZEMUNIT015
