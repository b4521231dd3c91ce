/*
 * Works out, for a search over the behaviour graph, which nodes of one pattern are tied to a given
 * node and at what step: 0 for a node that goes along with it, 1 for one that follows a step
 * later. The constructor and the Add methods fill node sets, which tell the role of a node, and
 * maps, which give its occurrence, face index or vertex group. GetConnectedNodes reads the role
 * from the sets and, for a face, lets GetMode choose how the map values are compared.
 */
#include "configure/behaviour/BehaviourGraphPattern.h"

#include "configure/behaviour/BehaviourNode.h"
#include "model/objects/Pattern.h"

namespace ZEMUNIT015 {

namespace {

// The steps from one face to another leave out nodes the search has already processed, so they are
// not offered again.
bool IsNodeProcessed(const BehaviourNode* node) {
  return node->GetBFSStatus() == BehaviourGraphObject::BFSStatusProcessed;
}

}  // namespace

BehaviourGraphPattern::BehaviourGraphPattern(BehaviourGraph* graph, const NodeIntMap& occurrences,
                                             const NodeIntMap& faceIndices,
                                             const BehaviourNodeSet& defining, Pattern* pattern)
    : BehaviourGraphObject(graph),
      m_pattern(pattern),
      m_occurrences(occurrences),
      m_faceIndices(faceIndices) {
  for (const auto& [node, occurrence] : m_occurrences) InsertAndRegister(m_faceNodes, node);
  m_definingNodes.insert(defining.begin(), defining.end());
  for (BehaviourNode* node : m_definingNodes) node->AddOwningObject(this);
}

int BehaviourGraphPattern::LookUp(const NodeIntMap& map, BehaviourNode* node) {
  const auto found = map.find(node);
  return found != map.end() ? found->second : -1;
}

// The insertion decides on the registration, so adding a node to the same set again does not
// register it again. The result tells the vertex methods whether the node was new.
bool BehaviourGraphPattern::InsertAndRegister(BehaviourNodeSet& set, BehaviourNode* node) {
  if (!set.insert(node).second) return false;
  node->AddOwningObject(this);
  return true;
}

void BehaviourGraphPattern::AddDefiningNodes(const BehaviourNodeSet& nodes) {
  for (BehaviourNode* node : nodes) InsertAndRegister(m_definingNodes, node);
}

void BehaviourGraphPattern::AddOccurrenceNodes(const NodeIntMap& occurrences,
                                               const NodeIntMap& faceIndices) {
  m_occurrences.insert(occurrences.begin(), occurrences.end());
  m_faceIndices.insert(faceIndices.begin(), faceIndices.end());
  // Face nodes come from the occurrence keys alone, here as in the constructor, so m_faceNodes and
  // m_occurrences hold the same nodes.
  for (const auto& [node, occurrence] : occurrences) InsertAndRegister(m_faceNodes, node);
}

// Shares m_vertexNodes with AddPatternNodes: a vertex that entered there first keeps its group and
// gets no occurrence here.
void BehaviourGraphPattern::AddVertexOccurrenceNodes(const NodeIntMap& occurrences) {
  for (const auto& [node, occurrence] : occurrences)
    if (InsertAndRegister(m_vertexNodes, node)) m_vertexOccurrences[node] = occurrence;
}

void BehaviourGraphPattern::AddPatternNodes(const std::vector<BehaviourNode*>& nodes) {
  bool anyPresent = false;
  // The loop runs on after a node that was present, so the new ones still become vertex nodes even
  // if no group is made. A node listed twice counts as present the second time.
  for (BehaviourNode* node : nodes)
    if (!InsertAndRegister(m_vertexNodes, node)) anyPresent = true;
  if (anyPresent) return;
  // Counted up before use, so the first group is number 1.
  ++m_vertexGroupCount;
  for (BehaviourNode* node : nodes) m_vertexGroups[node] = m_vertexGroupCount;
}

void BehaviourGraphPattern::TestResetBFSNodeStatus() {
  for (const auto& [node, index] : m_faceIndices) node->BFSReset();
  for (const auto& [node, occurrence] : m_occurrences) node->BFSReset();
  for (const auto& [node, group] : m_vertexGroups) node->BFSReset();
}

// Reads m_pattern unchecked; GetConnectedNodes calls it only after its null test.
BehaviourGraphPattern::Mode BehaviourGraphPattern::GetMode() const {
  const StructureObject::MemberObjectType kind = m_pattern->GetMemberObjectType();
  if (kind == 0) return m_pattern->GetRigidOccurrences() ? Mode::Rigid : Mode::NonRigid;
  if (kind != 1) return Mode::None;
  const auto [behaviour, level] = m_pattern->GetStructureObjectBehaviour();
  switch (behaviour) {
    case ZEM::StructureObjectBehaviourTypeAllRigid:
      return Mode::AllRigid;
    case ZEM::StructureObjectBehaviourTypeChangeLeafShape:
      return Mode::NonRigid;
    case ZEM::StructureObjectBehaviourTypeChangeSpacing:
      // The level splits one behaviour into two modes: at 2 the other occurrences follow at step
      // 1, at 1 only faces with the same index are tied, at step 0.
      if (level == 2) return Mode::Rigid;
      if (level == 1) return Mode::NonRigidSpacing;
      return Mode::None;
    default:
      return Mode::None;
  }
}

// Appends to out and returns its whole size, so the result counts this call's links only if out
// came in empty. The defining role is tested first, and a node that is both defining and a face is
// handled as defining. With a null pattern nothing is added.
int BehaviourGraphPattern::GetConnectedNodes(BehaviourNode* from,
                                             std::vector<ConnectionPair>& out) {
  const bool isDefining = m_definingNodes.count(from) != 0;
  const bool isFace = m_faceNodes.count(from) != 0;
  if (m_pattern != nullptr && isDefining) {
    for (BehaviourNode* node : m_definingNodes)
      if (node != from) out.emplace_back(node, 1);
    for (BehaviourNode* node : m_faceNodes) out.emplace_back(node, 1);
  } else if (m_pattern != nullptr && isFace) {
    for (BehaviourNode* node : m_definingNodes) out.emplace_back(node, 1);
    switch (GetMode()) {
      case Mode::AllRigid:
        for (const auto& [node, occurrence] : m_occurrences)
          if (node != from && !IsNodeProcessed(node)) out.emplace_back(node, 0);
        break;
      case Mode::Rigid:
        GetConnectedNodesRigid(from, false, out);
        break;
      case Mode::NonRigid:
        GetConnectedNodesNonRigid(from, false, out);
        break;
      case Mode::NonRigidSpacing:
        GetConnectedNodesNonRigidSpacing(from, out);
        break;
      case Mode::None:
        break;
    }
  }
  // A separate test, not an else: a face that is also a vertex node gets the links of both roles.
  if (m_pattern != nullptr && !isDefining && m_vertexNodes.count(from) != 0) {
    if (m_pattern->GetRigidOccurrences())
      GetConnectedNodesRigid(from, true, out);
    else
      GetConnectedNodesNonRigid(from, true, out);
  }
  return static_cast<int>(out.size());
}

void BehaviourGraphPattern::GetConnectedNodesRigid(BehaviourNode* from, bool asVertex,
                                                   std::vector<ConnectionPair>& out) const {
  if (!asVertex) {
    // From a face of occurrence 2, the other faces of occurrence 2 get step 0, faces of occurrence
    // 3 get step 1, and vertices of occurrence 2 get step 0.
    const int a = LookUpOccurrence(from);
    for (const auto& [node, occurrence] : m_occurrences)
      if (node != from && !IsNodeProcessed(node)) out.emplace_back(node, occurrence == a ? 0 : 1);
    if (!m_vertexNodes.empty())
      for (const auto& [node, occurrence] : m_vertexOccurrences)
        if (occurrence == a) out.emplace_back(node, 0);
    return;
  }
  const auto found = m_vertexOccurrences.find(from);
  if (found == m_vertexOccurrences.end()) return;
  const int d = found->second;
  for (const auto& [node, occurrence] : m_vertexOccurrences)
    if (node != from && occurrence == d) out.emplace_back(node, 0);
  for (const auto& [node, occurrence] : m_occurrences)
    if (occurrence == d) out.emplace_back(node, 0);
}

void BehaviourGraphPattern::GetConnectedNodesNonRigid(BehaviourNode* from, bool asVertex,
                                                      std::vector<ConnectionPair>& out) const {
  if (!asVertex) {
    // Faces are matched across occurrences by their index: from index 1 in one occurrence, index 1
    // in the others follows at step 0 and index 0 is not linked.
    const int f = LookUpFaceIndex(from);
    for (const auto& [node, index] : m_faceIndices)
      if (node != from && !IsNodeProcessed(node) && index == f) out.emplace_back(node, 0);
    return;
  }
  const auto found = m_vertexGroups.find(from);
  if (found == m_vertexGroups.end()) return;
  for (const auto& [node, group] : m_vertexGroups)
    if (node != from && group == found->second) out.emplace_back(node, 0);
}

void BehaviourGraphPattern::GetConnectedNodesNonRigidSpacing(
    BehaviourNode* from, std::vector<ConnectionPair>& out) const {
  const int a = LookUpOccurrence(from);
  const int f = LookUpFaceIndex(from);
  // Matches within the occurrence of the given face are listed first, those in other occurrences
  // after them. The tests on the occurrence exclude each other, so no face is listed twice.
  for (BehaviourNode* node : m_faceNodes) {
    if (node == from || IsNodeProcessed(node)) continue;
    const auto occurrence = m_occurrences.find(node);
    const auto index = m_faceIndices.find(node);
    if (occurrence != m_occurrences.end() && index != m_faceIndices.end() && index->second == f &&
        occurrence->second == a)
      out.emplace_back(node, 0);
  }
  for (const auto& [node, index] : m_faceIndices)
    if (node != from && !IsNodeProcessed(node) && index == f && LookUpOccurrence(node) != a)
      out.emplace_back(node, 0);
}

}  // namespace ZEMUNIT015
