// Matching the target bend of a contour-flange column with the plate tool bodies: bend faces
// and end caps, the heal planes' axial and cross edges, the elliptic edges where the bend faces
// meet the caps and, for split caps, the caps' intersection edges and their vertices. Target
// entities are found with the heal planes before the solve, tool entities with those after.
#include <lithocore/lx.h>

#include <algorithm>

#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/ContourFlangeBendPositioner.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

using Positioner = ContourFlangeBendPositioner;

// Looks at the side after the solve only: these are the two types whose tool bodies have four end
// caps.
bool IsSplitType(Positioner::ContourFlangeBendEndCapReplacementType type) {
  return type == Positioner::ContourFlangeBendEndCapReplacementTypeWholeToSplit ||
         type == Positioner::ContourFlangeBendEndCapReplacementTypeSplitToSplit;
}

// The callers take this vertex as the edge's start when they compare directions. An edge without
// vertices gives 0.
int FirstVertex(LXUtils& lx, int edge) {
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(edge, vertices);
  return vertices.empty() ? 0 : vertices.front();
}

// Whether the edge's first vertex lies on the plane.
bool StartsOnPlane(LXUtils& lx, int edge, const Vec& point, const Dir& normal) {
  const int vertex = FirstVertex(lx, edge);
  return vertex != 0 && IsPointOnPlane(lx.VertexAskPosition(vertex), point, normal);
}

bool EdgeIsOnFace(LXUtils& lx, int edge, int face) {
  std::vector<int32_t> faces;
  lx.EdgeAskFaces(edge, faces);
  return std::find(faces.begin(), faces.end(), face) != faces.end();
}

int ClassOf(LXUtils& lx, int tag) {
  return lx.GetAnalyticData(tag, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr);
}

// Stays 0 when the query writes no radius, which MatchEndCapIntersectionEdgeVertices rejects.
double RadiusOf(LXUtils& lx, int face) {
  double radius = 0.0;
  lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, nullptr, nullptr,
                     nullptr);
  return radius;
}

// Adds to what the set already holds.
void CollectEdges(const ZEMBody& body, ZEM::Version version, std::set<int>& edges) {
  std::vector<int32_t> all;
  body.GetEdges(version, &all);
  edges.insert(all.begin(), all.end());
}

}  // namespace

// Needs a flange with a live interaction. DetermineReplacementTopols turns away a null flange
// before any matching starts.
LXUtils& ContourFlangeBendPositioner::Lx() const {
  return m_contourFlange->GetInteraction()->GetLXUtils();
}

double ContourFlangeBendPositioner::RadiusOfFirstCylinderAt(int vertex) {
  LXUtils& lx = Lx();
  std::vector<int32_t> faces;
  lx.VertexAskFaces(vertex, faces);
  for (int32_t face : faces)
    if (ClassOf(lx, face) == LX_CLASS_cyl) return RadiusOf(lx, face);
  return 0.0;
}

// Sorts the faces by surface class and returns the two cylinders by radius, so index 0 is the
// inner bend face and 1 the outer. Faces of other classes, such as planes, are passed over, which
// lets a tool body's whole face list be given. Caps are added to the caller's set even when the
// call then fails.
bool ContourFlangeBendPositioner::ClassifyBendFaces(const std::vector<int>& faces,
                                                    std::set<int>& endCaps, int bendFaces[2]) {
  LXUtils& lx = Lx();
  int found[2] = {0, 0};
  for (int face : faces) {
    const int kind = ClassOf(lx, face);
    if (kind == LX_CLASS_cyl) {
      if (found[0] == 0)
        found[0] = face;
      else if (found[1] == 0)
        found[1] = face;
      else
        return false;  // a third cylinder
    } else if (kind == LX_CLASS_bsurf) {
      endCaps.insert(face);
    }
  }
  if (found[0] == 0 || found[1] == 0) return false;
  // Radii 5 and 3 are swapped, so that the face of radius 3 comes first.
  if (RadiusOf(lx, found[0]) > RadiusOf(lx, found[1])) std::swap(found[0], found[1]);
  bendFaces[0] = found[0];
  bendFaces[1] = found[1];
  return true;
}

