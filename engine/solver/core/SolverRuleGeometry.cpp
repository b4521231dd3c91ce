// The geometry a rule acts on, the conversion of its type and the constructions that make
// keep-rigid, keep-perpendicular, do-not-slide and special geometry-pair rules work on it.
#include <lithocore/lx.h>

#include <cmath>

#include "configure/base/ConfigureManagerBase.h"
#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "model/base/TagManager.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/EntityPatternStarBase.h"
#include "solver/constructions/Plate.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/core/SolverRuleNodes.h"
#include "solver/dimsys/GCircle.h"
#include "solver/dimsys/GCylinder.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/PatternNode.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The spacing node a keep-spacing rule of a pattern holds, or the set of the grid occurrence a
// do-not-move occurrence rule holds; null when the pattern has no star or no such part.
GNode* PatternRuleGeometry(Solver* solver, const RuleData& data, int32_t tag) {
  // A missing session, or a tag that names no pattern, falls through as null to the star test
  // below, so one check covers every failed step of the lookup.
  Interaction* session = solver->GetInteraction();
  TagManager* tags = session != nullptr ? session->GetTagManager() : nullptr;
  auto* pattern =
      tags != nullptr ? dynamic_cast<Pattern*>(tags->FindTaggedEntityFromTag(tag)) : nullptr;
  EntityPatternStarBase* star =
      pattern != nullptr ? solver->GetEntityPatternStar(pattern) : nullptr;
  if (star == nullptr) return nullptr;
  // The rule type decides which part of the star is wanted. CreateGeometry lets in just two kinds
  // of rule, so what passes this block is a do-not-move occurrence rule.
  if (data.GetType() == ZEM::RuleTypeKeepPatternSpacing) {
    switch (data.GetPatternRuleType()) {
      case RuleData::PatternRuleTypeKeepXSpacing:
        return star->GetXSpacingNode();
      case RuleData::PatternRuleTypeKeepYSpacing:
        return star->GetYSpacingNode();
      case RuleData::PatternRuleTypeKeepAxis:
        return star->GetAxisSpacingNode();
      default:
        return nullptr;
    }
  }
  // An occurrence held: the main set of its star element, on a grid only.
  if (dynamic_cast<RectangularPattern*>(pattern) == nullptr) return nullptr;
  StarElement* element = star->GetStarElement(data.GetPatternOccurrence());
  return element != nullptr ? element->GetMainSet() : nullptr;
}

}  // namespace

