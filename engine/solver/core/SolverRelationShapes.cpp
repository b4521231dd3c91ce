// Relations that are no single typed bond. Between model entities coplanar, coplaxis and similar
// relations go to the solver library's auto-constrain module; with a profile entity the solver
// makes a fixed set of bonds itself. A tangent relation along an edge is bonded at the edge's
// vertex, or handed to the auto-constrain module when it is not between profile geometries.
#include <lithocore/lx.h>

#include "foundation/Assertions.h"
#include "foundation/PlaneThroughTwoLines.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/DimSysGType.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

// A null reference gives 0 without asking the kernel, so callers may compare classes without
// testing the reference first.
int32_t ClassOf(const Reference* reference) {
  return reference != nullptr ? LXUtils().EntityAskGeometryClass(reference->GetEntityTag()) : 0;
}

// These are the shapes that have both an axis and a radius, which the coplaxis and similar bonds
// below depend on.
bool IsCircleOrCylinder(int32_t kernelClass) {
  return kernelClass == LX_CLASS_circle || kernelClass == LX_CLASS_cyl;
}

}  // namespace

// Handles only the four types listed. A caller has to sort out every other relation type
// beforehand, since one that lands in the default branch trips the check and gets no bonds. A
// tangent relation that arrives here is always treated as one along an edge.
bool SolverRelation::AddRelationshipBonds() {
  switch (m_relation->GetType()) {
    case ZEM::RelationTypeSimilar:
      return AddSimilarBonds();
    case ZEM::RelationTypeTangent:
      return AddTangentAtEdgeBonds();
    case ZEM::RelationTypeCoPlanar:
      return AddCoPlanarBonds();
    case ZEM::RelationTypeCoPlaxis:
      return AddCoPlaxisBonds();
    default:
      Assertions::Check(false, "relation type without relationship");
      return false;
  }
}

// Looks up the geometries first and then picks who makes the bonds. Queued means the relation is
// already listed for the module and the caller is done. Profile means nothing was listed:
// geometries is filled in the order of the references and the caller must make the bonds itself.
// Callers turn Failed into false and Queued into true.
SolverRelation::ShapeRoute SolverRelation::StartShapeRoute(BRLRelationshipType type,
                                                           const ReferenceList& references,
                                                           std::vector<GeometryBase*>& geometries) {
  if (!GetGeometriesForReferences(m_solver, m_relation, references, geometries))
    return ShapeRoute::Failed;
  // Profile entities take the solver's own bonds; other relations go to the auto-constrain
  // module.
  Interaction* session = m_solver->GetInteraction();
  // One profile entity among the first two references is enough for the profile route. A third
  // reference, such as the plane of a coplaxis relation, has no say. Without an interaction the
  // loop does not run and the relation is queued.
  for (size_t i = 0; session != nullptr && i < references.size() && i < 2; ++i)
    if (references[i].first != nullptr &&
        session->IsProfileWireEntity(references[i].first->GetEntityTag(), nullptr))
      return ShapeRoute::Profile;
  m_solver->ListRelationshipForAddBonds(geometries, type, m_relation);
  return ShapeRoute::Queued;
}

// On the profile route this ends in one coincident bond, with each circle first replaced by a
// plane. A circle against a plane thus becomes plane on plane.
bool SolverRelation::AddCoPlanarBonds() {
  const ReferenceList references = BuildReferenceList();
  std::vector<GeometryBase*> geometries;
  const ShapeRoute route = StartShapeRoute(BRLRelationshipTypeCoplanar, references, geometries);
  if (route != ShapeRoute::Profile) return route == ShapeRoute::Queued;
  if (references.size() < 2) return false;
  // The order of the two matters for the test that follows. A plane first and a line second
  // succeeds without a bond, while a line first and a plane second goes on to the coincident bond.
  const int32_t classes[2] = {ClassOf(references[0].first), ClassOf(references[1].first)};
  // A line cannot hold the plane it lies in.
  if (classes[0] != LX_CLASS_line && classes[1] == LX_CLASS_line) return true;
  for (int i = 0; i < 2; ++i) {
    // Coincidence has to bind the circle's plane and not the curve, so the circle's entry in
    // geometries is overwritten. Entities of other classes keep the geometry found for their
    // reference.
    if (classes[i] != LX_CLASS_circle) continue;
    Geometry* node = nullptr;
    GeometryBase* plane = nullptr;
    std::vector<GeometryBase*> further;
    m_solver->GetOrMakeConstructionGeometryForRefDef(
        GeometrySubtypePlane, references[i].first->GetRefDefPair(), node, plane, further);
    if (plane == nullptr) return false;
    geometries[i] = plane;
  }
  return MakeAndAddBond(geometries, DimSysDTypeCoincident, 0.0);
}

