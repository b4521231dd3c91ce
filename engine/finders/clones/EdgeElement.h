// An edge node of a face-edge graph: its kernel descriptors, asked once and kept, the comparison
// properties chosen when its graph was built, and the comparison of a template edge (stored
// values) with a candidate edge (values computed on demand).
#pragma once

#include <map>
#include <vector>

namespace ZEMUNIT015 {

class FaceEdgeGraph;
class FaceElement;

enum EdgeElementPropertyType {
  EdgeElementPropertyGeometryType = 0,
  EdgeElementPropertyVertices = 1,
  EdgeElementPropertyLength = 2,
  EdgeElementPropertyConvexity = 3,
  EdgeElementPropertyGeometricProperties = 5,
};

class EdgeElement {
 public:
  EdgeElement(FaceEdgeGraph* graph, int tag);
  EdgeElement();
  EdgeElement(const EdgeElement&) = delete;
  EdgeElement& operator=(const EdgeElement&) = delete;

  // The curve's class code and the tolerant flag, both asked on the first call.
  int GetGeoType();
  // A circle's radius; an ellipse's radius across and then along its reference direction; 0.0
  // for any other curve.
  const std::vector<double>& GetGeoProps();
  int GetConvexityType();
  const std::vector<int>& GetVertices();
  // The squared distance between the first two vertices (0.0 for a ring), not the arc length.
  double GetLength();
  // Lists the faces on the first call and links each of two faces to the other's element.
  const std::vector<int>& GetConnectedFaceTags();
  // The element of the face across the edge from faceTag; null for a self-connecting edge or a
  // face not on the edge.
  FaceElement* GetNextFace(int faceTag);

  bool GetIsRing() const { return m_isRing; }
  bool IsSelfConnecting() const { return m_selfConnecting; }
  bool GetIsBoundary() const { return m_isBoundary; }
  bool GetIsNextToBoundary() const { return m_nextToBoundary; }
  bool GetEdgeIsTolerant() const { return m_tolerant; }
  int GetTag() const { return m_tag; }
  FaceEdgeGraph* GetGraph() const { return m_graph; }
  void SetIsBoundary(bool value) { m_isBoundary = value; }
  void SetIsNextToBoundary(bool value) { m_nextToBoundary = value; }
  const std::vector<int>& GetProperties() const { return m_properties; }

  // Lines, circles and ellipses of an edge that is not tolerant.
  static bool EdgeTypeIsConsideredAnalytic(int type, bool tolerant);
  // The same number of values, each pair within the linear tolerance; faces compare theirs so
  // too.
  static bool GeometricPropertiesEqual(const std::vector<double>& a, const std::vector<double>& b);

  void AddComparisonProperties(int level);
  void AddProperty(EdgeElementPropertyType type);
  // This (template) edge's properties in order against the other's values.
  bool Compare(EdgeElement& other);
  bool CompareConvexity(EdgeElement& other);
  bool CompareGeometricProperties(EdgeElement& other);
  bool CompareGeometryType(EdgeElement& other, bool* sameType);

 private:
  FaceEdgeGraph* m_graph = nullptr;
  int m_tag = 0;
  std::vector<int> m_properties;
  int m_geoType = 0;
  double m_length = -1.0;
  int m_convexity = 0;
  bool m_isRing = false;
  bool m_verticesAsked = false;
  std::vector<int> m_vertices;
  bool m_facesAsked = false;
  std::vector<int> m_faces;
  bool m_selfConnecting = false;
  std::map<int, FaceElement*> m_oppositeFaces;
  bool m_isBoundary = false;
  bool m_nextToBoundary = false;
  std::vector<double> m_geoProps;
  bool m_tolerant = false;
};

}  // namespace ZEMUNIT015
