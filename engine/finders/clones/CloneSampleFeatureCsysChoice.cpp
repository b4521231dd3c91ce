// The choice of a clone sample's coordinate-system method: a fixed list of constructions tried in
// a fixed order, the first that finds its entities setting the method, the root face and the
// zero edge. Orders inside each attempt come from kernel identifiers, so a sample always gets
// the same choice.
#include <lithocore/lx.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "finders/clones/CloneFeatureFinderUtils.h"
#include "finders/clones/CloneSampleFeature.h"
#include "finders/clones/CloneSampleFeatureCsysManager.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// The list may hold fewer than two faces, so code that reads the first two entries has to check
// the edge with EdgeHasTwoDistinctFaces beforehand.
std::vector<int> EdgeFaces(int edge) {
  std::vector<int32_t> faces;
  LXUtils().EdgeAskFaces(edge, faces);
  return faces;
}

}  // namespace

// A successful attempt writes its root face, zero edge and method straight into the graph chain
// and the coordinate-system manager. The attempts therefore stop at the first success, as a later
// one would overwrite the choice. The result is changed only when none succeeds, and an earlier
// failure is passed through untouched.
void CloneSampleFeature::ChooseCoordSystemConstructionMethod(ZEM::ResultType& result) {
  if (!CloneFeatureFinderUtils::ResultOk(result)) return;
  const bool exact = m_boundaryMatchType == ZEM::BoundaryMatchTypeExact;
  bool done = false;
  if (m_isCloneSingleFace) {
    done = SetCoordSystemForSingleFace(result);
  } else if (m_isCloneAxial) {
    done = SetCoordSystemForAxialSample(result);
  } else {
    // When the boundary need not match exactly, the first attempt accepts only vertices that no
    // boundary edge touches. With an exact boundary, the outer vertices of interior edges count as
    // well.
    done = SetCoordSystemFromEdgeAndVertex(true, !exact) || SetCoordSystemFromInteriorEllipse() ||
           SetCoordSystemFromTwoCircles(false) || SetCoordSystemFromOrientableEntities();
    // A swept sample may have no vertex clear of its boundary, so the same interior edges are
    // tried again with their boundary vertices allowed.
    if (!done && !exact && m_isSwept) done = SetCoordSystemFromEdgeAndVertex(true, false);
    // Boundary edges come into play only for an exact match, and after the interior constructions
    // have failed.
    if (!done && exact) {
      done = SetCoordSystemFromEdgeAndVertex(false, false);
      if (!done && m_regions.regionFaces.size() == 1) {
        // A boundary ellipse of the one region.
        LXUtils lx;
        for (const auto& [edge, face] : m_regions.boundaryEdgeFaces) {
          if (lx.EntityAskGeometryClass(edge.first) != LX_CLASS_ellipse) continue;
          m_graphChain.SetRootFaceAndZeroEdge(face, edge);
          GetOrCreateCsysManager()->SetCSysConstructionMethodEllipseEdgeOnly(face, edge);
          done = true;
          break;
        }
      }
      if (!done) done = SetCoordSystemFromTwoCircles(true);
    }
  }
  if (!done) result = ZEM::ResultTypeObjectNotFound;
}

bool CloneSampleFeature::SetCoordSystemForSingleFace(ZEM::ResultType& /*result*/) {
  // A face without any boundary edge is refused here, which makes the whole choice fail for a
  // single-face sample.
  if (m_regions.boundaryEdges.empty() || m_filteredSampleEntities.empty()) return false;
  const auto& [instance, faces] = *m_filteredSampleEntities.begin();
  if (faces.empty()) return false;
  LXUtils lx;
  const EntityReference face{faces[0], instance};
  std::vector<int32_t> edges;
  lx.FaceAskEdges(face.first, edges);
  // The zero edge is the first in the kernel's list for the face; a tag of 0 stands in when that
  // list is empty.
  m_graphChain.SetRootFaceAndZeroEdge(face, {edges.empty() ? 0 : edges[0], instance});
  CloneSampleFeatureCsysManager* csys = GetOrCreateCsysManager();
  switch (lx.EntityAskGeometryClass(face.first)) {
    case LX_CLASS_cone:
      csys->SetCsysConstructionMethodSingleConeFaceOnly(face);
      break;
    case LX_CLASS_cyl:
      csys->SetCsysConstructionMethodSingleCylinderFaceOnly(face);
      break;
    case LX_CLASS_sphere:
      csys->SetCsysConstructionMethodSingleSphereFaceOnly(face);
      break;
    case LX_CLASS_torus:
      csys->SetCsysConstructionMethodSingleTorusFaceOnly(face);
      break;
    default:
      break;
  }
  return true;
}