// Classifies both sides, then checks that the cap counts agree with the replacement type chosen
// from the near-side faces. A mismatch stops the matching before any map is written.
bool ContourFlangeBendPositioner::ClassifyTargetAndToolBendFaces(
    const ZEMBody& toolBody, std::set<int>& targetEndCaps, std::set<int>& toolEndCaps,
    int targetBendFaces[2], int toolBendFaces[2]) {
  const ZEM::Version version = m_contourFlange->GetInteraction()->GetVersion();
  FeatureMultipleBodyParameters params(ZEMBody(), version, 0, false, true);
  std::vector<int32_t> targetFaces;
  if (!KWMUtils::FeatAskTopolList(m_bendFeature, params, targetFaces)) return false;
  std::vector<int32_t> toolFaces;
  toolBody.GetFaces(version, &toolFaces);
  if (!ClassifyBendFaces(targetFaces, targetEndCaps, targetBendFaces) ||
      !ClassifyBendFaces(toolFaces, toolEndCaps, toolBendFaces))
    return false;
  // Indexed by the replacement type as (target caps, tool caps). Type 2, SplitToWhole, expects
  // four caps in the target and two in the tool, so reordering the enum would break this table.
  static const std::pair<size_t, size_t> kCounts[] = {{2, 2}, {2, 4}, {4, 2}, {4, 4}};
  if (m_replacementType < 0 || m_replacementType > 3) return false;
  return kCounts[m_replacementType] ==
         std::make_pair(targetEndCaps.size(), toolEndCaps.size());
}

// Going through the vertices also reaches edges that meet a bend face only at a corner, which a
// query for the face's own edges would miss. The set absorbs edges reached from more than one
// vertex.
void ContourFlangeBendPositioner::GetEdgesAtFaceVertices(int faceA, int faceB,
                                                         std::set<int>& edges) {
  LXUtils& lx = Lx();
  for (int face : {faceA, faceB}) {
    std::vector<int32_t> vertices;
    lx.FaceAskVertices(face, vertices);
    for (int32_t vertex : vertices) {
      std::vector<int32_t> atVertex;
      lx.VertexAskEdges(vertex, atVertex, nullptr);
      edges.insert(atVertex.begin(), atVertex.end());
    }
  }
}

