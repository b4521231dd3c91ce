/*
 * Keeps a set of plates and a list of reference pairs beside the rules. The plates alone decide
 * whether the cluster is attempted, while its depth starts from the plates and can be lowered by
 * the pairs. Both collections also take part in the equivalence test.
 */
#include "configure/base/ConfigureRuleClusterThicknessFaceRigidity.h"


#include "configure/behaviour/BehaviourGraph.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterThicknessFaceRigidity::ConfigureRuleClusterThicknessFaceRigidity(
    ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules,
    const std::vector<RefDefPair>& pairs, const std::set<int>& plates)
    : ConfigureRuleCluster(behaviourClass, rules),
      m_plates(plates.begin(), plates.end()),
      m_pairs(pairs) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeThicknessFaceRigidity);
}

void ConfigureRuleClusterThicknessFaceRigidity::CheckIfClusterShouldBeAttempted(
    BehaviourGraph* graph) {
  if (!m_shouldBeAttempted || graph == nullptr || m_plates.empty()) return;
  bool all = true;
  for (int32_t plate : m_plates) {
    bool able = false;
    // One unanswered plate discards what the earlier plates said, so the flag is written only
    // after the loop has heard from all of them.
    if (!graph->IsAbleToMove(plate, able)) return;  // no answer: leave the flag
    all = all && able;
  }
  m_shouldBeAttempted = all;
}

int ConfigureRuleClusterThicknessFaceRigidity::GetClusterDepth() const {
  if (m_graph == nullptr) return -1;
  int depth = -1;
  for (int32_t plate : m_plates) {
    BehaviourGraphObject* object =
        FindGraphObject(plate, BehaviourGraphObject::BehaviourGraphObjectTypePlate);
    const int d = object != nullptr ? object->GetMinDepthFromSeed() : -1;
    // Negative depths count as unknown and are passed over: plate depths 4, -1 and 2 give 2.
    if (d >= 0 && (depth == -1 || d < depth)) depth = d;
  }
  // Nothing can be nearer than 0, so the node lookups are skipped.
  if (depth == 0) return 0;
  for (const RefDefPair& pair : m_pairs) {
    // Pairs only lower a depth found from the plates; with none found, the result stays -1
    // whatever the nodes hold.
    if (depth == -1) break;
    BehaviourNode* node = m_graph->FindBehaviourNode(pair);
    const int d = node != nullptr ? node->GetMinDepthFromSeed() : -1;
    if (d >= 0 && d < depth) depth = d;
  }
  return depth;
}

bool ConfigureRuleClusterThicknessFaceRigidity::EquivalentTo(
    const ConfigureRuleCluster* other) const {
  // The static_cast below checks nothing itself, so it relies on this comparison having turned
  // away clusters of another class.
  if (!ConfigureRuleCluster::EquivalentTo(other)) return false;
  const auto* faces = static_cast<const ConfigureRuleClusterThicknessFaceRigidity*>(other);
  return faces->m_plates == m_plates && faces->m_pairs == m_pairs;
}

}  // namespace ZEMUNIT015
