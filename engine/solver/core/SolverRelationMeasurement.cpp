// A value relation measured by the solver itself: its bond built in this solver with value 0,
// the bond's value made a variable and solved, and whether that value means anything for the
// geometry it joins.
#include <algorithm>
#include <cmath>
#include <list>

#include "foundation/Dir.h"
#include "configure/base/ConfigureOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DirectedDistanceBond.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/PlanarAngleBond.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
// In radians, so a cone and plane pass only when their angles agree to rounding level.
constexpr double kConeTolerance = 1e-11;

// Kinds whose direction is compared as an axis in the parallel and perpendicular tests below.
// Points, planes and spline curves stay out.
bool IsAxisType(DimSysGType type) {
  return type == DimSysGTypeLine || type == DimSysGTypeCircle || type == DimSysGTypeCylinder ||
         type == DimSysGTypeTorus || type == DimSysGTypeCone;
}

// Kinds that pass without a direction test when both geometries are among them, except for a pair
// of lines.
bool IsCurveOrPoint(DimSysGType type) {
  return type == DimSysGTypePoint || type == DimSysGTypeLine || type == DimSysGTypeCircle ||
         type == DimSysGTypeSplineCurve;
}

// The plane lies parallel to a straight line of the cone's surface.
bool PlaneAlongCone(LXUtils& lx, GeometryBase* plane, GeometryBase* cone) {
  auto* model = dynamic_cast<Geometry*>(cone);
  // A geometry that is not a Geometry has no frustum tag to query, so the pair counts as not
  // parallel.
  if (model == nullptr) return false;
  Dir axis;
  double halfAngle = 0.0;
  // A result of 0 is taken as no analytic data, and the test answers false instead of using the
  // preset half angle.
  if (lx.GetAnalyticData(model->GetFrustumGeomTag(), nullptr, nullptr, nullptr, &axis,
                                nullptr, &halfAngle, nullptr, nullptr, nullptr) == 0)
    return false;
  Dir normal;
  if (!plane->GetNormal(normal, true)) return false;
  // The clamp keeps rounding from pushing the dot product outside acos's domain, which would give
  // NaN. With a half angle of 30 degrees, a normal at 60 degrees to the axis gives d = -30, so d +
  // halfAngle is 0. The opposite normal, at 120 degrees, gives d = 30 and is caught by the second
  // comparison.
  const double d = std::acos(std::clamp(Vec::Dot(normal, axis), -1.0, 1.0)) - kHalfPi;
  return std::fabs(d + halfAngle) < kConeTolerance || std::fabs(d - halfAngle) < kConeTolerance;
}

}  // namespace