// Finds or makes the one node that stands for a reference. The kind of entity is tested first,
// then the kind of rule, and last the geometry subtype, so a plate or connector never reaches the
// pattern or construction branches. The node is returned without being added to the solver;
// callers such as CreateGeometries do that. Null means that the reference cannot take part in the
// rule.
GNode* SolverRule::CreateGeometry(const RuleData& data,
                                  const RuleData::RefDefGeometryPair& reference, Vec& direction) {
  const RefDefPair& pair = reference.first;
  const int32_t tag = pair.first;
  const ZEM::Version version = m_solver->GetInteractionVersionOrCurrent();
  // Rigid features, plates and connectors answer their own solver constructions.
  if (IsRigidProceduralFeature(version, tag)) {
    // A rigid feature is addressed through a part of its coordinate system, so a rule that names
    // no such part has no geometry to act on here.
    if (data.GetCSysRuleType() == RuleData::CSysRuleTypeNone) return nullptr;
    SolverRigidFeature* feature = m_solver->FindSolverRigidFeature(tag);
    return feature != nullptr
               ? feature->GetRuleGeometry(tag, data.GetCSysRuleType(), direction, data.GetType())
               : nullptr;
  }
  if (KWMUtils::ItemIsPlate(version, tag)) {
    Plate* plate = m_solver->FindPlate(tag);
    if (plate == nullptr) return nullptr;
    // A rule for an asymmetric bond works on the plate's direction; any other rule takes the
    // plate's whole set, which is what UpdateInternalRuleType later recognises as a plate rule.
    if (data.GetIsForAsymmetricBond()) return plate->GetPlateDirectionGeometry();
    return plate->GetSet();
  }
  if (KWMUtils::ItemIsConnector(version, tag)) {
    Connector* connector = m_solver->FindConnector(tag);
    return connector != nullptr ? connector->GetDefinedGeometry() : nullptr;
  }
  // 4.1. Its own builder makes a vertex-tipping rule's geometry.
  if (!Assertions::Check(!data.GetIsVertexTipping(), "vertex-tipping rule asks for geometry"))
    return nullptr;
  // 4.2, 4.3. Pattern stars.
  if (data.GetType() == ZEM::RuleTypeKeepPatternSpacing ||
      data.GetPatternRuleType() == RuleData::PatternRuleTypeDoNotMoveOccurrence)
    return PatternRuleGeometry(m_solver, data, tag);
  // 4.4.
  if (reference.second == GeometrySubtypeNone)
    return m_solver->GetOrMakeGeometry(pair, true, data.GetType() == ZEM::RuleTypeDoNotMove);
  // 4.5.
  Geometry* node = nullptr;
  GeometryBase* construction = nullptr;
  std::vector<GeometryBase*> further;
  // Only the construction itself becomes rule geometry. The node and the further geometries filled
  // in by the same call are not handed on to the caller.
  if (!m_solver->GetOrMakeConstructionGeometryForRefDef(reference.second, pair, node, construction,
                                                        further))
    return nullptr;
  (void)direction;
  return construction;
}


// Nodes are appended in reference order, so with an empty list at the start, index i belongs to
// reference i. The first failure stops the work but keeps what came before: if the second of three
// references fails, the list holds one node. UpdateInternalRuleType relies on that, because it
// reads the first node even after a failure.
bool SolverRule::CreateGeometries(const RuleData& data, Vec& direction, std::vector<GNode*>& out) {
  out.reserve(out.size() + data.GetRefDefPairs().size());
  for (const RuleData::RefDefGeometryPair& reference : data.GetRefDefPairs()) {
    GNode* node = CreateGeometry(data, reference, direction);
    if (node == nullptr) return false;
    // Adding comes before the check, since a node can be made and still not be accepted by the
    // solver. Such a node is not put in the list.
    node->AddToQSM();
    if (!node->DoesQSMNodeExist()) return false;
    // An instance in the pair means the entity is seen through an occurrence, and its body is then
    // entered in the star map; a reference without an instance skips this.
    if (reference.first.second != nullptr)
      m_solver->AddToBodyStarMap(m_solver->GetInteraction(), reference.first.first);
    out.push_back(node);
  }
  return true;
}

