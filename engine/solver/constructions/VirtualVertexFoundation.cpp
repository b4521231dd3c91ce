// Pivot points and virtual vertices. A virtual vertex of two curves is their intersection; any
// other is solved for as a free point made coincident with every defining entity.
#include "solver/constructions/VirtualVertexFoundation.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <memory>

#include "configure/behaviour/PurityManager.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/core/TemporarySolver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kSolved = 1;
constexpr int32_t kUnsupportedDepth = 1;  // removable-face test: the blend's own unders
constexpr int32_t kUnderDepth = 3;        // virtual vertex: unders up to three levels down

void SortFarthestFirst(std::vector<PivotVertexData>& pivots) {
  std::stable_sort(pivots.begin(), pivots.end(),
                   [](const PivotVertexData& a, const PivotVertexData& b) {
                     return a.GetDistance() > b.GetDistance();
                   });
}

void SortNearestFirst(std::vector<PivotVertexData>& pivots) {
  std::stable_sort(pivots.begin(), pivots.end(),
                   [](const PivotVertexData& a, const PivotVertexData& b) {
                     return a.GetDistance() < b.GetDistance();
                   });
}

// The curve of an edge, or the entity itself when it is a curve; 0 otherwise.
int32_t CurveOf(LXUtils& lx, int entity) {
  if (lx.EntityIsEdge(entity)) return lx.TopolAskGeometry(entity);
  if (lx.EntityIsCurve(entity)) return entity;
  return 0;
}

Vec PointOf(LXUtils& lx, int vertex) {
  Vec position;
  lx.GetAnalyticData(vertex, nullptr, nullptr, &position, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
  return position;
}

// The unders of a blend or chamfer to the depth, or of a slot or dog face; false when the face
// is none of these.
bool UndersOfRemovableFace(Interaction* session, int face, int depth,
                           std::vector<std::vector<int32_t>>& unders) {
  unders.clear();
  if (session->FindTerminalUndersOfBlendOrChamfer(face, depth, unders)) return true;
  unders.clear();
  return session->IsSlotdogFace(face, &unders, nullptr);
}

}  // namespace

bool VirtualVertexFoundation::GetCurveIntervalBeyondNearestEnd(int edge, const Vec& point,
                                                               double interval[2]) {
  LXUtils lx;
  if (!lx.EntityIsEdge(edge)) return false;
  bool along = true;
  const int32_t curve = lx.TopolAskOrientedGeometry(edge, along);
  Dir startTangent, endTangent;
  Vec start, end;
  double range[2] = {0.0, 0.0};
  if (curve == 0 || !lx.EdgeFindEndTangents(edge, startTangent, endTangent, &start, &end) ||
      !lx.CurveAskParam(curve, range, nullptr))
    return false;
  const bool nearEnd = Vec::DistanceTo(point, end) <= Vec::DistanceTo(point, start);
  double at = 0.0;
  if (!lx.CurveParameteriseVector(curve, nearEnd ? end : start, &at, nullptr)) return false;
  if (nearEnd == along) {
    interval[0] = at;
    interval[1] = range[1];
  } else {
    interval[0] = range[0];
    interval[1] = at;
  }
  return interval[0] < interval[1];
}

bool VirtualVertexFoundation::s_computeCurveCurveIntersection(int entityA, int entityB,
                                                              const Vec& nearPoint,
                                                              bool onlyBeyondEdgeEnds,
                                                              Vec& intersection) {
  LXUtils lx;
  const bool nearPresent = !Vec::IsZero(nearPoint);
  const int32_t curveA = CurveOf(lx, entityA);
  const int32_t curveB = CurveOf(lx, entityB);
  if (curveA == 0 || curveB == 0) return false;
  double intervalA[2], intervalB[2];
  const double* restrictA = nullptr;
  const double* restrictB = nullptr;
  if (nearPresent && onlyBeyondEdgeEnds) {
    if (lx.EntityIsEdge(entityA)) {
      if (!GetCurveIntervalBeyondNearestEnd(entityA, nearPoint, intervalA)) return false;
      restrictA = intervalA;
    }
    if (lx.EntityIsEdge(entityB)) {
      if (!GetCurveIntervalBeyondNearestEnd(entityB, nearPoint, intervalB)) return false;
      restrictB = intervalB;
    }
  }
  std::vector<Vec> points;
  if (!lx.CurveIntersectCurve(curveA, curveB, restrictA, restrictB, 0, &points, nullptr, nullptr) ||
      points.empty())
    return false;
  const Vec& from = nearPresent ? nearPoint : Vec::Zero();
  size_t best = 0;
  for (size_t i = 1; i < points.size(); ++i)
    if (Vec::DistanceTo(points[i], from) < Vec::DistanceTo(points[best], from)) best = i;
  intersection = points[best];
  return true;
}

