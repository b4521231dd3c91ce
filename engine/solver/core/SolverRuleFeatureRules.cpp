// The builders of the feature, plate, wrap-cut, connector, corner, slot-dog and end-cap rules.
// Most hold a geometry with a copy of it placed in the rigid set that must carry it.
#include <vector>

#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/objects/WrapCut.h"
#include "session/Interaction.h"
#include "solver/constructions/Plate.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/constructions/SolverSlotdog.h"
#include "solver/constructions/SolverWrapCut.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/core/SolverRuleNodes.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

// The copy joins the set and the geometry is kept coincident with it.
bool CopyIntoSet(Solver* solver, GeometryBase* geometry, Set* set, const Vec& direction,
                 SolverRule::Entries& entries) {
  GeometryBase* copy = nullptr;
  if (geometry == nullptr || set == nullptr ||
      !solver->ConstructGeometryCopy(geometry, copy, nullptr) || copy == nullptr)
    return false;
  set->AddGeometry(copy);
  entries.Add({copy, geometry}, DimSysRuleTypeKeepCoincident, direction);
  return true;
}

// The set holding the node, else the body-level set of a rigid group made for the reference.
// Without keepPreset a reference whose behaviour is not found has no set.
Set* RigidSetOf(Solver* solver, const RefDefPair& pair, GNode* node, bool keepPreset) {
  if (GeometryBase* geometry = AsGeometry(node))
    if (Set* set = geometry->GetSet()) return set;
  Interaction* session = solver->GetInteraction();
  ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
  if (!Reference::FindBehaviourForEntity(session, pair.first, behaviour) && !keepPreset)
    return nullptr;
  RigidGroup* group = solver->MakeRigidGroupFromRefDefPairs(session, {{pair, behaviour}}, nullptr);
  return group != nullptr ? group->GetBodyLevelSet(pair.second) : nullptr;
}

// Made, added and, for an instanced reference, entered in the body stars; null without a
// solver node.
GNode* MakeRuleNode(SolverRule& rule, Solver* solver, const RuleData& data,
                    const RuleData::RefDefGeometryPair& reference, Vec& direction) {
  GNode* node = rule.CreateGeometry(data, reference, direction);
  if (node == nullptr) return nullptr;
  node->AddToQSM();
  if (reference.first.second != nullptr)
    solver->AddToBodyStarMap(solver->GetInteraction(), reference.first.first);
  return node->DoesQSMNodeExist() ? node : nullptr;
}

// The solver's form of the wrap cut the tag names; null for any other tag.
SolverWrapCut* WrapCutFormOf(Solver* solver, int32_t tag) {
  Interaction* session = solver->GetInteraction();
  TagManager* tags = session != nullptr ? session->GetTagManager() : nullptr;
  auto* wrapCut = tags != nullptr
                      ? ObjectAs<WrapCut>(dynamic_cast<Object*>(tags->FindTaggedEntityFromTag(tag)))
                      : nullptr;
  return wrapCut != nullptr ? solver->FindSolverWrapCut(wrapCut) : nullptr;
}

constexpr int kFeatureXAxis = 1;
constexpr int kFeatureZAxis = 3;

}  // namespace

