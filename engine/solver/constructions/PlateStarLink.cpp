/*
 * Ties the folded and the flattened geometry of one bend together in the solver. Initialise has to
 * run before Build: it finds the connector between the two plates and works out the thickness,
 * inner radius and neutral factor behind the neutral radius and the developed length. Build then
 * makes a frame on each folded plate, carries the parent's frame into flattened space and sets the
 * child's flattened frame one developed length away from it. Its last step links bend angle and
 * flattened distance in a linear equation. The steps hand results on through the four frames and
 * m_bendAngle, so their order matters.
 */
#include "solver/constructions/PlateStarLink.h"

#include <lithocore/lx_tokens.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "configure/base/EquationData.h"
#include "foundation/Predicates.h"
#include "foundation/Xform.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/Plate.h"
#include "solver/constructions/SinglePlateStar.h"
#include "solver/constructions/SolverWrapCut.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/EquationCoefficientStepDragWrapCutBendRadiusRelationValue.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DirectedDistanceBond.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/PlanarAngleBond.h"
#include "solver/dimsys/RTNode.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverOperation.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// A null geometry yields a default-constructed location, so callers can hand over a missing
// connector point without branching first.
Vec LocationOf(GeometryBase* geometry) {
  Vec location;
  if (geometry != nullptr) geometry->GetLocation(location, false);
  return location;
}

Dir DirectionOf(GeometryBase* geometry) {
  Dir direction;
  if (geometry != nullptr) geometry->GetDirection(direction, false);
  return direction;
}

}  // namespace

// When the connector, its point or its axis is missing, the method returns before the thickness,
// radius and neutral factor are read. They then keep their initial 0.0, and so does the neutral
// radius computed from them.
void PlateStarLink::Initialise(SolverWrapCut* owner, ZEM::ResultType& result) {
  m_owner = owner;
  Interaction* session = m_owner->GetSession();
  Solver* solver = m_owner->GetSolver();
  const ZEM::Version version = session->GetVersion();

  int32_t joint = 0;
  KWMUtils::PlatesFindJoint(version, m_parentPlate, m_childPlate, joint, nullptr);
  m_connector = solver->FindConnector(joint);
  // The bend is measured from the connector's origin point and axis.
  if (m_connector == nullptr || m_connector->GetPoint() == nullptr ||
      m_connector->GetAxis() == nullptr) {
    result = ZEM::ResultTypeFailure;
    return;
  }

  // The thickness comes first: a radius held as an outer radius needs it.
  m_thickness = KWMUtils::PlateAskThickness(version, m_parentPlate, &result);
  bool bodyBeingOffset = false;
  if (OperationsManager* operations = session->GetOperationsManager()) {
    double offsetThickness = 0.0;
    const ZEMBody body = session->EntityGetParentBody(m_parentPlate);
    bodyBeingOffset = operations->IsBodyBeingOffset(body, offsetThickness);
    // While the body is being offset, the operation's thickness replaces the one read from the
    // plate. Both the outer radius conversion below and the neutral radius then work with the new
    // thickness.
    if (bodyBeingOffset) m_thickness = offsetThickness;
  }

  m_bendRadius = KWMUtils::JointAskRadius(version, joint, &result);
  Relation* relation = nullptr;
  bool innerRadius = false;
  bool fixedRadius = false;
  // A radius that an operation controls is taken from its relation and overrides the one read from
  // the joint.
  if (solver->BendRadiusIsPartOfOperation(joint, relation, innerRadius, fixedRadius) &&
      relation != nullptr) {
    m_bendRadius = relation->GetValue();
    // m_bendRadius is held as an inner radius. A relation with an outer radius of 5 on a plate of
    // thickness 2 gives 3.
    if (!innerRadius) m_bendRadius -= m_thickness;
  }

  // A joint listed among the owner's operation connectors takes the neutral factor from the
  // operation, and the others take the connector's own.
  m_neutralFactor = m_owner->GetOperationConnectors().count(joint) != 0
                        ? session->ConnectorGetOperationNeutralFactor(joint, result)
                        : session->ConnectorGetNeutralFactor(joint, result);

  m_measureFromInnerCylinder = IsMeasuredFromInnerCylinder(bodyBeingOffset);
}