// Finds the bend's boundary in one heal plane: two lines along the axis and two across it. The
// results have a fixed order, which is what lets callers pair target and tool entries by index:
// axialEdges[0] lies on bendFace and [1] does not, crossEdges run along the axis, and
// endCapsAtEnds[i] is the cap at crossEdges[i]. The outputs are written only on success.
bool ContourFlangeBendPositioner::FindHealPlaneTopology(const std::set<int>& edges, int bendFace,
                                                        const Vec& planePoint,
                                                        const Dir& planeNormal, const Dir& axis,
                                                        int axialEdges[2], int crossEdges[2],
                                                        int endCapsAtEnds[2]) {
  LXUtils& lx = Lx();
  int axial[2] = {0, 0};
  int cross[2] = {0, 0};
  Vec crossPoints[2];
  for (int edge : edges) {
    Vec point;
    Dir direction;
    // Curved edges and lines outside the plane are expected among the candidates and are skipped.
    if (lx.GetAnalyticData(edge, nullptr, nullptr, &point, &direction, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != LX_CLASS_line ||
        !IsLineInPlane(point, direction, planePoint, planeNormal))
      continue;
    if (Dir::IsParallel(direction, axis)) {
      if (axial[0] == 0)
        axial[0] = edge;
      else if (axial[1] == 0)
        axial[1] = edge;
      else
        return false;
    } else if (Dir::IsPerpendicular(direction, axis)) {
      // Slot 2 stands for a third cross edge, which makes the choice ambiguous and fails the
      // search.
      const int slot = cross[0] == 0 ? 0 : cross[1] == 0 ? 1 : 2;
      if (slot == 2) return false;
      cross[slot] = edge;
      crossPoints[slot] = point;
    }
  }
  if (axial[0] == 0 || axial[1] == 0 || cross[0] == 0 || cross[1] == 0) return false;
  // Orders the cross edges by position along the axis. If the first point is at 80 and the second
  // at 10, the dot product is -70 for a unit axis and the edges are swapped.
  if (Vec::Dot(crossPoints[1] - crossPoints[0], axis) < 0) std::swap(cross[0], cross[1]);
  const bool firstOnFace = EdgeIsOnFace(lx, axial[0], bendFace);
  const bool secondOnFace = EdgeIsOnFace(lx, axial[1], bendFace);
  // Exactly one axial edge may lie on the bend face; with both or neither there is nothing to tell
  // them apart.
  if (firstOnFace == secondOnFace) return false;
  if (secondOnFace) std::swap(axial[0], axial[1]);
  int caps[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    std::vector<int32_t> faces;
    lx.EdgeAskFaces(cross[i], faces);
    for (int32_t face : faces) {
      if (ClassOf(lx, face) != LX_CLASS_bsurf) continue;
      // Two B-surface faces at one cross edge would leave the cap undecided.
      if (caps[i] != 0) return false;
      caps[i] = face;
    }
    if (caps[i] == 0) return false;
  }
  for (int i = 0; i < 2; ++i) {
    axialEdges[i] = axial[i];
    crossEdges[i] = cross[i];
    endCapsAtEnds[i] = caps[i];
  }
  return true;
}

// Compares one evaluated point of each edge along the axis and puts the lower one first. Points at
// 90 and 10 give -80, so the edges change places. Index 0 therefore means the same end as
// crossEdges[0] from FindHealPlaneTopology, provided both get the same axis.
bool ContourFlangeBendPositioner::GetOrderedEllipticEdges(int face, const Dir& axis,
                                                          int edges[2]) {
  LXUtils& lx = Lx();
  std::vector<int32_t> elliptic;
  lx.FaceAskEdgesOfClass(face, LX_CLASS_ellipse, elliptic);
  if (elliptic.size() != 2) return false;
  Vec q0, q1;
  if (!lx.EdgeEvalAtParameter(elliptic[0], q0) || !lx.EdgeEvalAtParameter(elliptic[1], q1))
    return false;
  const bool inOrder = Vec::Dot(q1 - q0, axis) > 0;
  edges[0] = inOrder ? elliptic[0] : elliptic[1];
  edges[1] = inOrder ? elliptic[1] : elliptic[0];
  return true;
}

// Takes a target vertex where a split cap pair meets a bend face: two elliptic pieces and one
// further edge. Returns the piece reaching the low heal plane in edges[0] and the one reaching the
// high plane in edges[1]. It tests against the planes before the solve, so tool vertices must not
// be passed.
bool ContourFlangeBendPositioner::GetEllipticEdgesAtVertex(int vertex, int edges[2]) {
  LXUtils& lx = Lx();
  std::vector<int32_t> atVertex;
  lx.VertexAskEdges(vertex, atVertex, nullptr);
  if (atVertex.size() != 3) return false;
  std::vector<int32_t> elliptic;
  for (int32_t edge : atVertex)
    if (lx.TopolAskGeometryClass(edge) == LX_CLASS_ellipse) elliptic.push_back(edge);
  if (elliptic.size() != 2) return false;
  const int a = elliptic[0];
  const int b = elliptic[1];
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(a, ends);
  if (ends.empty()) return false;
  // The far end of the first piece; if it lies on one heal plane, the second piece is taken to run
  // to the other.
  const int other = ends.front() == vertex && ends.size() > 1 ? ends[1] : ends.front();
  const Vec w = lx.VertexAskPosition(other);
  if (IsPointOnPlane(w, m_healPlanePointsBefore[1], m_healPlaneNormalsBefore[1])) {
    edges[0] = b;
    edges[1] = a;
    return true;
  }
  if (IsPointOnPlane(w, m_healPlanePointsBefore[0], m_healPlaneNormalsBefore[0])) {
    edges[0] = a;
    edges[1] = b;
    return true;
  }
  return false;
}

// Pairs four elliptic edges, two on each bend face, by bend face and by end along the axis. Pairs
// are collected locally, so a failure leaves edgeMap as it was.
bool ContourFlangeBendPositioner::MapWholeEndCapEllipticEdges(const int targetBendFaces[2],
                                                              const int toolBendFaces[2],
                                                              const Dir& axis, EdgeMap& edgeMap) {
  LXUtils& lx = Lx();
  EdgeMap found;
  for (int i = 0; i < 2; ++i) {
    int target[2], tool[2];
    if (!GetOrderedEllipticEdges(targetBendFaces[i], axis, target) ||
        !GetOrderedEllipticEdges(toolBendFaces[i], axis, tool))
      return false;
    for (int j = 0; j < 2; ++j) {
      // The low heal plane serves as a common reference: before the solve for the target, after it
      // for the tool. If the target edge starts there and the tool edge does not, the pair is
      // reversed; if both or neither do, it is not.
      const bool reversed =
          StartsOnPlane(lx, target[j], m_healPlanePointsBefore[0], m_healPlaneNormalsBefore[0]) !=
          StartsOnPlane(lx, tool[j], m_healPlanePointsAfter[0], m_healPlaneNormalsAfter[0]);
      found[target[j]] = {tool[j], reversed};
    }
  }
  edgeMap.insert(found.begin(), found.end());
  return true;
}

// Here the target has two caps at each end and the tool has one, so two target pieces map to the
// same tool edge. The vertices of the edge between the two target caps lead to the pieces, and the
// cylinder at each vertex tells the inner from the outer side.
bool ContourFlangeBendPositioner::MapMergedEndCapEllipticEdges(
    const int targetBendFaces[2], const int toolBendFaces[2], const Dir& axis,
    const int targetEndCaps0[2], const int targetEndCaps1[2], EdgeMap& edgeMap) {
  LXUtils& lx = Lx();
  int intersections[2];
  for (int i = 0; i < 2; ++i) {
    // The caps at index i must belong to the same end of the bend, otherwise they share no edge.
    intersections[i] = lx.FaceFindFirstCommonEdge(targetEndCaps0[i], targetEndCaps1[i]);
    if (intersections[i] == 0) return false;
  }
  int toolEdges[2][2];
  if (!GetOrderedEllipticEdges(toolBendFaces[0], axis, toolEdges[0]) ||
      !GetOrderedEllipticEdges(toolBendFaces[1], axis, toolEdges[1]))
    return false;
  EdgeMap found;
  for (int i = 0; i < 2; ++i) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(intersections[i], vertices);
    for (int32_t vertex : vertices) {
      int pieces[2];
      if (!GetEllipticEdgesAtVertex(vertex, pieces)) return false;
      std::vector<int32_t> faces;
      lx.VertexAskFaces(vertex, faces);
      const auto cylinder = std::find_if(faces.begin(), faces.end(), [&lx](int32_t face) {
        return ClassOf(lx, face) == LX_CLASS_cyl;
      });
      if (cylinder == faces.end()) return false;
      // A cylinder that is neither target bend face has no tool edge: the step fails.
      int side = -1;
      if (*cylinder == targetBendFaces[0]) side = 0;
      if (*cylinder == targetBendFaces[1]) side = 1;
      if (side < 0) return false;
      // side picks the bend face and i the end along the axis. This relies on the cap arrays and
      // GetOrderedEllipticEdges having been ordered with the same axis.
      const int tool = toolEdges[side][i];
      // a means that the tool edge starts at the low plane, b that the low piece does, and c that
      // the high piece starts at the high plane.
      const bool a = StartsOnPlane(lx, tool, m_healPlanePointsAfter[0], m_healPlaneNormalsAfter[0]);
      const bool b =
          StartsOnPlane(lx, pieces[0], m_healPlanePointsBefore[0], m_healPlaneNormalsBefore[0]);
      const bool c =
          StartsOnPlane(lx, pieces[1], m_healPlanePointsBefore[1], m_healPlaneNormalsBefore[1]);
      found[pieces[0]] = {tool, a != b};
      // The high piece is judged from the other end, hence the negation. If the tool runs low to
      // high (a true) and the piece runs from the middle to the high plane (c false), false !=
      // false gives not reversed.
      found[pieces[1]] = {tool, !a != c};
    }
  }
  edgeMap.insert(found.begin(), found.end());
  return true;
}