// Several configure types share one solver type, because the solver has no rule of its own for
// them and PrepareRuleGeometry changes the geometry instead. The result must be checked: for an
// unknown type the output is still written, as do-not-move.
bool SolverRule::ConvertRuleType(ZEM::RuleType type, DimSysRuleType& out) {
  switch (type) {
    case ZEM::RuleTypeDoNotMove: out = DimSysRuleTypeDoNotMove; return true;
    case ZEM::RuleTypeDoNotRotate: out = DimSysRuleTypeDoNotRotate; return true;
    case ZEM::RuleTypeRelativeAngle: out = DimSysRuleTypeRelativeAngle; return true;
    case ZEM::RuleTypeTranslateInDir: out = DimSysRuleTypeTranslate; return true;
    case ZEM::RuleTypeMinimiseTranslation: out = DimSysRuleTypeMinimiseTranslation; return true;
    case ZEM::RuleTypeKeepRadius: out = DimSysRuleTypeKeepRadius; return true;
    case ZEM::RuleTypeKeepMinorRadius: out = DimSysRuleTypeKeepMinorRadius; return true;
    case ZEM::RuleTypeKeepHalfAngle: out = DimSysRuleTypeKeepHalfAngle; return true;
    case ZEM::RuleTypeKeepCoincident: out = DimSysRuleTypeKeepCoincident; return true;
    case ZEM::RuleTypeKeepParallel: out = DimSysRuleTypeKeepParallel; return true;
    case ZEM::RuleTypeKeepPlanarAngle: out = DimSysRuleTypeKeepPlanarAngle; return true;
    case ZEM::RuleTypeKeepDistance: out = DimSysRuleTypeKeepDistance; return true;
    case ZEM::RuleTypeKeepRigid: out = DimSysRuleTypeKeepCoincident; return true;
    // Perpendicular to the second geometry is expressed as parallel to a helper line that is
    // itself held perpendicular to it; MakeKeepPerpendicularConstruction puts that line in the
    // list.
    case ZEM::RuleTypeKeepPerpendicular: out = DimSysRuleTypeKeepParallel; return true;
    case ZEM::RuleTypeKeepPatternSpacing: out = DimSysRuleTypeKeepPatternValue; return true;
    case ZEM::RuleTypeDoNotSlide: out = DimSysRuleTypeKeepCoincident; return true;
    default:
      // A blend treatment and unknown kinds have no solver rule.
      out = DimSysRuleTypeDoNotMove;
      return Assertions::Check(false, "rule type without a solver rule");
  }
}

// Builds the single entry of an ordinary rule. The order of the steps matters: the geometries must
// exist before preparation can swap them for copies or helper constructions. Nothing is appended
// on failure, though nodes already added stay in the solver.
bool SolverRule::AddStandardRule(Entries& entries) {
  // A local copy, because making the geometry of a rigid feature may overwrite it; the entry takes
  // this copy and the rule data keeps its own direction.
  Vec direction = m_ruleData.GetTranslateDirOrAxis();
  std::vector<GNode*> geometries;
  DimSysRuleType type = DimSysRuleTypeDoNotMove;
  if (!CreateGeometries(m_ruleData, direction, geometries) ||
      !ConvertRuleType(m_ruleData.GetType(), type) ||
      !PrepareRuleGeometry(m_ruleData, type, geometries))
    return false;
  entries.Add(geometries, type, direction);
  return true;
}

