// Configure algorithm 2: the connectors a planar-angle edit holds, and the rules that turn the
// two sides of the angle.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>
#include <memory>
#include <set>

#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterConnectorAxisRigidity.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/GeometryData.h"
#include "finders/support/NormalisedFaceBoundary.h"
#include "foundation/Tolerances.h"
#include "foundation/ZEMBody.h"
#include "model/base/ZEMPart.h"
#include "foundation/Assertions.h"
#include "foundation/NotBuilt.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/core/Solver.h"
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
  // Null references do not count towards the single entry. The face kept is that of the last
  // match, which is why the count must be checked before it is used.
  for (const auto& [reference, behaviour] : data->supportingBehaviours) {
    if (behaviour != kind || reference == nullptr) continue;
    ++count;
    face = reference->GetEntityTag();
  }
  // Two matching entries give 0 even if both are planar, since neither could be preferred.
  if (count != 1 || !session->FaceIsLayerFace(face)) return 0;
  LXUtils lx;
  if (lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_plane)
    return 0;
  return face;
}

// The point and normal may be used only when this returns true; any other class of surface returns
// false.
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
    // The inner face is needed in every case because the axis is read from it. The outer face
    // matters only when the caller asks for both.
    if (needBothFaces && (inner == 0 || outer == 0)) continue;
    if (inner == 0) continue;
    Vec axisPoint;
    Dir axis;
    // A class of 0 means the surface has no analytic form, and so no axis to compare.
    if (LXUtils().GetAnalyticData(inner, nullptr, nullptr, &axisPoint, &axis, nullptr, nullptr,
                                  nullptr, nullptr, nullptr) == 0)
      continue;
    if (!Dir::IsParallel(axis, direction) ||
        !ConfigureManager2::CylindricalJointFace(version, joint, inner))
      continue;
    const double found = DistanceBetweenLines(axisPoint, axis, point, direction);
    // A negative distance means no joint has been found yet. For joints at 5, 3 and 3, the second
    // is kept, because the third is not strictly nearer. With no suitable joint, the caller's
    // starting values stay as they were.
    if (distance < 0.0 || found < distance) {
      distance = found;
      connector = joint;
    }
  }
}

}  // namespace

// Tells whether the face is the cylinder the joint turns on: the joint must have the expected axis
// type and its radius must equal that of the face within 1e-8. A kernel query that fails counts as
// no.
bool ConfigureManager2::CylindricalJointFace(ZEM::Version version, int joint, int face) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  if (KWMUtils::JointAskAxisType(version, joint, &result) != KWM_axis_inside_plus_offset_c ||
      result != ZEM::ResultTypeSuccess)
    return false;
  const double jointRadius = KWMUtils::JointAskRadius(version, joint, &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  // 0.0 for a face whose surface carries no radius.
  double faceRadius = 0.0;
  LXUtils().GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, &faceRadius, nullptr,
                            nullptr, nullptr, nullptr);
  // The radii come from two different sources, the joint and the surface, so they are compared
  // with a tolerance and not for equality.
  return std::fabs(faceRadius - jointRadius) < 1e-8;
}