bool VirtualVertexFoundation::s_findExisitingPivotPoints(int fromEntity, int face,
                                                         std::vector<PivotVertexData>& pivots) {
  LXUtils lx;
  std::vector<int32_t> vertices;
  lx.FaceAskVertices(face, vertices);
  for (int32_t vertex : vertices) {
    const Vec position = lx.VertexAskPosition(vertex);
    double distance = 0.0;
    if (!lx.TopolRangeVector(fromEntity, position, distance)) return false;
    if (DoubleIsZero(distance)) continue;
    PivotVertexData record;
    record.SetPosition(position);
    lx.VertexAskFaces(vertex, record.GetEntities());
    record.SetDistance(distance);
    record.SetVertex(vertex);
    record.SetOwnerEntity(face);
    pivots.push_back(record);
  }
  SortFarthestFirst(pivots);
  return true;
}

bool VirtualVertexFoundation::CandidateVertices(Interaction* session, int entity, int fromEntity,
                                                std::vector<int>& vertices) {
  LXUtils& lx = session->GetLXUtils();
  vertices.clear();
  if (lx.EntityIsFace(entity)) {
    std::vector<int32_t> loops;
    lx.FaceAskLoops(entity, &loops);
    for (int32_t loop : loops) {
      const int32_t type = lx.LoopAskType(loop);
      if (type != LX_LOOP_type_outer_c && type != LX_LOOP_type_winding_c &&
          type != LX_LOOP_type_likely_outer_c)
        continue;
      std::vector<int32_t> own;
      lx.LoopAskVertices(loop, &own);
      vertices.insert(vertices.end(), own.begin(), own.end());
    }
  } else {
    lx.EdgeAskVertices(entity, vertices);
    if (fromEntity != 0) vertices.erase(std::remove(vertices.begin(), vertices.end(), fromEntity),
                                        vertices.end());
  }
  vertices.erase(std::remove(vertices.begin(), vertices.end(), 0), vertices.end());
  return !vertices.empty();
}

bool VirtualVertexFoundation::FindPivotsOfVertices(Interaction* session, PurityManager* purity,
                                                   const std::vector<int>& vertices, int entity,
                                                   int fromEntity,
                                                   std::vector<PivotVertexData>& records) {
  LXUtils& lx = session->GetLXUtils();
  const bool onFace = lx.EntityIsFace(entity);
  // The distance from fromEntity; false (the vertex dropped) when it fails or is zero.
  auto measure = [&](const Vec& position, PivotVertexData& record) {
    double distance = 0.0;
    if (!lx.TopolRangeVector(fromEntity, position, distance) || DoubleIsZero(distance))
      return false;
    record.SetDistance(distance);
    return true;
  };
  for (int vertex : vertices) {
    PivotVertexData record;
    record.SetVertex(vertex);
    record.SetOwnerEntity(entity);
    if (onFace && fromEntity != 0 && lx.EdgeHasVertex(vertex, fromEntity)) continue;
    if (!Reference::CheckEntityReferenceable(session, vertex, nullptr)) continue;
    if (onFace)
      lx.VertexAskFaces(vertex, record.GetEntities());
    else if (session->IsProfileOrSketchEntity(vertex))
      lx.VertexAskEdges(vertex, record.GetEntities(), nullptr);

    if (VertexTouchesRemovableFace(session, purity, record) &&
        FindVirtualVertexThroughBlends(session, record, true, true) &&
        record.IsNewPointNeeded()) {
      if (fromEntity != 0 && !measure(record.GetPosition(), record)) continue;
      records.push_back(record);
      continue;
    }
    if (fromEntity != 0) {
      if (!measure(lx.VertexAskPosition(vertex), record)) continue;
      record.SetPosition(PointOf(lx, vertex));
    }
    records.push_back(record);
  }
  return true;
}

bool VirtualVertexFoundation::s_findPivotPoints(Interaction* session, int fromEntity, int entity,
                                                std::vector<PivotVertexData>& pivots) {
  return s_findPivotPoints(session, nullptr, {{fromEntity, entity}}, pivots);
}

bool VirtualVertexFoundation::s_findPivotPoints(Interaction* session, PurityManager* purity,
                                                std::vector<std::pair<int, int>> pairs,
                                                std::vector<PivotVertexData>& pivots) {
  bool answer = true;
  for (const auto& [fromEntity, entity] : pairs) {
    std::vector<int> candidates;
    if (!CandidateVertices(session, entity, fromEntity, candidates)) return false;
    std::vector<PivotVertexData> records;
    answer = FindPivotsOfVertices(session, purity, candidates, entity, fromEntity, records);
    pivots.insert(pivots.end(), records.begin(), records.end());
  }
  SortFarthestFirst(pivots);
  return answer;
}