// Rewrites the list in place so that the converted solver type means what the configure type asked
// for. Types without a case keep their geometries. The converted type is not used to choose
// anything, only checked against the range.
bool SolverRule::PrepareRuleGeometry(const RuleData& data, const DimSysRuleType& type,
                                     std::vector<GNode*>& geometries) {
  switch (data.GetType()) {
    case ZEM::RuleTypeKeepRigid:
      if (!MakeKeepRigidCopy(data, geometries)) return false;
      break;
    case ZEM::RuleTypeKeepPerpendicular:
      if (!MakeKeepPerpendicularConstruction(data, geometries)) return false;
      break;
    case ZEM::RuleTypeDoNotSlide:
      if (!MakeDoNotSlideConstruction(data, geometries)) return false;
      break;
    case ZEM::RuleTypeTranslateInDir: {
      const auto& references = data.GetRefDefPairs();
      // A set and one more entity: the entity's copy moves inside the set.
      if (references.size() == 2 && geometries.size() == 2 && IsSet(geometries[0])) {
        GeometryBase* copy = nullptr;
        GeometryBase* second = AsGeometry(geometries[1]);
        if (second != nullptr && m_solver->ConstructGeometryCopy(second, copy, nullptr) &&
            copy != nullptr) {
          m_solver->UnionGeometryWithSet(static_cast<Set*>(geometries[0]), copy);
          geometries = {copy};
        }
        break;
      }
      LXUtils lx;
      DimSysGType gtype = DimSysGTypePoint;
      // The sizes are tested before the first elements are read, and the plane test is what
      // permits the cast below. Whatever is not a single planar face is translated as it stands.
      if (references.size() != 1 || geometries.size() != 1 ||
          !lx.EntityIsFace(references[0].first.first) || !geometries[0]->GetGType(gtype) ||
          gtype != DimSysGTypePlane)
        break;
      auto* plane = static_cast<GeometryBase*>(geometries[0]);
      Dir normal;
      const Vec along = data.GetTranslateDirOrAxis();
      // True only when the normal can be read and is not parallel to the direction. With normal
      // (0,0,1), direction (0,0,1) gives false and the plane stays the rule's geometry, while
      // (1,0,0) gives true and the set can take its place.
      const bool across = plane->GetNormal(normal, true) &&
                          !Dir::IsParallel(normal, Dir(along));
      if (Set* set = plane->GetSet()) {
        // A face along the direction keeps itself; across it, its rigid set moves.
        if (across) geometries = {set};
        break;
      }
      // A plane with no set of its own may belong to an instance. A direction reads the same in
      // the part's space and the instance's space only if no rotation lies between them, so a
      // rotated instance keeps the plane itself.
      const Xform* transform = plane->GetXform();
      ConfigureManagerBase* manager = m_solver->GetConfigureManager();
      if (transform == nullptr || !Xform::IsIdentityRotation(*transform, true) ||
          manager == nullptr || !manager->IsEntityOnListedPart(references[0].first) || !across)
        break;
      // The null instance asks for the face in its own part. That node's set replaces the plane if
      // there is one; otherwise the list stays unchanged.
      Geometry* own = m_solver->FindGeometry(RefDefPair(references[0].first.first, nullptr), false);
      if (own != nullptr && own->GetSet() != nullptr) geometries = {own->GetSet()};
      break;
    }
    default:
      break;
  }
  // Relies on the enumerators from do-not-move to keep-pattern-value being contiguous and in that
  // order; a solver type added outside these two ends would be refused here.
  return Assertions::Check(type >= DimSysRuleTypeDoNotMove && type <= DimSysRuleTypeKeepPatternValue,
                           "solver rule type out of range");
}

// Expresses rigidity between two geometries as coincidence: one is copied, the copy is put in the
// rigid set of the other, and the original is held to its copy. If the first has a set, the second
// is copied; if only the second has one, the first is copied; if neither has, a group is made for
// the first reference and the second is copied. On success the list holds exactly the copy and its
// original.
bool SolverRule::MakeKeepRigidCopy(const RuleData& data, std::vector<GNode*>& geometries) {
  if (geometries.size() < 2 || data.GetRefDefPairs().empty()) return false;
  GNode* a = geometries[0];
  GNode* b = geometries[1];
  // A node that is not a geometry counts as having no set, so the search moves on to the other
  // node or to a new group.
  auto setOf = [](GNode* node) -> Set* {
    GeometryBase* geometry = AsGeometry(node);
    return geometry != nullptr ? geometry->GetSet() : nullptr;
  };
  // The geometry to copy into the other's set.
  Set* set = nullptr;
  GNode* copied = b;
  if ((set = setOf(a)) != nullptr) {
    copied = b;
  } else if ((set = setOf(b)) != nullptr) {
    copied = a;
  } else {
    const RefDefPair& first = data.GetRefDefPairs().front().first;
    Interaction* interaction = m_solver->GetInteraction();
    ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
    // The group needs a behaviour for the entity; the preset value is not trusted when the lookup
    // fails, and the rule fails with it.
    if (!Reference::FindBehaviourForEntity(interaction, first.first, behaviour)) return false;
    RigidGroup* group = m_solver->MakeRigidGroupFromRefDefPairs(interaction, {{first, behaviour}}, nullptr);
    if (group == nullptr) return false;
    // The instance of the first reference selects the set, so the copy travels with that
    // occurrence of the body.
    set = group->GetBodyLevelSet(first.second);
    if (set == nullptr) return false;
  }
  // Its copy joins the set.
  GeometryBase* source = AsGeometry(copied);
  GeometryBase* copy = nullptr;
  if (source == nullptr || !m_solver->ConstructGeometryCopy(source, copy, nullptr) || copy == nullptr)
    return false;
  // Membership in the set is what makes the copy move with the other geometry. A copy left free
  // would follow its original anywhere and hold nothing.
  set->AddGeometry(copy);
  // The copied geometry stays coincident with its copy held rigidly in the set.
  geometries = {copy, copied};
  return true;
}

