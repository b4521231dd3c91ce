/*
 * Describes one edge by its curve class, size, convexity, end vertices and neighbouring faces, and
 * decides whether another edge matches it. Each descriptor is read from the kernel when first
 * needed and then kept. Choosing the comparison properties computes this edge's values, and
 * Compare then checks them against the other edge, whose values are computed as they are needed.
 * The boundary flags influence that choice, so they have to be set first.
 */
#include "finders/clones/EdgeElement.h"

#include <lithocore/lx.h>
#include <zem/Enums.h>

#include "finders/clones/FaceEdgeGraph.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

EdgeElement::EdgeElement(FaceEdgeGraph* graph, int tag) : m_graph(graph), m_tag(tag) {}

EdgeElement::EdgeElement() = default;

int EdgeElement::GetGeoType() {
  // 0 means not asked yet. The tolerant flag is read in the same step, so it holds its default
  // until this has run.
  if (m_geoType == 0) {
    LXUtils lx;
    m_geoType = lx.TopolAskGeometryClass(m_tag);
    m_tolerant = lx.EdgeIsTolerant(m_tag);
  }
  return m_geoType;
}

const std::vector<double>& EdgeElement::GetGeoProps() {
  if (!m_geoProps.empty()) return m_geoProps;
  const int type = GetGeoType();
  LXUtils lx;
  if (type == LX_CLASS_circle) {
    double radius = 0.0;
    lx.GetAnalyticData(m_tag, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, nullptr,
                       nullptr, nullptr);
    m_geoProps.push_back(radius);
  } else if (type == LX_CLASS_ellipse) {
    Dir axis, reference;
    Vec centre;
    double across = 0.0, along = 0.0;
    lx.EllipseAsk(lx.EdgeAskGeometry(m_tag), axis, reference, centre, across, along);
    m_geoProps.push_back(across);
    m_geoProps.push_back(along);
  } else {
    // The placeholder keeps the list from being empty, which is what marks it as not yet read.
    m_geoProps.push_back(0.0);
  }
  return m_geoProps;
}

int EdgeElement::GetConvexityType() {
  if (m_convexity == 0) m_convexity = LXUtils().EdgeAskConvexity(m_tag);
  return m_convexity;
}

const std::vector<int>& EdgeElement::GetVertices() {
  if (!m_verticesAsked) {
    m_verticesAsked = true;
    LXUtils().EdgeAskVertices(m_tag, m_vertices);
    // A first vertex tag of 0 marks a ring. The ring flag is valid only after this method has run.
    m_isRing = !m_vertices.empty() && m_vertices[0] == 0;
  }
  return m_vertices;
}

double EdgeElement::GetLength() {
  // The unset value is -1.0 and a squared distance is never negative, so this test separates the
  // two without an exact comparison.
  if (m_length < -0.5) {
    const std::vector<int>& vertices = GetVertices();
    if (m_isRing || vertices.size() < 2) {
      m_length = 0.0;
    } else {
      LXUtils lx;
      const Vec d = lx.VertexAskPosition(vertices[1]) - lx.VertexAskPosition(vertices[0]);
      // Vertices at (0,0,0) and (3,4,0) give 25, not 5, so the value should only be compared with
      // others from this method.
      m_length = Vec::LengthSquared(d);
    }
  }
  return m_length;
}

const std::vector<int>& EdgeElement::GetConnectedFaceTags() {
  if (m_facesAsked) return m_faces;
  m_facesAsked = true;
  LXUtils().EdgeAskFaces(m_tag, m_faces);
  if (m_faces.size() == 1) {
    m_selfConnecting = true;
  } else if (m_faces.size() >= 2 && m_graph != nullptr) {
    FaceElement* first = m_graph->GetOrCreateFaceElement(m_faces[0]);
    FaceElement* second = m_graph->GetOrCreateFaceElement(m_faces[1]);
    // Each face is keyed to the one opposite: with faces 7 and 9, looking up 7 gives the element
    // of 9. Without a graph the map stays empty and GetNextFace answers null.
    m_oppositeFaces[m_faces[0]] = second;
    m_oppositeFaces[m_faces[1]] = first;
  }
  return m_faces;
}

