// Wire bodies made from curves for the session, split where more than two edge ends meet; the
// edge change of wire bodies.
#include "solver/apply/WireBodyEdgeChange.h"

#include <lithocore/lx.h>

#include <map>
#include <set>

#include "finders/relationships/GeometryData.h"
#include "foundation/Orderings.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr ZEM::ResultType kFailure = ZEM::ResultTypeFailure;

}  // namespace

bool ChangeWireEdges(ZEM::Version version, const std::vector<int>& edges,
                     const std::vector<int>& recordIndices, const std::set<ZEMBody>&,
                     const std::vector<KWM_FACE_change_s>& records,
                     const std::map<int, Xform>& vertexTransforms) {
  if (recordIndices.size() != edges.size()) return false;
  for (int index : recordIndices)
    if (index < 0 || static_cast<size_t>(index) >= records.size()) return false;
  std::map<int, int> edgeTransforms;
  for (size_t i = 0; i < edges.size(); ++i) {
    const KWM_FACE_change_s& record = records[static_cast<size_t>(recordIndices[i])];
    if (record.kind == KWM_change_transform_c)
      edgeTransforms[edges[i]] = record.data.transform.transform;
    else if (record.kind == KWM_change_none_c)
      edgeTransforms[edges[i]] = 0;
  }
  std::set<int> processed;
  return TransformWireEdgesAndVertices(version, edgeTransforms, vertexTransforms, processed) &&
         RepairWireEdgesAtVertices(version, processed);
}

bool TransformWireEdgesAndVertices(ZEM::Version version, const std::map<int, int>& edgeTransforms,
                                   const std::map<int, Xform>& vertexTransforms,
                                   std::set<int>& processedVertices) {
  LXUtils lx;
  for (const auto& [edge, transform] : edgeTransforms) {
    if (!lx.EntityIs(edge)) continue;
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    std::map<int, int> perEdge;
    // The transforms made here; the edges' own belong to the caller.
    std::vector<int32_t> made;
    bool ok = true;
    for (int32_t vertex : vertices) {
      if (vertex == 0 || !processedVertices.insert(vertex).second) continue;
      int vertexTransform = 0;
      const auto given = vertexTransforms.find(vertex);
      std::vector<int32_t> others;
      if (given == vertexTransforms.end()) lx.EdgeAskOtherEdgesAtVertex(edge, vertex, others);
      if (given != vertexTransforms.end()) {
        LX_TRANSF_sf_t matrix{};
        Xform::ToMatrix4x4(given->second, &matrix.matrix[0][0]);
        vertexTransform = lx.TransfCreate(matrix);
        ok = vertexTransform != 0;
        if (ok) made.push_back(vertexTransform);
      } else if (!others.empty()) {
        const auto other = edgeTransforms.find(others.front());
        ok = ComputeSharedVertexTransform(vertex, edge, transform, others.front(),
                                          other != edgeTransforms.end() ? other->second : 0,
                                          vertexTransform);
        if (ok && vertexTransform != 0) made.push_back(vertexTransform);
      } else {
        vertexTransform = transform;
      }
      if (!ok) break;
      if (vertexTransform != 0) perEdge[vertex] = vertexTransform;
    }
    if (ok) ok = TransformWireEdge(version, edge, transform, perEdge);
    lx.EntityDeleteAll(made);
    if (!ok) return false;
  }
  return true;
}

namespace {

// The edge's line, moved by the kernel transform when not 0; false when the transform cannot
// be read.
bool MovedGeometry(LXUtils& lx, int edge, int transform, GeometryData& data) {
  data = GeometryData(RefDefPair(edge, nullptr));
  if (transform == 0) return true;
  LX_TRANSF_sf_t matrix{};
  if (!lx.TransfAsk(transform, matrix)) return false;
  data = data.Transform(Xform::FromMatrix4x4(&matrix.matrix[0][0]));
  return true;
}

}  // namespace

bool ComputeSharedVertexTransform(int vertex, int edge, int edgeTransform, int otherEdge,
                                  int otherTransform, int& translation) {
  LXUtils lx;
  translation = 0;
  const Vec position = lx.VertexAskPosition(vertex);
  GeometryData first, second;
  if (!MovedGeometry(lx, edge, edgeTransform, first) ||
      !MovedGeometry(lx, otherEdge, otherTransform, second))
    return false;
  if (first.GetEffectiveGeomType() != ZEM::GeometricFindGeometryTypeLine ||
      second.GetEffectiveGeomType() != ZEM::GeometricFindGeometryTypeLine)
    return false;
  Vec onFirst, onSecond;
  if (!ClosestPointsOfLines(first.point, first.direction, second.point, second.direction,
                            &onFirst, &onSecond) ||
      !Vec::IsNearZero(onFirst - onSecond))
    return false;
  if (Vec::IsNearZero(onFirst - position)) return true;
  translation = lx.TransfCreateTranslation(onFirst - position);
  return translation != 0;
}

