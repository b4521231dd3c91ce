// The entity purity tests: whether one face, edge, vertex or point may have its change left to the
// configure connections around it, looked at from the operation, reblend rules, features, plates,
// sub-entities, profiles and slots.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <set>
#include <vector>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/patterns/Slotdog.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "session/IdenticalEntityCache.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/constructions/VirtualVertexFoundation.h"
#include "solver/core/NestedTiming.h"
#include "toolkit/KWMUtils.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// Wraps a bare entity for the manager calls that take pairs; the second part stays null.
RefDefPair Plain(int entity) { return RefDefPair(entity, nullptr); }

}  // namespace

// The return value tells whether the test applies, and impure holds the verdict, cleared whenever
// the test does not apply. Callers treat a false return differently: IsEntityImpure reads it as
// not impure, IsEntityPureForPlate as not pure.
bool PurityManager::EntityIsImpure(int entity, bool& impure, int plate,
                                   bool acceptSupportedEndData, bool checkSubEntities, bool strict,
                                   bool acceptConnectable) {
  // The cache is keyed by entity alone, so only this one combination of arguments may read or
  // write it. A call with a plate, or with supported end data accepted, would otherwise pick up a
  // verdict reached under other rules.
  const bool caching =
      plate == 0 && !acceptSupportedEndData && checkSubEntities && strict && acceptConnectable;
  if (caching) {
    // In the cached pair, first is the return value and second is the impurity.
    const auto cached = m_entityIsImpureCache.find(entity);
    if (cached != m_entityIsImpureCache.end()) {
      impure = cached->second.second;
      return cached->second.first;
    }
  }
  impure = false;
  if (!m_manager->AddConnectedComplexProceduralFeatureData(entity)) {
    // The failure is remembered too, so a repeated question does not try to add the feature data
    // again.
    if (caching) m_entityIsImpureCache[entity] = {false, false};
    return false;
  }
  m_manager->FindEquivalenceClassesAndRelations({Plain(entity)});
  if (!IsPureZEMEntity(entity, strict, nullptr, false, plate, acceptSupportedEndData,
                       checkSubEntities, acceptConnectable)) {
    impure = true;
    return true;
  }
  if (m_interaction->IsProfileOrSketchEntity(entity)) {
    LXUtils& lx = m_interaction->GetLXUtils();
    if (lx.EntityIsVertex(entity)) {
      std::vector<int> equivalents;
      // The list starts with the vertex itself when it is an open end, so it is tested again here
      // with strict on, whatever the caller passed. For any other vertex the list is empty and the
      // earlier verdict stands.
      ProfileVertexGetEquivalentPurityEntities(entity, equivalents);
      for (size_t i = 0; i < equivalents.size() && !impure; ++i)
        impure = !IsPureZEMEntity(equivalents[i], true, nullptr, false, plate,
                                  acceptSupportedEndData, checkSubEntities, acceptConnectable);
    } else if (checkSubEntities && lx.EntityIsEdge(entity) &&
               m_interaction->IsProfileOrSketchEntity(entity)) {
      double timer = 0;
      Timer::Start(timer);
      std::vector<int32_t> vertices;
      lx.EdgeAskVertices(entity, vertices);
      RelationshipFinder& finder = m_interaction->GetRelationshipFinder();
      // The ends of a profile edge must also pass the geometric test, which is told whether each
      // one is an initial seed. The first impure end stops the loop.
      for (size_t i = 0; i < vertices.size() && !impure; ++i) {
        if (vertices[i] == 0) continue;
        ZEM::ResultType result = ZEM::ResultTypeSuccess;
        impure = !finder.CheckGeometricPurity(0, Plain(vertices[i]),
                                              m_manager->IsInitialSeedEntity(vertices[i]), result);
      }
      m_interaction->GetInfoCollector().IncrementC2GeometricFindTime(Timer::ElapsedSeconds(timer));
    }
  }
  if (caching) m_entityIsImpureCache[entity] = {true, impure};
  return true;
}

