// The plate-space geometry of a wrap cut: inside planes and reference directions of the plates
// at a connector, the bend axis, angle and developed length, and the transform that carries a
// face of one plate into the unfolded space of its neighbour.
#include <cmath>
#include <limits>

#include "configure/base/ConnectorProperties.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/WrapCut.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr bool kSide0 = true;  // the toolkit layer's first side list

// The bend axis as the toolkit gives it for the session's connector axis type.
bool AskJointGeometry(Interaction* session, int32_t connector, Vec& position, Dir& direction) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(connector);
  if (params == nullptr) return false;
  KWMUtils::JointAskGeometry(*params, connector, session->GetConnectorAxisType(), position,
                             direction, &result, true, nullptr);
  return result == ZEM::ResultTypeSuccess;
}

bool AskJointPlates(Interaction* session, int32_t connector, int32_t& a, int32_t& b) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::JointAskPlates(session->GetVersion(), connector, a, &b, &result);
  return result == ZEM::ResultTypeSuccess;
}

// Plates of both faces and the joint between them; the faces pass through the host's
// alternates first.
bool FacesPlatesAndJoint(Interaction* session, int32_t& face1, int32_t& face2, int32_t& p1,
                         int32_t& p2, int32_t& joint, ZEM::ResultType* result) {
  // Both faces are in-out arguments: the plates are looked up from whatever tags the alternates
  // check leaves in them, and the caller sees those tags afterwards. The result pointer may be
  // null, as TestFindBendAngle passes it.
  WrapCut::CheckForAlternateBodyEntity(face1);
  WrapCut::CheckForAlternateBodyEntity(face2);
  p1 = session->FaceGetPlate(face1);
  p2 = session->FaceGetPlate(face2);
  joint = 0;
  return KWMUtils::PlatesFindJoint(session->GetVersion(), p1, p2, joint, result);
}

}  // namespace

// Picks the plate side nearer the bend axis and turns its normal away from the axis. With sides at
// z=0 and z=2 and the axis at z=-3 the distances are 3 and 5, so the side at z=0 is inside. Seen
// from z=2 the axis lies towards -z, so an inside normal of -z is flipped to +z, and one of +z is
// kept. The outputs are filled even when the return value is false, which reports that the axis
// point could not be projected.
bool WrapCut::PlateGetInsidePlaneWithRespectToConnector(Interaction* session, int32_t plate,
                                                        int32_t connector, Vec& point,
                                                        Dir& normal,
                                                        std::vector<int32_t>* outerFaces,
                                                        std::vector<int32_t>* innerFaces) {
  const ZEM::Version version = session->GetVersion();
  Vec q0, q1;
  const Dir m0 = KWMUtils::PlateAskLayerGeometry(version, plate, &q0, nullptr, kSide0);
  const Dir m1 = KWMUtils::PlateAskLayerGeometry(version, plate, &q1, nullptr, !kSide0);
  Vec axisPoint(0.0, 0.0, 0.0);
  Dir axisDirection;
  Vec position;
  // The axis point comes from the joint geometry if there is one, then from the second plate if
  // both plates are parallel, and otherwise stays at the model origin. Reading into position first
  // keeps a failed call from disturbing that default.
  if (AskJointGeometry(session, connector, position, axisDirection)) {
    axisPoint = position;
  } else {
    int32_t a = 0, b = 0;
    if (AskJointPlates(session, connector, a, b)) {
      Vec pa, pb;
      const Dir na = KWMUtils::PlateAskLayerGeometry(version, a, &pa, nullptr, kSide0);
      const Dir nb = KWMUtils::PlateAskLayerGeometry(version, b, &pb, nullptr, kSide0);
      // This point lies on side 0 of plate b, so when b itself is being measured d0 is 0 and the
      // choice of side rests on d1.
      if (Dir::IsParallel(na, nb)) axisPoint = pb;
    }
  }
  const double d0 = DistancePointToPlane(axisPoint, q0, m0);
  const double d1 = DistancePointToPlane(axisPoint, q1, m1);
  // At equal distances side 1 counts as inside. The point, the normal and the face lists below all
  // follow this one flag, so they describe the same side.
  const bool side0Inside = d1 > d0;
  // The inside plane's normal, turned to point away from the axis: the axis seen from the
  // outer plane lies on the side the inside normal must not point to.
  const Vec& otherPoint = side0Inside ? q1 : q0;
  const Dir& otherNormal = side0Inside ? m1 : m0;
  const Dir& insideNormal = side0Inside ? m0 : m1;
  point = side0Inside ? q0 : q1;
  Vec projected;
  // The line runs from the axis point along the outer plane's own normal, so projected is the foot
  // of the perpendicular and axisPoint - projected is parallel to that normal. That is what allows
  // the test for coincidence with the inside normal below.
  const bool ok = IntersectLineWithPlane(axisPoint, otherNormal, otherPoint, otherNormal, &projected);
  normal = insideNormal;
  if (ok && Vec::IsCoincident(Dir::FromVec(axisPoint - projected), insideNormal))
    normal = -insideNormal;
  // Faces are returned only if both lists are given. They are appended, so a caller can gather the
  // faces of several plates in the same lists.
  if (outerFaces != nullptr && innerFaces != nullptr) {
    std::vector<int32_t> side0, side1;
    KWMUtils::PlateAskLayerFacesBySide(version, plate, &side0, &side1, nullptr);
    const std::vector<int32_t>& outer = side0Inside ? side1 : side0;
    const std::vector<int32_t>& inner = side0Inside ? side0 : side1;
    outerFaces->insert(outerFaces->end(), outer.begin(), outer.end());
    innerFaces->insert(innerFaces->end(), inner.begin(), inner.end());
  }
  return ok;
}

