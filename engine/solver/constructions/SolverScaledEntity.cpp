/*
 * Makes one entity follow the solver's scale value about a fixed centre. Create sorts the entity
 * by geometry class and Build bonds it accordingly: sizes and distances from the centre are tied
 * to the shared scale variable by linear equations, while fixed construction lines through the
 * centre stop lines from turning and vertices from leaving their ray. ScaleLine and ScaleVertex do
 * this work through MakeLine, MakeBond and TieToScaleVariable. Start values are measured when the
 * bonds are made, so a scale of 1 reproduces the geometry as it stood then.
 */
#include "solver/constructions/SolverScaledEntity.h"

#include <lithocore/lx.h>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "session/Interaction.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/core/EquationCoefficientBase.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/LinearEquation.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"

namespace ZEMUNIT015 {

namespace {

// The class asked for is that of the underlying geometry, so a vertex arrives as a point and an
// edge as its curve. Any class not listed makes Create return null.
bool KindOfClass(int32_t geometryClass, int& kind) {
  switch (geometryClass) {
    case LX_CLASS_point:
      kind = SolverScaledEntity::KindVertex;
      return true;
    case LX_CLASS_line:
      kind = SolverScaledEntity::KindStraightEdge;
      return true;
    case LX_CLASS_circle:
      kind = SolverScaledEntity::KindCircularEdge;
      return true;
    case LX_CLASS_bcurve:
      kind = SolverScaledEntity::KindHeightLockedBcurve;
      return true;
    default:
      return false;
  }
}

}  // namespace

SolverScaledEntity* SolverScaledEntity::Create(Solver* solver, int entity,
                                               const Vec& scaleCentre) {
  if (solver == nullptr) return nullptr;
  int kind = 0;
  if (!KindOfClass(LXUtils().EntityAskGeometryClass(entity), kind)) return nullptr;
  Profile* profile = nullptr;
  Interaction* session = solver->GetInteraction();
  // The pointer is reset when the answer is no, so nothing the query may have written to it is
  // used.
  if (session == nullptr || !session->IsProfileWireEntity(entity, &profile)) profile = nullptr;
  // Lines are kept from turning within the profile's plane; without one there is no plane.
  if (profile == nullptr && (kind == KindStraightEdge || kind == KindHeightLockedBcurve))
    return nullptr;
  auto* made = new SolverScaledEntity(solver, entity, kind, profile, scaleCentre);
  // Build reports no result, so a returned record may hold few bonds or none if geometry was
  // missing. GetScalingBonds shows what was tied.
  made->Build();
  return made;
}

SolverScaledEntity::SolverScaledEntity(Solver* solver, int entity, int kind, Profile* profile,
                                       const Vec& scaleCentre)
    : SolverConstruction(solver),
      m_entity(entity),
      m_kind(kind),
      m_profile(profile),
      m_scaleCentre(scaleCentre) {
  LXUtils lx;
  // Filled for vertices only; for edges the recorded position is left as the member was
  // initialised.
  if (lx.EntityIsVertex(entity)) lx.VertexAskPositionChecked(entity, m_recordedPosition);
}

bool SolverScaledEntity::AddSupports(GNode* node) {
  // Here m_nodes receives just the fixed lines through the centre that MakeLine registers. Any
  // other node is answered with true and without work, and for a known one the solver is asked
  // about the entity itself.
  if (m_nodes.count(node) == 0) return true;
  return m_solver->AddSupports(RefDefPair(m_entity, nullptr));
}

bool SolverScaledEntity::AddDirectConditions(GNode* node) {
  if (m_nodes.count(node) == 0) return true;
  return m_solver->AddDirectConditions(RefDefPair(m_entity, nullptr));
}

// Appends without clearing, so the count returned covers this entity's bonds alone and may be
// smaller than the list.
int SolverScaledEntity::GetScalingBonds(std::vector<Bond*>& out) const {
  for (const auto& record : m_scaling) out.push_back(record.first);
  return static_cast<int>(m_scaling.size());
}

void SolverScaledEntity::Build() {
  const RefDefPair pair(m_entity, nullptr);
  switch (m_kind) {
    case KindStraightEdge: {
      Geometry* edge = m_solver->GetOrMakeGeometry(pair, true, false);
      DimSysGType type;
      if (edge != nullptr && edge->GetGType(type)) ScaleLine(edge, true);
      break;
    }
    case KindCircularEdge: {
      std::vector<GeometryBase*> made;
      // The first call makes the centre if needed, the lookup after it fetches the node. The
      // centre is scaled like a vertex, so the circle moves as well as grows.
      m_solver->GetOrMakeConstructionGeometry(GeometrySubtypeCentre, pair, made);
      if (GeometryBase* centre = m_solver->GetConstructionGeometry(pair, GeometrySubtypeCentre))
        ScaleVertex(centre, false);
      Geometry* circle = m_solver->GetOrMakeGeometry(pair, true, false);
      double radius = 0.0;
      // Without a radius the circle gets no size bond, but the bonds already placed on its centre
      // remain.
      if (circle == nullptr || !circle->GetRadius(radius)) break;
      Bond* bond = MakeBond(DimSysDTypeRadius, circle, nullptr, radius,
                            FormatString("Scaling bond for circular edge %s",
                                         DescribeEntity(m_entity).c_str()));
      // A circle of radius 5 gets the factor 5, so a scale of 1.2 drives its radius to 6.
      TieToScaleVariable(bond, radius);
      break;
    }
    case KindVertex:
      if (Geometry* vertex = m_solver->GetOrMakeGeometry(pair, true, false))
        ScaleVertex(vertex, true);
      break;
    case KindHeightLockedBcurve:
      // The curve's construction is looked up, not made, and GetTangentLines lists what it holds
      // at that moment. Both the construction and its tangent lines must therefore exist before
      // this entity is built.
      if (SolverHeightLockedBcurve* curve = m_solver->FindSolverHeightLockedBcurve(m_entity)) {
        std::vector<GeometryBase*> lines;
        curve->GetTangentLines(lines);
        for (GeometryBase* line : lines)
          if (line != nullptr) ScaleLine(line, false);
      }
      break;
    default:
      break;
  }
}

// Here itself is true for the entity's own line and false for a tangent line standing in for a
// curve. A tangent line is only kept from turning; its distance from the centre is left free.
void SolverScaledEntity::ScaleLine(GeometryBase* line, bool itself) {
  Vec location;
  Dir direction;
  if (m_profile == nullptr || !line->GetLocation(location, true) ||
      !line->GetDirection(direction, true))
    return;
  const std::string entity = DescribeEntity(m_entity);
  // A fixed line through the centre, square to the line within the profile's plane.
  GeometryBase* held =
      MakeLine(m_scaleCentre, Dir::UnitNormal(m_profile->GetPlaneNormal(), direction), true);
  if (held == nullptr) return;
  held->SetInfoString(FormatString(
      itself ? "Construction line for scaled linear edge %s"
             : "Construction line for construction plane linked to scaled edge %s",
      entity.c_str()));
  // Being perpendicular to a fixed line, the scaled line cannot turn within the profile's plane.
  // With plane normal (0,0,1) and a line along x, the held line runs along y, and the scaled line
  // stays parallel to x.
  MakeBond(DimSysDTypePerpendicular, line, held, 0.0,
           FormatString(itself ? "Scaling bond for linear edge %s"
                               : "Scaling bond for construction plane linked to %s",
                        entity.c_str()));
  if (!itself) return;
  GeometryBase* centrePoint = m_solver->FindOrMakeScaleCentrePoint();
  // Without a scale-value operation there is no centre point to measure from.
  if (centrePoint == nullptr) return;
  // A line at y = 4 with the centre at the origin gets the distance 4, and a scale of 1.5 moves it
  // to 6. A line through the centre gets the factor 0, so its distance stays 0 at every scale.
  const double distance = DistancePointToLine(m_scaleCentre, location, direction);
  Bond* bond = MakeBond(DimSysDTypeDistance, centrePoint, line, distance,
                        FormatString("Scaling bond for linear edge %s", entity.c_str()));
  TieToScaleVariable(bond, distance);
}

void SolverScaledEntity::ScaleVertex(GeometryBase* vertex, bool itself) {
  Vec location;
  if (!vertex->GetLocation(location, true)) return;
  const std::string entity = DescribeEntity(m_entity);
  const Vec toCentre = m_scaleCentre - location;
  // At the centre the vertex stays where it is.
  if (Vec::Length(toCentre) < LooseTolerance) {
    // A vector this short gives no dependable direction for the radial line, and scaling does not
    // move the centre itself. Fixing the vertex replaces both the distance and the line.
    vertex->SetInfoString(FormatString(
        "Scaling bond for vertex, special case coi to the scale centreScale centre, %s",
        entity.c_str()));
    vertex->AddToQSM();
    vertex->Fix(true);
    return;
  }
  const char* bondText =
      itself ? "Scaling bond for vertex %s" : "Scaling bond for construction vertex linked to %s";
  if (GeometryBase* centrePoint = m_solver->FindOrMakeScaleCentrePoint()) {
    // With the centre at the origin and the vertex at (3,4,0) the distance is 5. A scale of 2
    // makes it 10, and the radial line leaves (6,8,0) as the point on the vertex's side.
    const double distance = Vec::Length(toCentre);
    Bond* bond = MakeBond(DimSysDTypeDistance, centrePoint, vertex, distance,
                          FormatString(bondText, entity.c_str()));
    TieToScaleVariable(bond, distance);
  }
  const Dir radialDirection(toCentre);
  // Made even when there is no centre point: the vertex is then confined to its ray with no
  // distance driven by the scale.
  GeometryBase* radial = MakeLine(m_scaleCentre, radialDirection, true);
  if (radial == nullptr) return;
  radial->SetInfoString(FormatString(itself ? "Construction line for scaled vertex %s"
                                            : "Construction line for scaled construction vertex "
                                              "linked to %s",
                                     entity.c_str()));
  Set* set = vertex->GetSet();
  if (set == nullptr) {
    MakeBond(DimSysDTypeCoincident, radial, vertex, 0.0, FormatString(bondText, entity.c_str()));
    return;
  }
  // A vertex in a rigid set moves with its set: a line of the set runs along the radial line.
  GeometryBase* inSet = MakeLine(location, radialDirection, false);
  // This line is left free, unlike the radial one, because it has to travel with the set.
  if (inSet == nullptr) return;
  inSet->SetInfoString(FormatString(
      "Construction line in scaled vertex %s's set to prevent rotation", entity.c_str()));
  // Once the line belongs to the set, making it coincide with the fixed radial line lets the set
  // slide along the ray but not tilt away from it. A bond on the vertex alone would leave the set
  // free to turn about it.
  set->AddGeometry(inSet);
  MakeBond(DimSysDTypeCoincident, radial, inSet, 0.0, FormatString(bondText, entity.c_str()));
}

// The factor is the bond's value at a scale of 1. A null bond is accepted, so callers can pass on
// MakeBond's result unchecked.
void SolverScaledEntity::TieToScaleVariable(Bond* bond, double factor) {
  if (bond == nullptr) return;
  VNode* value = m_solver->FindOrMakeVnodeForBond(bond, nullptr, false);
  VNode* variable = m_solver->GetOrMakeSolverScaleValueVariable();
  // Without either variable the bond stays in the solver but gets no equation and is not listed by
  // GetScalingBonds.
  if (value == nullptr || variable == nullptr) return;
  value->AddToQSM();
  // factor * variable - value = 0.
  LinearEquation::Terms terms{{variable, m_solver->MakeSimpleEquationCoefficient(factor)},
                              {value, m_solver->MakeSimpleEquationCoefficient(-1.0)}};
  m_solver->AddEquation(LinearEquation::Create(m_solver->GetDimSys(), terms, 0.0, true));
  m_scaling.emplace_back(bond, factor);
}

// Lines through the centre are fixed and registered as this construction's nodes; other lines are
// returned free and unregistered.
GeometryBase* SolverScaledEntity::MakeLine(const Vec& point, const Vec& direction,
                                           bool throughCentre) {
  GeometryBase* line = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_line, point, Dir(direction), 0.0, 0.0, 0.0, true, nullptr);
  if (line == nullptr || !throughCentre) return line;
  AddNode(line);
  line->Fix(true);
  return line;
}