// The quick rejections come first and the walks over neighbouring entities later. Each failed rule
// returns at once, so a true result means that every rule that applies was passed. A zero entity
// is pure.
bool PurityManager::IsPureZEMEntity(int entity, bool strict, Object* excludedOwner,
                                    bool checkDependentBlends, int plate,
                                    bool acceptSupportedEndData, bool checkSubEntities,
                                    bool acceptConnectable) {
  if (entity == 0) return true;
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t geometryClass = lx.EntityAskGeometryClass(entity);
  // Intersection curves and surface-parameter curves are accepted here, before even the selection
  // and scaling tests.
  if (geometryClass == LX_CLASS_icurve || geometryClass == LX_CLASS_spcurve) return true;

  if (m_selectedEntities.count(entity) != 0) return false;
  if (m_manager->IsEntityInScaleAlternativeSet(Plain(entity)) ||
      m_manager->IsEntityEffectivelyScaled(Plain(entity)))
    return false;

  const bool reblend = m_manager->IsReblend(entity, nullptr, nullptr);
  if (reblend) {
    ZEM::BlendRadiusChangeBehaviourType behaviour = ZEM::BlendRadiusChangeBehaviourTypeNone;
    bool inChain = false;
    if (m_manager->IsPartOfBlendRadiusChangeControl(entity, &behaviour, &inChain)) {
      // Under the Unders behaviour a reblend passes only as part of a chain; with None it goes on
      // to the next rule, and any other behaviour makes it impure.
      if (behaviour == ZEM::BlendRadiusChangeBehaviourTypeUnders && !inChain) return false;
      if (behaviour != ZEM::BlendRadiusChangeBehaviourTypeNone &&
          behaviour != ZEM::BlendRadiusChangeBehaviourTypeUnders)
        return false;
    }
    if (m_manager->IsInBlendRadiusChangeData(entity)) return false;
    const ConfigureOptions* options = m_interaction->GetConfigureOptions();
    if (options != nullptr &&
        options->GetBlendTippingPositionType() == ZEM::BlendTippingPositionTypeAxis)
      return false;
  }

  OwnerSet skip;
  if (excludedOwner != nullptr) skip.insert(excludedOwner);
  // A reblend has supported end data accepted even if the caller did not ask for it.
  if (!IsPureZEMEntityObjectCheck(entity, strict, &skip, acceptSupportedEndData || reblend,
                                  acceptConnectable, 0))
    return false;
  if (!IsPureZEMEntityFeatureCheck(entity, plate)) return false;

  const bool isFace = lx.EntityIsFace(entity);
  if (checkDependentBlends && isFace) {
    // Only analytic blends are tested. The nested call turns off both dependent blends and
    // sub-entities, so the recursion goes one level deep.
    std::vector<int32_t> blends;
    if (m_interaction->EntityGetDependentBlends(entity, blends))
      for (int32_t blend : blends)
        if (lx.FaceIsAnalytic(blend) &&
            !IsPureZEMEntity(blend, strict, nullptr, false, plate, false, false, true))
          return false;
  }
  // The edges and vertices of a reblend are left out unless it belongs to a profile or sketch.
  const bool inProfile = m_interaction->IsProfileOrSketchEntity(entity);
  if (checkSubEntities && (!reblend || inProfile) &&
      !AreSubEntitiesPure(entity, strict, acceptSupportedEndData))
    return false;
  // This rule concerns only vertices that have wire edges.
  if (lx.EntityIsVertex(entity) && lx.VertexAskWireEdges(entity, nullptr) &&
      m_manager->IsSingleTippingConditionVertex(entity))
    return false;
  if (inProfile && !IsPureZEMEntityProfileCheck(entity)) return false;
  if (isFace) {
    std::vector<Slotdog> slotdogs;
    if (m_interaction->FaceFindSlotdogs(entity, slotdogs) > 0) return false;
  }
  return true;
}

