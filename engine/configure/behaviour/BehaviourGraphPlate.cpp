/*
 * Links the faces of one plate for the search over the behaviour graph and derives the plate's
 * depth from it. Layer faces and rigid thickness faces form a core tied at step 0, and the other
 * faces and the heal planes hang on it at step 1. UpdateThicknessFaceRigidity moves a thickness
 * face between three sets, which changes the links that GetConnectedNodes gives from then on.
 */
#include "configure/behaviour/BehaviourGraphPlate.h"

#include <algorithm>

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphPlate::BehaviourGraphPlate(BehaviourGraph* graph, int plateTag,
                                         const std::vector<BehaviourNode*>& layerFaces,
                                         const std::vector<BehaviourNode*>& thicknessFaces,
                                         const std::vector<BehaviourNode*>& healPlanes)
    : BehaviourGraphObject(graph),
      m_plateTag(plateTag),
      m_layerFaces(layerFaces),
      m_nonRigidThicknessFaces(thicknessFaces.begin(), thicknessFaces.end()),
      m_healPlanes(healPlanes) {
  for (BehaviourNode* node : m_layerFaces) node->AddOwningObject(this);
  for (BehaviourNode* node : m_nonRigidThicknessFaces) node->AddOwningObject(this);
  for (BehaviourNode* node : m_healPlanes) node->AddOwningObject(this);
}

uint64_t BehaviourGraphPlate::CountAllConnectedNodes() const {
  // The thickness sets never share a node, so no thickness face is counted twice among them.
  return m_layerFaces.size() + m_healPlanes.size() + m_rigidThicknessFaces.size() +
         m_nonRigidThicknessFaces.size() + m_unknownThicknessFaces.size();
}

bool BehaviourGraphPlate::IsLayerFace(BehaviourNode* node) const {
  return std::find(m_layerFaces.begin(), m_layerFaces.end(), node) != m_layerFaces.end();
}

bool BehaviourGraphPlate::IsHealPlane(BehaviourNode* node) const {
  return std::find(m_healPlanes.begin(), m_healPlanes.end(), node) != m_healPlanes.end();
}

// Starts from an empty list. With two layer faces, one rigid and one non-rigid face, a layer face
// gives 3 links at steps 0, 0 and 1. The non-rigid face gives 2, both to layer faces at step 1;
// the rigid face is then reached from those at step 0.
int BehaviourGraphPlate::GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) {
  out.clear();
  if (m_nonRigidThicknessFaces.count(from) || m_unknownThicknessFaces.count(from) ||
      IsHealPlane(from)) {
    for (BehaviourNode* node : m_layerFaces) out.emplace_back(node, 1);
  } else if (m_rigidThicknessFaces.count(from) || IsLayerFace(from)) {
    for (BehaviourNode* node : m_layerFaces)
      if (node != from) out.emplace_back(node, 0);
    for (BehaviourNode* node : m_rigidThicknessFaces)
      if (node != from) out.emplace_back(node, 0);
    for (BehaviourNode* node : m_nonRigidThicknessFaces) out.emplace_back(node, 1);
    for (BehaviourNode* node : m_unknownThicknessFaces) out.emplace_back(node, 1);
    for (BehaviourNode* node : m_healPlanes) out.emplace_back(node, 1);
  }
  return static_cast<int>(out.size());
}

int BehaviourGraphPlate::GetMinDepthFromSeed() const {
  // Here -1 means not yet known. It is not kept as an answer while no node is processed, so a
  // later call tries again; a known depth is returned without another look at the nodes.
  if (m_minDepthFromSeed != -1 || !HasProcessedNodes()) return m_minDepthFromSeed;
  std::vector<BehaviourNode*> core;
  for (BehaviourNode* node : GetProcessedNodes())
    if (IsLayerFace(node) || m_rigidThicknessFaces.count(node)) core.push_back(node);
  int depth = -1;
  GetMinDepthOfNodes(core, depth);
  m_minDepthFromSeed = depth;
  return depth;
}

void BehaviourGraphPlate::UpdateThicknessFaceRigidity(BehaviourNode* node, int rigidity) {
  // Erasing from all three sets first keeps them disjoint, whichever one held the node before.
  m_rigidThicknessFaces.erase(node);
  m_nonRigidThicknessFaces.erase(node);
  m_unknownThicknessFaces.erase(node);
  BehaviourNodeSet* target = nullptr;
  switch (rigidity) {
    case BehaviourGraphThicknessFaceRigid: target = &m_rigidThicknessFaces; break;
    case BehaviourGraphThicknessFaceNonRigid: target = &m_nonRigidThicknessFaces; break;
    case BehaviourGraphThicknessFaceUnknown: target = &m_unknownThicknessFaces; break;
    default: return;
  }
  target->insert(node);
  node->AddOwningObject(this);
}

void BehaviourGraphPlate::AddHealPlaneNode(BehaviourNode* node) {
  if (!IsHealPlane(node)) m_healPlanes.push_back(node);
}

}  // namespace ZEMUNIT015
