// The rules that keep a rigid procedural feature's faces in place; worth attempting only while
// its plate, or its first face, can move.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterRPFRigityRules : public ConfigureRuleCluster {
 public:
  // The plate and the radius answer are read only when a graph is given.
  ConfigureRuleClusterRPFRigityRules(ClusterBehaviourClass behaviourClass,
                                     std::vector<ConfigureRule>& rules, int feature,
                                     const std::vector<int>& faces, bool flag,
                                     BehaviourGraph* graph);
  ConfigureRuleClusterRPFRigityRules(const ConfigureRuleClusterRPFRigityRules&) = default;

  void CheckIfClusterShouldBeAttempted(BehaviourGraph* graph) override;
  int GetClusterDepth() const override;
  bool EquivalentTo(const ConfigureRuleCluster* other) const override;
  int GetFeatureTag() const { return m_feature; }
  int GetPlateTag() const { return m_plate; }
  bool GetUnderIsLayerFaceChangingRadius() const { return m_underIsLayerFaceChangingRadius; }

 private:
  int32_t m_feature;
  std::vector<int32_t> m_faces;
  bool m_underIsLayerFaceChangingRadius = false;
  bool m_flag;
  int32_t m_plate = 0;
};

}  // namespace ZEMUNIT015
