// The rigid-expansion conditions: what a rigid feature, a selection across instances, a rigid
// body, rigid relations or a body coordinate system binds to the seed, found breadth first.
#include <kwm/kwm.h>

#include <map>

#include "configure/base/ConfigureManagerBase.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "finders/support/RedundantDataManager.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Null when the session, its update manager or the configure manager is missing. A non-null result
// therefore also proves that the session is non-null, and the helpers below rely on that.
ConfigureManagerBase* ConfigureOf(Interaction* session) {
  UpdateManager* update = session != nullptr ? session->GetUpdateManager() : nullptr;
  return update != nullptr ? update->GetConfigureManager() : nullptr;
}

// True as soon as one of the listed instances holds a modelling reference to the entity. A null
// entry in the list stands for the entity outside any instance, so callers that care about that
// case must add it. The session itself must not be null.
bool HasModellingReference(Interaction* session, int32_t entity,
                           const std::vector<Instance*>& instances) {
  for (Instance* instance : instances) {
    Reference* reference = session->FindInReferenceMap(entity, instance);
    if (reference != nullptr && reference->GetBehaviour() == ZEM::ReferenceBehaviourModelling)
      return true;
  }
  return false;
}

}  // namespace

// Turns the requested type into exactly one of the five switches, so each call follows a single
// kind of link from the seed. A type outside these five ends the method without a condition, even
// if the check returns.
void RedundantDataManager::CreateRedundantConditionsForRigidEntities(const RefDefPair& seed,
                                                                     RedundantConditionType type,
                                                                     Conditions& result) {
  bool selection = false, feature = false, relations = false, bodies = false, systems = false;
  switch (type) {
    case RedundantConditionTypeRigidFeature:
      feature = true;
      break;
    case RedundantConditionTypeRigidSelection:
      selection = true;
      break;
    case RedundantConditionTypeRigidBodies:
      bodies = true;
      break;
    case RedundantConditionTypeRigidRelations:
      relations = true;
      break;
    case RedundantConditionTypeBodyCoordinateSystem:
      systems = true;
      break;
    default:
      Assertions::Check(false, "rigid expansion asked for a kind it does not build");
      return;
  }
  std::vector<RefDefPair> pairs;
  CollectRigidlyConnectedEntities(seed, selection, feature, relations, bodies, systems, pairs);
  PairSet vertices;
  // The extra vertices matter to a selection when the session has profiles or sketches. In all
  // other cases the set stays empty and is handed over empty.
  if (type == RedundantConditionTypeRigidSelection && m_interaction != nullptr &&
      (!m_interaction->GetProfiles().empty() || !m_interaction->GetSketches().empty())) {
    if (pairs.empty()) return;
    CollectEffectivelyRigidVertices(pairs, vertices);
  }
  if (pairs.empty()) return;
  // Pairs already handled for rigid relations are dropped, so the new condition does not repeat
  // them. The other types keep all the pairs the walk reached.
  if (type == RedundantConditionTypeRigidRelations) {
    std::vector<RefDefPair> unprocessed;
    for (const RefDefPair& pair : pairs)
      if (!IsRefDefPairProcessedForRedundantConditionsOfType(pair, type))
        unprocessed.push_back(pair);
    pairs = std::move(unprocessed);
  }
  auto* condition = new RedundantCondition(type, pairs, -1);
  condition->SetValidForAllTypes();
  // The vertices are handed over separately from the condition's own pairs, because the walk did
  // not reach them as members; they were derived from the edges it found.
  condition->SetExternalRefDefPairs(vertices);
  result.push_back(condition);
}