bool SolverRule::AddKeepRigidFeatureUnderRules(Entries& entries) {
  const auto& references = m_ruleData.GetRefDefPairs();
  // Only an under and a rigid procedural feature.
  if (references.size() < 2 || !IsRigidProceduralFeature(m_solver->GetInteractionVersionOrCurrent(),
                                                         references[1].first.first))
    return false;
  const RefDefPair& under = references[0].first;
  const int32_t feature = references[1].first.first;
  const Vec direction = m_ruleData.GetTranslateDirOrAxis();
  SolverRigidFeature* rigidFeature = m_solver->FindSolverRigidFeature(feature);
  GeometryBase* xAxis =
      rigidFeature != nullptr ? rigidFeature->GetNCSAxis(feature, kFeatureXAxis) : nullptr;
  GeometryBase* zAxis =
      rigidFeature != nullptr ? rigidFeature->GetNCSAxis(feature, kFeatureZAxis) : nullptr;
  // A layer face moves with its plate; on one that may change radius only the feature's Z
  // axis goes with the plate.
  Interaction* session = m_solver->GetInteraction();
  if (references[0].second == GeometrySubtypeNone && session != nullptr &&
      session->FaceIsLayerFace(under.first)) {
    int plateTag = 0;
    const bool normalOnly = m_solver->IsPlateLayerFaceChangingRadius(under.first, plateTag);
    Plate* plate = m_solver->FindPlate(plateTag);
    Set* set = plate != nullptr ? plate->GetSet() : nullptr;
    if (set == nullptr || zAxis == nullptr || (!normalOnly && xAxis == nullptr)) return false;
    if (!normalOnly && !CopyIntoSet(m_solver, xAxis, set, direction, entries)) return false;
    return CopyIntoSet(m_solver, zAxis, set, direction, entries);
  }
  // The under's node and its set.
  Geometry* node = m_solver->GetOrMakeGeometry(under, true, false);
  if (node == nullptr) return false;
  Set* set = node->GetSet();
  // Both feature axes are needed.
  if (xAxis == nullptr || zAxis == nullptr) return false;
  // Copied into the under's rigid set.
  if (set == nullptr) set = RigidSetOf(m_solver, under, node, false);
  if (set == nullptr) return false;
  return CopyIntoSet(m_solver, xAxis, set, direction, entries) &&
         CopyIntoSet(m_solver, zAxis, set, direction, entries);
}

bool SolverRule::AddDoNotMoveRigidFeatureUnderRule(Entries& entries) {
  const auto& references = m_ruleData.GetRefDefPairs();
  if (!Assertions::Check(!references.empty(), "feature-under rule without its under")) return false;
  const RefDefPair& pair = references.front().first;
  const GeometrySubtype subtype = references.front().second;
  // A vertex may be held by a node kept for another entity.
  Geometry* node = m_solver->FindGeometry(pair, LXUtils().EntityIsVertex(pair.first));
  Set* set = node != nullptr ? node->GetSet() : nullptr;
  if (set == nullptr) {
    if (subtype != GeometrySubtypeNone &&
        m_solver->GetConstructionGeometry(pair, subtype) == nullptr) {
      std::vector<GeometryBase*> made;
      m_solver->GetOrMakeConstructionGeometry(subtype, pair, made);
    }
    RigidGroup* group = m_solver->MakeRigidGroup(m_solver->GetInteraction(), {pair.first}, nullptr);
    set = group != nullptr ? group->GetBodyLevelSet(nullptr) : nullptr;
  }
  if (set == nullptr) return false;
  entries.Add({set}, DimSysRuleTypeDoNotMove, m_ruleData.GetTranslateDirOrAxis());
  return true;
}

bool SolverRule::AddAxisLockingCompositeRules(Entries& entries) {
  const Vec direction = m_ruleData.GetTranslateDirOrAxis();
  for (const RuleData::RefDefGeometryPair& reference : m_ruleData.GetRefDefPairs()) {
    // A reference without a node locks nothing; an empty entry would reach the solver.
    Geometry* node = m_solver->FindGeometry(reference.first, true);
    if (node != nullptr) entries.Add({node}, DimSysRuleTypeDoNotMove, direction);
  }
  return true;
}