// Replaces the second geometry by a helper line, leaving the first where it is, so that the
// parallel rule chosen by ConvertRuleType keeps the first perpendicular to the second. The line
// starts along the first reference's own direction, so it is parallel to the first geometry from
// the outset.
bool SolverRule::MakeKeepPerpendicularConstruction(const RuleData& data,
                                                   std::vector<GNode*>& geometries) {
  if (geometries.size() < 2 || data.GetRefDefPairs().empty()) return false;
  const RefDefPair& first = data.GetRefDefPairs().front().first;
  LXUtils lx;
  int32_t geometry = 0;
  Vec position;
  Dir direction;
  // The first reference's position and direction.
  lx.GetAnalyticData(first.first, &geometry, InstanceXform(first.second), &position, &direction,
                     nullptr, nullptr, nullptr, nullptr, nullptr);
  // A line through them.
  GLine* line = GLine::Create(m_solver->GetDimSys(), position, direction, nullptr, nullptr);
  if (!Assertions::Check(line != nullptr, "keep-perpendicular rule without its line")) return false;
  line->AddToQSM();
  // Kept perpendicular to the second geometry.
  GeometryBase* second = AsGeometry(geometries[1]);
  // Without this bond the line could turn freely, and staying parallel to it would say nothing
  // about the second geometry.
  TypedBond* bond = second != nullptr ? TypedBond::Create(m_solver->GetDimSys(),
                                                          DimSysDTypePerpendicular, line, second,
                                                          0.0, nullptr)
                                      : nullptr;
  if (!Assertions::Check(bond != nullptr, "keep-perpendicular rule without its bond")) return false;
  m_solver->AddBondToQSM(bond);
  // The first geometry stays parallel to a line held perpendicular to the second.
  geometries[1] = line;
  return true;
}