// The inner cylinder is the default. The outer one is chosen only when the body is being offset,
// the first operation is a plate thickness offset, and that operation changes inside faces of both
// plates.
bool PlateStarLink::IsMeasuredFromInnerCylinder(bool bodyBeingOffset) const {
  if (!bodyBeingOffset) return true;
  Interaction* session = m_owner->GetSession();
  const int32_t connector = m_connector != nullptr ? m_connector->GetConnectorTag() : 0;
  Vec point;
  Dir normal;
  std::vector<int32_t> childFaces, childOther, parentFaces, parentOther;
  // Just the first face list of each call is used afterwards. The point and normal are required
  // outputs, and the second call reuses the same variables.
  WrapCut::PlateGetInsidePlaneWithRespectToConnector(session, m_childPlate, connector, point,
                                                     normal, &childFaces, &childOther);
  WrapCut::PlateGetInsidePlaneWithRespectToConnector(session, m_parentPlate, connector, point,
                                                     normal, &parentFaces, &parentOther);
  OperationsManager* operations = session->GetOperationsManager();
  SolverOperation* operation = operations != nullptr ? operations->GetFirstOperation() : nullptr;
  if (operation == nullptr || operation->GetType() != ZEM::OperationTypeOffsetFacesPlateThickness)
    return true;
  std::vector<int32_t> changed;
  operation->GetOperationFaces(changed);
  const std::set<int32_t> changes(changed.begin(), changed.end());
  auto anyChanged = [&changes](const std::vector<int32_t>& faces) {
    return std::any_of(faces.begin(), faces.end(),
                       [&changes](int32_t face) { return changes.count(face) != 0; });
  };
  // With inside faces 11 on the parent and 21 on the child, a change to 11 alone still returns
  // true, and a change to 11 and 21 returns false. An empty face list counts as unchanged and so
  // keeps the inner cylinder.
  return !(anyChanged(parentFaces) && anyChanged(childFaces));
}

void PlateStarLink::Build(ZEM::ResultType& result) {
  (void)result;
  Interaction* session = m_owner->GetSession();
  Solver* solver = m_owner->GetSolver();

  // The tag is read back from the plate the solver found, so it can differ from the one asked for.
  // Without a plate the asked tag stays and the direction geometry is null, which leaves the z
  // line without its bond.
  auto takePlate = [&](LinkFrame& frame, int tag) {
    frame.plate = solver->FindPlate(tag);
    frame.plateTag = frame.plate != nullptr ? frame.plate->GetPlateTag() : tag;
    frame.plateDirectionGeometry =
        frame.plate != nullptr ? frame.plate->GetOrMakePlateDirectionGeometry(session) : nullptr;
  };
  takePlate(m_parentFrame, m_parentPlate);
  takePlate(m_childFrame, m_childPlate);

  // These calls fill in each frame's normal and origin. The reference directions, the child's y
  // direction and the lines below are all derived from them.
  MakeNeutralLayerPoint(m_parentFrame);
  MakeNeutralLayerPoint(m_childFrame);

  const Vec axisPoint = LocationOf(m_connector != nullptr ? m_connector->GetPoint() : nullptr);
  const Dir axis = DirectionOf(m_connector != nullptr ? m_connector->GetAxis() : nullptr);
  WrapCut::GetReferenceDirectionsForPlate(session->GetVersion(), m_parentFrame.plateTag,
                                          m_parentFrame.normal, axis, axisPoint,
                                          m_parentFrame.xDirection, m_parentFrame.yDirection);
  // Both folded frames share one x direction along the bend axis. The y direction is worked out
  // anew from the child's own normal, because the child plate is turned about that axis.
  m_childFrame.xDirection = m_parentFrame.xDirection;
  m_childFrame.yDirection = Dir::UnitNormal(m_childFrame.xDirection, m_childFrame.normal);
  m_bendAxisDirection = m_parentFrame.xDirection;

  // The lines have to exist before the parallel bonds are made: AddBond skips null geometry
  // without reporting it, so a swapped order would lose the bonds unnoticed.
  MakeFrameGeometry(m_parentFrame);
  MakeFrameParallelBonds(m_parentFrame);
  MakeFrameGeometry(m_childFrame);
  MakeFrameParallelBonds(m_childFrame);

  const bool parentIsBase = m_parentPlate == m_owner->GetBasePlate();
  SinglePlateStar* parentStar = parentIsBase ? nullptr : m_owner->GetSinglePlateStar(m_parentPlate);

  MakeParentFlattenedFrame(parentIsBase, parentStar);
  // Set before MakeFrameGeometry, which makes a y line only for a frame with this flag. The
  // child's flattened origin lies on that line and the directed distance is measured along it;
  // without it no equation is made.
  m_parentFlattenedFrame.hasYLine = true;
  MakeFrameGeometry(m_parentFlattenedFrame);
  TieParentFlattenedFrame(parentIsBase, parentStar);

  // The developed length is the neutral radius times this angle, so it must be known before the
  // child's flattened frame is placed. With the initial angle of 0.0 both flattened origins would
  // coincide.
  m_bendAngle =
      WrapCut::MeasureBendAngle(m_parentFrame.normal, m_childFrame.normal, m_bendAxisDirection);

  MakeChildFlattenedFrame();
  MakeFrameGeometry(m_childFlattenedFrame);
  MakeFlattenedFramesParallel();
  MakeIntersectionPoint();
  MakeBendAllowanceEquation();
}