// Hands on just the normal. A caller that must know whether the projection worked has to call
// PlateGetInsidePlaneWithRespectToConnector itself.
Dir WrapCut::PlateGetNormalAwayFromAxis(Interaction* session, int32_t plate, int32_t connector) {
  Vec point;
  Dir normal;
  PlateGetInsidePlaneWithRespectToConnector(session, plate, connector, point, normal, nullptr,
                                            nullptr);
  return normal;
}

// Normals that both point away from the axis are opposite when the plates lie folded back on each
// other: plates at z=1 and z=-1 around an axis at z=0 give +z and -z. Two coplanar plates with the
// axis on one side give equal normals, hence false.
bool WrapCut::ConnectorPlateNormalsAreOpposite(Interaction* session, int32_t connector) {
  int32_t a = 0, b = 0;
  if (!AskJointPlates(session, connector, a, b)) return false;
  Vec pointA, pointB;
  Dir normalA, normalB;
  if (!PlateGetInsidePlaneWithRespectToConnector(session, a, connector, pointA, normalA, nullptr,
                                                 nullptr) ||
      !PlateGetInsidePlaneWithRespectToConnector(session, b, connector, pointB, normalB, nullptr,
                                                 nullptr))
    return false;
  return Vec::IsCoincident(normalA, -normalB);
}

// The joint geometry comes first. Only when it fails and the plates are folded flat is the axis
// taken from a bend construction, which needs the session to hold one for this connector.
bool WrapCut::GetConnectorPositionAndDirection(Interaction* session, int32_t connector,
                                               Vec& position, Dir& direction) {
  if (AskJointGeometry(session, connector, position, direction)) return true;
  int32_t a = 0, b = 0;
  if (!AskJointPlates(session, connector, a, b)) return false;
  const Dir na = PlateGetNormalAwayFromAxis(session, a, connector);
  const Dir nb = PlateGetNormalAwayFromAxis(session, b, connector);
  if (!Vec::IsCoincident(na, -nb)) return false;
  // Folded flat: the axis of the session's bend construction of this connector.
  for (BendConstruction* bend : session->GetBendConstructions()) {
    if (bend == nullptr) continue;
    // The connector stored in the construction may have an alternate, so it has to be mapped
    // before it is compared with the connector asked for.
    int32_t own = bend->GetConnector();
    CheckForAlternateBodyEntity(own);
    if (own != connector) continue;
    // The inner geometry is preferred and the outer one stands in if it is absent. A construction
    // with neither is passed over, and the search goes on with the next.
    Reference* geometry =
        bend->GetInnerGeometry() != nullptr ? bend->GetInnerGeometry() : bend->GetOuterGeometry();
    if (geometry == nullptr) continue;
    int32_t entity = geometry->GetEntityTag();
    CheckForAlternateBodyEntity(entity);
    session->GetLXUtils().GetAnalyticData(entity, nullptr, nullptr, &position, &direction,
                                          nullptr, nullptr, nullptr, nullptr, nullptr);
    return true;
  }
  return false;
}