// Both arrays must have room for two entries, one per end. A connector of 0 with a distance of -1
// means none was found, and that is set before any early return. The ends are filled independently
// in the search at the bottom, so one may be found without the other.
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
  // At least one end must have a moving face; two fixed ends leave nothing to turn.
  if (kind0[0] == 0 && kind0[1] == 0) return;
  // An end without a moving face falls back on its fixed one. With moving face 21 at end 0 and
  // only fixed face 34 at end 1, the pair becomes 21 and 34.
  for (int end = 0; end < 2; ++end)
    if (faces[end] == 0) faces[end] = kind2[end];
  if (faces[0] == 0 || faces[1] == 0) return;

  const int32_t plateA = session->FaceGetPlate(faces[0]);
  const int32_t plateB = session->FaceGetPlate(faces[1]);
  // Two faces of one plate have no joint between them to hold. This also covers two faces that
  // both lack a plate.
  if (plateA == plateB) return;

  const ZEM::Version version = session->GetVersion();
  std::vector<int32_t> joints;
  KWMUtils::PlateAskJoints(version, plateA, &joints, nullptr);
  for (int32_t joint : joints) {
    int32_t inner = 0, outer = 0;
    std::vector<int32_t> edges;
    KWMUtils::JointAskInnerAndOuterFaces(version, joint, inner, outer, edges);
    // A joint with a missing inner or outer face is not taken as a direct link, and the search
    // goes on.
    if (inner == 0 || outer == 0) continue;
    int32_t plate1 = 0, plate2 = 0;
    KWMUtils::JointAskPlates(version, joint, plate1, &plate2, nullptr);
    // Joints of plate A that lead to some other plate are passed over; either side of the joint
    // may be plate B.
    if (plate1 != plateB && plate2 != plateB) continue;
    // The plates are joined directly: that joint holds both sides, or none does.
    if (CylindricalJointFace(version, joint, inner)) {
      connectors[0] = connectors[1] = joint;
      distances[0] = distances[1] = 0.0;
    }
    return;
  }

  // Without a direct joint, the angle turns about the line where the two planes meet. Parallel
  // planes have no such line and leave both connectors at 0.
  Vec pointA, pointB, linePoint;
  Dir normalA, normalB, lineDirection;
  if (!PlaneOf(faces[0], pointA, normalA) || !PlaneOf(faces[1], pointB, normalB)) return;
  if (!IntersectPlanes(pointA, normalA, pointB, normalB, &linePoint, &lineDirection)) return;
  // Each plate looks for its own nearest joint along that line, so the two connectors may differ
  // or may turn out to be the same joint.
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