// Matches the target with a single tool body, the high plate's, since a whole bend needs no second
// half. The lookups and the elliptic mapping all finish before the first member map is written.
bool ContourFlangeBendPositioner::DetermineReplacementTopolsWithWholeEndCaps() {
  ZEMBody tool;
  Dir axis;
  if (!MakePlateToolBody(false, tool, axis)) return false;
  std::set<int> targetEndCaps, toolEndCaps;
  int targetFaces[2], toolFaces[2];
  if (!ClassifyTargetAndToolBendFaces(tool, targetEndCaps, toolEndCaps, targetFaces, toolFaces))
    return false;
  std::set<int> targetEdges, toolEdges;
  // The target's edges are limited to the surroundings of its bend, while the tool body
  // contributes all of its edges.
  GetEdgesAtFaceVertices(targetFaces[0], targetFaces[1], targetEdges);
  CollectEdges(tool, m_contourFlange->GetInteraction()->GetVersion(), toolEdges);

  // Lower case arrays receive target entities and upper case ones tool entities; the digit is the
  // heal plane's index.
  int a0[2], c0[2], k0[2], a1[2], c1[2], k1[2];
  int A0[2], C0[2], K0[2], A1[2], C1[2], K1[2];
  // All four searches pass the outer bend face, so axial index 0 is the outer edge on both sides.
  // Target searches use the planes before the solve and tool searches those after it.
  if (!FindHealPlaneTopology(targetEdges, targetFaces[1], m_healPlanePointsBefore[0],
                             m_healPlaneNormalsBefore[0], axis, a0, c0, k0) ||
      !FindHealPlaneTopology(targetEdges, targetFaces[1], m_healPlanePointsBefore[1],
                             m_healPlaneNormalsBefore[1], axis, a1, c1, k1) ||
      !FindHealPlaneTopology(toolEdges, toolFaces[1], m_healPlanePointsAfter[0],
                             m_healPlaneNormalsAfter[0], axis, A0, C0, K0) ||
      !FindHealPlaneTopology(toolEdges, toolFaces[1], m_healPlanePointsAfter[1],
                             m_healPlaneNormalsAfter[1], axis, A1, C1, K1))
    return false;

  EdgeMap elliptic;
  const bool merged = m_replacementType == ContourFlangeBendEndCapReplacementTypeSplitToWhole;
  if (m_replacementType == ContourFlangeBendEndCapReplacementTypeWholeToWhole) {
    if (!MapWholeEndCapEllipticEdges(targetFaces, toolFaces, axis, elliptic)) return false;
  } else if (merged) {
    if (!MapMergedEndCapEllipticEdges(targetFaces, toolFaces, axis, k0, k1, elliptic))
      return false;
  } else {
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    m_replacementFaces[targetFaces[i]] = toolFaces[i];
    m_replacementFaces[k0[i]] = K0[i];
    // Only a split target has further caps at the high plane. They need keys of their own, though
    // they lead to the caps that the tool has there.
    if (merged) m_replacementFaces[k1[i]] = K1[i];
    AddReplacementEdge(a0[i], A0[i]);
    AddReplacementEdge(a1[i], A1[i]);
    AddReplacementEdge(c0[i], C0[i]);
    AddReplacementEdge(c1[i], C1[i]);
  }
  for (const auto& entry : elliptic) m_replacementEdges[entry.first] = entry.second;
  return true;
}

