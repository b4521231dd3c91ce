/*
 * Links the faces of a flange by their grid positions. Faces enter through
 * AddContourFlangeFaceNodes, which fills the position map and the face set together.
 * GetConnectedNodes then compares the start face's position with the others, and the edit type
 * chooses what has to match.
 */
#include "configure/behaviour/BehaviourGraphContourFlange.h"

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphContourFlange::BehaviourGraphContourFlange(BehaviourGraph* graph,
                                                         ContourFlange* flange,
                                                         const FacePositions& positions,
                                                         int editType)
    : BehaviourGraphObject(graph), m_flange(flange), m_editType(editType) {
  AddContourFlangeFaceNodes(positions);
}

void BehaviourGraphContourFlange::AddContourFlangeFaceNodes(const FacePositions& positions) {
  m_positions.insert(positions.begin(), positions.end());
  // The set insertion guards the registration, so adding a face again does not register this
  // object twice.
  for (const auto& [node, position] : positions)
    if (m_faceNodes.insert(node).second) node->AddOwningObject(this);
}

int BehaviourGraphContourFlange::GetConnectedNodes(BehaviourNode* from,
                                                   std::vector<ConnectionPair>& out) {
  out.clear();
  const auto found = m_positions.find(from);
  if (found == m_positions.end()) return 0;
  const auto [column, row] = found->second;
  for (BehaviourNode* node : m_faceNodes) {
    if (node == from) continue;
    const auto position = m_positions.find(node);
    const bool placed = position != m_positions.end();
    bool linked = false;
    // For faces at (0,1), (2,1) and (2,0), starting from (2,1), type 0 links (0,1), type 1 links
    // (2,0) and type 2 links both. Any other type links nothing.
    switch (m_editType) {
      case 0: linked = placed && position->second.second == row; break;
      case 1: linked = placed && position->second.first == column; break;
      case 2: linked = placed; break;
      default: break;
    }
    if (linked) out.emplace_back(node, 0);
  }
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
