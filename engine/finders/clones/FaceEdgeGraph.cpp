/*
 * Grows a graph over a set of faces by walking from the root face across shared edges, with one
 * heap element per kernel tag held in two maps. The build order matters: each face's boundary
 * edges are marked, then its loops are cut, and only after the whole walk do the elements get
 * their comparison properties and the root its zero edge. Elements refer back to the graph, and a
 * tag leads to the same object on every lookup.
 */
#include "finders/clones/FaceEdgeGraph.h"

#include <cstddef>

#include "finders/clones/EdgeChainElement.h"
#include "finders/clones/EdgeElement.h"
#include "finders/clones/FaceElement.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

// A level of -1 is taken as level 1.
FaceEdgeGraph::FaceEdgeGraph(const std::set<int>& faces, int instance, int rootFace,
                             int zeroEdge, int level, Interaction* interaction,
                             ZEM::BoundaryMatchType boundaryMatchType, bool tooFewFaces)
    : m_instance(instance),
      m_rootFace(rootFace),
      m_interaction(interaction),
      m_level(level == -1 ? 1 : level),
      m_boundaryMatchType(boundaryMatchType) {
  Build(faces, zeroEdge, tooFewFaces);
}

FaceEdgeGraph::FaceEdgeGraph(Interaction* interaction) : m_interaction(interaction) {}

FaceEdgeGraph::FaceEdgeGraph() = default;

// The graph owns its elements, so pointers handed out by the getters end with it.
FaceEdgeGraph::~FaceEdgeGraph() {
  for (auto& [tag, edge] : m_edges) delete edge;
  for (auto& [tag, face] : m_faces) delete face;
}

void FaceEdgeGraph::Build(const std::set<int>& faces, int zeroEdge, bool tooFewFaces) {
  // Grow over the set from the root face, marking the edges that lead out of it.
  LXUtils lx;
  std::vector<int> work{m_rootFace};
  std::set<int> visited;
  int chosenZeroEdge = 0, chosenIdentifier = 0;
  // A face is queued once for each edge that reaches it, so the visited test is what ends the walk
  // when faces adjoin in a ring. The loop goes by index because push_back may reallocate the
  // queue.
  for (size_t next = 0; next < work.size(); ++next) {
    const int faceTag = work[next];
    if (visited.count(faceTag) != 0) continue;
    FaceElement* face = GetOrCreateFaceElement(faceTag);
    const std::vector<int> edgeTags = face->GetConnectedEdgeTags();
    for (int edgeTag : edgeTags) {
      EdgeElement* edge = GetOrCreateEdgeElement(edgeTag);
      FaceElement* across = edge->GetNextFace(faceTag);
      if (across == nullptr) continue;
      if (faces.count(across->GetTag()) == 0) {
        face->SetBoundaryEdge(edge, true);
        continue;
      }
      work.push_back(across->GetTag());
      if (zeroEdge == 0 && faceTag == m_rootFace) {
        // The interior edge of the root face with the smallest kernel identifier.
        const int identifier = lx.EntityAskIdentifier(edgeTag);
        // With interior edges of identifiers 40, 12 and 25, the edge with 12 is kept; a chosen
        // edge of 0 means none was seen yet.
        if (chosenZeroEdge == 0 || identifier < chosenIdentifier) {
          chosenZeroEdge = edgeTag;
          chosenIdentifier = identifier;
        }
      }
    }
    // Cutting waits until every edge of the face has been tested, since the loops are split at the
    // marked edges.
    if (m_boundaryMatchType == ZEM::BoundaryMatchTypeAuto) {
      face->ProcessBoundaryLoops();
      if (tooFewFaces && face->HasSeveralOpenBoundaryLoops()) {
        face->UnProcessBoundaryLoops();
        face->SetIsMoreInternal(true);
      }
    }
    visited.insert(faceTag);
  }

  // Properties: faces in tag order (those just outside the set too), then edges.
  for (auto& [tag, face] : m_faces) face->AddComparisonProperties(m_level);
  for (auto& [tag, edge] : m_edges) edge->AddComparisonProperties(m_level);

  // This comes last because cutting or rebuilding loops replaces the chains and shifts their
  // indices. An edge given by the caller wins over the chosen one.
  const int zero = zeroEdge != 0 ? zeroEdge : chosenZeroEdge;
  FaceElement* root = GetRootFaceElement();
  if (zero != 0 && root != nullptr) root->MakeThisEdgeZero(zero);
}

FaceElement* FaceEdgeGraph::GetFaceElement(int tag) const {
  const auto it = m_faces.find(tag);
  return it == m_faces.end() ? nullptr : it->second;
}

FaceElement* FaceEdgeGraph::GetOrCreateFaceElement(int tag) {
  auto [it, inserted] = m_faces.emplace(tag, nullptr);
  if (inserted) it->second = new FaceElement(this, tag);
  return it->second;
}

EdgeElement* FaceEdgeGraph::GetEdgeElement(int tag) const {
  const auto it = m_edges.find(tag);
  return it == m_edges.end() ? nullptr : it->second;
}

EdgeElement* FaceEdgeGraph::GetOrCreateEdgeElement(int tag) {
  auto [it, inserted] = m_edges.emplace(tag, nullptr);
  if (inserted) it->second = new EdgeElement(this, tag);
  return it->second;
}

FaceElement* FaceEdgeGraph::GetRootFaceElement() const {
  return m_rootFace == 0 ? nullptr : GetFaceElement(m_rootFace);
}

FaceElement* FaceEdgeGraph::GetNextGraphRootFaceElement() const {
  return m_nextGraph == nullptr ? nullptr : m_nextGraph->GetRootFaceElement();
}

}  // namespace ZEMUNIT015
