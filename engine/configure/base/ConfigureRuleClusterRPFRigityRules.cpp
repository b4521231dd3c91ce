#include "configure/base/ConfigureRuleClusterRPFRigityRules.h"

#include "configure/behaviour/BehaviourGraph.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterRPFRigityRules::ConfigureRuleClusterRPFRigityRules(
    ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules, int feature,
    const std::vector<int>& faces, bool flag, BehaviourGraph* graph)
    : ConfigureRuleCluster(behaviourClass, rules),
      m_feature(feature),
      m_faces(faces.begin(), faces.end()),
      m_flag(flag) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeRPFRigityRules);
  // The first face is the feature's under: the graph says whether it is a layer face whose
  // radius changes, and of which plate.
  if (graph != nullptr && !m_faces.empty()) {
    int plate = 0;
    m_underIsLayerFaceChangingRadius = graph->GetLayerFacePlateStatus(m_faces.front(), plate) != 0;
    m_plate = plate;
  }
}

void ConfigureRuleClusterRPFRigityRules::CheckIfClusterShouldBeAttempted(BehaviourGraph* graph) {
  if (!m_shouldBeAttempted || graph == nullptr || m_underIsLayerFaceChangingRadius || m_flag)
    return;
  bool able = false;
  bool answered = false;
  if (m_plate == 0)
    answered = !m_faces.empty() &&
               graph->IsAbleToMove(RefDefPair(m_faces.front(), nullptr), able);
  else
    answered = graph->IsAbleToMove(m_plate, able);
  m_shouldBeAttempted = answered && able;
}

int ConfigureRuleClusterRPFRigityRules::GetClusterDepth() const {
  BehaviourGraphObject* object =
      FindGraphObject(m_feature, BehaviourGraphObject::BehaviourGraphObjectTypeRPF);
  if (object == nullptr) return -1;
  int depth = object->GetMinDepthFromSeed();
  if (depth <= 0) return depth;
  for (int32_t face : m_faces) {
    BehaviourNode* node = m_graph->FindBehaviourNode(RefDefPair(face, nullptr));
    const int d = node != nullptr ? node->GetMinDepthFromSeed() : -1;
    if (d >= 0 && d < depth) depth = d;
  }
  return depth;
}

bool ConfigureRuleClusterRPFRigityRules::EquivalentTo(const ConfigureRuleCluster* other) const {
  if (!ConfigureRuleCluster::EquivalentTo(other)) return false;
  const auto* rpf = static_cast<const ConfigureRuleClusterRPFRigityRules*>(other);
  const int first = m_faces.empty() ? 0 : m_faces.front();
  const int otherFirst = rpf->m_faces.empty() ? 0 : rpf->m_faces.front();
  return first == otherFirst && rpf->m_plate == m_plate;
}

}  // namespace ZEMUNIT015