// A face is judged by its edges and vertices, an edge by its end vertices. Section edges and other
// entities yield an empty list and pass.
bool PurityManager::AreSubEntitiesPure(int entity, bool strict, bool acceptSupportedEndData) {
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> subEntities;
  if (lx.EntityIsFace(entity))
    lx.FaceAskEdgesAndVertices(entity, subEntities);
  else if (lx.EntityIsEdge(entity) && !m_interaction->IsASectionEntity(entity))
    lx.EdgeAskVertices(entity, subEntities);
  LXUtils temporary;
  const bool selectedEdge = temporary.EntityIsEdge(entity) &&
                            m_manager->IsEntitySelectedOrScaledEffectively(Plain(entity));
  for (int32_t sub : subEntities) {
    if (sub == 0) continue;
    // A selected or scaled edge is not held back by ends that are selected or scaled with it. If
    // only one of its two ends is, that one is skipped and the other is still tested.
    if (selectedEdge && m_manager->IsEntitySelectedOrScaledEffectively(Plain(sub))) continue;
    bool impure = false;
    // Sub-entity checking is off in this call, which keeps EntityIsImpure and this method from
    // calling each other further down. The return value is ignored, so a sub-entity the test does
    // not apply to does not count as impure.
    EntityIsImpure(sub, impure, 0, acceptSupportedEndData, false, strict, true);
    if (impure) return false;
  }
  return true;
}

// These rules are about faces; other entities pass at once.
bool PurityManager::IsPureZEMEntityFeatureCheck(int entity, int plate) {
  if (!m_interaction->GetLXUtils().EntityIsFace(entity)) return true;
  const ZEM::Version version = m_interaction->GetVersion();
  // A face of a rigid feature can be pure only if the feature comes from a pattern that sparse
  // solving supports and that has rigid occurrences, and only if the feature carries no coordinate
  // system.
  if (const int32_t feature = m_interaction->TopolGetRigidFeature(entity)) {
    Pattern* pattern = m_manager->GetPatternOfRigidFeature(feature);
    if (pattern == nullptr || !m_interaction->IsStructureSupportedForSparseSolving(pattern) ||
        !pattern->GetRigidOccurrences())
      return false;
    if (m_interaction->FindCoordinateSystem(feature, nullptr) != nullptr ||
        CoordinateSystem::FindTagFromAttribute(m_interaction, feature) != 0)
      return false;
  }
  std::vector<int32_t> features;
  m_interaction->EntityGetDependentFeatures(entity, features);
  for (int32_t feature : features) {
    const int32_t type = KWMUtils::FeatAskType(version, feature);
    // One rigid dependent feature is enough to reject the face. Complex ones are looked into
    // below, and other types have no say.
    if (type == KWM_feat_rigid_c) return false;
    if (type != KWM_feat_complex_c) continue;
    std::vector<int32_t> unders;
    if (FeatureMultipleBodyParameters* params =
            m_interaction->GetFeatureMultipleBodyParameters(feature))
      KWMUtils::FeatFindCoincidentUnders(feature, entity, *params, unders);
    // Each coincident under must have a non-variational complex feature; one without it makes the
    // face impure.
    for (int32_t under : unders)
      if (!m_interaction->TopolHasNonVariationalComplexFeature(under)) return false;
  }
  const int32_t facePlate = m_interaction->FaceGetPlate(entity);
  // For a face on plate 40, a caller passing 40 gets past this rule. A caller passing 0 does so
  // only if it is a corner thickness face with no associated non-variational complex feature.
  if (facePlate != 0 && facePlate != plate &&
      (!m_interaction->IsCornerThicknessFace(entity) ||
       m_interaction->TopolHasAssociatedNonVariationalComplexFeature(entity)))
    return false;
  // A layer face is also impure when its plate has heal planes, or when a bend construction exists
  // on one of the plate's joints.
  if (m_interaction->FaceIsLayerFace(entity)) {
    if (PlateConstruction* construction = m_interaction->FindPlateConstruction(facePlate)) {
      std::vector<Reference*> healPlanes;
      construction->GetHealPlanes(healPlanes);
      if (!healPlanes.empty()) return false;
    }
    std::vector<int32_t> joints;
    KWMUtils::PlateAskJoints(version, facePlate, &joints, nullptr);
    for (int32_t joint : joints)
      if (m_interaction->FindBendConstruction(joint) != nullptr) return false;
  }
  return true;
}