// Asks the joint geometry alone, without the fallback to bend constructions that
// GetConnectorPositionAndDirection has.
Dir WrapCut::GetConnectorDirection(Interaction* session, int32_t connector) {
  Vec position;
  Dir direction;
  AskJointGeometry(session, connector, position, direction);
  return direction;
}

// The same comparison as ConnectorPlateNormalsAreOpposite, but it does not require the inside
// plane of both plates to be computed successfully.
bool WrapCut::IsConnectorFoldedFlat(Interaction* session, int32_t connector) {
  int32_t a = 0, b = 0;
  if (!AskJointPlates(session, connector, a, b)) return false;
  return Vec::IsCoincident(PlateGetNormalAwayFromAxis(session, a, connector),
                           -PlateGetNormalAwayFromAxis(session, b, connector));
}

void WrapCut::GetFaceEdgesParallelToDirection(const std::vector<int32_t>& faces,
                                              const Dir& direction,
                                              std::vector<int32_t>& edges,
                                              std::map<int32_t, int32_t>& faceOfEdge) {
  LXUtils lx;
  for (int32_t face : faces) {
    std::vector<int32_t> own;
    lx.FaceAskEdges(face, own);
    for (int32_t edge : own) {
      // An edge without analytic data has class 0 and is skipped, because it has no single
      // direction to compare.
      Dir along;
      if (lx.GetAnalyticData(edge, nullptr, nullptr, nullptr, &along, nullptr, nullptr, nullptr,
                             nullptr, nullptr) == 0 ||
          !Dir::IsParallel(along, direction))
        continue;
      // An edge shared by two of the faces is listed once, while the map keeps the face visited
      // last. Every listed edge therefore has a face in the map, which
      // GetReferenceDirectionsForPlate relies on.
      if (faceOfEdge.find(edge) == faceOfEdge.end()) edges.push_back(edge);
      faceOfEdge[edge] = face;
    }
  }
}