// A null relation returns true and leaves both outputs untouched. Otherwise false means nothing
// was measured, with value 0 and valid false, and true comes with valid set. The steps depend on
// each other: geometries, then the bond, then a variable on that bond, then the solve, and only
// then the value is read.
bool Solver::MeasureRelationValueAndValidate(Relation* relation, double& value, bool& valid) {
  if (relation == nullptr) return true;
  // The face set the offset bonds consult: the running configure's, else our own.
  Interaction* session = relation->GetInteraction();
  UpdateManager* update = nullptr;
  if (session != nullptr) {
    if (session->GetUpdateManager() == nullptr) session->CreateUpdateManager();
    update = session->GetUpdateManager();
  }
  if (update != nullptr && update->GetConfigureManager() != nullptr) {
    const ConfigureOptions* options = session->GetConfigureOptions();
    const Solver* running = update->GetSolver();
    // The set is copied only from a different solver running under this algorithm. In any other
    // running configure this solver keeps the set it already holds.
    if (options != nullptr && options->GetConfigureAlgorithm() == ZEM::ConfigureAlgorithm2 &&
        running != nullptr && running != this)
      m_planarFacesUsingFaceNormal = running->m_planarFacesUsingFaceNormal;
  } else {
    BuildPlanarFacesUsingFaceNormal(session);
  }
  // Nothing measured yet.
  value = 0.0;
  // Cleared before the first exit that can fail, so each false return below leaves the outputs in
  // this state.
  valid = false;
  const std::vector<Reference*>& references = relation->GetReferences();
  if (references.empty()) return false;
  // A subtype stands for its construction geometry.
  std::vector<GeometryBase*> geometries;
  // The order of the references is kept, because the bond takes its geometries by position and
  // IsRelationMeasurementValid pairs geometries[0] and [1] with references[0] and [1].
  for (Reference* reference : references) {
    if (reference == nullptr) return false;
    // The relation subtype is carried over by its number, so the two enumerations have to agree on
    // the values used here.
    const auto subtype = static_cast<GeometrySubtype>(relation->GetRelationSubtype(reference));
    Geometry* node = nullptr;
    GeometryBase* main = nullptr;
    std::vector<GeometryBase*> further;
    if (subtype != GeometrySubtypeNone) {
      GetOrMakeConstructionGeometryForRefDef(subtype, reference->GetRefDefPair(), node, main,
                                             further);
    } else {
      node = GetOrMakeGeometry(reference->GetRefDefPair(), true, false);
    }
    // The construction geometry takes precedence over the node. If neither was made, the relation
    // cannot be measured.
    GeometryBase* geometry = main != nullptr ? main : node;
    if (geometry == nullptr) return false;
    geometries.push_back(geometry);
  }
  // The bond type for the relation type.
  const ZEM::RelationType type = relation->GetType();
  DimSysDType dtype = DimSysDTypeDistance;
  // The result of this call is not consulted, so the preset distance type stands if the call
  // leaves dtype alone.
  GetDimSysDTypeForRelationType(type, dtype, geometries);
  // The bond, of value 0.
  Bond* bond = nullptr;
  if (type == ZEM::RelationTypeDirectedDistance) {
    DirectedDistanceBond* directed = DirectedDistanceBond::Create(m_dimSys, dtype, geometries, 0.0);
    SetBondHelpDataFromRelationReferences(relation, directed, nullptr);
    bond = directed;
  } else if (type == ZEM::RelationTypePlanarAngle) {
    // Unlike the other kinds, which start from 0, this bond starts from the angle its geometries
    // make now.
    const double angle = PlanarAngleBond::CalculateAngle(geometries);
    PlanarAngleBond* planar =
        PlanarAngleBond::Create(m_dimSys, dtype, geometries, angle, true, nullptr);
    // The perpendicular bonds go in here, because the shared code below adds just the main bond.
    if (planar != nullptr)
      for (TypedBond* perpendicular : planar->GetPerpendiculars()) AddBondToQSM(perpendicular);
    bond = planar;
  } else if (type == ZEM::RelationTypeOffset) {
    std::list<Bond*> further;
    bond = CreateOffsetBonds(dtype, geometries, 0.0, relation, further);
    // An offset may need several bonds. The returned one carries the measured value, and the
    // others have to be added separately.
    for (Bond* extra : further)
      if (extra != nullptr) AddBondToQSM(extra);
  } else {
    TypedBond* typed = TypedBond::Create(m_dimSys, dtype, geometries, 0.0, nullptr, nullptr);
    SetBondHelpDataFromRelationReferences(relation, typed, nullptr);
    bond = typed;
  }
  if (bond == nullptr) return false;
  // The value made a variable and solved.
  bond->AddToQSM();
  // The variable is made on a bond that is already in the system, and it is recorded in m_vNodes
  // and m_relationVNodes only once the system has accepted it.
  VNode* variable = VNode::Create(m_dimSys, bond);
  if (variable == nullptr) return false;
  if (!variable->AddToQSM()) return false;
  m_vNodes.push_back(variable);
  m_relationVNodes[relation] = variable;
  // Any result but 1 counts as a failed solve, so no value is read from it.
  if (SolveSystem(nullptr) != 1) return false;
  // A value without geometric meaning counts only where the solve moved nothing.
  if (!IsRelationMeasurementValid(relation, geometries))
    for (GeometryBase* geometry : geometries)
      if (GetDimSysTransform(geometry, nullptr) != 0) return false;
  // The value of the measured variable.
  value = m_dimSys->GetValue(variable);
  valid = true;
  return true;
}