// Matches the target with two half-bends, the low plate's body at heal plane 0 and the high
// plate's at heal plane 1. A target that began with whole caps must already have been split by
// SplitTargetEndCaps, because the edge between the low and high caps is looked up here.
bool ContourFlangeBendPositioner::DetermineReplacementTopolsWithSplitEndCaps() {
  ZEMBody low, high;
  Dir lowAxis, highAxis;
  if (!MakePlateToolBody(true, low, lowAxis) || !MakePlateToolBody(false, high, highAxis))
    return false;
  const ZEM::Version version = m_contourFlange->GetInteraction()->GetVersion();
  FeatureMultipleBodyParameters params(ZEMBody(), version, 0, false, true);
  std::vector<int32_t> targetList, lowList, highList;
  if (!KWMUtils::FeatAskTopolList(m_bendFeature, params, targetList)) return false;
  low.GetFaces(version, &lowList);
  high.GetFaces(version, &highList);
  // Collects caps from all three lists only because ClassifyBendFaces asks for a set; the caps
  // used below come from FindHealPlaneTopology.
  std::set<int> unusedCaps;
  int target[2], lowFaces[2], highFaces[2];
  if (!ClassifyBendFaces(targetList, unusedCaps, target) ||
      !ClassifyBendFaces(lowList, unusedCaps, lowFaces) ||
      !ClassifyBendFaces(highList, unusedCaps, highFaces))
    return false;

  // The low near-side face touching the inner cylinder after the solve pairs inner with inner.
  Connector* connector = m_masterColumnBendData.connector;
  const bool lowOnInner = connector != nullptr && m_faceCylinders[2] != nullptr &&
                          m_faceCylinders[2] == connector->GetInnerCylinderGeometry();
  // Entry 0 belongs to the low plate and entry 1 to the high. If the low face is not on the inner
  // cylinder, the low plate pairs the outer faces and the high plate the inner ones. toolPair must
  // follow the same choice, or inner faces would be replaced by outer ones.
  const int targetPair[2] = {lowOnInner ? target[0] : target[1],
                             lowOnInner ? target[1] : target[0]};
  const int toolPair[2] = {lowOnInner ? lowFaces[0] : lowFaces[1],
                           lowOnInner ? highFaces[1] : highFaces[0]};

  std::set<int> targetEdges, lowEdges, highEdges;
  GetEdgesAtFaceVertices(target[0], target[1], targetEdges);
  CollectEdges(low, version, lowEdges);
  CollectEdges(high, version, highEdges);

  int a0[2], c0[2], k0[2], a1[2], c1[2], k1[2];
  int A0[2], C0[2], K0[2], A1[2], C1[2], K1[2];
  // Each plane is searched with the bend face paired to its plate, so axial index 0 lies on that
  // face in the target and in the tool body alike.
  if (!FindHealPlaneTopology(targetEdges, targetPair[0], m_healPlanePointsBefore[0],
                             m_healPlaneNormalsBefore[0], lowAxis, a0, c0, k0) ||
      !FindHealPlaneTopology(targetEdges, targetPair[1], m_healPlanePointsBefore[1],
                             m_healPlaneNormalsBefore[1], highAxis, a1, c1, k1) ||
      !FindHealPlaneTopology(lowEdges, toolPair[0], m_healPlanePointsAfter[0],
                             m_healPlaneNormalsAfter[0], lowAxis, A0, C0, K0) ||
      !FindHealPlaneTopology(highEdges, toolPair[1], m_healPlanePointsAfter[1],
                             m_healPlaneNormalsAfter[1], highAxis, A1, C1, K1))
    return false;

  LXUtils& lx = Lx();
  int targetIntersections[2];
  for (int i = 0; i < 2; ++i) {
    // The low and high caps at one end share this edge. No common edge means that the caps are not
    // split or that the two axes ordered the ends differently.
    targetIntersections[i] = lx.FaceFindFirstCommonEdge(k0[i], k1[i]);
    if (targetIntersections[i] == 0) return false;
  }
  int toolIntersections[2];
  std::map<int, int> vertices;
  EdgeMap elliptic;
  // The last step that can fail; the member maps are written only after it.
  if (!MapSplitEndCapTopology(targetIntersections, K0, K1, C0, toolIntersections, vertices,
                              elliptic))
    return false;

  for (int i = 0; i < 2; ++i) {
    m_replacementFaces[targetPair[i]] = toolPair[i];
    m_replacementFaces[k0[i]] = K0[i];
    m_replacementFaces[k1[i]] = K1[i];
    AddReplacementEdge(a0[i], A0[i]);
    AddReplacementEdge(a1[i], A1[i]);
    AddReplacementEdge(c0[i], C0[i]);
    AddReplacementEdge(c1[i], C1[i]);
    AddReplacementEdge(targetIntersections[i], toolIntersections[i]);
    // Kept for GetTargetBSurfEndCapIntersectionEdge as the target's own tag; the later conversion
    // to alternates does not change it.
    m_targetEndCapIntersectionEdges[i] = targetIntersections[i];
  }
  for (const auto& entry : vertices) m_replacementVertices[entry.first] = entry.second;
  for (const auto& entry : elliptic) m_replacementEdges[entry.first] = entry.second;
  return true;
}