bool TransformWireEdge(ZEM::Version, int edge, int transform,
                       const std::map<int, int>& vertexTransforms) {
  LXUtils lx;
  bool result = true;
  if (transform != 0) {
    const int32_t curve = lx.EntityAskGeometry(edge);
    result = curve != 0 && lx.TopolDetachGeom(edge) && lx.GeomTransformOne(curve, transform) &&
             lx.EdgeAttachCurve(edge, curve);
  }
  for (const auto& [vertex, vertexTransform] : vertexTransforms) {
    if (!result) return false;
    const int32_t point = lx.EntityAskGeometry(vertex);
    if (point == 0 || !lx.TopolDetachGeom(vertex)) {
      result = false;
      continue;
    }
    // A vertex never keeps no point: a failed move puts the point back as it was.
    const bool moved = lx.GeomTransformOne(point, vertexTransform);
    if (!lx.VertexAttachPoint(vertex, point) || !moved) result = false;
  }
  return result;
}

bool RepairWireEdgesAtVertices(ZEM::Version version, const std::set<int>& processedVertices) {
  LXUtils lx;
  std::set<int32_t> repaired;
  for (int vertex : processedVertices) {
    std::vector<int32_t> edges;
    lx.VertexAskEdges(vertex, edges, nullptr);
    for (int32_t edge : edges)
      if (repaired.insert(edge).second && !RepairWireEdge(version, edge)) return false;
  }
  return true;
}

bool RepairWireEdge(ZEM::Version version, int edge) {
  LXUtils lx;
  std::vector<int32_t> faults;
  if (lx.EdgeCheck(edge, &faults)) return true;
  if (faults.size() != 1) return false;
  if (faults.front() == LX_state_edge_reversed_c) {
    const int32_t curve = lx.EntityAskGeometry(edge);
    if (curve == 0 || !lx.TopolDetachGeom(edge)) return false;
    Vec position;
    Dir direction;
    const int32_t curveClass = lx.GetAnalyticData(curve, nullptr, nullptr, &position, &direction,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr);
    lx.EntityDelete(curve);
    const Dir reversed = -direction;
    const int32_t flipped =
        lx.CreateGeometry(curveClass, lx.EntityAskPartition(edge), nullptr, &position, &reversed,
                          nullptr, nullptr, nullptr, nullptr);
    return flipped != 0 && lx.EdgeAttachCurve(edge, flipped);
  }
  if (faults.front() == LX_state_edge_degenerate_c) {
    if (ZEMBody::FromEntity(edge).GetEdges(version, nullptr) == 1) return false;
    return lx.EdgeDelete({edge});
  }
  return false;
}

ZEM::ResultType SplitWireBodyAtBranchPoints(ZEM::Version version, const ZEMBody& body,
                                            int32_t referenceAttDef) {
  LXUtils lx;
  std::vector<int32_t> vertices;
  body.GetVertices(version, &vertices);
  std::map<Vec, std::vector<int32_t>, PointOrderLessThan> byPosition;
  for (int32_t vertex : vertices) byPosition[lx.VertexAskPosition(vertex)].push_back(vertex);
  // (vertex, the smaller of its first two edges) where more than two edge ends meet.
  std::vector<std::pair<int32_t, int32_t>> notes;
  for (const auto& [position, group] : byPosition) {
    if (group.size() < 2) continue;
    size_t ends = 0;
    std::vector<std::pair<int32_t, int32_t>> groupNotes;
    for (int32_t vertex : group) {
      std::vector<int32_t> edges;
      lx.VertexAskEdges(vertex, edges, nullptr);
      ends += edges.size();
      if (edges.size() > 1) groupNotes.emplace_back(vertex, std::min(edges[0], edges[1]));
    }
    if (ends > 2) notes.insert(notes.end(), groupNotes.begin(), groupNotes.end());
  }
  if (notes.empty()) return ZEM::ResultTypeSuccess;
  bool ok = body.SetType(LX_BODY_type_general_c);
  for (const auto& [vertex, edge] : notes)
    if (ok) ok = lx.VertexRemoveEdge(version, vertex, edge, referenceAttDef, nullptr);
  if (ok) ok = body.SetType(LX_BODY_type_wire_c);
  return ok ? ZEM::ResultTypeSuccess : kFailure;
}

bool MakeWireBodiesFromCurves(ZEM::Version version, const std::vector<int32_t>& curves,
                              const std::vector<std::pair<double, double>>& intervals,
                              bool keepWhole, std::vector<int32_t>& bodies,
                              std::vector<int32_t>& edges, int32_t referenceAttDef,
                              ZEM::ResultType& result) {
  LXUtils lx;
  result = ZEM::ResultTypeSuccess;
  const ZEMBody made(lx.CurvesMakeWireBody(curves, intervals, &edges));
  if (!made.IsValid()) result = kFailure;
  if (result == ZEM::ResultTypeSuccess)
    result = SplitWireBodyAtBranchPoints(version, made, referenceAttDef);
  if (result == ZEM::ResultTypeSuccess) {
    if (keepWhole) {
      bodies.push_back(made.GetTag());
    } else {
      std::vector<ZEMBody> parts;
      if (lx.BodyDisjoin(made.GetTag(), parts))
        for (const ZEMBody& part : parts) bodies.push_back(part.GetTag());
      else
        result = kFailure;
    }
  }
  return result == ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