bool CloneSampleFeature::SetCoordSystemForAxialSample(ZEM::ResultType& /*result*/) {
  // With no interior edges the fallback yields the boundary edges for an exact match and nothing
  // otherwise, so in the latter case the method returns false.
  const std::set<EntityReference> edges =
      m_regions.interiorEdges.empty() ? GetCoordSystemEdges() : m_regions.interiorEdges;
  // Every edge between two different faces is taken in turn; the last one stays.
  EntityReference face{0, 0}, zero{0, 0};
  for (const EntityReference& edge : edges) {
    if (!EdgeHasTwoDistinctFaces(edge)) continue;
    // Both entries exist because the edge has just passed EdgeHasTwoDistinctFaces.
    const std::vector<int> faces = EdgeFaces(edge.first);
    const auto listed = m_filteredSampleEntities.find(edge.second);
    if (listed == m_filteredSampleEntities.end()) continue;
    int chosen = 0;
    // The loop does not stop at a hit, so the later of two listed faces wins: for an edge between
    // 12 and 15 and the list 12, 15, 20, the root face is 15.
    for (int tag : listed->second)
      if (tag == faces[0] || tag == faces[1]) chosen = tag;
    if (chosen == 0) continue;
    face = {chosen, edge.second};
    zero = edge;
  }
  // Tag 0 means that no edge had a face in the sample, and nothing has been stored yet.
  if (face.first == 0) return false;
  m_graphChain.SetRootFaceAndZeroEdge(face, zero);
  GetOrCreateCsysManager()->SetCSysConstructionMethodCircularEdgeOnly(face, zero);
  return true;
}

bool CloneSampleFeature::SetCoordSystemFromEdgeAndVertex(bool interiorEdges,
                                                         bool interiorVerticesOnly) {
  const std::set<EntityReference> boundary(m_regions.boundaryEdges.begin(),
                                           m_regions.boundaryEdges.end());
  // The order set here carries through to the records, and the first usable record decides the
  // choice. Changing it changes the frame the sample gets.
  std::vector<EntityReference> edges =
      OrderCoordSystemEdges(interiorEdges ? m_regions.interiorEdges : boundary);
  // An edge with a single face, or with the same face on both sides as at a seam, does not
  // separate two faces and is left out.
  edges.erase(std::remove_if(edges.begin(), edges.end(),
                             [](const EntityReference& e) { return !EdgeHasTwoDistinctFaces(e); }),
              edges.end());
  std::vector<CloneVertexRecord> records = CollectEdgeVertexRecords(edges, interiorVerticesOnly);
  OrderVertexRecordsByTolerance(records);
  EntityReference face, edge, vertex;
  int vertexIndex = -1;
  if (!FindEdgeAndVertexReference(records, face, edge, vertex, vertexIndex)) return false;
  m_graphChain.SetRootFaceAndZeroEdge(face, edge);
  GetOrCreateCsysManager()->SetCSysConstructionMethodEdgeAndVertex(face, edge, vertex,
                                                                   vertexIndex);
  return true;
}

bool CloneSampleFeature::SetCoordSystemFromInteriorEllipse() {
  // An ellipse fixes a frame by itself only within its own region, so a sample of several regions
  // goes on to the constructions that relate two entities.
  if (m_regions.regionFaces.size() != 1) return false;
  LXUtils lx;
  for (const EntityReference& edge : m_regions.interiorEdges) {
    if (lx.EntityAskGeometryClass(edge.first) != LX_CLASS_ellipse) continue;
    // Vertex 0 switches off the axis test in SelectReferenceFace, leaving loops and edges to
    // decide between the faces.
    const int face = SelectReferenceFace(EdgeFaces(edge.first), 0);
    if (face == 0) continue;
    m_graphChain.SetRootFaceAndZeroEdge({face, edge.second}, edge);
    GetOrCreateCsysManager()->SetCSysConstructionMethodEllipseEdgeOnly({face, edge.second}, edge);
    return true;
  }
  return false;
}