GeometryBase* PlateStarLink::MakePoint(const Vec& location) {
  return m_owner->GetSolver()->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_point, location, Dir(1.0, 0.0, 0.0), 0.0, 0.0, 0.0, true, nullptr);
}

GeometryBase* PlateStarLink::MakeLine(const Vec& location, const Dir& direction) {
  return m_owner->GetSolver()->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_line, location, direction, 0.0, 0.0, 0.0, true, nullptr);
}

// Bonds made here go to the solver but not into m_bonds, which holds just the angle and distance
// bonds of the equation.
void PlateStarLink::AddBond(DimSysDType type, GeometryBase* first, GeometryBase* second,
                            const char* info) {
  // A connector without an axis, or a plate without its construction, has nothing to tie.
  if (first == nullptr || second == nullptr) return;
  Solver* solver = m_owner->GetSolver();
  TypedBond* bond = TypedBond::Create(solver->GetDimSys(), type, first, second, 0.0, nullptr);
  if (bond == nullptr) return;
  if (info != nullptr) bond->SetInfoString(info);
  solver->AddBondToQSM(bond);
}

// Places the frame's origin on the neutral layer by stepping from the connector's point along the
// plate's normal, then holds it there with a distance bond to one of the bend's cylinders. The
// frame's plateTag must already be set, as the normal is looked up with it.
void PlateStarLink::MakeNeutralLayerPoint(LinkFrame& frame) {
  const int32_t connector = m_connector != nullptr ? m_connector->GetConnectorTag() : 0;
  frame.normal = WrapCut::PlateGetNormalAwayFromAxis(m_owner->GetSession(), frame.plateTag,
                                                     connector);
  const Vec axisPoint = LocationOf(m_connector != nullptr ? m_connector->GetPoint() : nullptr);
  // With inner radius 3, thickness 2 and neutral factor 0.4 the origin lies 2 * 0.4 + 3 = 3.8 from
  // the axis point.
  frame.origin = axisPoint + GetNeutralRadius() * frame.normal;
  frame.originPoint = MakePoint(frame.origin);

  GeometryBase* cylinder = nullptr;
  double value = 0.0;
  const char* format = nullptr;
  if (m_measureFromInnerCylinder) {
    cylinder = m_connector != nullptr ? m_connector->GetInnerCylinderGeometry() : nullptr;
    value = m_thickness * m_neutralFactor;
    format = "Wrapcut point P offset %0.3f from bend construction inner cylinder %u (on neutral "
             "layer)";
  } else {
    cylinder = m_connector != nullptr ? m_connector->GetOuterCylinderGeometry() : nullptr;
    // Both offsets describe the same layer. For radius 3, thickness 2 and factor 0.4, the inner
    // cylinder gives 3 + 0.8 = 3.8 and the outer one 5 - 1.2 = 3.8.
    value = m_thickness - m_thickness * m_neutralFactor;
    format = "Wrapcut point P offset %0.3f from bend construction outer cylinder %u (on neutral "
             "layer)";
  }
  // Without a cylinder the frame keeps its point, but nothing ties that point to the bend.
  if (cylinder == nullptr || frame.originPoint == nullptr) return;
  Solver* solver = m_owner->GetSolver();
  TypedBond* bond = TypedBond::Create(solver->GetDimSys(), DimSysDTypeDistance, cylinder,
                                      frame.originPoint, value, nullptr);
  if (bond == nullptr) return;
  char info[160];
  std::snprintf(info, sizeof info, format, value,
                static_cast<unsigned>(cylinder != nullptr ? cylinder->GetFrustumGeomTag() : 0));
  bond->SetInfoString(info);
  solver->AddBondToQSM(bond);
}

