// A face node of a face-edge graph: its surface descriptors and loop counts, asked once and
// kept, its loops as edge chains (owned), the comparison properties chosen when its graph was
// built, and the comparison of a template face with a candidate face.
#pragma once

#include <map>
#include <vector>

namespace ZEMUNIT015 {

class EdgeChainElement;
class EdgeElement;
class FaceEdgeGraph;

enum FaceElementPropertyType {
  FaceElementPropertyGeometryType = 1,
  FaceElementPropertyNumberOfEdges = 3,
  FaceElementPropertyGeometricProperties = 6,
  FaceElementPropertyFaceSense = 7,
  FaceElementPropertyInteriorLoopCount = 8,
  FaceElementPropertyBoundaryLoopCount = 9,
  FaceElementPropertyTotalLoopCount = 10,
};

class FaceElement {
 public:
  // The face sense: the surface runs against the face, with it, or is not of a class whose sense
  // is compared (cylinder, cone, sphere, torus).
  static constexpr int kSenseReversed = 1;
  static constexpr int kSenseForward = 2;
  static constexpr int kSenseNotCompared = 3;

  FaceElement(FaceEdgeGraph* graph, int tag);
  FaceElement();
  ~FaceElement();
  FaceElement(const FaceElement&) = delete;
  FaceElement& operator=(const FaceElement&) = delete;

  int GetGeoType();
  // Plane: 0.0; cylinder and sphere: the radius; cone: the half angle; torus: major then minor
  // radius; blend surface: its two radii, larger first, or one when they agree.
  const std::vector<double>& GetGeoProps();
  int GetFaceSense();
  // Lists the loops and counts interior and boundary loops by the kernel's loop type.
  void CacheNumEdgeLoops();
  // Builds the loops on the first call; the edges of every chain, chain by chain.
  const std::vector<int>& GetConnectedEdgeTags();
  int GetNumEdges();
  int GetNumEdgeLoopsTypeBoundary();
  int GetNumEdgeLoopsTypeInterior();
  const std::vector<int>& GetLoopTags();

  // The chain holding the edge, null when none does.
  EdgeChainElement* GetLoop(int edgeTag);
  EdgeElement* GetThisEdge(int edgeTag);
  EdgeChainElement* GetLoopZero();
  EdgeElement* GetFirstEdge();
  // The edge becomes its chain's zero edge and the chain loop zero.
  void MakeThisEdgeZero(int edgeTag);
  // The first chain of the loop, null when none.
  EdgeChainElement* GetLoopChain(int loopTag);
  const std::vector<EdgeChainElement*>& GetLoops();

  // With true, the face and the edge's chain take the edge as a boundary edge; with false, only
  // the face's flag is cleared.
  void SetBoundaryEdge(EdgeElement* edge, bool isBoundary);
  // More than one chain has boundary edges without being entirely boundary.
  bool HasSeveralOpenBoundaryLoops() const;
  // Cuts the loops that hold boundary edges into their runs.
  void ProcessBoundaryLoops();
  // Back to whole loops, built afresh.
  void UnProcessBoundaryLoops();
  void SetIsMoreInternal(bool value) { m_isMoreInternal = value; }

  bool IsBoundary() const { return m_isBoundary; }
  bool IsMoreInternal() const { return m_isMoreInternal; }
  int GetTag() const { return m_tag; }
  FaceEdgeGraph* GetGraph() const { return m_graph; }
  const std::vector<int>& GetProperties() const { return m_properties; }

  void AddComparisonProperties(int level);
  void AddProperty(FaceElementPropertyType type);
  bool Compare(FaceElement& other);

 private:
  void BuildLoops();
  void DeleteLoops();

  FaceEdgeGraph* m_graph = nullptr;
  int m_tag = 0;
  int m_faceSense = 0;
  int m_interiorLoopCount = -1;
  int m_boundaryLoopCount = 0;
  std::vector<int> m_loopTags;
  bool m_isBoundary = false;
  std::vector<EdgeChainElement*> m_loops;
  std::vector<int> m_edgeTags;
  std::map<int, EdgeChainElement*> m_edgeToChain;
  std::map<int, EdgeChainElement*> m_loopToChain;
  int m_numEdges = -1;
  int m_loopZero = 0;
  std::vector<int> m_properties;
  int m_geoType = 0;
  bool m_geoPropsAsked = false;
  std::vector<double> m_geoProps;
  bool m_isMoreInternal = false;
};

}  // namespace ZEMUNIT015
