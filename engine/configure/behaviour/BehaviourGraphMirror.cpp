/*
 * Handles two kinds of mirror link, told apart by whether m_plane is null. Without a plane, a
 * single group of nodes moves together. With a plane, AddSymmetricNodePairs adds matching groups
 * for the two sides, and GetConnectedNodes uses GetSymmetryGroupIndex to find the start node's
 * group and side.
 */
#include "configure/behaviour/BehaviourGraphMirror.h"

#include <algorithm>

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

namespace {

bool GroupHolds(const std::vector<BehaviourNode*>& group, const BehaviourNode* node) {
  return std::find(group.begin(), group.end(), node) != group.end();
}

}  // namespace

// Stores all the nodes as the one group m_sideA[0] and leaves the plane null, which selects the
// single-group branches below.
BehaviourGraphMirror::BehaviourGraphMirror(BehaviourGraph* graph,
                                           const std::vector<BehaviourNode*>& nodes,
                                           Mirror* mirror)
    : BehaviourGraphObject(graph), m_sideA{nodes}, m_mirror(mirror) {
  for (BehaviourNode* node : nodes) node->AddOwningObject(this);
}

BehaviourGraphMirror::BehaviourGraphMirror(BehaviourGraph* graph, BehaviourNode* plane,
                                           Mirror* mirror)
    : BehaviourGraphObject(graph), m_plane(plane), m_mirror(mirror) {
  if (m_plane != nullptr) m_plane->AddOwningObject(this);
}

uint64_t BehaviourGraphMirror::CountAllConnectedNodes() const {
  if (m_plane == nullptr) return m_sideA.empty() ? 0 : m_sideA.front().size();
  uint64_t sideA = 0;
  for (const std::vector<BehaviourNode*>& group : m_sideA) sideA += group.size();
  // One for the plane plus both sides, taking each B group to be as large as its A group. Groups
  // of 2 and 3 nodes give 1 + 2 * 5 = 11.
  return 1 + 2 * sideA;
}

void BehaviourGraphMirror::AddSymmetricNodePairs(const std::vector<BehaviourNode*>& sideA,
                                                 const std::vector<BehaviourNode*>& sideB) {
  for (BehaviourNode* node : sideA) node->AddOwningObject(this);
  for (BehaviourNode* node : sideB) node->AddOwningObject(this);
  // Both lists grow together, because an index into one is used for the partner group in the
  // other.
  m_sideA.push_back(sideA);
  m_sideB.push_back(sideB);
}

// The index is 0 on failure as well as for the first group, so callers must test the return value.
// Side A is searched first within each pair, and a hit on side B leaves onSideA false.
bool BehaviourGraphMirror::GetSymmetryGroupIndex(BehaviourNode* node, int& index,
                                                 bool* onSideA) const {
  index = 0;
  if (onSideA != nullptr) *onSideA = false;
  // Groups can be paired by index only when both lists have equal length.
  if (m_sideA.size() != m_sideB.size()) return false;
  for (size_t i = 0; i < m_sideA.size(); ++i) {
    if (GroupHolds(m_sideA[i], node)) {
      index = static_cast<int>(i);
      if (onSideA != nullptr) *onSideA = true;
      return true;
    }
    if (GroupHolds(m_sideB[i], node)) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

int BehaviourGraphMirror::GetConnectedNodes(BehaviourNode* from,
                                            std::vector<ConnectionPair>& out) {
  if (m_plane == nullptr) {
    if (!m_sideA.empty()) AddConnectedGroupNodes(from, m_sideA.front(), 0, out);
    return static_cast<int>(out.size());
  }
  // The plane is one step from every node of each pair, whichever side it is on.
  if (from == m_plane) {
    for (size_t i = 0; i < m_sideA.size() && i < m_sideB.size(); ++i) {
      AddConnectedGroupNodes(from, m_sideA[i], 1, out);
      AddConnectedGroupNodes(from, m_sideB[i], 1, out);
    }
    return static_cast<int>(out.size());
  }
  int index = 0;
  bool onSideA = false;
  if (GetSymmetryGroupIndex(from, index, &onSideA)) {
    out.emplace_back(m_plane, 1);
    // The start node's own side moves with it at 0 and the mirrored side follows at 1. Starting on
    // side B swaps the two values.
    AddConnectedGroupNodes(from, m_sideA[index], onSideA ? 0 : 1, out);
    AddConnectedGroupNodes(from, m_sideB[index], onSideA ? 1 : 0, out);
  }
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
