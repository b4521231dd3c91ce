/*
 * Joins the faces that share a corner row, telling the two plates apart by set membership. The
 * constructor enters both plates' faces under one row, and AddGeneralCornerFaceNodes can bring in
 * more rows. GetConnectedNodes reads the row map and asks GetFaceType which plate each face is on.
 */
#include "configure/behaviour/BehaviourGraphGeneralCorner.h"

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphGeneralCorner::BehaviourGraphGeneralCorner(
    BehaviourGraph* graph, const std::pair<Corner*, int>& cornerRow,
    const std::vector<BehaviourNode*>& firstPlateFaces,
    const std::vector<BehaviourNode*>& secondPlateFaces)
    : BehaviourGraphObject(graph), m_corner(cornerRow.first) {
  AddGeneralCornerFaceNodes(cornerRow.second, firstPlateFaces, FaceTypeFirstPlate);
  AddGeneralCornerFaceNodes(cornerRow.second, secondPlateFaces, FaceTypeSecondPlate);
}

void BehaviourGraphGeneralCorner::AddGeneralCornerFaceNodes(
    int row, const std::vector<BehaviourNode*>& nodes, int faceType) {
  BehaviourNodeSet* target = faceType == FaceTypeFirstPlate    ? &m_firstPlateFaces
                             : faceType == FaceTypeSecondPlate ? &m_secondPlateFaces
                                                               : nullptr;
  for (BehaviourNode* node : nodes) {
    // Written even for a known node, so adding a face again moves it to the new row.
    m_rows[node] = row;
    if (target && target->insert(node).second) node->AddOwningObject(this);
  }
}

int BehaviourGraphGeneralCorner::GetFaceType(BehaviourNode* node) const {
  // The second plate wins for a node in both sets, and a node in neither reports the first plate.
  return m_secondPlateFaces.count(node) ? FaceTypeSecondPlate : FaceTypeFirstPlate;
}

int BehaviourGraphGeneralCorner::GetConnectedNodes(BehaviourNode* from,
                                                   std::vector<ConnectionPair>& out) {
  out.clear();
  const auto found = m_rows.find(from);
  if (found == m_rows.end()) return 0;
  const int row = found->second;
  const int type = GetFaceType(from);
  // From a first-plate face in row 2, other first-plate faces of row 2 get 0, second-plate faces
  // of row 2 get 1, and row 3 is skipped.
  for (const auto& [node, nodeRow] : m_rows)
    if (node != from && nodeRow == row) out.emplace_back(node, GetFaceType(node) == type ? 0 : 1);
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
