/*
 * Builds and owns one graph per non-empty region and links each to its successor, so that a
 * matcher can go from one region to the next. The root face and zero edge must be set before the
 * build, which uses them for the first graph only. Lookups then go through the graphs in region
 * order.
 */
#include "finders/clones/FaceEdgeGraphChain.h"

#include "finders/clones/FaceEdgeGraph.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

FaceEdgeGraphChain::~FaceEdgeGraphChain() { Clear(); }

void FaceEdgeGraphChain::SetRootFaceAndZeroEdge(const EntityReference& rootFace,
                                                const EntityReference& zeroEdge) {
  m_rootFace = rootFace;
  m_zeroEdge = zeroEdge;
}

// The stored root face and zero edge survive, which lets Build clear first and still use them.
// Element pointers taken from the old graphs become invalid.
void FaceEdgeGraphChain::Clear() {
  for (FaceEdgeGraph* graph : m_graphs) delete graph;
  m_graphs.clear();
}

void FaceEdgeGraphChain::Build(Interaction* interaction,
                               const std::vector<std::set<EntityReference>>& regions,
                               ZEM::BoundaryMatchType boundaryMatchType, bool tooFewFaces) {
  Clear();
  LXUtils lx;
  for (const std::set<EntityReference>& region : regions) {
    if (region.empty()) continue;
    // The instance of the region's first entry stands for the whole region.
    const int instance = region.begin()->second;
    std::set<int> faces;
    for (const EntityReference& face : region) faces.insert(face.first);
    int rootFace = m_rootFace.first, zeroEdge = m_zeroEdge.first;
    if (!m_graphs.empty()) {
      // Later regions grow from their face of the smallest kernel identifier.
      zeroEdge = 0;
      rootFace = 0;
      int smallest = 0;
      for (const EntityReference& face : region) {
        const int identifier = lx.EntityAskIdentifier(face.first);
        // Tags 31 and 47 with identifiers 9 and 4 make 47 the root; a root of 0 marks the first
        // face tried.
        if (rootFace == 0 || identifier < smallest) {
          rootFace = face.first;
          smallest = identifier;
        }
      }
    }
    auto* graph = new FaceEdgeGraph(faces, instance, rootFace, zeroEdge, 1, interaction,
                                    boundaryMatchType, tooFewFaces);
    // The link is set before the push, while back() is still the previous graph.
    if (!m_graphs.empty()) m_graphs.back()->SetNextGraph(graph);
    m_graphs.push_back(graph);
  }
}

FaceElement* FaceEdgeGraphChain::FindFaceElement(const EntityReference& face) const {
  for (FaceEdgeGraph* graph : m_graphs)
    if (graph->GetInstance() == face.second)
      if (FaceElement* element = graph->GetFaceElement(face.first)) return element;
  return nullptr;
}

}  // namespace ZEMUNIT015