// Expands the seed level by level. Each enabled step looks at one pair of the current level and
// puts what it binds into the next. The seed is not listed unless a step brings it back. If S
// leads to A and A back to S, the levels are A, then S; S is already collected, so it is not
// expanded, the next level is empty and the walk ends with A, S.
bool RedundantDataManager::CollectRigidlyConnectedEntities(
    const RefDefPair& seed, bool selectionMode, bool rigidFeature, bool rigidRelations,
    bool rigidBodies, bool bodyCoordinateSystems, std::vector<RefDefPair>& pairs) {
  pairs.clear();
  PairSet frontier{seed};
  PairSet collected;
  // These sets and the selection groups last for one walk. They record what has been used up so
  // far, so sharing them between seeds would hide entities from the later ones.
  std::set<int32_t> featureTagsDone;
  std::set<ZEMBody> bodiesDone;
  SelectionGroups groups;
  bool groupsFilled = false;
  while (!frontier.empty()) {
    PairSet next;
    for (const RefDefPair& pair : frontier) {
      // Each pair is expanded at most once. Without this, two pairs that bind each other would
      // keep the loop running for ever.
      if (!collected.insert(pair).second) continue;
      // The step's answer overwrites the switch, so once it returns false the selection step is
      // off for the rest of the walk. The coordinate system test further down sees the new value
      // for this same pair.
      if (selectionMode)
        selectionMode = AddSelectedEntitiesAcrossInstances(pair, next, groupsFilled, groups);
      if (rigidFeature) AddRigidFeatureEntities(seed, featureTagsDone, next);
      if (rigidRelations) AddRigidRelationEntities(pair, next);
      if (rigidBodies) AddRigidBodyEntities(pair, next);
      if (bodyCoordinateSystems || selectionMode)
        AddBodyCoordinateSystemEntities(seed, selectionMode, pair, next, bodiesDone);
    }
    // Pairs met again at a later level are listed again but not expanded again.
    pairs.insert(pairs.end(), next.begin(), next.end());
    frontier = std::move(next);
  }
  return true;
}

// Carries a selection made in one instance over to the instance of the given pair. Returns true
// while later pairs may still bring something in, and false when the step is finished or there is
// no configure manager.
bool RedundantDataManager::AddSelectedEntitiesAcrossInstances(const RefDefPair& pair,
                                                              PairSet& next, bool& groupsFilled,
                                                              SelectionGroups& groups) {
  ConfigureManagerBase* configure = ConfigureOf(m_interaction);
  if (configure == nullptr) return false;
  // The selected pair brings the whole selection, and the selection step is done.
  if (configure->IsRefDefPairSelected(pair, &next)) return false;
  if (m_interaction->GetInstances().empty()) return true;
  PairSet selection;
  configure->GetSelection(selection);
  if (selection.empty()) return true;
  // A pair in the same space as the selection that is not itself selected has nothing to carry
  // over. The first selected pair stands for the space of the whole selection.
  if (m_geometricFinder != nullptr &&
      m_geometricFinder->AreRefDefPairsInSameSpace(pair, *selection.begin()))
    return true;
  // Filled once per walk because the code below uses the groups up. Filling them again would bring
  // back groups that have already been carried over.
  if (!groupsFilled) {
    for (const RefDefPair& selected : selection) groups[selected.second].insert(selected.first);
    groupsFilled = true;
  }
  // The null entry comes first, so entities selected outside any instance are found as well.
  std::vector<Instance*> instances{nullptr};
  std::vector<Instance*> ofPart;
  configure->GetInstancesOfPart(ZEMPart(m_interaction, pair.first), ofPart, nullptr);
  instances.insert(instances.end(), ofPart.begin(), ofPart.end());
  std::set<int32_t> tags;
  for (Instance* instance : instances) {
    const auto group = groups.find(instance);
    // Only a group containing this very entity is carried over, and then as a whole. With 10 and
    // 11 selected in instance X and the pair (10, Y), where X and Y place the same part, the tags
    // are 10 and 11 and the next level gets (10, Y) and (11, Y). Group X is then emptied, and as
    // no other group is left the method returns false.
    if (group == groups.end() || group->second.count(pair.first) == 0) continue;
    tags.insert(group->second.begin(), group->second.end());
    group->second.clear();
  }
  if (tags.empty()) return true;
  for (int32_t tag : tags) next.insert(RefDefPair(tag, pair.second));
  // Erasing invalidates the iterator, so the loop continues from the one erase returns. Groups
  // that remain belong to selections not yet matched, and they keep the step alive.
  for (auto group = groups.begin(); group != groups.end();)
    group = group->second.empty() ? groups.erase(group) : std::next(group);
  return !groups.empty();
}