FaceElement* EdgeElement::GetNextFace(int faceTag) {
  // Fills the self-connecting flag and the opposite faces that the next lines read.
  GetConnectedFaceTags();
  if (m_selfConnecting) return nullptr;
  const auto it = m_oppositeFaces.find(faceTag);
  return it == m_oppositeFaces.end() ? nullptr : it->second;
}

bool EdgeElement::EdgeTypeIsConsideredAnalytic(int type, bool tolerant) {
  if (tolerant) return false;
  return type == LX_CLASS_line || type == LX_CLASS_circle || type == LX_CLASS_ellipse;
}

void EdgeElement::AddComparisonProperties(int level) {
  if (level != 1) return;
  AddProperty(EdgeElementPropertyGeometryType);
  const int type = GetGeoType();
  if (type == LX_CLASS_circle || type == LX_CLASS_ellipse)
    AddProperty(EdgeElementPropertyGeometricProperties);
  // Boundary edges and smooth edges are not compared by convexity.
  if (!m_isBoundary && !LXUtils().EdgeIsSmooth(m_tag, TightTolerance))
    AddProperty(EdgeElementPropertyConvexity);
  const bool exact =
      m_graph != nullptr && m_graph->GetBoundaryMatchType() == ZEM::BoundaryMatchTypeExact;
  // An edge next to the boundary may differ in length unless the graph asks for an exact boundary
  // match. An edge without a graph counts as not exact.
  if (exact || !m_nextToBoundary) AddProperty(EdgeElementPropertyLength);
}

// The value is computed before the property is listed because Compare reads the stored length
// directly.
void EdgeElement::AddProperty(EdgeElementPropertyType type) {
  switch (type) {
    case EdgeElementPropertyGeometryType:
      GetGeoType();
      break;
    case EdgeElementPropertyVertices:
      GetVertices();
      break;
    case EdgeElementPropertyLength:
      GetLength();
      break;
    case EdgeElementPropertyConvexity:
      GetConvexityType();
      break;
    case EdgeElementPropertyGeometricProperties:
      GetGeoProps();
      break;
  }
  m_properties.push_back(type);
}

bool EdgeElement::CompareGeometryType(EdgeElement& other, bool* sameType) {
  const bool same = GetGeoType() == other.GetGeoType();
  if (sameType != nullptr) *sameType = same;
  if (same) return true;
  // Different classes still match when neither edge counts as analytic: a tolerant line matches a
  // tolerant circle, while a line that is not tolerant matches neither a circle nor a spline.
  return !EdgeTypeIsConsideredAnalytic(m_geoType, m_tolerant) &&
         !EdgeTypeIsConsideredAnalytic(other.m_geoType, other.m_tolerant);
}

bool EdgeElement::CompareConvexity(EdgeElement& other) {
  return GetConvexityType() == other.GetConvexityType();
}

bool EdgeElement::GeometricPropertiesEqual(const std::vector<double>& a,
                                           const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!DoubleEqual(a[i], b[i])) return false;
  return true;
}

bool EdgeElement::CompareGeometricProperties(EdgeElement& other) {
  return GeometricPropertiesEqual(GetGeoProps(), other.GetGeoProps());
}

// The check is one-sided: the other edge's own properties are not consulted, and an edge with no
// properties matches any other.
bool EdgeElement::Compare(EdgeElement& other) {
  for (int property : m_properties) {
    switch (property) {
      case EdgeElementPropertyGeometryType:
        if (!CompareGeometryType(other, nullptr)) return false;
        break;
      case EdgeElementPropertyVertices:
        GetVertices();
        other.GetVertices();
        // Only being a ring or not is compared; the vertex tags and their number play no part.
        if (m_isRing != other.m_isRing) return false;
        break;
      case EdgeElementPropertyLength:
        if (!DoubleEqual(other.GetLength(), m_length)) return false;
        break;
      case EdgeElementPropertyConvexity:
        if (!CompareConvexity(other)) return false;
        break;
      case EdgeElementPropertyGeometricProperties:
        // Edges of different classes can get this far when neither is analytic. Their values mean
        // different things, such as one radius against two, so they are not compared.
        if (GetGeoType() == other.GetGeoType() && !CompareGeometricProperties(other))
          return false;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace ZEMUNIT015