bool PurityManager::IsPureZEMEntityProfileCheck(int entity) {
  LXUtils& lx = m_interaction->GetLXUtils();
  if (lx.EntityIsEdge(entity)) {
    std::vector<int> unders;
    if (!m_manager->IsReblend(entity, nullptr, &unders)) return true;
    Vec start, middle, end;
    lx.EdgeEval(entity, start, middle, end);
    const bool seedUnder = unders.size() >= 2 && (m_manager->IsInitialSeedEntity(unders[0]) ||
                                                  m_manager->IsInitialSeedEntity(unders[1]));
    // In adaptive lift mode a seed among the first two unders lifts the need for an intersection.
    // Otherwise there must be at least two unders, and their curves must meet. With a single under
    // seedUnder is false, so the edge fails in either mode.
    if (!(m_interaction->GetAdaptiveLiftMode() && seedUnder)) {
      // Unders that cannot be intersected leave the reblend without its corner.
      Vec intersection;
      if (unders.size() < 2 || !VirtualVertexFoundation::s_computeCurveCurveIntersection(
                                   unders[0], unders[1], middle, true, intersection))
        return false;
    }
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(entity, vertices);
    IdenticalEntityCache& identical = m_interaction->GetIdenticalEntityCache();
    for (int32_t vertex : vertices) {
      if (vertex == 0) continue;
      std::vector<int32_t> entities;
      // An end for which two identical entities are reported still passes; three make the edge
      // impure.
      if (identical.GetIdenticalEntities(vertex, entities) > 2) return false;
    }
    return true;
  }
  if (lx.EntityIsVertex(entity)) {
    // A sketch vertex has to be an open end, so one inside a chain is rejected before the
    // curve-edge rule is asked.
    if (m_interaction->IsSketchEntity(entity, nullptr) && !lx.VertexIsOpenEnd(entity, nullptr))
      return false;
    return !m_manager->IsProfileVertexDefiningEndOfCurveEdge(entity);
  }
  if (lx.EntityAskGeometryClass(entity) == LX_CLASS_point) {
    Reference* reference = m_interaction->FindInReferenceMap(entity, nullptr);
    if (reference == nullptr) return true;
    std::vector<Object*> owners;
    reference->GetObjects(owners);
    std::vector<VirtualVertex*> vertices;
    // The object type is checked before the cast, since a reference can have owners of other
    // kinds.
    for (Object* owner : owners)
      if (owner != nullptr && owner->GetObjectType() == ZEM::ObjectTypeVirtualVertex)
        vertices.push_back(static_cast<VirtualVertex*>(owner));
    // Only a single virtual vertex on the point is tested; with none or several the point passes.
    if (vertices.size() == 1 && m_manager->IsVirtualVertexDefiningEndOfCurveEdge(vertices[0]))
      return false;
  }
  return true;
}

// The expansion has to succeed before the connections are read. A false return therefore leaves
// impure false, which means undecided and not pure.
bool PurityManager::EntityIsImpureIncludingConfigureConnections(int entity, bool& impure) {
  impure = false;
  double timer = 0;
  Timer::Start(timer);
  const bool expanded = ExpandPure(entity);
  m_interaction->GetInfoCollector().IncrementExpandPureTime(Timer::ElapsedSeconds(timer),
                                                            GetNestedTimingFlag(m_solver));
  if (!expanded) return false;
  ConfigureConnectionArray::ConnectionList connections;
  m_connections->GetDependentObjects(entity, &connections);
  // Redundant connections are ignored; any other one whose status is not pure settles the matter
  // without the entity's own test.
  for (size_t i = 0; i < connections.size() && !impure; ++i)
    if (!connections[i]->IsRedundant() &&
        connections[i]->GetPurity() != ConfigureConnectionPurityStatusPure)
      impure = true;
  if (impure) return true;
  // This is the combination of arguments that EntityIsImpure caches.
  return EntityIsImpure(entity, impure, 0, false, true, true, true);
}

// An expansion that fails gives false here, the same answer as an entity whose connections are all
// pure.
bool PurityManager::EntityHasImpureConnections(int entity) {
  bool impure = false;
  return EntityIsImpureIncludingConfigureConnections(entity, impure) && impure;
}