// Builds a frame in the plate: out1 runs along the bend, its sense taken from the parallel edge
// nearest the connector, and out2 is perpendicular to out1 and to insideNormal. Taking the sense
// from an edge ties the sign of the bend angle to the plate's own faces rather than to the
// arbitrary sense of the axis.
void WrapCut::GetReferenceDirectionsForPlate(ZEM::Version version, int32_t plate,
                                             const Dir& insideNormal,
                                             const Dir& connectorDirection,
                                             const Vec& connectorPosition, Dir& out1, Dir& out2) {
  LXUtils lx;
  std::vector<int32_t> side0, side1;
  KWMUtils::PlateAskLayerFacesBySide(version, plate, &side0, &side1, nullptr);
  const std::vector<int32_t>* faces = &side0;
  if (!side0.empty()) {
    Dir first = -insideNormal;  // a face that is no plane is taken as differing
    lx.FaceAskPlaneNormal(side0.front(), first, nullptr);
    // The side is chosen by its first face alone: if that face's normal equals insideNormal the
    // first side is searched for edges, otherwise the second.
    if (!Vec::IsEqual(first, insideNormal)) faces = &side1;
  }
  std::vector<int32_t> edges;
  std::map<int32_t, int32_t> faceOfEdge;
  GetFaceEdgesParallelToDirection(*faces, connectorDirection, edges, faceOfEdge);
  int32_t nearest = 0;
  double best = std::numeric_limits<double>::max();
  for (int32_t edge : edges) {
    Vec point;
    Dir along;
    lx.GetAnalyticData(edge, nullptr, nullptr, &point, &along, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    const double distance = DistanceBetweenLines(point, along, connectorPosition,
                                                 connectorDirection);
    // The first edge is accepted whatever its distance, and at equal distances the earlier edge
    // stays.
    if (nearest == 0 || distance < best) {
      nearest = edge;
      best = distance;
    }
  }
  // Without such an edge the connector direction stands as it is.
  out1 = connectorDirection;
  if (nearest != 0) {
    Dir chord = connectorDirection;
    lx.EdgeAskChordDirectionInFace(nearest, faceOfEdge[nearest], chord);
    if (!Dir::IsSameSense(chord, connectorDirection)) out1 = -connectorDirection;
  }
  Dir t = Dir::UnitNormal(insideNormal, out1);
  // Fixes the sense so that out2 x out1 points along insideNormal. With insideNormal +z and out1
  // +x, a t of +y gives y x x = -z, so t becomes -y. The angle and translation in
  // FacesGetTransformBetweenPlateSpace depend on this handedness.
  if (Vec::Dot(Vec::Cross(t, out1), insideNormal) <= 0) t = -t;
  out2 = t;
}

bool WrapCut::GetAxisOffsetAndNeutralOffset(Interaction* session, int32_t plate,
                                            int32_t connector, double& axisOffset,
                                            double& neutralOffset, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  const ZEM::Version version = session->GetVersion();
  ZEM::ResultType radiusResult = ZEM::ResultTypeSuccess;
  // The axis offset is the joint's radius. It is written before any check, so it is meaningful to
  // a caller only when the method returns true.
  axisOffset = KWMUtils::JointAskRadius(version, connector, &radiusResult);
  ZEM::ResultType thicknessResult = ZEM::ResultTypeSuccess;
  const double thickness = KWMUtils::PlateAskThickness(version, plate, &thicknessResult);
  // The first failure is kept; a later success does not hide it.
  result = radiusResult != ZEM::ResultTypeSuccess ? radiusResult : thicknessResult;
  double factor = 0.0;
  if (!ConnectorProperties(session, connector).GetConnectorNeutralFactor(factor)) {
    result = ZEM::ResultTypeNeutralFactorNotSet;
    return false;
  }
  // The neutral factor is a fraction of the plate thickness: a factor of 0.4 on a plate 2 thick
  // puts the neutral layer 0.8 from the inside. If the factor is not set, neutralOffset is left
  // unwritten.
  neutralOffset = factor * thickness;
  return result == ZEM::ResultTypeSuccess;
}

bool WrapCut::TestFacesGetAxisOffsetAndNeutralOffset(Interaction* session, int32_t face1,
                                                     int32_t face2, double& axisOffset,
                                                     double& neutralOffset,
                                                     ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  int32_t p1 = 0, p2 = 0, joint = 0;
  if (!FacesPlatesAndJoint(session, face1, face2, p1, p2, joint, &result)) return false;
  // The thickness is that of the first face's plate, so swapping the faces matters if the two
  // plates differ in thickness.
  return GetAxisOffsetAndNeutralOffset(session, p1, joint, axisOffset, neutralOffset, result);
}

bool WrapCut::FacesGetTransformBetweenPlateSpace(Interaction* session, int32_t face1,
                                                 int32_t face2, Xform& transform,
                                                 ZEM::ResultType& result) {
  WrapCut::CheckForAlternateBodyEntity(face1);
  WrapCut::CheckForAlternateBodyEntity(face2);
  const int32_t p1 = session->FaceGetPlate(face1);
  const int32_t p2 = session->FaceGetPlate(face2);
  // Faces of the same plate need no unfolding. The test for 0 keeps two faces that belong to no
  // plate from being taken as sharing one.
  if (p1 != 0 && p1 == p2) {
    transform = Xform::Identity();
    return true;
  }
  int32_t joint = 0;
  if (!KWMUtils::PlatesFindJoint(session->GetVersion(), p1, p2, joint, &result)) return false;
  const Dir w1 = PlateGetNormalAwayFromAxis(session, p1, joint);
  const Dir w2 = PlateGetNormalAwayFromAxis(session, p2, joint);
  Vec position;
  Dir direction;
  if (!GetConnectorPositionAndDirection(session, joint, position, direction)) return false;
  const ZEM::Version version = session->GetVersion();
  Dir d1, e1, d2, e2;
  GetReferenceDirectionsForPlate(version, p1, w1, direction, position, d1, e1);
  GetReferenceDirectionsForPlate(version, p2, w2, direction, position, d2, e2);
  // The angle leads from the first plate's normal to the second's and is signed about d1. The
  // rotation below must use the same d1, or it would turn the wrong way.
  const double theta = SignedAngleBetweenDirs(w1, w2, d1);
  double axisOffset = 0.0, neutralOffset = 0.0;
  if (!GetAxisOffsetAndNeutralOffset(session, p1, joint, axisOffset, neutralOffset, result))
    return false;
  // Arc length of the neutral layer, with theta in radians. A radius of 3, a neutral offset of 0.8
  // and a quarter turn give 3.8 * 1.5708, about 5.97. A negative angle gives a negative length, so
  // the shift along e2 reverses with the bend.
  const double length = (axisOffset + neutralOffset) * theta;
  Xform rotation;
  Xform::SetRotationSinCos(rotation, d1, std::sin(theta), std::cos(theta));
  // A bare rotation turns about the model origin. Adding position - R * position leaves the axis
  // point where it is, so the turn happens about the bend axis.
  const Vec pivot = position - Xform::RotateVec(rotation, position);
  rotation.t[0] = pivot.x;
  rotation.t[1] = pivot.y;
  rotation.t[2] = pivot.z;
  Xform translation;
  translation.t[0] = length * e2.x;
  translation.t[1] = length * e2.y;
  translation.t[2] = length * e2.z;
  Xform::Compose(transform, translation, rotation);
  return true;
}

bool WrapCut::TestFindBendAngle(Interaction* session, int32_t face1, int32_t face2,
                                double& angle, Dir* axisDirection, Vec* axisPosition) {
  // The angle is 0 on every failure, so only the return value tells a failure from plates that are
  // not bent.
  angle = 0.0;
  int32_t p1 = 0, p2 = 0, joint = 0;
  if (!FacesPlatesAndJoint(session, face1, face2, p1, p2, joint, nullptr)) return false;
  const Dir w1 = PlateGetNormalAwayFromAxis(session, p1, joint);
  const Dir w2 = PlateGetNormalAwayFromAxis(session, p2, joint);
  Vec position;
  Dir direction;
  if (!GetConnectorPositionAndDirection(session, joint, position, direction)) return false;
  Dir d1, e1;
  GetReferenceDirectionsForPlate(session->GetVersion(), p1, w1, direction, position, d1, e1);
  angle = SignedAngleBetweenDirs(w1, w2, d1);
  // The angle's sign holds for d1 and not for the connector direction, which may run the other
  // way. A caller that uses both must take the axis from here.
  if (axisDirection != nullptr) *axisDirection = d1;
  if (axisPosition != nullptr) *axisPosition = position;
  return true;
}

// The output is direction or its reverse, not the computed normal itself. The return value says
// whether the normal of a and b, in that order, already agreed with direction, so swapping a and b
// can change the answer.
bool WrapCut::CommonNormalRelativeToDir(Dir& a, Dir& b, Dir& direction, Dir& out) {
  const Dir n = Dir::UnitNormal(a, b);
  if (Dir::IsSameSense(n, direction)) {
    out = direction;
    return true;
  }
  out = -direction;
  return false;
}

double WrapCut::MeasureBendAngle(Dir& a, Dir& b, Dir& axis) {
  return SignedAngleBetweenDirs(a, b, axis);
}

// Only two planes can be measured, and they must be parallel once the first has been moved. In all
// other cases the method returns false and leaves distance untouched.
bool WrapCut::MeasureDistancesBetweenGeometriesUnderTransform(int32_t& entity1,
                                                              ZEM::RelationSubtype,
                                                              int32_t& entity2,
                                                              ZEM::RelationSubtype,
                                                              Xform transform,
                                                              double& distance) {
  LXUtils lx;
  Vec p1, p2;
  Dir n1, n2;
  const int32_t class1 = lx.GetAnalyticData(entity1, nullptr, nullptr, &p1, &n1, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
  const int32_t class2 = lx.GetAnalyticData(entity2, nullptr, nullptr, &p2, &n2, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
  if (class1 != LX_CLASS_plane || class2 != LX_CLASS_plane) return false;
  // The point takes the whole transform but the normal only its rotation, since a direction has no
  // position to shift. If the first plane lands at z=5 and the second lies at z=7, they are 2
  // apart.
  const Vec moved = Xform::TransformedPoint(transform, p1);
  const Dir turned = Xform::RotateDir(transform, n1);
  if (!Dir::IsParallel(turned, n2)) return false;
  distance = DistancePointToPlane(p2, moved, turned);
  return true;
}

}  // namespace ZEMUNIT015