// Finds the rigid feature of the seed and adds its topology, plus the faces and geometries of the
// auxiliary body of its coordinate system. Seeds inside an instance are passed over, and all pairs
// added here have a null instance.
void RedundantDataManager::AddRigidFeatureEntities(const RefDefPair& seed,
                                                   std::set<int32_t>& featureTagsDone,
                                                   PairSet& next) {
  if (m_interaction == nullptr || seed.second != nullptr || featureTagsDone.count(seed.first) != 0)
    return;
  const ZEM::Version version = m_interaction->GetInterfaceVersion();
  int32_t feature = m_interaction->TopolGetRigidFeature(seed.first);
  // The seed may belong to no feature directly and still lie in the auxiliary body of a coordinate
  // system. That system then serves as the way in, provided its constraining data is of the tested
  // kind and its entity is a rigid feature.
  if (feature == 0) {
    CoordinateSystem* system = nullptr;
    int kind = 0;
    if (!m_interaction->IsEntityInAuxiliaryBody(seed.first, &system) || system == nullptr ||
        !system->GetConstrainingData(kind) || kind != 2 ||
        !KWMUtils::FeatIsOfType(version, system->GetCoordinateSystemEntity(), KWM_feat_rigid_c))
      return;
    feature = system->GetCoordinateSystemEntity();
  }
  // Without these parameters the feature's topology cannot be asked for, but the auxiliary body
  // below is still examined.
  if (FeatureMultipleBodyParameters* params =
          m_interaction->GetFeatureMultipleBodyParameters(seed.first)) {
    std::vector<int32_t> topols;
    KWMUtils::FeatAskTopolsCallback(version, feature, *params, topols);
    for (int32_t topol : topols) {
      next.insert(RefDefPair(topol, nullptr));
      featureTagsDone.insert(topol);
    }
  }
  CoordinateSystem* system = m_interaction->FindCoordinateSystem(feature, nullptr);
  if (system == nullptr) return;
  const ZEMBody auxiliary = system->GetAuxiliaryBody();
  if (!auxiliary.IsValid()) return;
  std::set<int32_t> faces;
  auxiliary.AddFacesToSet(version, faces);
  std::vector<int32_t> geometries;
  auxiliary.GetGeoms(version, geometries);
  for (const std::vector<int32_t>& tags :
       {std::vector<int32_t>(faces.begin(), faces.end()), geometries}) {
    for (int32_t tag : tags) {
      next.insert(RefDefPair(tag, nullptr));
      featureTagsDone.insert(tag);
    }
  }
}

// Follows rigid relations from the references to the entity, in whichever instance those
// references lie, and adds the references at the other ends.
void RedundantDataManager::AddRigidRelationEntities(const RefDefPair& pair, PairSet& next) {
  if (m_interaction == nullptr) return;
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, pair.first, references, false);
  for (Reference* reference : references) {
    if (reference == nullptr) continue;
    std::vector<Relation*> relations;
    reference->GetRelations(relations);
    for (Relation* relation : relations) {
      if (relation == nullptr || relation->GetType() != ZEM::RelationTypeRigid) continue;
      // A relation that serves a geometric mirror, has been relaxed as a whole, or has been
      // relaxed for this reference does not bind the entity rigidly. The other members are tested
      // for relaxation one by one below.
      if (relation->IsRigidRelationForGeometricMirror(nullptr) ||
          (relation->GetFoundData() != nullptr &&
           relation->GetFoundData()->GetState() == ZEM::FoundDataStateRelax) ||
          FoundDataMember::IsMembershipRelaxed(reference, relation))
        continue;
      for (Reference* other : relation->GetReferences()) {
        if (other == nullptr || FoundDataMember::IsMembershipRelaxed(other, relation)) continue;
        // A reference in the pair's own instance uses the relation as it stands, even if it leads
        // to another instance. A reference in a different instance counts only if both ends lie
        // there, and the result is moved to the pair's instance. A relation between 5 and 7 in X
        // gives (7, Y) for the pair (5, Y); if 7 were in Z, nothing would be added.
        if (reference->GetInstance() == pair.second)
          next.insert(other->GetRefDefPair());
        else if (reference->GetInstance() == other->GetInstance())
          next.insert(RefDefPair(other->GetEntityTag(), pair.second));
      }
    }
  }
}