// Looks for circle a and circle b in the same region, with the centre of b off the axis of a. The
// axis gives one direction and the offset centre settles the turn about it. The first circle comes
// from the interior edges or, when asked, from the boundary; the second may be any
// coordinate-system edge.
bool CloneSampleFeature::SetCoordSystemFromTwoCircles(bool boundaryEdges) {
  const std::set<EntityReference> all = GetCoordSystemEdges();
  const std::vector<EntityReference> firsts =
      OrderCoordSystemEdges(boundaryEdges ? all : m_regions.interiorEdges);
  const std::vector<EntityReference> seconds = OrderCoordSystemEdges(all);
  for (size_t r = 0; r < m_regions.regionFaces.size(); ++r) {
    for (const EntityReference& a : firsts) {
      if (!IsEdgeInRegion(a, r)) continue;
      EntityReference face{0, 0};
      if (boundaryEdges) {
        // Here the first circle has to be a true boundary edge, whose root face is the sample face
        // recorded when the regions were grown.
        if (m_regions.interiorEdges.count(a) != 0) continue;
        const auto on = m_regions.boundaryEdgeFaces.find(a);
        if (on == m_regions.boundaryEdgeFaces.end()) continue;
        face = on->second;
      } else if (EdgeFaces(a.first).empty()) {
        continue;
      }
      Vec c1;
      Dir a1;
      // Centres and axes are compared in global space, since each edge may belong to a different
      // body instance.
      if (EntityGetGlobalAnalyticData(a, nullptr, &c1, &a1) != LX_CLASS_circle) continue;
      for (const EntityReference& b : seconds) {
        if (!IsEdgeInRegion(b, r)) continue;
        Vec c2;
        // For a circle at the origin with axis z, a centre at (0, 0, 5) is refused as coaxial and
        // one at (3, 0, 5) is accepted. This test also rules out pairing a circle with itself,
        // because its own centre lies on its axis.
        if (EntityGetGlobalAnalyticData(b, nullptr, &c2) != LX_CLASS_circle ||
            IsPointOnLine(c2, c1, a1))
          continue;
        if (!boundaryEdges) {
          const int tag = SelectReferenceFace(EdgeFaces(a.first), 0);
          if (tag == 0) continue;
          face = {tag, a.second};
        }
        m_graphChain.SetRootFaceAndZeroEdge(face, a);
        GetOrCreateCsysManager()->SetCsysConstructionMethodTwoCircles(face, a, b);
        return true;
      }
    }
  }
  return false;
}

// The last resort pairs an entity that has an axis with one that has a position off that axis.
// Unlike the two circles, the two may lie in different regions, which lets a sample of separate
// simple regions get a frame.
bool CloneSampleFeature::SetCoordSystemFromOrientableEntities() {
  const std::set<EntityReference> coordEdges = GetCoordSystemEdges();
  std::vector<EntityReference> entities = OrderCoordSystemEdges(coordEdges);
  const std::vector<EntityReference>& faces = GetFlattenedFilteredSampleEntities();
  entities.insert(entities.end(), faces.begin(), faces.end());
  LXUtils lx;
  std::vector<EntityReference> positioned, oriented;
  for (size_t r = 0; r < m_regions.regionFaces.size(); ++r) {
    for (const EntityReference& entity : entities) {
      // Entities are gathered region by region, so those of the first region are tried before
      // those of the next; within a region, edges come before faces.
      if (m_regions.regionEdges[r].count(entity) == 0 &&
          m_regions.regionFaces[r].count(entity) == 0)
        continue;
      bool isPositioned = false, isOriented = false;
      CloneSampleFeatureCsysManager::EntityGetPositionAndOrientationKind(entity.first,
                                                                         isPositioned, isOriented);
      if (isPositioned) positioned.push_back(entity);
      if (isOriented) oriented.push_back(entity);
    }
  }
  for (const EntityReference& p : oriented) {
    Vec pp;
    Dir dp;
    EntityGetGlobalAnalyticData(p, nullptr, &pp, &dp);
    for (const EntityReference& o : positioned) {
      if (o == p) continue;
      Vec po;
      EntityGetGlobalAnalyticData(o, nullptr, &po);
      // A point on the axis would leave the turn about that axis open, so the next position is
      // tried.
      if (IsPointOnLine(po, pp, dp)) continue;
      if (lx.EntityIsFace(p.first)) {
        std::vector<int32_t> coneEdges;
        lx.FaceAskEdges(p.first, coneEdges);
        if (coneEdges.empty()) continue;
        // The face's first edge is only a fallback; an edge that also belongs to the
        // coordinate-system edges is preferred.
        EntityReference edge{coneEdges[0], p.second};
        for (const EntityReference& candidate : coordEdges)
          if (std::find(coneEdges.begin(), coneEdges.end(), candidate.first) != coneEdges.end()) {
            edge = candidate;
            break;
          }
        m_graphChain.SetRootFaceAndZeroEdge(p, edge);
        GetOrCreateCsysManager()->SetCsysConstructionMethodMultiRegionOrientableSurface(p, edge, o);
        return true;
      }
      // The root face has to be in the sample, so the edge's faces are filtered first. An edge
      // with no such face cannot serve as the reference.
      const std::vector<int> sampleFaces = EdgeGetSampleFaces(p);
      if (sampleFaces.empty()) continue;
      const EntityReference face{sampleFaces[0], p.second};
      m_graphChain.SetRootFaceAndZeroEdge(face, p);
      GetOrCreateCsysManager()->SetCsysConstructionMethodMultiRegionOrientableCurve(face, p, o);
      return true;
    }
  }
  return false;
}