// Expects the origin, directions and origin point to be filled in. The lines join the set the
// origin point already has, or a new one that also takes in the point, so the whole frame belongs
// to one set.
void PlateStarLink::MakeFrameGeometry(LinkFrame& frame) {
  Solver* solver = m_owner->GetSolver();
  frame.xLine = MakeLine(frame.origin, frame.xDirection);
  frame.zLine = MakeLine(frame.origin, frame.normal);
  if (frame.hasYLine) frame.yLine = MakeLine(frame.origin, frame.yDirection);
  frame.set = frame.originPoint != nullptr ? frame.originPoint->GetSet() : nullptr;
  if (frame.set == nullptr) {
    frame.set = Set::Create(solver->GetDimSys(), true);
    if (frame.originPoint != nullptr) solver->UnionGeometryWithSet(frame.set, frame.originPoint);
  }
  for (GeometryBase* line : {frame.xLine, frame.zLine, frame.yLine})
    if (line != nullptr) solver->UnionGeometryWithSet(frame.set, line);
}

void PlateStarLink::MakeFrameParallelBonds(LinkFrame& frame) {
  AddBond(DimSysDTypeParallel, m_connector != nullptr ? m_connector->GetAxis() : nullptr,
          frame.xLine, nullptr);
  // The z line stands along the plate's normal. In the dimension system a line parallel to a
  // plane lies along it, so against a planar direction geometry the bond that keeps the line on
  // the normal is the perpendicular one.
  DimSysGType type = DimSysGTypeLine;
  // A direction geometry that cannot report its type is treated as not planar. If it is missing,
  // AddBond makes no bond at all.
  const bool planar = frame.plateDirectionGeometry != nullptr &&
                      frame.plateDirectionGeometry->GetGType(type) && type == DimSysGTypePlane;
  AddBond(planar ? DimSysDTypePerpendicular : DimSysDTypeParallel, frame.plateDirectionGeometry,
          frame.zLine, nullptr);
}

// Starts as a copy of the folded frame, which is already the answer for the base plate. For
// another parent, its star's transform carries the copy into flattened space.
void PlateStarLink::MakeParentFlattenedFrame(bool parentIsBase, SinglePlateStar* parentStar) {
  LinkFrame& flat = m_parentFlattenedFrame;
  flat.plateTag = m_parentFrame.plateTag;
  flat.plate = m_parentFrame.plate;
  flat.normal = m_parentFrame.normal;
  flat.plateDirectionGeometry = m_parentFrame.plateDirectionGeometry;
  flat.origin = m_parentFrame.origin;
  flat.xDirection = m_parentFrame.xDirection;
  flat.yDirection = m_parentFrame.yDirection;
  if (!parentIsBase && parentStar != nullptr) {
    const Xform unfold = parentStar->GetFlattenedTransform();
    // The origin is transformed as a point, while the three directions are just rotated, since a
    // shift has no effect on a direction.
    flat.origin = Xform::TransformedPoint(unfold, flat.origin);
    flat.xDirection = Xform::RotateDir(unfold, flat.xDirection);
    flat.yDirection = Xform::RotateDir(unfold, flat.yDirection);
    flat.normal = Xform::RotateDir(unfold, flat.normal);
  }
  flat.originPoint = MakePoint(flat.origin);
}