bool VirtualVertexFoundation::s_findPivotPointsForVertices(Interaction* session,
                                                           PurityManager* purity,
                                                           const std::vector<int>& vertices,
                                                           int supporting,
                                                           std::vector<PivotVertexData>& pivots) {
  if (session == nullptr) return false;
  LXUtils& lx = session->GetLXUtils();
  std::vector<PivotVertexData> records;
  FindPivotsOfVertices(session, purity, vertices, supporting, 0, records);
  for (PivotVertexData& record : records)
    if (!record.IsNewPointNeeded()) record.SetPosition(PointOf(lx, record.GetVertex()));
  pivots.insert(pivots.end(), records.begin(), records.end());
  return !records.empty();
}

bool VirtualVertexFoundation::s_findPivotPointsAtVertices(Interaction* session,
                                                          PurityManager* purity,
                                                          const std::vector<int>& vertices,
                                                          int entity, int edge,
                                                          std::vector<PivotVertexData>& pivots) {
  if (session == nullptr) return false;
  return FindPivotsOfVertices(session, purity, vertices, entity, edge, pivots);
}

bool VirtualVertexFoundation::s_findPivotPointsClosestToLine(
    Interaction* session, PurityManager* purity, const std::vector<int>& faces,
    const Vec& linePoint, const Dir& lineDirection, std::vector<PivotVertexData>& pivots) {
  LXUtils& lx = session->GetLXUtils();
  bool answer = true;
  for (int face : faces) {
    if (!lx.EntityIsFace(face)) return false;
    std::vector<int> candidates;
    if (!CandidateVertices(session, face, 0, candidates)) return false;
    std::vector<PivotVertexData> records;
    answer = FindPivotsOfVertices(session, purity, candidates, face, 0, records);
    for (PivotVertexData& record : records) {
      if (!record.IsNewPointNeeded()) record.SetPosition(PointOf(lx, record.GetVertex()));
      record.SetDistance(DistancePointToLine(record.GetPosition(), linePoint, lineDirection));
    }
    if (answer) pivots.insert(pivots.end(), records.begin(), records.end());
  }
  SortNearestFirst(pivots);
  return answer;
}

bool VirtualVertexFoundation::s_makeVirtualVertexData(Interaction* session,
                                                      const std::vector<int>& entities,
                                                      const Vec& nearPoint, PivotVertexData* data,
                                                      bool& flag, bool onlyBeyondEdgeEnds) {
  if (session == nullptr || data == nullptr || entities.empty()) return false;
  data->GetEntities().insert(data->GetEntities().end(), entities.begin(), entities.end());
  if (!Vec::IsZero(nearPoint)) data->SetPosition(nearPoint);
  return ComputeVirtualVertexPosition(session, *data, onlyBeyondEdgeEnds, flag);
}

bool VirtualVertexFoundation::s_makeVirtualVertexData(Interaction* session,
                                                      const std::vector<Reference*>& references,
                                                      const Vec& nearPoint, PivotVertexData& data,
                                                      bool /*unused*/) {
  std::vector<int> entities;
  size_t instanced = 0;
  for (Reference* reference : references) {
    if (reference == nullptr) return false;
    entities.push_back(reference->GetEntityTag());
    if (reference->GetInstance() != nullptr) ++instanced;
  }
  if (instanced != 0 && instanced != references.size()) return false;
  bool flag = false;
  return s_makeVirtualVertexData(session, entities, nearPoint, &data, flag, true);
}

bool VirtualVertexFoundation::s_isPivotOnBlendOrSlotFace(Interaction* session,
                                                         PurityManager* purity,
                                                         const PivotVertexData& pivot) {
  return VertexTouchesRemovableFace(session, purity, pivot);
}

bool VirtualVertexFoundation::VertexTouchesRemovableFace(Interaction* session,
                                                         PurityManager* purity,
                                                         const PivotVertexData& record) {
  for (int32_t face : record.GetEntities()) {
    std::vector<std::vector<int32_t>> unders;
    if (!UndersOfRemovableFace(session, face, kUnsupportedDepth, unders)) continue;
    if (purity != nullptr && session->FaceIsChamfer(face, nullptr) &&
        purity->EntityHasImpureConnections(face))
      continue;
    return true;
  }
  return false;
}