// ---- Orders and small tests ----

std::set<EntityReference> CloneSampleFeature::GetCoordSystemEdges() const {
  // Boundary edges depend on what surrounds the sample, so they join the interior ones only when
  // the boundary has to match exactly.
  std::set<EntityReference> edges = m_regions.interiorEdges;
  if (m_boundaryMatchType == ZEM::BoundaryMatchTypeExact)
    edges.insert(m_regions.boundaryEdges.begin(), m_regions.boundaryEdges.end());
  return edges;
}

std::vector<EntityReference> CloneSampleFeature::OrderCoordSystemEdges(
    const std::set<EntityReference>& edges) const {
  LXUtils lx;
  // Lines and circles by (identifier, instance); the others grouped by their number of analytic
  // faces, most first, each group by (identifier, instance).
  std::map<std::pair<int, int>, EntityReference> simple;
  // The descending key puts the group with most analytic faces first. Given circle 40, ellipse 5
  // with one analytic face and ellipse 9 with two, the order returned is 40, 9, 5.
  std::map<int, std::map<std::pair<int, int>, EntityReference>, std::greater<int>> others;
  for (const EntityReference& edge : edges) {
    const std::pair<int, int> key{lx.EntityAskIdentifier(edge.first), edge.second};
    const int type = lx.EntityAskGeometryClass(edge.first);
    if (type == LX_CLASS_line || type == LX_CLASS_circle) {
      simple.emplace(key, edge);
      continue;
    }
    int analytic = 0;
    for (int face : EdgeFaces(edge.first))
      if (lx.FaceIsAnalytic(face)) ++analytic;
    others[analytic].emplace(key, edge);
  }
  std::vector<EntityReference> out;
  for (const auto& [key, edge] : simple) out.push_back(edge);
  for (const auto& [count, group] : others)
    for (const auto& [key, edge] : group) out.push_back(edge);
  return out;
}

bool CloneSampleFeature::EdgeHasTwoDistinctFaces(const EntityReference& edge) {
  const std::vector<int> faces = EdgeFaces(edge.first);
  return faces.size() >= 2 && faces[0] != faces[1];
}

bool CloneSampleFeature::IsEdgeInRegion(const EntityReference& edge, size_t region) const {
  return region < m_regions.regionEdges.size() && m_regions.regionEdges[region].count(edge) != 0;
}

// A face counts only if it is in the sample under the edge's own instance, since the same face tag
// may occur in several instances. The kernel's face order is kept and the list may be empty.
std::vector<int> CloneSampleFeature::EdgeGetSampleFaces(const EntityReference& edge) const {
  const std::vector<EntityReference>& entities = GetFlattenedFilteredSampleEntities();
  std::vector<int> out;
  for (int face : EdgeFaces(edge.first))
    if (std::find(entities.begin(), entities.end(), EntityReference{face, edge.second}) !=
        entities.end())
      out.push_back(face);
  return out;
}

std::vector<CloneVertexRecord> CloneSampleFeature::CollectEdgeVertexRecords(
    const std::vector<EntityReference>& edges, bool interiorVerticesOnly) const {
  LXUtils lx;
  std::vector<CloneVertexRecord> records;
  for (const EntityReference& edge : edges) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge.first, vertices);
    // Closed edges are passed over: they have no vertex or the same one at both ends, so the
    // vertex could not tell one end from the other.
    if (vertices.size() < 2 || vertices[0] == 0 || vertices[1] == 0 || vertices[0] == vertices[1])
      continue;
    for (int32_t vertex : vertices)
      if (!interiorVerticesOnly || IsVertexInteriorToSample(vertex, edge.second))
        records.push_back({vertex, edge.first, edge.second});
  }
  return records;
}