// Runs after MakeFrameGeometry because it ties the flattened z and x lines to their folded
// counterparts. On a plate other than the base, the star's flattened element takes the lines
// instead of coincident bonds; without an element they stay untied.
void PlateStarLink::TieParentFlattenedFrame(bool parentIsBase, SinglePlateStar* parentStar) {
  if (parentIsBase) {
    // Flattened space is real space on the base plate.
    AddBond(DimSysDTypeCoincident, m_parentFrame.zLine, m_parentFlattenedFrame.zLine, nullptr);
    AddBond(DimSysDTypeCoincident, m_parentFrame.xLine, m_parentFlattenedFrame.xLine, nullptr);
    return;
  }
  StarElement* element = parentStar != nullptr ? parentStar->GetFlattenedElement() : nullptr;
  if (element == nullptr) return;
  element->AddGeometry(m_parentFlattenedFrame.zLine, ZEM::ReferenceBehaviourModelling,
                       m_parentFrame.zLine);
  element->AddGeometry(m_parentFlattenedFrame.xLine, ZEM::ReferenceBehaviourModelling,
                       m_parentFrame.xLine);
}

// Unrolled, the child continues the parent's plane, so it takes over the parent's directions. The
// plate, tag and direction geometry in this frame are also the parent's; the child's own are in
// m_childFrame.
void PlateStarLink::MakeChildFlattenedFrame() {
  LinkFrame& child = m_childFlattenedFrame;
  const LinkFrame& parent = m_parentFlattenedFrame;
  // A neutral radius of 3.8 and an angle of pi/2 put the child's origin about 5.97 along the
  // parent's y direction.
  child.origin = parent.origin + GetDevelopedLength() * parent.yDirection;
  child.originPoint = MakePoint(child.origin);
  // This keeps the point on the y line but leaves it free to slide along it. How far it sits from
  // the parent's origin is the business of the distance bond and the equation.
  AddBond(DimSysDTypeCoincident, child.originPoint, parent.yLine, "pointB2CoiToCsysAYAxis");
  child.plateDirectionGeometry = parent.plateDirectionGeometry;
  child.xDirection = parent.xDirection;
  child.yDirection = parent.yDirection;
  child.normal = parent.normal;
  child.plate = parent.plate;
  child.plateTag = parent.plateTag;
  child.hasYLine = false;
}

void PlateStarLink::MakeFlattenedFramesParallel() {
  AddBond(DimSysDTypeParallel, m_childFlattenedFrame.xLine, m_parentFlattenedFrame.xLine, nullptr);
  AddBond(DimSysDTypeParallel, m_childFlattenedFrame.zLine, m_parentFlattenedFrame.zLine, nullptr);
}

void PlateStarLink::MakeIntersectionPoint() {
  Vec intersection;
  // Both folded origins were reached by stepping along their normals from the same axis point, so
  // the two z lines cross there. Parallel normals, as in a bend of 180 degrees, give no single
  // crossing, and the parent's normal is met with the bend axis instead.
  if (Dir::IsParallel(m_parentFrame.normal, m_childFrame.normal)) {
    const Vec axisPoint = LocationOf(m_connector != nullptr ? m_connector->GetPoint() : nullptr);
    const Dir axis = DirectionOf(m_connector != nullptr ? m_connector->GetAxis() : nullptr);
    ClosestPointsOfLines(m_parentFrame.origin, m_parentFrame.normal, axisPoint, axis,
                         &intersection, nullptr);
  } else {
    ClosestPointsOfLines(m_parentFrame.origin, m_parentFrame.normal, m_childFrame.origin,
                         m_childFrame.normal, &intersection, nullptr);
  }
  GeometryBase* point = MakePoint(intersection);
  AddBond(DimSysDTypeCoincident, point, m_parentFrame.zLine, "pointAzCoiToIntersectionPoint");
  AddBond(DimSysDTypeCoincident, point, m_childFrame.zLine, "pointBzCoiToIntersectionPoint");
  AddBond(DimSysDTypeCoincident, point, m_connector != nullptr ? m_connector->GetAxis() : nullptr,
          "connectorAxisCoiToIntersectionPoint");
}

