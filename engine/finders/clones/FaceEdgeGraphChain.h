// The face-edge graphs of a sample's regions, in region order, each linked to the next. The
// first graph grows from the chain's root face and zero edge; every later one from its face of
// the smallest kernel identifier.
#pragma once

#include <zem/Enums.h>

#include <set>
#include <vector>

#include "finders/clones/EntityReference.h"

namespace ZEMUNIT015 {

class FaceEdgeGraph;
class FaceElement;
class Interaction;

class FaceEdgeGraphChain {
 public:
  FaceEdgeGraphChain() = default;
  ~FaceEdgeGraphChain();
  FaceEdgeGraphChain(const FaceEdgeGraphChain&) = delete;
  FaceEdgeGraphChain& operator=(const FaceEdgeGraphChain&) = delete;

  void SetRootFaceAndZeroEdge(const EntityReference& rootFace, const EntityReference& zeroEdge);
  const EntityReference& GetRootFace() const { return m_rootFace; }
  const EntityReference& GetZeroEdge() const { return m_zeroEdge; }

  // One graph per region; no region may be empty.
  void Build(Interaction* interaction, const std::vector<std::set<EntityReference>>& regions,
             ZEM::BoundaryMatchType boundaryMatchType, bool tooFewFaces);
  void Clear();

  FaceEdgeGraph* GetFirstGraph() const { return m_graphs.empty() ? nullptr : m_graphs.front(); }
  const std::vector<FaceEdgeGraph*>& GetGraphs() const { return m_graphs; }
  // The element of the first graph of the face's instance that holds one; null when none does.
  FaceElement* FindFaceElement(const EntityReference& face) const;

 private:
  std::vector<FaceEdgeGraph*> m_graphs;
  EntityReference m_rootFace{0, 0};
  EntityReference m_zeroEdge{0, 0};
};

}  // namespace ZEMUNIT015
