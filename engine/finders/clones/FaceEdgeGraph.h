// The attributed adjacency graph of a set of faces: one element per face and edge, owned and
// found by kernel tag. A sample graph is grown from its root face over the set at construction,
// marks the edges that lead out of the set as boundary edges and gives every element its
// comparison properties; a lazy graph starts empty and grows as its elements are asked for.
#pragma once

#include <zem/Enums.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class EdgeElement;
class FaceElement;
class Interaction;

class FaceEdgeGraph {
 public:
  // A sample graph; zeroEdge 0 lets the graph choose the root face's zero edge, and tooFewFaces
  // keeps whole the loops of a face that has several loops touching the cut.
  FaceEdgeGraph(const std::set<int>& faces, int instance, int rootFace, int zeroEdge, int level,
                Interaction* interaction, ZEM::BoundaryMatchType boundaryMatchType,
                bool tooFewFaces);
  // A lazy graph of the whole model.
  explicit FaceEdgeGraph(Interaction* interaction);
  FaceEdgeGraph();
  ~FaceEdgeGraph();
  FaceEdgeGraph(const FaceEdgeGraph&) = delete;
  FaceEdgeGraph& operator=(const FaceEdgeGraph&) = delete;

  FaceElement* GetFaceElement(int tag) const;
  FaceElement* GetOrCreateFaceElement(int tag);
  EdgeElement* GetEdgeElement(int tag) const;
  EdgeElement* GetOrCreateEdgeElement(int tag);
  // Null when the root tag is 0.
  FaceElement* GetRootFaceElement() const;
  FaceElement* GetNextGraphRootFaceElement() const;

  int GetInstance() const { return m_instance; }
  int GetRootFace() const { return m_rootFace; }
  int GetComparisonLevel() const { return m_level; }
  Interaction* GetInteraction() const { return m_interaction; }
  ZEM::BoundaryMatchType GetBoundaryMatchType() const { return m_boundaryMatchType; }
  FaceEdgeGraph* GetNextGraph() const { return m_nextGraph; }
  void SetNextGraph(FaceEdgeGraph* next) { m_nextGraph = next; }
  const std::map<int, FaceElement*>& GetFaces() const { return m_faces; }
  const std::map<int, EdgeElement*>& GetEdges() const { return m_edges; }

  // Walks the graph's regions from the root face as the matcher does against the model itself;
  // appends each start (face, edge) and the faces first reached from it. The number of starts.
  int TestFindAllBranchFaces(std::vector<std::pair<int, int>>& starts,
                             std::vector<std::vector<int>>& faces);

 private:
  void Build(const std::set<int>& faces, int zeroEdge, bool tooFewFaces);

  std::map<int, EdgeElement*> m_edges;
  std::map<int, FaceElement*> m_faces;
  int m_instance = -1;
  int m_rootFace = 0;
  Interaction* m_interaction = nullptr;
  int m_level = 1;
  FaceEdgeGraph* m_nextGraph = nullptr;
  ZEM::BoundaryMatchType m_boundaryMatchType = ZEM::BoundaryMatchTypeAuto;
};

}  // namespace ZEMUNIT015