// Expresses distance - neutral radius * angle = 0 between the flattened origins and the folded z
// lines. If a needed line or point is missing, no equation is added and m_linearEquation stays
// null.
void PlateStarLink::MakeBendAllowanceEquation() {
  Solver* solver = m_owner->GetSolver();
  GeometryBase* connectorAxis = m_connector != nullptr ? m_connector->GetAxis() : nullptr;
  Dir axis = DirectionOf(connectorAxis);
  // The angle bond must turn in the same sense as m_bendAxisDirection, which m_bendAngle was
  // measured about. A connector axis of (0, 0, -1) against a bend direction of (0, 0, 1) is
  // therefore reversed.
  if (!Dir::IsSameSense(axis, m_bendAxisDirection)) axis = -axis;
  GeometryBase* line =
      MakeLine(LocationOf(m_connector != nullptr ? m_connector->GetPoint() : nullptr), axis);
  AddBond(DimSysDTypeCoincident, connectorAxis, line, nullptr);

  std::vector<GeometryBase*> angleGeometries{m_parentFrame.zLine, m_childFrame.zLine, line};
  if (std::find(angleGeometries.begin(), angleGeometries.end(), nullptr) != angleGeometries.end())
    return;
  if (m_parentFlattenedFrame.originPoint == nullptr ||
      m_childFlattenedFrame.originPoint == nullptr || m_parentFlattenedFrame.yLine == nullptr)
    return;
  PlanarAngleBond* angle = PlanarAngleBond::Create(
      solver->GetDimSys(), DimSysDTypeAngle, angleGeometries,
      PlanarAngleBond::CalculateAngle(angleGeometries), false, nullptr);
  if (angle != nullptr) {
    // Angle and distance are both made non-rigid, because the equation relates their values to
    // each other instead of each being fixed by itself.
    angle->SetRigid(false);
    solver->AddBondToQSM(angle);
    m_bonds.push_back(angle);
  }
  DirectedDistanceBond* distance = DirectedDistanceBond::Create(
      solver->GetDimSys(), DimSysDTypeDistance,
      {m_parentFlattenedFrame.originPoint, m_childFlattenedFrame.originPoint,
       m_parentFlattenedFrame.yLine},
      GetDevelopedLength());
  if (distance != nullptr) {
    distance->SetRigid(false);
    solver->AddBondToQSM(distance);
    m_bonds.push_back(distance);
  }
  if (angle == nullptr || distance == nullptr) return;

  EquationCoefficientBase* distanceCoefficient = solver->MakeSimpleEquationCoefficient(1.0);
  EquationCoefficientBase* angleCoefficient = nullptr;
  const int32_t joint = m_connector != nullptr ? m_connector->GetConnectorTag() : 0;
  Relation* relation = nullptr;
  bool innerRadius = false;
  bool fixedRadius = false;
  // A radius that an operation is changing needs a coefficient that refers to the relation. A
  // fixed radius, or one outside any operation, gets a constant. The third argument tells an inner
  // radius (0.0) from an outer one (-1.0).
  if (solver->BendRadiusIsPartOfOperation(joint, relation, innerRadius, fixedRadius) &&
      !fixedRadius) {
    angleCoefficient = new EquationCoefficientStepDragWrapCutBendRadiusRelationValue(
        solver, this, innerRadius ? 0.0 : -1.0, relation);
    solver->AddEquationCoefficient(angleCoefficient);
  } else {
    angleCoefficient = solver->MakeSimpleEquationCoefficient(-GetNeutralRadius());
  }
  // The coefficients multiply the bond values and the sum is held at 0.0. With a neutral radius of
  // 3.8, an angle of pi/2 and a distance of 5.97 this reads 5.97 - 3.8 * 1.571 = 0, to rounding.
  EquationDataForBond data({{angle, angleCoefficient}, {distance, distanceCoefficient}}, 0.0,
                           true);
  m_linearEquation = solver->AddEquation(&data);
}

}  // namespace ZEMUNIT015
