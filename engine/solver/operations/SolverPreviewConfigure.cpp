#include "solver/operations/SolverPreviewConfigure.h"

#include <lithocore/lx.h>

#include <vector>

#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {
SolverPreviewConfigure::SolverPreviewConfigure(Interaction* session, const RefDefPair& edge)
    : SolverDragOperation(session), m_edge(edge) {
  // Nothing is dragged, so nothing may tip.
  SetAdaptiveLiftAllowed(false);
}

bool SolverPreviewConfigure::GetEdgeVertexRefDefPairs(std::vector<RefDefPair>& pairs) const {
  LXUtils lx;
  std::vector<int32_t> vertices;
  if (lx.EdgeAskVertices(m_edge.first, vertices) != 2 || vertices[0] == vertices[1]) return false;
  pairs.emplace_back(vertices[0], m_edge.second);
  pairs.emplace_back(vertices[1], m_edge.second);
  return true;
}

bool SolverPreviewConfigure::AddDesiredChanges(Solver* solver) {
  if (m_interaction == nullptr || m_interaction->GetProfileSolverType() != 0) return true;
  DimSys* dimSys = solver->GetDimSys();
  if (dimSys == nullptr) return false;
  LXUtils lx;
  Vec centre;
  Dir axis;
  Dir referenceDirection;
  double radius = 0.0;
  double minorRadius = 0.0;
  const int32_t edgeClass = lx.GetAnalyticData(m_edge.first, nullptr, nullptr, &centre, &axis,
                                               &radius, nullptr, &minorRadius,
                                               &referenceDirection, nullptr);
  Geometry* edgeGeometry = solver->GetOrMakeGeometry(m_edge, true, false);
  const Dir normal(0.0, 0.0, 1.0);
  auto translate = [&](GNode* node) {
    std::vector<Bond*> bonds;
    return dimSys->AddDesiredPlanarTranslate(node, normal.x, normal.y, normal.z, &bonds);
  };
  bool last = true;
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(m_edge.first, vertices);
  int vertexCount = 0;
  for (int32_t vertex : vertices) {
    // A closed edge answers 0 for both ends: there is no vertex to move.
    if (vertex == 0) continue;
    ++vertexCount;
    Geometry* geometry = solver->GetOrMakeGeometry(RefDefPair(vertex, m_edge.second), true, false);
    if (geometry != nullptr) last = translate(geometry);
  }
  const bool conic = edgeClass == LX_CLASS_circle || edgeClass == LX_CLASS_ellipse;
  if (!conic) return last;
  std::vector<Vec> points;
  if (vertexCount == 0) points.push_back(centre + referenceDirection * radius);
  if (edgeClass == LX_CLASS_ellipse && vertexCount < 2)
    points.push_back(centre + Vec::Cross(axis, referenceDirection) * minorRadius);
  for (const Vec& position : points) {
    GPoint* point = GPoint::Create(dimSys, position, nullptr, nullptr);
    if (point == nullptr) return false;
    point->AddToQSM();
    TypedBond* bond =
        TypedBond::Create(dimSys, DimSysDTypeCoincident, point, edgeGeometry, 0.0, nullptr);
    if (bond != nullptr) solver->AddBondToQSM(bond);
    if (!translate(point)) return false;
  }
  if (!last) return false;
  // The edge's centre: the construction geometry of subtype 1 of its pair.
  Geometry* node = nullptr;
  GeometryBase* construction = nullptr;
  std::vector<GeometryBase*> further;
  if (!solver->GetOrMakeConstructionGeometryForRefDef(GeometrySubtype1, m_edge, node,
                                                       construction, further) ||
      construction == nullptr)
    return false;
  return translate(construction);
}

}  // namespace ZEMUNIT015
