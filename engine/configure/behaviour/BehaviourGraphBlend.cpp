/*
 * Links a blend's node with its face nodes as a star: the blend leads to each face and a face
 * leads back to the blend alone. Each link carries the value 1, so going from one face to another
 * takes two links through the blend.
 */
#include "configure/behaviour/BehaviourGraphBlend.h"

#include <algorithm>

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphBlend::BehaviourGraphBlend(BehaviourGraph* graph, BehaviourNode* blend,
                                         const std::vector<BehaviourNode*>& faces)
    : BehaviourGraphObject(graph), m_blend(blend), m_faces(faces) {
  m_blend->AddOwningObject(this);
  for (BehaviourNode* node : m_faces) node->AddOwningObject(this);
}

int BehaviourGraphBlend::GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) {
  out.clear();
  if (from == m_blend) {
    for (BehaviourNode* node : m_faces) out.emplace_back(node, 1);
  } else if (std::find(m_faces.begin(), m_faces.end(), from) != m_faces.end()) {
    // A node that is neither the blend nor one of the faces gets an empty list and a count of 0.
    out.emplace_back(m_blend, 1);
  }
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