// On the profile route a construction plane is laid through the two axes and three bonds tie
// everything to it: each axis lies in the plane, and the third entity stands perpendicular to it.
// No bond is made between the entities directly.
bool SolverRelation::AddCoPlaxisBonds() {
  const ReferenceList references = BuildReferenceList();
  std::vector<GeometryBase*> geometries;
  const ShapeRoute route = StartShapeRoute(BRLRelationshipTypeCoplaxis, references, geometries);
  if (route != ShapeRoute::Profile) return route == ShapeRoute::Queued;
  // Two axial entities, then a plane.
  if (references.size() != 3) return false;
  LXUtils lx;
  Vec points[3];
  Dir directions[3];
  for (int i = 0; i < 3; ++i) {
    Reference* reference = references[i].first;
    // Kernel data of an entity that belongs to an instance is read with the instance's transform,
    // so that the points and directions compared below share one space. An entity without an
    // instance is read with no transform.
    Instance* instance = reference->GetInstance();
    const Xform* transform = instance != nullptr ? &instance->GetXform() : nullptr;
    int32_t geometry = 0;
    const int32_t kernelClass =
        lx.GetAnalyticData(reference->GetEntityTag(), &geometry, transform, &points[i],
                           &directions[i], nullptr, nullptr, nullptr, nullptr, nullptr);
    // It is the axis that must lie in the common plane, so a circle or cylinder gives way to its
    // axis geometry. The first two entities must be of these classes; the third may be something
    // else and then keeps its own geometry.
    if (IsCircleOrCylinder(kernelClass)) {
      Geometry* node = nullptr;
      GeometryBase* axis = nullptr;
      std::vector<GeometryBase*> further;
      m_solver->GetOrMakeConstructionGeometryForRefDef(GeometrySubtypeAxis,
                                                       reference->GetRefDefPair(), node, axis,
                                                       further);
      if (axis == nullptr) return false;
      geometries[i] = axis;
    } else if (i < 2) {
      Assertions::Check(false, "coplaxis relation on an entity without axis");
    }
  }
  Vec point;
  Dir normal;
  // The plane holds both axes whether or not they meet exactly; the solve brings them in.
  PlaneThroughTwoLines(points[0], directions[0], points[1], directions[1], directions[2], point,
                       normal);
  // All three bonds must share this one plane. With a plane of its own for each bond, the two axes
  // would not be tied to each other.
  GeometryBase* plane = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_plane, point, normal, 0.0, 0.0, 0.0, true, nullptr);
  if (plane == nullptr) return false;
  // The entries run parallel to geometries: 0 and 1 are the axes held in the plane, 2 is the
  // entity perpendicular to it.
  const DimSysDType types[3] = {DimSysDTypeCoincident, DimSysDTypeCoincident,
                                DimSysDTypePerpendicular};
  for (int i = 0; i < 3; ++i) {
    std::vector<GeometryBase*> pair = {geometries[i], plane};
    if (!MakeAndAddBond(pair, types[i], 0.0)) return false;
  }
  return true;
}

// On the profile route similarity comes down to equal radii, so both entities must be circles or
// cylinders; two lines, for example, give false. The queued route returns before this test, so no
// class is checked for it here.
bool SolverRelation::AddSimilarBonds() {
  const ReferenceList references = BuildReferenceList();
  std::vector<GeometryBase*> geometries;
  const ShapeRoute route = StartShapeRoute(BRLRelationshipTypeSimilar, references, geometries);
  if (route != ShapeRoute::Profile) return route == ShapeRoute::Queued;
  if (references.size() < 2 || !IsCircleOrCylinder(ClassOf(references[0].first)) ||
      !IsCircleOrCylinder(ClassOf(references[1].first)))
    return false;
  return MakeAndAddBond(geometries, DimSysDTypeEqualRadius, 0.0);
}