Bond* SolverScaledEntity::MakeBond(int type, GeometryBase* first, GeometryBase* second,
                                   double value, const std::string& text) {
  // A radius bond has a single geometry, so a null second is left out of the list instead of being
  // passed on.
  std::vector<GeometryBase*> geometries{first};
  if (second != nullptr) geometries.push_back(second);
  TypedBond* bond = TypedBond::Create(m_solver->GetDimSys(), static_cast<DimSysDType>(type),
                                      geometries, value, nullptr, nullptr);
  if (bond == nullptr) return nullptr;
  bond->SetInfoString(text);
  // Value bonds are driven by the scale variable, not held at their start value.
  if (type == DimSysDTypeDistance || type == DimSysDTypeRadius) bond->SetRigid(false);
  m_solver->AddBondToQSM(bond);
  // Keeps every bond made here, including the perpendicular and coincident ones, whereas m_scaling
  // holds only those with an equation.
  m_bonds.push_back(bond);
  return bond;
}

void SolverScaledEntity::AddNode(Node* node) {
  // The insertion result guards AddUser, so a node added twice gets this construction as its user
  // once.
  if (m_nodes.insert(node).second)
    if (auto* geometry = dynamic_cast<GNode*>(node)) geometry->AddUser(this);
}

}  // namespace ZEMUNIT015
