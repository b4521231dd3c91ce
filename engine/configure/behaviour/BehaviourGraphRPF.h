// The behaviour-graph object of a rigid procedural feature: the feature's own faces move
// together, the faces under it follow at one step.
#pragma once

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class BehaviourGraphRPF : public BehaviourGraphObject {
 public:
  BehaviourGraphRPF(BehaviourGraph* graph, int feature, const BehaviourNodeSet& featureFaces,
                    const BehaviourNodeSet& underFaces);

  uint64_t CountAllConnectedNodes() const override {
    return m_featureFaces.size() + m_underFaces.size();
  }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override { return BehaviourGraphObjectTypeRPF; }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  int GetFeatureTag() const { return m_feature; }
  const BehaviourNodeSet& GetFeatureFaces() const { return m_featureFaces; }
  const BehaviourNodeSet& GetUnderFaces() const { return m_underFaces; }

 private:
  int m_feature = 0;
  BehaviourNodeSet m_featureFaces;
  BehaviourNodeSet m_underFaces;
};

}  // namespace ZEMUNIT015
