// Virtual vertices in the solver: the point of each is tied by a coincidence to the geometry of
// every reference that defines it.
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

// The construction geometry of subtype 0 stands for the pair when there is one.
GeometryBase* Standing(const Solver& solver, const RefDefPair& pair, GeometryBase* node) {
  GeometryBase* construction = solver.GetConstructionGeometry(pair, GeometrySubtypeNone);
  return construction != nullptr ? construction : node;
}

}  // namespace

void Solver::AddVirtualVertex(VirtualVertex* vertex) {
  // The map entry marks a vertex as done. It is made only once the point is known, so a vertex
  // without a point so far can be tried again by a later call, while one that ended with no bonds
  // at all is not.
  if (vertex == nullptr || m_virtualVertexBonds.count(vertex) != 0) return;
  Reference* pointReference = vertex->GetPointReference();
  if (pointReference == nullptr) return;
  const RefDefPair pointPair = pointReference->GetRefDefPair();
  // Adding the reference comes before the lookup, so that geometry made by this step can be found
  // by it. The defining references below follow the same order.
  AddToBodyStarMap(pointReference, GeometrySubtypeNone);
  GeometryBase* point = Standing(*this, pointPair, FindGeometry(pointPair, false));
  if (point == nullptr) return;
  Vec position = vertex->GetVirtualPointPosition();

  std::vector<Bond*>& bonds = m_virtualVertexBonds[vertex];
  for (int i = 0; i < vertex->GetDefiningRefsCount(); ++i) {
    Reference* reference = vertex->GetDefiningReference(i);
    if (reference == nullptr) continue;
    const RefDefPair pair = reference->GetRefDefPair();
    GeometryBase* geometry = nullptr;
    // A height-locked curve is tied through its control point for this vertex's tag, so the
    // coincidence is between two points and not with the curve.
    if (IsHeightLockedBcurve(pair.first)) {
      if (SolverHeightLockedBcurve* curve = GetOrMakeSolverHeightLockedBcurve(pair.first))
        geometry = curve->GetOrMakeVertexControlPointGeom(pointPair.first);
    } else {
      AddToBodyStarMap(reference, GeometrySubtypeNone);
      Geometry* node = FindGeometry(pair, false);
      if (node == nullptr && Geometry::IsGeneralGeomClassEntity(pair.first))
        node = GetOrMakeGeometry(pair, true, true);
      geometry = Standing(*this, pair, node);
    }
    // A reference without geometry, or one whose bond can't be made, is passed over and the others
    // are still tied. With three references and one unusable, two bonds are kept.
    if (geometry == nullptr) continue;
    TypedBond* bond = TypedBond::Create(m_dimSys, DimSysDTypeCoincident, {geometry, point}, 0.0,
                                        &position, nullptr);
    if (bond == nullptr) continue;
    bond->SetInfoString("Virtual Vertex bond");
    bond->AddToQSM();
    bonds.push_back(bond);
  }
}

}  // namespace ZEMUNIT015