// Treats the entities of the parent bodies as bound together as long as modelling references do
// not touch them. One such reference to the pair's entity, or the modelling flag for its part,
// stops the expansion here.
void RedundantDataManager::AddRigidBodyEntities(const RefDefPair& pair, PairSet& next) {
  ConfigureManagerBase* configure = ConfigureOf(m_interaction);
  if (configure == nullptr) return;
  const ZEMPart part(m_interaction, pair.first);
  std::vector<Instance*> instances;
  bool modelling = false;
  configure->GetInstancesOfPart(part, instances, &modelling);
  if (modelling) return;
  // Must come before the reference tests, which would otherwise miss modelling references made
  // outside any instance.
  instances.push_back(nullptr);
  if (HasModellingReference(m_interaction, pair.first, instances)) return;
  if (m_geometricFinder == nullptr) return;
  std::vector<int> entities;
  for (const ZEMBody& body : part.GetParentBodies()) {
    m_geometricFinder->GetCandidateEntitiesOfBody(body, entities, true);
    // Each entity is tested on its own, so one with a modelling reference is left out while the
    // rest of its body still joins.
    for (int32_t entity : entities)
      if (!HasModellingReference(m_interaction, entity, instances))
        next.insert(RefDefPair(entity, pair.second));
  }
}

// Adds everything tied to the coordinate system of the body that holds the pair. Returns false in
// one case: selection mode is on and the system is not anchored. An entity without a system, or a
// body already done, returns true and adds nothing.
bool RedundantDataManager::AddBodyCoordinateSystemEntities(const RefDefPair& seed,
                                                           bool& selectionMode,
                                                           const RefDefPair& pair, PairSet& next,
                                                           std::set<ZEMBody>& bodiesDone) {
  if (m_interaction == nullptr) return true;
  ConfigureManagerBase* configure = ConfigureOf(m_interaction);
  CoordinateSystem* system = nullptr;
  if (configure != nullptr)
    configure->IsEntityOnListedBody(pair.first, &system);
  else
    m_interaction->IsEntityInBodyWithBodyCoordinateSystem(pair.first, &system);
  if (system == nullptr) return true;
  if (selectionMode) {
    // Only a system anchored by the operation's rigid group moves with the selection.
    auto anchor = m_coordinateSystems.find(system);
    if (anchor == m_coordinateSystems.end()) {
      bool anchored = false;
      for (Reference* reference :
           {system->GetOrigin(), system->GetXAxis(), system->GetYAxis(), system->GetZAxis()}) {
        if (reference == nullptr) continue;
        if (configure != nullptr && configure->IsEntityPairInList(reference->GetRefDefPair())) {
          anchored = true;
          break;
        }
      }
      anchor = m_coordinateSystems.emplace(system, anchored).first;
    }
    if (!anchor->second) return false;
  }
  const ZEMBody body = system->GetBody();
  // A body's contents are added once per walk. The body is marked after the anchor test, so a
  // system rejected there does not use up its body.
  if (!bodiesDone.insert(body).second) return true;
  const ZEM::Version version = m_interaction->GetInterfaceVersion();
  std::vector<int32_t> tags;
  system->AppendMainBodyRigidTopolsAndGeoms(tags);
  system->AppendReferenceEntities(tags);
  std::vector<int32_t> features;
  // Rigid features inside the body bring in the faces and geometries of their own auxiliary
  // bodies, which the two calls above do not ask for. Without the parameters the feature list
  // stays empty and the loop does nothing.
  if (FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(body))
    body.FindFeaturesOfType(version, 0, KWM_feat_rigid_c, *params, features);
  for (int32_t feature : features) {
    CoordinateSystem* featureSystem = m_interaction->FindCoordinateSystem(feature, nullptr);
    if (featureSystem == nullptr) continue;
    const ZEMBody auxiliary = featureSystem->GetAuxiliaryBody();
    if (!auxiliary.IsValid()) continue;
    std::vector<int32_t> faces;
    auxiliary.GetFaces(version, &faces);
    std::vector<int32_t> geometries;
    auxiliary.GetGeoms(version, geometries);
    tags.insert(tags.end(), faces.begin(), faces.end());
    tags.insert(tags.end(), geometries.begin(), geometries.end());
  }
  for (int32_t tag : tags) next.insert(RefDefPair(tag, seed.second));
  return true;
}