bool PurityManager::IsEntityImpure(int entity) {
  LXUtils& lx = m_interaction->GetLXUtils();
  // The ends are examined only for wire edges and for profile or sketch edges, so the verdict on a
  // face does not depend on its boundary.
  const bool vertexCheck = lx.EntityIsEdge(entity) &&
                           (lx.EdgeIsWire(entity) || m_interaction->IsProfileOrSketchEntity(entity));
  bool impure = false;
  EntityIsImpure(entity, impure, 0, false, vertexCheck, true, true);
  return impure;
}

// Unlike IsEntityImpure, this counts an entity the test does not apply to as not pure. The plate
// exempts its own faces from the plate rule.
bool PurityManager::IsEntityPureForPlate(int entity, int plate) {
  bool impure = false;
  return EntityIsImpure(entity, impure, plate, false, true, false, false) && !impure;
}

bool PurityManager::IsPureVirtualVertex(VirtualVertex* vertex) {
  if (vertex == nullptr) return true;
  // The vertex is passed as the excluded owner, so that its own hold on the point does not count
  // against it.
  return IsPureZEMEntity(vertex->GetVirtualPointEntityTag(), true, vertex, true, 0, false, false,
                         true);
}

// Collects the open-end vertices tied to this one through symmetry or a rigid open-end edge,
// working outwards in waves from the given vertex, which comes first in the result. A zero vertex,
// or one that is not an open end, leaves out untouched.
void PurityManager::ProfileVertexGetEquivalentPurityEntities(int vertex, std::vector<int>& out) {
  LXUtils& lx = m_interaction->GetLXUtils();
  if (vertex == 0 || !lx.VertexIsOpenEnd(vertex, nullptr)) return;
  std::vector<int> front = {vertex};
  std::set<int> visited;
  std::set<Relation*> seenRelations;
  while (!front.empty()) {
    std::vector<int> next;
    for (int v : front) {
      // Two vertices of one wave can both queue the same neighbour, so the visited check is needed
      // here as well as at the point of queuing.
      if (!visited.insert(v).second) continue;
      out.push_back(v);
      int32_t edge = 0;
      lx.VertexIsOpenEnd(v, &edge);
      // The classes for the vertex and its edge are gathered before the identical class of the
      // edge is looked up.
      m_manager->FindEquivalenceClassesAndRelations({Plain(v), Plain(edge)});
      EquivalenceClass* identical = m_manager->RefDefPairGetUsingIdenticalClass(Plain(edge),
                                                                                nullptr, nullptr);
      if (identical != nullptr && identical->GetHeadReference() != nullptr) {
        std::vector<Relation*> relations;
        m_interaction->GetRelationsOfTypeForEntity(identical->GetHeadReference()->GetEntityTag(),
                                                   ZEM::RelationTypeSymmetric, &relations);
        for (Relation* relation : relations) {
          if (relation == nullptr || !seenRelations.insert(relation).second) continue;
          std::vector<std::pair<int, int>> pairs;
          m_manager->SymmetricRelationGetEdgePairs(relation, pairs, true);
          const Reference* first = relation->GetReference(0);
          for (const auto& [a, b] : pairs) {
            // A relation can pair other vertices too; only pairs with this vertex at one end lead
            // on from here.
            if (a != v && b != v) continue;
            const int other = a == v ? b : a;
            if (other == 0 || visited.count(other) != 0) continue;
            const RefDefPair third = first != nullptr ? first->GetRefDefPair() : Plain(0);
            // Pairs for which the manager already reports a symmetric relation about the same
            // reference are not followed.
            if (m_manager->GetSymmetricRelationsBetweenEntities(v, other, &third, nullptr) >= 1)
              continue;
            next.push_back(other);
          }
        }
      }
      std::vector<int32_t> ends;
      lx.EdgeAskOpenEndVertices(edge, ends);
      // A rigid candidate edge ties its two open ends together, so the far one joins the next
      // wave. With ends 7 and 9 and the walk at 9, vertex 7 is queued unless already visited.
      if (ends.size() == 2 && m_manager->IsProfileOpenEndRigidCandidate(v, edge, true)) {
        const int other = ends[0] == v ? ends[1] : ends[0];
        if (visited.count(other) == 0) next.push_back(other);
      }
    }
    front = std::move(next);
  }
}

}  // namespace ZEMUNIT015