// Only distance and offset relations are tested; other types pass at once. False is not final for
// the caller, which still accepts the value if the solve moved none of the geometries.
bool Solver::IsRelationMeasurementValid(Relation* relation,
                                        const std::vector<GeometryBase*>& geometries) {
  if (relation == nullptr) return false;
  const ZEM::RelationType type = relation->GetType();
  if (type != ZEM::RelationTypeDistance && type != ZEM::RelationTypeOffset) return true;
  if (geometries.size() < 2 || geometries[0] == nullptr || geometries[1] == nullptr) return false;
  GeometryBase* first = geometries[0];
  GeometryBase* second = geometries[1];
  LXUtils local;
  // The session's utilities are preferred, and the local object serves a solver without an
  // interaction.
  LXUtils& lx = m_interaction != nullptr ? m_interaction->GetLXUtils() : local;
  // The preset matches none of the kinds tested below, so a first geometry that reports no type
  // ends in the default case unless a centre is involved.
  DimSysGType g0 = DimSysGTypeSet;
  DimSysGType g1 = DimSysGTypeSet;
  first->GetGType(g0);
  second->GetGType(g1);
  const std::vector<Reference*>& references = relation->GetReferences();
  // A missing reference counts as a boundary.
  const ZEM::RelationSubtype s0 = references.size() >= 1
                                      ? relation->GetRelationSubtype(references[0])
                                      : ZEM::RelationSubtypeBoundary;
  const ZEM::RelationSubtype s1 = references.size() >= 2
                                      ? relation->GetRelationSubtype(references[1])
                                      : ZEM::RelationSubtypeBoundary;
  // Centres always measure.
  if (s0 == ZEM::RelationSubtypeCentre || s1 == ZEM::RelationSubtypeCentre) return true;
  // So do curves and points other than two lines.
  if (IsCurveOrPoint(g0) && IsCurveOrPoint(g1) && !(g0 == DimSysGTypeLine && g1 == DimSysGTypeLine))
    return true;
  // Other than two boundaries: axes and planes by their angle.
  if (s0 != ZEM::RelationSubtypeBoundary || s1 != ZEM::RelationSubtypeBoundary) {
    // One subtype other than boundary is enough to get here, so an axis measured against a
    // boundary is judged by these rules too. Pairs outside them, such as a point and a plane, have
    // no valid measurement.
    if (IsAxisType(g0) && IsAxisType(g1)) return first->IsParallel(second);
    if ((IsAxisType(g0) && g1 == DimSysGTypePlane) || (g0 == DimSysGTypePlane && IsAxisType(g1)))
      return first->IsPerpendicular(second);
    if (g0 == DimSysGTypePlane && g1 == DimSysGTypePlane) return first->IsParallel(second);
    return false;
  }
  // Two boundaries, by their kinds.
  switch (g0) {
    case DimSysGTypePoint:
      return true;
    case DimSysGTypeLine:
      // Two lines do reach this case, since the curve and point shortcut above leaves them out.
      if (g1 == DimSysGTypeLine) return first->IsParallel(second);
      if (g1 == DimSysGTypePlane) return first->IsPerpendicular(second);
      return false;
    case DimSysGTypeCircle:
      return g1 == DimSysGTypeCircle ? first->IsParallel(second) : true;
    case DimSysGTypePlane:
      if (g1 == DimSysGTypeLine || g1 == DimSysGTypeCylinder) return first->IsPerpendicular(second);
      if (g1 == DimSysGTypePlane) return first->IsParallel(second);
      if (g1 == DimSysGTypeCone) return PlaneAlongCone(lx, first, second);
      return false;
    case DimSysGTypeCylinder:
      if (g1 == DimSysGTypePlane) return first->IsPerpendicular(second);
      if (g1 == DimSysGTypeCylinder) return first->IsParallel(second);
      return false;
    case DimSysGTypeCone:
      // The arguments are swapped because PlaneAlongCone expects the plane first.
      return g1 == DimSysGTypePlane && PlaneAlongCone(lx, second, first);
    default:
      return false;
  }
}

}  // namespace ZEMUNIT015