// Derives from the reached edges the vertices that are held in place, in three stages: vertices
// shared by two edges, open ends that coincide with another vertex, and finally open ends the
// finder reports as free of other relationships. The vertices are stored with a null instance.
void RedundantDataManager::CollectEffectivelyRigidVertices(const std::vector<RefDefPair>& pairs,
                                                           PairSet& vertices) {
  vertices.clear();
  if (m_interaction == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::map<int32_t, std::vector<int32_t>> edgesAtVertex;
  PairSet edges;
  for (const RefDefPair& pair : pairs) {
    if (!lx.EntityIsEdge(pair.first)) continue;
    std::vector<int32_t> ends;
    lx.EdgeAskVertices(pair.first, ends);
    // A closed edge starts and ends at the same vertex. Counted twice, that vertex would look like
    // the meeting point of two edges, so one entry is dropped.
    if (ends.size() == 2 && ends[0] == ends[1]) ends.pop_back();
    for (int32_t vertex : ends)
      if (vertex != 0) edgesAtVertex[vertex].push_back(pair.first);
    edges.insert(pair);
  }
  // A vertex where two reached edges meet cannot move; open ends count where they touch one.
  std::vector<RefDefPair> openEnds;
  for (const auto& [vertex, atVertex] : edgesAtVertex) {
    // For edges 1-2 and 2-3, vertex 2 has two edges and is taken at once. Vertices 1 and 3 have
    // one each and go on to the later stages if they are open ends. A vertex with three or more
    // edges also takes that path.
    if (atVertex.size() == 2)
      vertices.insert(RefDefPair(vertex, nullptr));
    else if (lx.VertexIsOpenEnd(vertex, nullptr))
      openEnds.emplace_back(vertex, nullptr);
  }
  bool unmatched = false;
  for (const RefDefPair& end : openEnds) {
    // An earlier end may already have brought this one in as its match. If 1 and 7 lie at the same
    // point, handling 1 adds both, and 7 is skipped here.
    if (vertices.count(end) != 0) continue;
    GeometryData point;
    point.SetGeometryData(end, GeometrySubtypeBoundary);
    std::vector<RefDefPair> matches;
    for (const auto& [vertex, atVertex] : edgesAtVertex) {
      if (vertex == end.first) continue;
      GeometryData other;
      other.SetGeometryData(RefDefPair(vertex, nullptr), GeometrySubtypeBoundary);
      if (CompareGeometryData(point, other, nullptr, nullptr, nullptr, nullptr, nullptr))
        matches.emplace_back(vertex, nullptr);
    }
    // Nothing touches this end, so it is left for the final stage, and the flag records that this
    // stage has work to do.
    if (matches.empty()) {
      unmatched = true;
      continue;
    }
    vertices.insert(end);
    vertices.insert(matches.begin(), matches.end());
  }
  // Reached with work to do only if some end found no match. The map lookup below cannot create a
  // new entry, since the open ends were taken from that same map, and each entry holds at least
  // one edge, so front is valid.
  if (!unmatched || m_geometricFinder == nullptr) return;
  for (const RefDefPair& end : openEnds)
    if (vertices.count(end) == 0 &&
        m_geometricFinder->IsVertexFreeOfOtherRelationships(end, edgesAtVertex[end.first].front(), edges))
      vertices.insert(end);
}

}  // namespace ZEMUNIT015