// The lists firsts and seconds are parallel: entries with the same index form one tangent pair. A
// relation that is not between exactly two equivalence classes is bonded once from its own
// references. Between two classes, one pair stands for all members still held, and pairs with a
// relaxed member are bonded one by one.
bool SolverRelation::AddTangentAtEdgeBonds() {
  std::vector<std::pair<RefDefPair, Reference*>> firsts;
  std::vector<std::pair<RefDefPair, Reference*>> seconds;
  RefDefMap map;
  if (!m_relation->IsTangentAtEdgeRelation(&firsts, &seconds, false, &map)) return false;
  std::vector<EquivalenceClass*> classes;
  if (!m_relation->IsBetweenEquivalenceClasses(&classes) || classes.size() != 2)
    return AddTangentAtEdgePairBonds(BuildReferenceList(), nullptr, nullptr);
  bool answer = true;
  bool heldPairTaken = false;
  for (size_t i = 0; i < firsts.size() && i < seconds.size(); ++i) {
    Reference* first = firsts[i].second;
    Reference* second = seconds[i].second;
    if (first == nullptr || second == nullptr) continue;
    // A pair counts as relaxed as soon as one side has left its class, the first being tested
    // against classes[0] and the second against classes[1]. A null class never makes a pair
    // relaxed.
    const bool relaxed = (classes[0] != nullptr &&
                          FoundDataMember::IsMembershipRelaxed(first, classes[0])) ||
                         (classes[1] != nullptr &&
                          FoundDataMember::IsMembershipRelaxed(second, classes[1]));
    // With pairs 0 and 1 held and pair 2 relaxed, pair 0 is bonded, pair 1 is skipped because its
    // classes already carry the tangency over, and pair 2 gets a bond of its own, unless one of
    // its members is also relaxed from the relation itself.
    if (!relaxed) {
      // Of the pairs their classes hold, the first stands for all.
      if (heldPairTaken) continue;
      heldPairTaken = true;
    } else if (FoundDataMember::IsMembershipRelaxed(first, m_relation) ||
               FoundDataMember::IsMembershipRelaxed(second, m_relation)) {
      continue;
    }
    const ReferenceList references = {{first, GeometrySubtypeNone}, {second, GeometrySubtypeNone}};
    const std::vector<RefDefPair> pairs = {firsts[i].first, seconds[i].first};
    answer = AddTangentAtEdgePairBonds(references, &pairs, &map);
  }
  return answer;
}

// Finds one geometry per reference and then makes the bond. A B-curve needs the entity on the
// other side to find the vertex where they meet, and it also supplies the help point; any other
// entity uses its ordinary geometry. The entries of geometries and endVertices keep the index of
// their reference.
bool SolverRelation::AddTangentAtEdgePairBonds(const ReferenceList& references,
                                               const std::vector<RefDefPair>* pairs,
                                               const RefDefMap* map) {
  if (references.size() < 2) return false;
  LXUtils lx;
  std::vector<GeometryBase*> geometries;
  std::vector<bool> endVertices(references.size(), false);
  Vec helpPoint;
  bool hasHelpPoint = false;
  for (size_t i = 0; i < references.size(); ++i) {
    Reference* reference = references[i].first;
    GeometryBase* geometry = nullptr;
    if (reference != nullptr &&
        lx.EntityAskGeometryClass(reference->GetEntityTag()) == LX_CLASS_bcurve) {
      // The partner of reference 0 is 1, and the partner of any later one is 0. When pairs is
      // given, the partner's tag is taken from there and not from the reference.
      const size_t other = i == 0 ? 1 : 0;
      const int32_t otherTag = pairs != nullptr && pairs->size() > other
                                   ? (*pairs)[other].first
                                   : references[other].first->GetEntityTag();
      bool end = false;
      geometry = GetOrMakeTangentGeometry(m_solver, reference->GetEntityTag(), otherTag,
                                          helpPoint, end);
      endVertices[i] = end;
      hasHelpPoint = true;
    } else {
      geometry = GetGeometryForReference(m_solver, references[i]);
    }
    if (!Assertions::Check(geometry != nullptr, "tangent geometry missing")) return false;
    geometries.push_back(geometry);
  }
  // The list stays empty when the relation is queued for the auto-constrain module, and m_bonds
  // then keeps what it had.
  std::list<Bond*> made;
  const bool answer = MakeTangentAtEdgeBond(m_solver, geometries, made, m_relation,
                                            hasHelpPoint ? &helpPoint : nullptr, &endVertices, map);
  // Each pair's bonds replace the last pair's.
  if (!made.empty()) m_bonds = made;
  return answer;
}