bool SolverRule::AddKeepProfileVertexRigidToEdgeRule(Entries& entries) {
  const auto& references = m_ruleData.GetRefDefPairs();
  LXUtils lx;
  if (!Assertions::Check(references.size() >= 2 && lx.EntityIsVertex(references[0].first.first) &&
                             lx.EntityIsEdge(references[1].first.first),
                         "profile vertex rule without a vertex and an edge"))
    return true;
  Vec direction = m_ruleData.GetTranslateDirOrAxis();
  GNode* vertex = MakeRuleNode(*this, m_solver, m_ruleData, references[0], direction);
  if (vertex == nullptr) return false;
  const RefDefPair& edge = references[1].first;
  GNode* edgeNode = MakeRuleNode(*this, m_solver, m_ruleData, references[1], direction);
  Set* set = nullptr;
  if (edgeNode != nullptr) {
    set = RigidSetOf(m_solver, edge, edgeNode, true);
  } else {
    auto groups = m_solver->GetRigidGroups().find(RefDefPair(edge.first, nullptr));
    if (groups != m_solver->GetRigidGroups().end())
      for (RigidGroup* group : groups->second)
        if (group != nullptr && (set = group->GetBodyLevelSet(nullptr)) != nullptr) break;
  }
  if (set == nullptr) return false;
  return CopyIntoSet(m_solver, AsGeometry(vertex), set, m_ruleData.GetTranslateDirOrAxis(),
                     entries);
}

bool SolverRule::AddKeepThicknessFaceRigidToPlateRules(Entries& entries) {
  const auto& references = m_ruleData.GetRefDefPairs();
  if (!Assertions::Check(!references.empty(), "thickness-face rule without faces")) return false;
  Interaction* session = m_solver->GetInteraction();
  for (const RuleData::RefDefGeometryPair& reference : references) {
    const int32_t face = reference.first.first;
    if (session == nullptr || !session->FaceIsThicknessFace(face)) continue;
    // The face is held to its copy in the plate set; a plate without copies fails the rule.
    Plate* plate = m_solver->FindPlate(session->FaceGetPlate(face));
    GeometryBase* geometry = nullptr;
    GeometryBase* copy = nullptr;
    if (plate == nullptr || !plate->GetThicknessFaceAndCopy(face, geometry, copy)) return false;
    entries.Add({geometry, copy}, DimSysRuleTypeKeepCoincident, m_ruleData.GetTranslateDirOrAxis());
  }
  return true;
}

bool SolverRule::AddGeneralCornerRowConnectorPlaneRule(Entries& entries) {
  const auto& references = m_ruleData.GetRefDefPairs();
  GeometryBase* plane = references.size() >= 2
                            ? m_solver->FindPlaneForGeneralCornerRowConnectors(
                                  {references[0].first.first, references[1].first.first})
                            : nullptr;
  if (!Assertions::Check(plane != nullptr, "corner row connectors without their plane"))
    return false;
  entries.Add({plane}, DimSysRuleTypeDoNotRotate, m_ruleData.GetTranslateDirOrAxis());
  return true;
}

bool SolverRule::AddBendEndCapDistanceRule(Entries& entries) {
  const auto& references = m_ruleData.GetRefDefPairs();
  LXUtils lx;
  if (!Assertions::Check(references.size() >= 2, "end-cap rule without a face and an edge"))
    return false;
  int32_t face = 0;
  int32_t edge = 0;
  const int32_t first = references[0].first.first;
  const int32_t second = references[1].first.first;
  if (lx.EntityIsFace(first)) {
    face = first;
    edge = second;
  } else if (lx.EntityIsEdge(first)) {
    edge = first;
    face = second;
  } else {
    return Assertions::Check(false, "end-cap rule without a face and an edge");
  }
  Geometry* faceNode = m_solver->GetOrMakeGeometry(RefDefPair(face, nullptr), true, false);
  GeometryBase* line = m_solver->FindConstructionLineForBendEndCapIntersectionEdge(edge);
  if (faceNode == nullptr || line == nullptr) return false;
  faceNode->AddToQSM();
  Vec location;
  Dir along;
  if (!line->GetLocation(location, true) || !line->GetDirection(along, true)) return false;
  Dir normal;
  lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  GPlane* plane = GPlane::Create(m_solver->GetDimSys(), location, normal, nullptr, nullptr);
  if (!Assertions::Check(plane != nullptr, "end-cap rule without its plane")) return false;
  plane->AddToQSM();
  // The plane turns with the end-cap line through it; the face keeps its distance to it.
  TypedBond* bond =
      TypedBond::Create(m_solver->GetDimSys(), DimSysDTypeCoincident, plane, line, 0.0, nullptr);
  if (!Assertions::Check(bond != nullptr, "end-cap rule without its bond")) return false;
  m_solver->AddBondToQSM(bond);
  entries.Add({faceNode, plane}, DimSysRuleTypeKeepDistance, Vec());
  return true;
}

