/*
 * Registers the object as an owner of every face in both sets, then answers connection queries by
 * listing the other nodes: feature faces at increment 0, under faces at increment 1.
 */
#include "configure/behaviour/BehaviourGraphRPF.h"

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphRPF::BehaviourGraphRPF(BehaviourGraph* graph, int feature,
                                     const BehaviourNodeSet& featureFaces,
                                     const BehaviourNodeSet& underFaces)
    : BehaviourGraphObject(graph),
      m_feature(feature),
      m_featureFaces(featureFaces),
      m_underFaces(underFaces) {
  for (BehaviourNode* node : m_featureFaces) node->AddOwningObject(this);
  for (BehaviourNode* node : m_underFaces) node->AddOwningObject(this);
}

int BehaviourGraphRPF::GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) {
  out.clear();
  for (BehaviourNode* node : m_featureFaces)
    if (node != from) out.emplace_back(node, 0);
  // The increment follows the target's set, not the starting node: from one under face, the other
  // under faces come at 1 and the feature faces at 0.
  for (BehaviourNode* node : m_underFaces)
    if (node != from) out.emplace_back(node, 1);
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