bool VirtualVertexFoundation::FindVirtualVertexThroughBlends(Interaction* session,
                                                             PivotVertexData& record,
                                                             bool throughBlends,
                                                             bool onlyBeyondEdgeEnds) {
  std::set<int32_t> working;
  std::set<int32_t> lookedThrough;
  for (int32_t entity : record.GetEntities()) {
    if (session->TopolHasAssociatedNonVariationalComplexFeature(entity)) continue;
    std::vector<std::vector<int32_t>> unders;
    if (throughBlends && UndersOfRemovableFace(session, entity, kUnderDepth, unders)) {
      size_t added = 0;
      for (const std::vector<int32_t>& list : unders)
        for (int32_t face : list) added += working.insert(face).second ? 1 : 0;
      lookedThrough.insert(entity);
      if (unders.empty() || (added == 0 && unders.size() < 2)) {
        working.clear();
        break;
      }
      continue;
    }
    working.insert(entity);
  }
  if (working.empty()) return false;
  record.GetEntities().assign(working.begin(), working.end());
  record.SetPosition(PointOf(session->GetLXUtils(), record.GetVertex()));
  bool flag = false;
  if (!ComputeVirtualVertexPosition(session, record, onlyBeyondEdgeEnds, flag)) return false;
  record.SetLookedThroughFaces(lookedThrough);
  return true;
}

bool VirtualVertexFoundation::ComputeVirtualVertexPosition(Interaction* session,
                                                           PivotVertexData& record,
                                                           bool onlyBeyondEdgeEnds, bool& flag) {
  LXUtils& lx = session->GetLXUtils();
  const std::vector<int32_t>& entities = record.GetEntities();
  if (entities.size() == 2 && lx.EntityIsCurve(lx.EntityAskGeometry(entities[0])) &&
      lx.EntityIsCurve(lx.EntityAskGeometry(entities[1]))) {
    Vec intersection;
    if (!s_computeCurveCurveIntersection(entities[0], entities[1], record.GetPosition(),
                                         onlyBeyondEdgeEnds, intersection))
      return false;
    if (record.GetVertex() != 0 && Vec::IsEqual(intersection, record.GetPosition())) {
      record.SetIsVirtual(false);
    } else {
      record.SetPosition(intersection);
      record.SetIsVirtual(true);
    }
    flag = false;
    return true;
  }
  return ComputeVirtualVertexPositionBySolving(session, record, flag);
}

bool VirtualVertexFoundation::ComputeVirtualVertexPositionBySolving(Interaction* session,
                                                                    PivotVertexData& record,
                                                                    bool& flag) {
  const std::unique_ptr<TemporarySolver> solver = TemporarySolver::CreateForSession(session);
  DimSys* dimSys = solver->GetDimSys();
  if (dimSys == nullptr) return false;
  GPoint* point = GPoint::Create(dimSys, record.GetPosition(), nullptr, nullptr);
  if (point == nullptr) return false;
  point->AddToQSM();
  size_t bonds = 0;
  for (int32_t entity : record.GetEntities()) {
    Geometry* node = solver->GetOrMakeGeometry(RefDefPair(entity, nullptr), true, false);
    if (node == nullptr && Geometry::IsGeneralGeomClassEntity(entity))
      node = solver->GetOrMakeGeometry(RefDefPair(entity, nullptr), true, true);
    if (node == nullptr) break;
    TypedBond* bond = TypedBond::Create(dimSys, DimSysDTypeCoincident, point, node, 0.0, nullptr);
    if (bond == nullptr) break;
    solver->AddBondToQSM(bond);
    node->Fix(true);
    ++bonds;
  }
  if (bonds < record.GetEntities().size()) return false;
  if (solver->SolveSystem(nullptr) != kSolved) return false;
  solver->CallReEvaluate(nullptr);
  DimSysGNodeStatus status = DimSysGNodeStatusUnknown;
  flag = point->GetGStatus(status) && status == DimSysGNodeStatusUnderDefined;

  ChangedGeomData change;
  const int32_t code = solver->GetDimSysTransform(point, &change);
  if (code == ChangedGeomData::kTransform) {
    const Xform moved = Xform::FromMatrix4x4(&change.GetTransform().matrix[0][0]);
    record.SetPosition(Xform::TransformedPoint(moved, record.GetPosition()));
    record.SetIsVirtual(true);
    return true;
  }
  if (code != 0) return false;
  if (record.GetVertex() == 0) {
    record.SetIsVirtual(true);
    return true;
  }
  if (!Vec::IsEqual(PointOf(session->GetLXUtils(), record.GetVertex()), record.GetPosition()))
    return false;
  record.SetIsVirtual(false);
  return true;
}

}  // namespace ZEMUNIT015
