// A loop of a face in a face-edge graph, or a run of a loop's edges between boundary edges (a
// sub-chain): its edges in loop order with a cursor that wraps round a whole loop and stops at
// the ends of a sub-chain. The sub-chains of one loop are linked in a circle.
#pragma once

#include <map>
#include <vector>

namespace ZEMUNIT015 {

class EdgeElement;
class FaceElement;

enum EdgeChainElementPropertyType {
  EdgeChainElementPropertyNumberOfEdges = 0,
  EdgeChainElementPropertyNumberOfVertices = 1,
};

class EdgeChainElement {
 public:
  EdgeChainElement(FaceElement* face, int loopTag);
  EdgeChainElement(const EdgeChainElement&) = delete;
  EdgeChainElement& operator=(const EdgeChainElement&) = delete;

  // Lists the loop's fins on the first call; the number of edges.
  int GetNumEdges();
  int GetNumVertices();
  const std::vector<int>& GetEdgeTags();
  // The edge elements in chain order, made in the face's graph on first use.
  const std::vector<EdgeElement*>& GetEdges();

  // Cursor to the edge's position; tag 0 means the zero position.
  void SetEdgeIndex(int edgeTag);
  // Moves the cursor by step and answers the edge there: a whole loop wraps; a sub-chain answers
  // null with the cursor at -1 past either end.
  EdgeElement* GetCurrentEdge(int step);
  void MoveCurrentEdge(int step);
  EdgeElement* GetThisEdge(int edgeTag);
  EdgeElement* GetZeroEdge();
  // A sub-chain's first edge; a whole loop's zero edge.
  EdgeElement* GetFirstEdge();
  // A sub-chain's last edge; the edge before a whole loop's zero edge.
  EdgeElement* GetLastEdge();
  // Steps forward from one edge to the other, round the loop.
  int GetCyclicDistance(int fromEdgeTag, int toEdgeTag);
  void MakeThisEdgeZero(int edgeTag);
  // The position of an edge in the chain, -1 when it is not in it.
  int GetPosition(int edgeTag);

  int GetLoopTag() const { return m_loopTag; }
  int GetLoopID() const { return m_loopID; }
  FaceElement* GetFace() const { return m_face; }
  EdgeChainElement* GetNextChain() const { return m_nextChain; }
  EdgeChainElement* GetPreviousChain() const { return m_previousChain; }
  bool HasBoundaryEdges() const { return m_hasBoundaryEdges; }
  bool IsEntirelyBoundary() const { return m_entirelyBoundary; }
  bool IsSubChain() const { return m_isSubChain; }
  int GetZeroPosition() const { return m_zeroPosition; }
  const std::vector<int>& GetProperties() const { return m_properties; }

  // Flags the chain and the edge as boundary and, in a whole loop, the edges either side of it
  // as next to the boundary.
  void MarkBoundaryEdge(EdgeElement* edge);
  // Cuts the loop into the runs between its boundary edges, appends the runs to newList and
  // points their edges at them in edgeToChain. False when the chain stays whole.
  bool SplitAtBoundaryEdges(std::vector<EdgeChainElement*>& newList,
                            std::map<int, EdgeChainElement*>& edgeToChain);

  void AddComparisonProperties(int level);
  void AddProperty(EdgeChainElementPropertyType type);
  bool Compare(EdgeChainElement& other);

 private:
  // The run from position start to position end in loop order, taken out of this chain.
  EdgeChainElement* MakeSubChain(int start, int end);
  void EnsureEdges();
  int Wrap(int position) const;

  FaceElement* m_face = nullptr;
  int m_loopTag = 0;
  int m_numEdges = -1;
  std::vector<EdgeElement*> m_edges;
  std::map<int, int> m_positions;
  std::vector<int> m_edgeTags;
  int m_zeroPosition = 0;
  bool m_hasBoundaryEdges = false;
  bool m_entirelyBoundary = false;
  bool m_isSubChain = false;
  EdgeChainElement* m_nextChain = nullptr;
  EdgeChainElement* m_previousChain = nullptr;
  int m_loopID = 0;
  int m_numVertices = -1;
  int m_cursor = 0;
  std::vector<int> m_properties;
};

}  // namespace ZEMUNIT015