// Stops a cone from moving along its axis. On a cone a given radius occurs at one distance from
// the apex, so a circle of fixed radius lying on the face marks a definite height. If the radius
// grows by 0.5 per unit of length, a circle of radius 5 sits 10 from the apex, and holding its
// plane holds the apex at that distance. The incoming geometries are replaced as a whole.
bool SolverRule::MakeDoNotSlideConstruction(const RuleData& data, std::vector<GNode*>& geometries) {
  if (data.GetRefDefPairs().empty()) return false;
  const RefDefPair& face = data.GetRefDefPairs().front().first;
  const Xform* transform = InstanceXform(face.second);
  LXUtils lx;
  // The face's geometry and axis.
  int32_t geometry = 0;
  Vec position;
  Dir axis;
  lx.GetAnalyticData(face.first, &geometry, transform, &position, &axis, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
  // A circular edge square to the axis gives the circle; else the cone's own radius.
  Vec centre = position;
  // These starting values stand when no edge qualifies: the circle is then centred on the face's
  // own position, about the face's axis.
  Dir circleAxis = axis;
  double radius = 0.0;
  bool found = false;
  std::vector<int32_t> edges;
  lx.FaceAskEdges(face.first, edges);
  // The first circular edge whose axis is parallel to the face's axis is taken and the rest are
  // ignored. With such edges of radius 3 and 5, the one listed first decides.
  for (int32_t edge : edges) {
    Vec edgeCentre;
    Dir edgeAxis;
    double edgeRadius = 0.0;
    if (lx.GetAnalyticData(edge, &geometry, transform, &edgeCentre, &edgeAxis, &edgeRadius, nullptr,
                           nullptr, nullptr, nullptr) != LX_CLASS_circle ||
        !Dir::IsParallel(edgeAxis, axis))
      continue;
    centre = edgeCentre;
    circleAxis = edgeAxis;
    radius = edgeRadius;
    found = true;
    break;
  }
  // The radius is computed from the face only when no edge supplied one, and it is taken at the
  // same position that serves as the circle's centre.
  if (!found && !Assertions::Check(lx.ConeRadiusAtPoint(face.first, position, radius),
                                   "do-not-slide rule without a radius"))
    return false;
  // A circle at the centre.
  DimSys* dimSys = m_solver->GetDimSys();
  GCircle* circle = GCircle::Create(dimSys, centre, radius, circleAxis, nullptr, nullptr);
  if (circle == nullptr) return false;
  circle->AddToQSM();
  // The face's node and the planes through the centre.
  Geometry* node = m_solver->GetOrMakeGeometry(face, true, false);
  if (node == nullptr) return false;
  node->AddToQSM();
  // Both planes start in the same place, so the rule holds before anything moves. One goes with
  // the circle, the other is the fixed reference it is compared with.
  GPlane* plane = GPlane::Create(dimSys, centre, circleAxis, nullptr, nullptr);
  GPlane* fixed = GPlane::Create(dimSys, centre, circleAxis, nullptr, nullptr);
  if (plane == nullptr || fixed == nullptr) return false;
  plane->AddToQSM();
  fixed->AddToQSM();
  fixed->Fix(true);
  // Fixes the circle's size. If the radius could change, the circle could stay in its plane while
  // the cone slid through it, simply by growing or shrinking.
  m_solver->AddBondToQSM(
      TypedBond::Create(dimSys, DimSysDTypeRadius, std::vector<GeometryBase*>{circle}, radius,
                        nullptr, nullptr));
  // Ties the circle to the face, so that moving the cone would have to move the circle too.
  m_solver->AddBondToQSM(TypedBond::Create(dimSys, DimSysDTypeCoincident, circle, node, 0.0, nullptr));
  // Carries the circle's height over to the movable plane, which is the geometry the rule entry
  // names.
  m_solver->AddBondToQSM(TypedBond::Create(dimSys, DimSysDTypeCoincident, circle, plane, 0.0, nullptr));
  // The circle's plane stays on the fixed one: the cone cannot slide along its axis.
  geometries = {plane, fixed};
  return true;
}

// Changes the rule data itself, so the choice outlasts this call: when the rule is rebuilt, one
// already turned into a special kind leaves at the first test with true. The result reports
// whether all the geometry was made and is independent of the choice, since a special type may be
// set even when it is false.
bool SolverRule::UpdateInternalRuleType(RuleData& data) {
  // Only ordinary keep-coincident and keep-rigid rules.
  if ((data.GetType() != ZEM::RuleTypeKeepCoincident && data.GetType() != ZEM::RuleTypeKeepRigid) ||
      data.GetInternalRuleType() != RuleData::InternalRuleTypeOrdinary)
    return true;
  // The rule's geometries.
  DimSysRuleType type = DimSysRuleTypeKeepCoincident;
  ConvertRuleType(data.GetType(), type);
  Vec direction = data.GetTranslateDirOrAxis();
  std::vector<GNode*> geometries;
  // The nodes are needed to recognise a plate's set. The builder that runs afterwards asks for the
  // geometries again and does not receive this list.
  const bool made = CreateGeometries(data, direction, geometries);
  const auto& references = data.GetRefDefPairs();
  // Nothing to read without a first node or a second reference: the rule keeps its type.
  if (geometries.empty() || references.empty()) return made;
  const ZEM::Version version = m_solver->GetInteractionVersionOrCurrent();
  // A set over a plate makes a plate rule.
  if (IsSet(geometries[0]) && KWMUtils::ItemIsPlate(version, references[0].first.first)) {
    data.SetInternalRuleType(RuleData::InternalRuleTypePlate);
    return made;
  }
  if (references.size() < 2) return made;
  // A cylinder's axis on a plane.
  LXUtils lx;
  // A line on either side is enough for a special pair. A cylinder counts only if it is referenced
  // by its axis and the other side is a plane; two planes, or a cylinder face on a plane, stay
  // ordinary.
  const int32_t c1 = lx.EntityAskGeometryClass(references[0].first.first);
  const int32_t c2 = lx.EntityAskGeometryClass(references[1].first.first);
  const bool axisOnPlane =
      (c1 == LX_CLASS_cyl && references[0].second == GeometrySubtypeAxis && c2 == LX_CLASS_plane) ||
      (c2 == LX_CLASS_cyl && references[1].second == GeometrySubtypeAxis && c1 == LX_CLASS_plane);
  if (c1 == LX_CLASS_line || c2 == LX_CLASS_line || axisOnPlane)
    data.SetInternalRuleType(RuleData::InternalRuleTypeSpecialGeometryPair);
  return made;
}

// Shared first stage of the two special builders. Steps run left to right and stop at the first
// failure, leaving in the list whatever was made so far, and the copy is made for keep-rigid rules
// alone.
bool SolverRule::MakeSpecialPairGeometry(DimSysRuleType& type, std::vector<GNode*>& geometries) {
  Vec direction = m_ruleData.GetTranslateDirOrAxis();
  return ConvertRuleType(m_ruleData.GetType(), type) &&
         CreateGeometries(m_ruleData, direction, geometries) &&
         (m_ruleData.GetType() != ZEM::RuleTypeKeepRigid || MakeKeepRigidCopy(m_ruleData, geometries));
}

// Turns a pair that involves a line or an axis into two surfaces of the same kind, two cylinders
// or two planes, and keeps those coincident. Other pairs go into the entry as they were made.
bool SolverRule::AddKeepCoincidentLineOrAxisRule(Entries& entries) {
  // A solver and its session are needed.
  if (!Assertions::Check(m_solver != nullptr && m_solver->GetInteraction() != nullptr,
                         "line-or-axis rule without its solver"))
    return false;
  Interaction* interaction = m_solver->GetInteraction();
  DimSys* dimSys = m_solver->GetDimSys();
  // The special pair's geometries.
  DimSysRuleType type = DimSysRuleTypeKeepCoincident;
  std::vector<GNode*> geometries;
  // A failure is remembered and not returned at once: if both geometries are present, the
  // constructions are still made, and only the entry is withheld at the end.
  const bool made = MakeSpecialPairGeometry(type, geometries);
  const auto& references = m_ruleData.GetRefDefPairs();
  // Without both geometries there is nothing to read or replace: no entry.
  if (references.size() < 2 || geometries.size() < 2) return false;
  LXUtils lx;
  const int32_t classes[2] = {lx.EntityAskGeometryClass(references[0].first.first),
                              lx.EntityAskGeometryClass(references[1].first.first)};
  // Two lines act through radius-1 cylinders concentric with them.
  if (classes[0] == LX_CLASS_line && classes[1] == LX_CLASS_line) {
    GCylinder* cylinders[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
      const RefDefPair& pair = references[i].first;
      m_solver->AddToBodyStarMap(interaction, pair.first);
      int32_t geometry = 0;
      Vec position;
      Dir direction;
      lx.GetAnalyticData(pair.first, &geometry, InstanceXform(pair.second), &position, &direction,
                         nullptr, nullptr, nullptr, nullptr, nullptr);
      // Both cylinders need the same radius: cylinders of radius 1 coincide exactly when their
      // axes do, whereas radii of 1 and 2 could never coincide.
      cylinders[i] = GCylinder::Create(dimSys, position, direction, 1.0, nullptr, nullptr);
      // One missing cylinder leaves the original pair in place, as the swap after the loop needs
      // both.
      if (cylinders[i] == nullptr) continue;
      cylinders[i]->AddToQSM();
      // Concentricity makes the cylinder stand for the line. Without it the rule would bring
      // together two free cylinders and leave the lines alone.
      m_solver->AddBondToQSM(TypedBond::Create(dimSys, DimSysDTypeConcentric,
                                               m_solver->FindGeometry(pair, false), cylinders[i],
                                               0.0, nullptr));
    }
    if (cylinders[0] != nullptr && cylinders[1] != nullptr) geometries = {cylinders[0], cylinders[1]};
  } else {
    // A plane and a line or axis: a plane through the line on the referenced plane.
    const int planeAt = classes[0] == LX_CLASS_plane ? 0 : classes[1] == LX_CLASS_plane ? 1 : -1;
    // Gives 1 for a plane in first place and 0 for one in second place. With no plane, planeAt is
    // -1 and this becomes 2, outside both arrays, so planeAt has to be tested before it is used as
    // an index.
    const int other = 1 - planeAt;
    const bool lineOrAxis =
        planeAt >= 0 &&
        (classes[other] == LX_CLASS_line ||
         (classes[other] == LX_CLASS_cyl && references[other].second == GeometrySubtypeAxis));
    if (lineOrAxis) {
      const RefDefPair& planePair = references[planeAt].first;
      int32_t geometry = 0;
      Vec position;
      Dir normal;
      lx.GetAnalyticData(planePair.first, &geometry, InstanceXform(planePair.second), &position,
                         &normal, nullptr, nullptr, nullptr, nullptr, nullptr);
      // The new plane starts on the referenced one, and its bond to the line keeps it passing
      // through that line as things move.
      GPlane* plane = GPlane::Create(dimSys, position, normal, InstanceXform(planePair.second),
                                     nullptr);
      GeometryBase* lineGeometry = AsGeometry(geometries[other]);
      TypedBond* bond = nullptr;
      if (plane != nullptr) {
        plane->AddToQSM();
        if (lineGeometry != nullptr)
          bond = TypedBond::Create(dimSys, DimSysDTypeCoincident, plane, lineGeometry, 0.0, nullptr);
        m_solver->AddBondToQSM(bond);
      }
      // An entry needs its nodes: without the plane and its bond the rule is not built.
      if (!Assertions::Check(plane != nullptr && bond != nullptr,
                             "line-or-axis rule without its plane"))
        return false;
      // For a keep-coincident rule on a plane and a line, the list changes from plane and line to
      // plane and new plane, so the solver compares two planes.
      geometries[other] = plane;
    }
  }
  // The constructions stay in the dimension system either way.
  if (!made) return false;
  entries.Add(geometries, type, m_ruleData.GetTranslateDirOrAxis());
  return true;
}

// Builds the rule between a plate and another entity. When that entity is a connector, the plate's
// set gives way to the geometry the plate holds for that particular connector.
bool SolverRule::AddKeepCoincidentPlateConnectorRule(Entries& entries) {
  // A solver and its session are needed.
  if (!Assertions::Check(m_solver != nullptr && m_solver->GetInteraction() != nullptr,
                         "plate-connector rule without its solver"))
    return false;
  // The special pair's geometries.
  DimSysRuleType type = DimSysRuleTypeKeepCoincident;
  std::vector<GNode*> geometries;
  if (!MakeSpecialPairGeometry(type, geometries) || geometries.empty()) return false;
  // The plate's construction for the connector.
  const auto& references = m_ruleData.GetRefDefPairs();
  // A second reference of another kind, or none, keeps the geometries as made.
  if (references.size() > 1 &&
      KWMUtils::ItemIsConnector(m_solver->GetInteractionVersionOrCurrent(),
                                references[1].first.first)) {
    Plate* plate = m_solver->FindPlate(references[0].first.first);
    geometries[0] =
        plate != nullptr ? plate->GetConnectorConstructionGeometry(references[1].first.first)
                         : nullptr;
  }
  entries.Add(geometries, type, m_ruleData.GetTranslateDirOrAxis());
  return true;
}

}  // namespace ZEMUNIT015