// Returns null when the two entities share no vertex and have no contact, and helpPoint is then
// left as it was. A height-locked curve answers with a geometry made for the vertex position and
// endVertex false; any other curve answers with the geometry of the whole edge.
GeometryBase* SolverRelation::GetOrMakeTangentGeometry(Solver* solver, int32_t edge, int32_t other,
                                                       Vec& helpPoint, bool& endVertex) {
  LXUtils lx;
  endVertex = false;
  int32_t vertex = lx.EdgeFindCommonVertex(edge, other);
  // Tag 0 means that no common vertex exists. Contact points are the second choice, and of several
  // the first is taken.
  if (vertex == 0) {
    std::vector<int32_t> contacts;
    lx.EdgeFindContactPoints(edge, other, contacts);
    if (!contacts.empty()) vertex = contacts.front();
  }
  if (vertex == 0) return nullptr;
  GeometryBase* geometry = nullptr;
  if (solver->IsHeightLockedBcurve(edge)) {
    SolverHeightLockedBcurve* curve = solver->GetOrMakeSolverHeightLockedBcurve(edge);
    geometry = curve != nullptr ? curve->GetOrMakeTangentGeomAtVertexPosition(vertex) : nullptr;
  } else {
    geometry = solver->GetOrMakeGeometry(RefDefPair(edge, nullptr), true, true);
    endVertex = lx.VertexFindOnEdge(vertex, edge, nullptr) != 0;
  }
  helpPoint = lx.VertexAskPosition(vertex);
  return geometry;
}

// Makes a bond only for exactly two profile geometries. In every other case, such as one profile
// curve against one model edge, the relation is queued and the result is true with an empty bond
// list, so callers must not expect a bond from success alone.
bool SolverRelation::MakeTangentAtEdgeBond(Solver* solver, std::vector<GeometryBase*>& geometries,
                                           std::list<Bond*>& bonds, Relation* relation,
                                           const Vec* helpPoint, std::vector<bool>* endVertices,
                                           const RefDefMap* map) {
  bonds.clear();
  if (geometries.size() < 2 || solver->CountProfileGeometries(geometries, nullptr) != 2) {
    solver->ListRelationshipForAddBonds(geometries, BRLRelationshipTypeTangentAtEdge, relation);
    return true;
  }
  DimSysGType types[2] = {DimSysGType(0), DimSysGType(0)};
  if (!Assertions::Check(geometries[0]->GetGType(types[0]) && geometries[1]->GetGType(types[1]),
                         "tangent geometry without kind"))
    return true;
  // Two lines tangent at a common vertex run along one line, hence the coincident bond. Line with
  // circle and circle with circle stay tangent and need no starting parameters. Other pairs, such
  // as a line and a spline, get them from the help point if there is one.
  DimSysDType type = DimSysDTypeTangent;
  bool help = false;
  if (types[0] == DimSysGTypeLine && types[1] == DimSysGTypeLine) {
    type = DimSysDTypeCoincident;
  } else if (!(types[0] == DimSysGTypeLine && types[1] == DimSysGTypeCircle) &&
             !(types[0] == DimSysGTypeCircle &&
               (types[1] == DimSysGTypeLine || types[1] == DimSysGTypeCircle))) {
    help = helpPoint != nullptr;
  }
  TypedBond* bond = TypedBond::Create(solver->GetDimSys(), type, geometries[0], geometries[1], 0.0,
                                      nullptr);
  if (bond == nullptr) return false;
  // The relation's own help data goes on first, so that the loop below fills in only what the
  // relation left open.
  if (relation != nullptr) solver->ApplyTangentHelpDataToBond(relation, bond, map);
  if (help) {
    LXUtils lx;
    for (int i = 0; i < 2; ++i) {
      GeometryBase* other = geometries[i == 0 ? 1 : 0];
      if (!TypedBond::DoesGeometryRequireRequireHelpDataForBond(geometries[i], type, other))
        continue;
      const bool hasEndFlag = endVertices != nullptr && endVertices->size() > size_t(i);
      // Data from the relation wins over the help point. The end flag is cleared because the
      // parameter in use no longer comes from the vertex found for this edge.
      if (bond->DoesGeometryHaveHelpData(geometries[i])) {
        if (hasEndFlag) (*endVertices)[i] = false;
        continue;
      }
      // Only a Geometry has an entity tag on which the point can be turned into parameters, so
      // other kinds are passed over.
      auto* model = dynamic_cast<Geometry*>(geometries[i]);
      if (model == nullptr) continue;
      double u = 0.0;
      double v = 0.0;
      lx.EntityParameteriseVector(model->GetEntityTag(), *helpPoint, &u, &v, true);
      bond->SetHelpParams(i, u, v, hasEndFlag && (*endVertices)[i]);
    }
  }
  // The help parameters are in place before the bond enters the system. The bond is listed even if
  // adding it fails, so the caller still knows of it.
  const bool answer = solver->AddBondToQSM(bond);
  bonds.push_back(bond);
  return answer;
}

}  // namespace ZEMUNIT015