// A vertex is interior when none of the edges meeting at it, taken in the given instance, is a
// boundary edge. One end of an interior edge may thus qualify while the other, on the sample's
// outline, does not.
bool CloneSampleFeature::IsVertexInteriorToSample(int vertex, int instance) const {
  std::vector<int32_t> edges;
  LXUtils().VertexAskEdges(vertex, edges, nullptr);
  for (int32_t edge : edges)
    if (m_regions.boundaryEdgeFaces.count({edge, instance}) != 0) return false;
  return true;
}

// Vertices without a tolerance of their own come first, as their positions are more exact. The
// partition must be stable to keep the edge order inside both halves: if records 1 and 3 are
// tolerant, 1, 2, 3, 4 becomes 2, 4, 1, 3.
void CloneSampleFeature::OrderVertexRecordsByTolerance(std::vector<CloneVertexRecord>& records) {
  LXUtils lx;
  std::stable_partition(records.begin(), records.end(), [&](const CloneVertexRecord& record) {
    return !lx.VertexIsTolerant(record.vertex);
  });
}

bool CloneSampleFeature::FindEdgeAndVertexReference(const std::vector<CloneVertexRecord>& records,
                                                    EntityReference& face, EntityReference& edge,
                                                    EntityReference& vertex,
                                                    int& vertexIndex) const {
  for (const CloneVertexRecord& record : records) {
    const EntityReference edgeRef{record.edge, record.instance};
    const auto on = m_regions.boundaryEdgeFaces.find(edgeRef);
    // A boundary edge takes its recorded sample face, as its other face lies outside. Between the
    // faces of an interior edge SelectReferenceFace decides, and 0 from it moves on to the next
    // record.
    const int tag = on != m_regions.boundaryEdgeFaces.end()
                        ? on->second.first
                        : SelectReferenceFace(EdgeFaces(record.edge), record.vertex);
    if (tag == 0) continue;
    face = {tag, record.instance};
    edge = edgeRef;
    vertex = {record.vertex, record.instance};
    vertexIndex = EdgeGetVertexIndex(record.edge, record.vertex);
    return true;
  }
  return false;
}

// Narrows the faces in steps: first the axis test, then most loops, then most edges, and finally
// the place in the list. Returns 0 only when no face is left after the first step.
int CloneSampleFeature::SelectReferenceFace(const std::vector<int>& faces, int vertex) {
  LXUtils lx;
  std::vector<int> kept;
  const Vec position = vertex != 0 ? lx.VertexAskPosition(vertex) : Vec();
  for (int face : faces) {
    Vec point;
    Dir axis;
    const int type = vertex != 0 ? lx.GetAnalyticData(face, nullptr, nullptr, &point, &axis,
                                                      nullptr, nullptr, nullptr, nullptr, nullptr)
                                 : 0;
    // A cone or torus whose axis runs through the vertex gives it no direction.
    if ((type == LX_CLASS_cone || type == LX_CLASS_torus) && IsPointOnLine(position, point, axis))
      continue;
    kept.push_back(face);
  }
  if (kept.size() == 1) return kept[0];
  if (kept.empty()) return 0;
  // Keeps the faces that reach the highest count. If A has 2 loops and 5 edges, B 2 and 7, and C 1
  // and 9, the loops leave A and B and the edges then pick B; C's nine edges no longer matter.
  const auto keepMost = [&](const auto& count) {
    int most = -1;
    for (int face : kept) most = std::max(most, count(face));
    std::vector<int> left;
    for (int face : kept)
      if (count(face) == most) left.push_back(face);
    kept = left;
  };
  keepMost([&](int face) { return lx.FaceAskLoops(face, nullptr); });
  if (kept.size() == 1) return kept[0];
  keepMost([&](int face) {
    std::vector<int32_t> edges;
    lx.FaceAskEdges(face, edges);
    return static_cast<int>(edges.size());
  });
  // Faces still level here are told apart only by the order in which the caller listed them.
  return kept[0];
}

}  // namespace ZEMUNIT015