// Finds the tool edge matching each target intersection edge, then pairs the vertices and the
// elliptic pieces around it. The search uses the low tool body's caps. The outputs are filled only
// when both ends succeed.
bool ContourFlangeBendPositioner::MapSplitEndCapTopology(
    const int targetIntersectionEdges[2], const int lowToolEndCaps[2],
    const int highToolEndCaps[2], const int lowToolCrossEdges[2], int toolIntersectionEdges[2],
    std::map<int, int>& vertexMap, EdgeMap& edgeMap) {
  if (!IsSplitType(m_replacementType)) return false;
  LXUtils& lx = Lx();
  std::map<int, int> vertices;
  EdgeMap edges;
  int toolIntersections[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    std::vector<int32_t> capEdges;
    lx.FaceAskEdges(lowToolEndCaps[i], capEdges);
    for (int32_t edge : capEdges) {
      // The cross edges in the heal plane are straight too and would otherwise be candidates.
      if (edge == lowToolCrossEdges[0] || edge == lowToolCrossEdges[1] ||
          lx.TopolAskGeometryClass(edge) != LX_CLASS_line)
        continue;
      std::vector<int32_t> faces;
      lx.EdgeAskFaces(edge, faces);
      // Of the remaining straight edges, the one wanted is where the cap meets a planar face of
      // the half-bend.
      if (std::any_of(faces.begin(), faces.end(),
                      [&lx](int32_t face) { return ClassOf(lx, face) == LX_CLASS_plane; })) {
        toolIntersections[i] = edge;
        break;
      }
    }
    if (toolIntersections[i] == 0) return false;
    int targetVertices[2], toolVertices[2];
    if (!MatchEndCapIntersectionEdgeVertices(targetIntersectionEdges[i], toolIntersections[i],
                                             targetVertices, toolVertices))
      return false;
    // Runs for the inner and the outer vertex, giving four elliptic pieces per end and eight in
    // all.
    for (int j = 0; j < 2; ++j)
      if (!MapEllipticEdgesAtVertex(targetVertices[j], toolVertices[j], lowToolEndCaps[i],
                                    highToolEndCaps[i], edges))
        return false;
    vertices[targetVertices[0]] = toolVertices[0];
    vertices[targetVertices[1]] = toolVertices[1];
  }
  toolIntersectionEdges[0] = toolIntersections[0];
  toolIntersectionEdges[1] = toolIntersections[1];
  vertexMap.insert(vertices.begin(), vertices.end());
  for (const auto& entry : edges) edgeMap[entry.first] = entry.second;
  return true;
}