namespace {

ConfigureRule HiddenRule(const RuleData& data) {
  ConfigureRule rule(data);
  rule.SetIsExternallyVisible(false);
  return rule;
}

ConfigureRule DoNotMoveRule(int32_t entity) {
  return ConfigureRule(RefDefPair(entity, nullptr), ZEM::RuleTypeDoNotMove, Vec(), -1,
                       RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
}

// The analytic plane of the entity, moved by the instance when there is one.
bool PlaneOfReference(int32_t entity, Instance* instance, Vec& point, Dir& normal) {
  // With no instance the null transform leaves the plane in the entity's own coordinates. With
  // one, both the point and the normal are given as the instance places them.
  const Xform* transform = instance != nullptr ? &instance->GetXform() : nullptr;
  return LXUtils().GetAnalyticData(entity, nullptr, transform, &point, &normal, nullptr, nullptr,
                                   nullptr, nullptr, nullptr) == LX_CLASS_plane;
}

}  // namespace

// True means that connectors were found and are held. False covers both the case where nothing was
// made and the case where a line was held instead. The relation must not be null, since its
// references are read directly once the connector search finds nothing.
bool ConfigureManager2::CreatePlanarAngleConnectorRules(Relation* relation) {
  int connectors[2] = {0, 0};
  double distances[2] = {-1.0, -1.0};
  DetermineConnectorsToFixForPlanarAngleRelation(relation, connectors, distances);
  if (connectors[0] != 0 && connectors[1] != 0) {
    // One joint can serve both ends, as when the plates are joined directly. It must then give one
    // rule and one piece of connector data, not two.
    const bool same = connectors[0] == connectors[1];
    std::vector<ConfigureRule> rules;
    // The connector farther from the turning line comes first, and a tie goes to end 0. With
    // distances 2.0 and 5.0, the rule for connector 1 is placed before that for connector 0.
    const int first = distances[0] >= distances[1] ? 0 : 1;
    rules.push_back(HiddenRule(DoNotMoveRule(connectors[first])));
    if (!same) rules.push_back(HiddenRule(DoNotMoveRule(connectors[1 - first])));
    // The connectors are made known to the manager before the rules that refer to them are added.
    AddConnectorData(connectors[0]);
    if (!same) AddConnectorData(connectors[1]);
    for (const ConfigureRule& rule : rules) AddRule(rule);
    DefineRuleCluster(new ConfigureRuleCluster(
        ConfigureRuleCluster::RuleBehaviourClassRelationEndDataMoving, rules));
    return !rules.empty();
  }

  // A line between two thickness faces of one plate stays put; the ends still turn about it.
  Reference* a = relation->GetReference(0);
  Reference* b = relation->GetReference(1);
  Reference* line = relation->GetReference(2);
  Interaction* session = GetInteraction();
  if (a == nullptr || b == nullptr || line == nullptr) return false;
  // Both faces must be thickness faces of the same plate. The zero test matters: two faces without
  // a plate would otherwise compare equal.
  if (!session->FaceIsThicknessFace(a->GetEntityTag()) ||
      !session->FaceIsThicknessFace(b->GetEntityTag()))
    return false;
  const int32_t plate = session->FaceGetPlate(a->GetEntityTag());
  if (plate == 0 || plate != session->FaceGetPlate(b->GetEntityTag())) return false;
  // The third reference may be other geometry than a line, and then it is not held.
  if (LXUtils().EntityAskGeometryClass(line->GetEntityTag()) != LX_CLASS_line) return false;
  ConfigureRule rule(line->GetRefDefPair(), ZEM::RuleTypeDoNotMove, Vec(), -1,
                     RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  AddRule(rule);
  DefineRuleCluster(
      new ConfigureRuleCluster(ConfigureRuleCluster::RuleBehaviourClassPlanarAngleAxis, rule));
  return false;
}

// The coincidence rules come first and are made even when no turning axis can be found. After that
// the relation gets either one rule about an axis or separate rules about pivot points for its
// ends, never both.
void ConfigureManager2::CreatePlanarAngleRelationRules(Relation* relation) {
  CreatePlanarAngleCoincidentEndRules(relation);
  Vec point;
  Dir direction;
  if (!GetIntersectionAxisForPlanarAngleRelation(relation, point, direction)) return;
  // When the model itself is built around this axis, the axis is fixed as a whole. Otherwise each
  // end turns about points found on its own geometry.
  if (IsIntersectionSignificantForGlobalAxis(relation, point, direction)) {
    const bool made = CreatePlanarAngleAxisRule(relation, point, direction);
    Assertions::Check(made, "a planar-angle axis rule not made");
    return;
  }
  std::map<Reference*, std::vector<PivotVertexData>> pivots;
  // Pivots are grouped by end, because each end gets its own rule and its own cluster.
  if (!FindRotationPointsForAngleRelationEnds(relation, pivots, point, direction)) return;
  for (auto& [end, endPivots] : pivots) {
    if (!CreatePlanarAngleRotationPointRule(relation, end, endPivots)) {
      Assertions::Check(false, "a planar-angle rotation-point rule not made");
      return;
    }
  }
}

bool ConfigureManager2::CreatePlanarAngleAxisRule(Relation* relation, const Vec& point,
                                                  const Dir& direction) {
  // Both ends share one rule. The two references can be read without a test here because the axis
  // search has already returned false for a missing one.
  std::vector<RefDefPair> pairs{relation->GetReference(0)->GetRefDefPair(),
                                relation->GetReference(1)->GetRefDefPair()};
  RuleData data(ZEM::RuleTypeDoNotMove, pairs, Vec(), RuleData::CSysRuleTypeNone,
                RuleData::PatternRuleTypeNone, nullptr);
  data.SetInternalRuleType(RuleData::InternalRuleTypePlanarAngleRelation);
  data.SetPlanarAngleAxis(point, direction, relation->GetTag());
  // This flag marks the difference from the rotation-point rule, which sets it to false and
  // carries points instead of an axis.
  data.SetDefinesRotationAxis(true);
  // The rule is built only after the data are complete, so that the axis and the relation's tag
  // are part of it.
  ConfigureRule rule = HiddenRule(data);
  int position = -1;
  bool redundant = false;
  AddRule(rule, position, &redundant);
  DefineRuleCluster(new ConfigureRuleCluster(
      ConfigureRuleCluster::RuleBehaviourClassRelationEndDataMoving, rule));
  return true;
}

bool ConfigureManager2::CreatePlanarAngleRotationPointRule(Relation* relation, Reference* end,
                                                           std::vector<PivotVertexData>& pivots) {
  std::vector<Vec> points;
  // A set, because neighbouring pivots may name the same entity. Further entities 4 and 7 from one
  // pivot and 7 from another give two hold rules, so the cluster has three rules with the main
  // one.
  std::set<int32_t> fixed;
  for (const PivotVertexData& pivot : pivots) {
    points.push_back(pivot.GetPosition());
    fixed.insert(pivot.GetFurtherEntities().begin(), pivot.GetFurtherEntities().end());
  }
  RuleData data(ZEM::RuleTypeDoNotMove, {end->GetRefDefPair()}, Vec(), RuleData::CSysRuleTypeNone,
                RuleData::PatternRuleTypeNone, nullptr);
  data.SetInternalRuleType(RuleData::InternalRuleTypePlanarAngleRelation);
  data.SetPlanarAngleRotationPoints(points, relation->GetTag());
  data.SetDefinesRotationAxis(false);
  std::vector<ConfigureRule> rules{HiddenRule(data)};
  int position = -1;
  bool redundant = false;
  // The position given back here is stored with every rotation point below, which ties each point
  // to this rule.
  AddRule(rules.front(), position, &redundant);
  for (int32_t tag : fixed) {
    ConfigureRule rule = HiddenRule(DoNotMoveRule(tag));
    // The subtype must be set before the rule is added and stored in the cluster's list, so that
    // both receive it.
    rule.SetRefDefGeometrySubType(RefDefPair(tag, nullptr), GeometrySubtype2);
    AddRule(rule);
    rules.push_back(rule);
  }
  DefineRuleCluster(new ConfigureRuleCluster(
      ConfigureRuleCluster::RuleBehaviourClassRelationEndDataMoving, rules));
  // One record per pivot, all with the same rule position. The instance tag is kept beside the
  // pointer and is 0 for an end without an instance. The records belong to m_rotationPoints after
  // the move.
  for (const PivotVertexData& pivot : pivots) {
    auto record = std::make_unique<PlanarAngleRotationPoint>();
    record->point = pivot.GetPosition();
    record->instance = end->GetInstance();
    record->instanceTag = record->instance != nullptr ? record->instance->GetTag() : 0;
    record->rulePosition = position;
    m_rotationPoints.push_back(std::move(record));
  }
  return true;
}

// Each end's plane keeps coincident with the planes of its end data that lie on it now. The
// end-data plane is read from its own entity: reading the end's entity again would find every
// end-data plane coincident.
void ConfigureManager2::CreatePlanarAngleCoincidentEndRules(Relation* relation) {
  for (int i = 0; i < 2; ++i) {
    Reference* ref = relation->GetReference(i);
    if (ref == nullptr) continue;
    Vec point;
    Dir normal;
    // An end that is not planar has no plane to keep, so it is skipped while the other end is
    // still handled.
    if (!PlaneOfReference(ref->GetEntityTag(), ref->GetInstance(), point, normal)) continue;
    const Relation::EndData* data = relation->GetEndData(ref);
    if (data == nullptr) continue;
    for (const auto& entry : data->supportingBehaviours) {
      Reference* other = entry.first;
      // The end may be listed in its own data. Its plane would trivially coincide with itself, and
      // the rule would say nothing.
      if (other == nullptr || other == ref) continue;
      Vec otherPoint;
      Dir otherNormal;
      // The coincidence test is reached only if the other entity is a plane, since its point and
      // normal are not valid otherwise. Both planes are compared as placed by their instances.
      if (!PlaneOfReference(other->GetEntityTag(), other->GetInstance(), otherPoint, otherNormal) ||
          !ArePlanesCoincident(point, normal, otherPoint, otherNormal))
        continue;
      std::vector<RefDefPair> pairs{ref->GetRefDefPair(), other->GetRefDefPair()};
      ConfigureRule rule(pairs, ZEM::RuleTypeKeepCoincident, Vec(), -1, RuleData::CSysRuleTypeNone);
      rule.SetIsExternallyVisible(false);
      // A cluster is defined only for a rule that the manager accepted.
      if (AddRule(rule))
        DefineRuleCluster(new ConfigureRuleCluster(
            ConfigureRuleCluster::RuleBehaviourClassPlanarAngleEndKeepCoi, rule));
    }
  }
}

// Keeps the connector's axis coincident with its plate, provided the configure options ask for it.
// A return before AddRule adds no rule.
void ConfigureManager2::AddPlateConnectorAxisRigidityRule(int plate, int connector) {
  ConfigureOptions* options = GetInteraction()->GetConfigureOptions();
  if (options == nullptr ||
      !options->GetRuleBehaviour(ZEM::ConfigureRuleBehaviourTypePlateConnector))
    return;
  // The pair is recorded before the remaining checks, so a pair turned away by one of them is not
  // looked at again while the record lasts.
  if (!m_plateConnectorAxisPairs.insert({plate, connector}).second) return;
  Solver* solver = GetSolver();
  Connector* construction = solver != nullptr ? solver->FindConnector(connector) : nullptr;
  // The rule needs a connector that the solver already holds and whose geometry is defined.
  if (construction == nullptr || construction->GetDefinedGeometry() == nullptr) return;
  auto entries = GetGeneralCornerPlateEntries().find(plate);
  if (entries != GetGeneralCornerPlateEntries().end()) {
    auto& counts = GetGeneralCornerMap();
    for (const auto& [corner, position] : entries->second) {
      auto count = counts.find(corner);
      const int rows = count != counts.end() ? count->second : 0;
      // At each corner the plate touches, it must be in the last row. With 3 rows, positions 0 and
      // 1 end the call and position 2 goes on. A corner missing from the map counts as 0 rows and
      // does not stop a position of 0 or more.
      if (position.second < rows - 1) return;
    }
  }
  std::vector<RefDefPair> pairs{RefDefPair(plate, nullptr), RefDefPair(connector, nullptr)};
  ConfigureRule rule(pairs, ZEM::RuleTypeKeepCoincident, Vec(), -1, RuleData::CSysRuleTypeNone);
  rule.SetIsExternallyVisible(false);
  // The plate is held and the cluster defined only after the rule is accepted, so a refused rule
  // leaves neither behind.
  if (!AddRule(rule)) return;
  AddContourFlangePlateDoNotMove(plate);
  DefineRuleCluster(new ConfigureRuleClusterConnectorAxisRigidity(
      ConfigureRuleCluster::RuleBehaviourClassSMConnectorAxisRigid, rule));
}

// The line the angle turns about: that of the two end planes, or the third reference's axis when
// they are parallel.
bool ConfigureManager2::GetIntersectionAxisForPlanarAngleRelation(Relation* relation, Vec& point,
                                                                   Dir& direction) {
  if (relation == nullptr) return false;
  LXUtils lx;
  // A missing reference gives class 0, the same answer as for geometry without an analytic form,
  // so the callers below need a single test for both.
  auto analytic = [&](int index, Vec& at, Dir& along) {
    Reference* reference = relation->GetReference(index);
    if (reference == nullptr) return 0;
    return lx.GetAnalyticData(reference->GetEntityTag(), nullptr, nullptr, &at, &along, nullptr,
                              nullptr, nullptr, nullptr, nullptr);
  };
  Vec point1, point2;
  Dir normal1, normal2;
  // Both ends must be planes. The third reference is a fallback for parallel planes, not a
  // substitute for an end of another shape.
  if (analytic(0, point1, normal1) != LX_CLASS_plane ||
      analytic(1, point2, normal2) != LX_CLASS_plane)
    return false;
  if (IntersectPlanes(point1, normal1, point2, normal2, &point, &direction)) return true;
  Vec axisPoint;
  Dir axisDirection;
  // The axis is read into locals, so a failure here does not overwrite the caller's point and
  // direction.
  if (analytic(2, axisPoint, axisDirection) == 0) return false;
  point = axisPoint;
  direction = axisDirection;
  return true;
}

// A global axis, or one the model revolves faces about: more than half a turn of one face, or
// two faces.
bool ConfigureManager2::IsIntersectionSignificantForGlobalAxis(Relation* relation,
                                                               const Vec& point,
                                                               const Dir& direction) {
  // The line must pass through the origin as well as run along X, Y or Z. A line through (0, 0, 5)
  // along Z passes; the same direction through (1, 0, 0) does not and goes on to the faces.
  if (IsPointOnLine(Vec(0, 0, 0), point, direction) &&
      (Dir::IsParallel(direction, Dir::XAxis()) || Dir::IsParallel(direction, Dir::YAxis()) ||
       Dir::IsParallel(direction, Dir::ZAxis())))
    return true;
  if (relation == nullptr || relation->GetReference(0) == nullptr) return false;
  Interaction* session = GetInteraction();
  const ZEMPart part =
      ZEMPart::EntityGetZEMPart(session, relation->GetReference(0)->GetEntityTag());
  // All bodies of the part holding the first end are examined. The set keeps a face from being
  // counted twice, and a null part leaves it empty, which gives false.
  std::set<int32_t> faces;
  if (!part.IsNull())
    for (const ZEMBody& body : part.GetParentBodies())
      body.AddFacesToSet(session->GetVersion(), faces);
  LXUtils lx;
  int revolved = 0;
  for (int32_t face : faces) {
    const int32_t geometryClass = lx.EntityAskGeometryClass(face);
    // Only these surface classes can be revolved about an axis; the rest are skipped before the
    // costlier extent query.
    if (geometryClass != LX_CLASS_cyl && geometryClass != LX_CLASS_cone &&
        geometryClass != LX_CLASS_sphere && geometryClass != LX_CLASS_torus &&
        geometryClass != LX_CLASS_spun)
      continue;
    double extent = 0.0;
    if (!GetFaceAngularExtentAboutAxis(face, geometryClass, point, direction, extent)) continue;
    // A full cylinder spans 2 pi and settles the matter alone. One split into two halves of pi
    // each does not pass this test, which excludes pi within the tolerance, but its second half
    // brings the count to 2. A single quarter-turn face gives false.
    if (extent > M_PI && !DoubleEqualTight(extent, M_PI)) return true;
    if (++revolved == 2) return true;
  }
  return false;
}

// True means the face is revolved about the given line, and only then is the extent set, in
// radians. Blends give false, so a rounded edge that happens to lie on the axis does not make that
// axis significant.
bool ConfigureManager2::GetFaceAngularExtentAboutAxis(int32_t face, int32_t geometryClass,
                                                      const Vec& point, const Dir& direction,
                                                      double& extent) {
  LXUtils lx;
  Interaction* session = GetInteraction();
  Vec axisPoint;
  Dir axisDirection;
  double radius = 0.0;
  // A spun surface has no analytic data to read, so its axis is taken from the spun geometry
  // itself.
  if (geometryClass == LX_CLASS_spun)
    lx.SpunAsk(lx.EntityAskGeometry(face), axisPoint, axisDirection);
  else
    lx.GetAnalyticData(face, nullptr, nullptr, &axisPoint, &axisDirection, &radius, nullptr,
                       nullptr, nullptr, nullptr);
  if (AreLinesCoincident(axisPoint, axisDirection, point, direction)) {
    if (session->EntityIsBlend(face)) return false;
    double u = 0.0, v = 0.0;
    lx.FaceAskUVBoxSize(face, u, v);
    // The angle runs along v on a spun surface and along u on the other classes, so the matching
    // side of the parameter box is the extent.
    extent = geometryClass == LX_CLASS_spun ? v : u;
    return true;
  }
  // Any line through the centre of a sphere is an axis of it, even if it differs from the axis the
  // surface was defined with. For the other classes a different axis means the face is not
  // revolved about this line.
  if (geometryClass != LX_CLASS_sphere || !IsPointOnLine(axisPoint, point, direction) ||
      session->EntityIsBlend(face))
    return false;
  // A unit radius is enough, because the angle about the axis does not depend on the size of the
  // sphere.
  GeometryData sphere = GeometryData::CreateSphere(axisPoint, direction, 1.0);
  const Dir across = Dir::PerpendicularAxis(direction);
  if (Dir::IsPerpendicular(across, sphere.referenceDirection)) {
    sphere.referenceDirection = across;
    sphere.hasReferenceDirection = true;
  }
  std::unique_ptr<NormalisedFaceBoundary> boundary(NormalisedFaceBoundary::Create(face, sphere));
  if (boundary == nullptr) return false;
  // The overlap of the boundary with itself is its whole span about the new axis. The parameter
  // box could not be used, as it is measured about the sphere's own axis.
  extent = boundary->ComputeOverlap(*boundary, sphere);
  return true;
}

}  // namespace ZEMUNIT015
