// Configure algorithm 2: the connectors a planar-angle edit holds, and the rules that turn the
// two sides of the angle.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>

#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The face of the end's entries of the behaviour when there is exactly one such entry and it is
// a planar layer face; 0 otherwise.
int32_t SoleLayerPlaneOfKind(Interaction* session, const Relation::EndData* data,
                             ZEM::RelationEndBehaviourType kind) {
  if (data == nullptr) return 0;
  int32_t face = 0;
  int count = 0;
  for (const auto& [reference, behaviour] : data->supportingBehaviours) {
    if (behaviour != kind || reference == nullptr) continue;
    ++count;
    face = reference->GetEntityTag();
  }
  if (count != 1 || !session->FaceIsLayerFace(face)) return 0;
  LXUtils lx;
  if (lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_plane)
    return 0;
  return face;
}

bool PlaneOf(int32_t face, Vec& point, Dir& normal) {
  return LXUtils().GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr,
                                   nullptr, nullptr, nullptr) == LX_CLASS_plane;
}

// The joint of the plate nearest to and along the line, kept in the joint order on a tie.
void NearestJointAlongLine(ZEM::Version version, int32_t plate, const Vec& point,
                           const Dir& direction, bool needBothFaces, int& connector,
                           double& distance) {
  std::vector<int32_t> joints;
  KWMUtils::PlateAskJoints(version, plate, &joints, nullptr);
  for (int32_t joint : joints) {
    int32_t inner = 0, outer = 0;
    std::vector<int32_t> edges;
    KWMUtils::JointAskInnerAndOuterFaces(version, joint, inner, outer, edges);
    if (needBothFaces && (inner == 0 || outer == 0)) continue;
    if (inner == 0) continue;
    Vec axisPoint;
    Dir axis;
    if (LXUtils().GetAnalyticData(inner, nullptr, nullptr, &axisPoint, &axis, nullptr, nullptr,
                                  nullptr, nullptr, nullptr) == 0)
      continue;
    if (!Dir::IsParallel(axis, direction) ||
        !ConfigureManager2::CylindricalJointFace(version, joint, inner))
      continue;
    const double found = DistanceBetweenLines(axisPoint, axis, point, direction);
    if (distance < 0.0 || found < distance) {
      distance = found;
      connector = joint;
    }
  }
}

}  // namespace

bool ConfigureManager2::CylindricalJointFace(ZEM::Version version, int joint, int face) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  if (KWMUtils::JointAskAxisType(version, joint, &result) != KWM_axis_inside_plus_offset_c ||
      result != ZEM::ResultTypeSuccess)
    return false;
  const double jointRadius = KWMUtils::JointAskRadius(version, joint, &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  double faceRadius = 0.0;
  if (LXUtils().GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, &faceRadius, nullptr,
                                nullptr, nullptr, nullptr) == 0)
    return false;
  return std::fabs(faceRadius - jointRadius) <= 1e-8;
}

bool ConfigureManager2::IsCylindricalJointFace(int joint, int face) {
  return CylindricalJointFace(GetInteraction()->GetVersion(), joint, face);
}

void ConfigureManager2::ConnectorsToFixForPlanarAngle(Interaction* session, Relation* relation,
                                                      int* const connectors,
                                                      double* const distances) {
  connectors[0] = connectors[1] = 0;
  distances[0] = distances[1] = -1.0;
  if (session == nullptr || relation == nullptr) return;
  int32_t kind0[2] = {0, 0};
  int32_t kind2[2] = {0, 0};
  for (int end = 0; end < 2; ++end) {
    const Relation::EndData* data = relation->GetEndData(relation->GetReference(end));
    kind0[end] = SoleLayerPlaneOfKind(session, data, ZEM::RelationEndBehaviourTypeMoving);
    kind2[end] = SoleLayerPlaneOfKind(session, data, ZEM::RelationEndBehaviourTypeFixed);
  }
  int32_t faces[2] = {kind0[0], kind0[1]};
  if (kind0[0] == 0 && kind0[1] == 0) return;
  for (int end = 0; end < 2; ++end)
    if (faces[end] == 0) faces[end] = kind2[end];
  if (faces[0] == 0 || faces[1] == 0) return;

  const int32_t plateA = session->FaceGetPlate(faces[0]);
  const int32_t plateB = session->FaceGetPlate(faces[1]);
  if (plateA == plateB) return;

  const ZEM::Version version = session->GetVersion();
  std::vector<int32_t> joints;
  KWMUtils::PlateAskJoints(version, plateA, &joints, nullptr);
  for (int32_t joint : joints) {
    int32_t inner = 0, outer = 0;
    std::vector<int32_t> edges;
    KWMUtils::JointAskInnerAndOuterFaces(version, joint, inner, outer, edges);
    if (inner == 0 || outer == 0) continue;
    int32_t plate1 = 0, plate2 = 0;
    KWMUtils::JointAskPlates(version, joint, plate1, &plate2, nullptr);
    if (plate1 != plateB && plate2 != plateB) continue;
    // The plates are joined directly: that joint holds both sides, or none does.
    if (CylindricalJointFace(version, joint, inner)) {
      connectors[0] = connectors[1] = joint;
      distances[0] = distances[1] = 0.0;
    }
    return;
  }

  Vec pointA, pointB, linePoint;
  Dir normalA, normalB, lineDirection;
  if (!PlaneOf(faces[0], pointA, normalA) || !PlaneOf(faces[1], pointB, normalB)) return;
  if (!IntersectPlanes(pointA, normalA, pointB, normalB, &linePoint, &lineDirection)) return;
  NearestJointAlongLine(version, plateA, linePoint, lineDirection, false, connectors[0],
                        distances[0]);
  NearestJointAlongLine(version, plateB, linePoint, lineDirection, true, connectors[1],
                        distances[1]);
}

void ConfigureManager2::DetermineConnectorsToFixForPlanarAngleRelation(Relation* relation,
                                                                       int* const connectors,
                                                                       double* const distances) {
  ConnectorsToFixForPlanarAngle(GetInteraction(), relation, connectors, distances);
}

// The rule-making steps hand their rules to the manager's add-rule step and cluster definition,
// which stand with the running configure.
bool ConfigureManager2::CreatePlanarAngleConnectorRules(Relation*) { ZEM_NOT_BUILT(); }
void ConfigureManager2::CreatePlanarAngleRelationRules(Relation*) { ZEM_NOT_BUILT(); }
void ConfigureManager2::CreatePlanarAngleCoincidentEndRules(Relation*) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::CreatePlanarAngleAxisRule(Relation*, const Vec&, const Dir&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::CreatePlanarAngleRotationPointRule(Relation*, Reference*,
                                                           std::vector<PivotVertexData>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::AddPlateConnectorAxisRigidityRule(int, int) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