// Pairs the two ends by the size of the cylinder they lie on, as the solve may change the radii
// themselves. Target radii (3, 5) against tool radii (6, 4) disagree in order, so the tool
// vertices are swapped and the smaller goes with the smaller.
bool ContourFlangeBendPositioner::MatchEndCapIntersectionEdgeVertices(int targetEdge,
                                                                      int toolEdge,
                                                                      int targetVertices[2],
                                                                      int toolVertices[2]) {
  if (!IsSplitType(m_replacementType)) return false;
  LXUtils& lx = Lx();
  std::vector<int32_t> target, tool;
  lx.EdgeAskVertices(targetEdge, target);
  lx.EdgeAskVertices(toolEdge, tool);
  if (target.size() != 2 || tool.size() != 2) return false;
  const double targetRadii[2] = {RadiusOfFirstCylinderAt(target[0]),
                                 RadiusOfFirstCylinderAt(target[1])};
  const double toolRadii[2] = {RadiusOfFirstCylinderAt(tool[0]), RadiusOfFirstCylinderAt(tool[1])};
  // A zero radius means no cylinder was found at that vertex, which leaves nothing to order by.
  if (!(targetRadii[0] > 0 && targetRadii[1] > 0 && toolRadii[0] > 0 && toolRadii[1] > 0))
    return false;
  const bool agree = (targetRadii[0] < targetRadii[1] && toolRadii[0] < toolRadii[1]) ||
                     (targetRadii[0] > targetRadii[1] && toolRadii[0] > toolRadii[1]);
  targetVertices[0] = target[0];
  targetVertices[1] = target[1];
  toolVertices[0] = agree ? tool[0] : tool[1];
  toolVertices[1] = agree ? tool[1] : tool[0];
  return true;
}