bool SolverRule::AddSlotdogParallelRule(Entries& entries) {
  SolverSlotdog* slotdog = m_ruleData.GetSlotdog();
  if (!Assertions::Check(slotdog != nullptr, "slot-dog rule without its slot-dog")) return false;
  std::vector<GeometryBase*> lines;
  slotdog->GetTangentEndLines(lines);
  entries.Add(std::vector<GNode*>(lines.begin(), lines.end()), DimSysRuleTypeKeepParallel, Vec());
  return true;
}

bool SolverRule::AddKeepThicknessFaceRigidToConnectorRule(Entries& entries) {
  const auto& references = m_ruleData.GetRefDefPairs();
  // The connector, the wrap cut and one face.
  if (!Assertions::Check(m_ruleData.GetConnectorEntity() != 0 &&
                             m_ruleData.GetWrapCutEntity() != 0 && references.size() == 1 &&
                             references[0].first.first != 0,
                         "thickness-face rule without its connector, wrap cut or face"))
    return false;
  const int32_t face = references[0].first.first;
  // The wrap cut's solver form.
  SolverWrapCut* wrapCut = WrapCutFormOf(m_solver, m_ruleData.GetWrapCutEntity());
  if (wrapCut == nullptr) return false;
  // Only a face with a copy gets a flattened geometry: one made from nothing would stand.
  GeometryBase* geometry = nullptr;
  GeometryBase* copy = nullptr;
  if (!wrapCut->GetThicknessFaceAndCopyGeometries(face, geometry, copy)) return false;
  GeometryBase* flattened = wrapCut->GetOrMakeGeometryForLXEntityInFlattenedSpace(face, geometry);
  // Keep the copy coincident with its flattened form.
  entries.Add({copy, flattened}, DimSysRuleTypeKeepCoincident, m_ruleData.GetTranslateDirOrAxis());
  return true;
}

bool SolverRule::AddKeepWrapCutRigidToConnectorRule(Entries& entries) {
  const int32_t connector = m_ruleData.GetConnectorEntity();
  // The connector and the wrap cut.
  if (!Assertions::Check(connector != 0 && m_ruleData.GetWrapCutEntity() != 0,
                         "wrap-cut rule without its connector or wrap cut"))
    return false;
  SolverWrapCut* wrapCut = WrapCutFormOf(m_solver, m_ruleData.GetWrapCutEntity());
  if (wrapCut == nullptr) return false;
  // The behaviour set's axis and copy for the connector.
  GeometryBase* axis = nullptr;
  GeometryBase* copy = nullptr;
  if (!wrapCut->GetBehaviourSetAxisAndCopyForConnector(connector, axis, copy) || axis == nullptr ||
      copy == nullptr)
    return false;
  // Kept coincident.
  entries.Add({axis, copy}, DimSysRuleTypeKeepCoincident, m_ruleData.GetTranslateDirOrAxis());
  return true;
}

bool SolverRule::AddDoNotMoveConnectorRule(Entries& entries) {
  Vec direction = m_ruleData.GetTranslateDirOrAxis();
  std::vector<GNode*> geometries;
  const bool made = CreateGeometries(m_ruleData, direction, geometries);
  entries.Add(geometries, DimSysRuleTypeDoNotMove, m_ruleData.GetTranslateDirOrAxis());
  return made;
}

}  // namespace ZEMUNIT015