// Maps the two target pieces at a vertex, low and high, to one elliptic edge on each half-bend's
// cap. The halves are separate bodies, so the high one has no vertex with the tag toolVertex, and
// its edge is found by position instead.
bool ContourFlangeBendPositioner::MapEllipticEdgesAtVertex(int targetVertex, int toolVertex,
                                                           int lowToolEndCap, int highToolEndCap,
                                                           EdgeMap& edgeMap) {
  LXUtils& lx = Lx();
  int pieces[2];
  if (!GetEllipticEdgesAtVertex(targetVertex, pieces)) return false;
  const Vec at = lx.VertexAskPosition(toolVertex);
  int tools[2] = {0, 0};
  const int caps[2] = {lowToolEndCap, highToolEndCap};
  for (int k = 0; k < 2; ++k) {
    std::vector<int32_t> elliptic;
    lx.FaceAskEdgesOfClass(caps[k], LX_CLASS_ellipse, elliptic);
    for (int32_t edge : elliptic) {
      Dir startTangent, endTangent;
      Vec start, end;
      // An edge whose ends cannot be evaluated is skipped; the call fails only if no edge of the
      // cap ends at the point.
      if (!lx.EdgeFindEndTangents(edge, startTangent, endTangent, &start, &end)) continue;
      if (Vec::IsNearZero(start - at) || Vec::IsNearZero(end - at)) {
        tools[k] = edge;
        break;
      }
    }
    if (tools[k] == 0) return false;
  }
  for (int k = 0; k < 2; ++k) {
    // Both edges are judged at the shared point. If the target piece starts there and the tool
    // edge ends there, the directions differ and the pair is marked reversed.
    const bool targetStarts = FirstVertex(lx, pieces[k]) == targetVertex;
    const int first = FirstVertex(lx, tools[k]);
    const bool toolStarts = first != 0 && Vec::IsNearZero(lx.VertexAskPosition(first) - at);
    edgeMap[pieces[k]] = {tools[k], targetStarts != toolStarts};
  }
  return true;
}

// For the straight edges, which are recorded as not reversed without comparing directions. A later
// entry for the same target edge replaces an earlier one.
void ContourFlangeBendPositioner::AddReplacementEdge(int targetEdge, int toolEdge) {
  m_replacementEdges[targetEdge] = {toolEdge, false};
}

}  // namespace ZEMUNIT015
