// Tipping conditions: where an entity touching a moving one tangentially or at an end may tip
// about the contact or is kept from it; and the rules made from one condition.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/TippingPointData.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Dir.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "session/IdenticalEntityCache.h"
#include "session/Interaction.h"
#include "solver/constructions/VirtualVertexFoundation.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

using Pairs = std::vector<RefDefPair>;
using Conditions = std::vector<TippingCondition>;

// Both halves of the pair must match, so the same entity under another instance does not count as
// held.
bool Holds(const Pairs& pairs, const RefDefPair& pair) {
  return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
}

// The pair of the reference, (0, null) without one.
RefDefPair PairOf(Reference* reference) {
  // Callers can test the entity tag for 0 instead of checking the reference.
  return reference != nullptr ? reference->GetRefDefPair() : RefDefPair(0, nullptr);
}

// The kernel class code of the class's geometry.
int32_t GeometryClassOf(const EquivalenceClass* cls) {
  // Only the return value is wanted, hence the null outputs.
  return cls->GetGeometryDefinition(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr);
}

// The class is checked before the point is asked for, and position is written only on success.
bool PointPosition(LXUtils& lx, int32_t entity, Vec& position) {
  if (lx.EntityAskClass(entity) != LX_CLASS_point) return false;
  LX_POINT_sf_t sf{};
  if (LX_POINT_ask(entity, &sf) != 0) return false;
  position = Vec(sf.position.coord[0], sf.position.coord[1], sf.position.coord[2]);
  return true;
}

// Adds the rule; one already in the array whose node the solver holds is rebuilt there, with
// the equivalent rule added for it when there is one. The rule's position, -1 without one.
int AddOrRebuildRule(ConfigureManager2& manager, ConfigureRule& rule) {
  // AddRule may decline a rule that is already there, so the position is looked up separately and
  // is found in both cases.
  const bool added = manager.AddRule(rule);
  int position = -1;
  manager.GetRulePosition(rule, position);
  Solver* solver = manager.GetSolver();
  // A newly added rule needs no rebuild, and one without a node in the solver has nothing to
  // rebuild.
  if (position < 0 || added || solver == nullptr || solver->FindRuleNode(rule) == nullptr)
    return position;
  int equivalentPosition = -1;
  // The equivalent is copied out so that proxy points to a local and not to an element of the
  // manager's vector, whose address would not survive a reallocation.
  ConfigureRule equivalent = rule;
  ConfigureRule* proxy = nullptr;
  const std::vector<ConfigureRule>& rules = manager.GetRules().GetRuleVector();
  if (manager.IsAddedEquivalentRule(rule, &equivalentPosition) && equivalentPosition >= 0 &&
      static_cast<size_t>(equivalentPosition) < rules.size()) {
    equivalent = rules[static_cast<size_t>(equivalentPosition)];
    proxy = &equivalent;
  }
  solver->AddOrUpdateRule(rule, Solver::RuleUpdateBehaviourRebuild, rule.GetExplicitRulePriority(),
                          proxy);
  return position;
}

}  // namespace

// ---- Collecting the conditions of a seed ----

void ConfigureManager2::CollectTippingConditions(const RefDefPair& seed, Conditions& out) {
  // Cleared only here; the collecting methods below append, and some of them look at the size of
  // the list.
  out.clear();
  if (!GetInteraction()->IsProfileOrSketchEntity(seed.first))
    CollectTippingConditionsForModelEntity(seed, out);
  else
    CollectTippingConditionsForProfileSeed(seed, out);
}

void ConfigureManager2::CollectTippingConditionsForModelEntity(const RefDefPair& seed,
                                                               Conditions& out) {
  // Whether the seed heads its identical class is passed on as the permission to use simple
  // geometry references in the tangent search.
  bool isHead = false;
  RefDefPairGetUsingIdenticalClass(seed, &isHead, nullptr);
  std::vector<Relation*> relations;
  // Directed distances take precedence: a seed point that carries one gets its conditions from
  // those relations, and its tangent supports are not searched.
  if (GetInteraction()->GetGenerateTippingRulesOnDirectedDistanceEnds() &&
      EntityIsPointWithDirectedDistance(seed.first, &relations)) {
    CollectTippingConditionsForDirectedDistance(seed, relations, out);
  } else {
    std::vector<Pairs> a;
    std::vector<Pairs> b;
    CollectSupportsForTipping(seed, isHead, a, b);
    for (Pairs& list : a) out.emplace_back(seed, list);
  }
  // Every member of the identical class is marked, so the offset partner search does not later
  // take one of them as a fresh partner.
  Pairs identical;
  RefDefPairGetIdenticalRefDefPairs(seed, identical);
  for (const RefDefPair& pair : identical) m_processedTippingEntities.insert(pair.first);
}

// For each directed distance at the seed, picks the planar candidate most nearly parallel to the
// plane of the relation's third reference and makes it the support. Candidates are the faces at a
// vertex or, for a point reference, the entities that define its virtual vertices.
void ConfigureManager2::CollectTippingConditionsForDirectedDistance(
    const RefDefPair& seed, const std::vector<Relation*>& relations, Conditions& out) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  Reference* ref = session->FindInReferenceMap(seed.first, seed.second);
  Pairs candidates;
  if (lx.EntityIsVertex(seed.first)) {
    std::vector<int32_t> faces;
    lx.VertexAskFaces(seed.first, faces);
    // The faces take the instance of the seed's reference when there is one, otherwise the
    // instance in the seed pair.
    for (int32_t face : faces)
      candidates.emplace_back(face, ref != nullptr ? ref->GetInstance() : seed.second);
  } else {
    std::vector<VirtualVertex*> vertices;
    if (VirtualVertex::IsPointReferenceEntity(session, seed.first, &vertices))
      for (VirtualVertex* vertex : vertices)
        for (Reference* defining : vertex->GetDefiningReferenceArray())
          if (defining != nullptr && !Holds(candidates, defining->GetRefDefPair()))
            candidates.push_back(defining->GetRefDefPair());
  }
  // Just under 45 degrees, about 0.785398 radians, so a candidate at exactly 45 degrees is
  // refused.
  const double limit = std::numbers::pi / 4.0 - 1e-11;
  for (Relation* relation : relations) {
    // Relations for which the seed's own reference yields end data are left out.
    if (relation == nullptr || relation->GetEndData(ref) != nullptr) continue;
    Reference* third = relation->GetReference(2);
    // The comparison needs a plane on both sides: a relation without a planar third reference is
    // skipped here, and a non-planar candidate in the loop below.
    if (third == nullptr || lx.EntityAskGeometryClass(third->GetEntityTag()) != LX_CLASS_plane)
      continue;
    const Dir normal = lx.PlaneAskNormal(lx.EntityAskGeometry(third->GetEntityTag()));
    int best = 0;
    double bestAngle = limit;
    for (const RefDefPair& candidate : candidates) {
      if (lx.EntityAskGeometryClass(candidate.first) != LX_CLASS_plane) continue;
      const double angle = AcuteAngleBetweenDirs(
          lx.PlaneAskNormal(lx.EntityAskGeometry(candidate.first)), normal);
      // Starting from the limit, each closer candidate replaces the last. Angles of 50, 30 and 10
      // degrees give nothing, then 30, then 10. The comparison is strict, so on a tie the earlier
      // candidate stays.
      if (angle < bestAngle) {
        bestAngle = angle;
        best = candidate.first;
      }
    }
    // A zero here means that no candidate came under the limit, and the relation gives no
    // condition.
    if (best != 0) out.emplace_back(seed, best);
  }
  // All conditions get the same reference entities: the third references of the directed distances
  // that the operations are about to change, not only of those at this seed.
  Pairs thirds;
  if (OperationsManager* operations = GetOperationsManager())
    for (Relation* relation : operations->GetRelationsToChange())
      if (relation != nullptr && relation->GetType() == ZEM::RelationTypeDirectedDistance)
        if (Reference* third = relation->GetReference(2)) thirds.push_back(third->GetRefDefPair());
  for (TippingCondition& condition : out) condition.SetReferenceEntities(thirds);
}

// Fills two groups of supports: a from tangent relations in the model, b from tangencies the
// geometric finder detects. Each inner list is one support with its equivalents, and callers keep
// the groups apart because b counts only in a special case.
void ConfigureManager2::CollectSupportsForTipping(const RefDefPair& seed,
                                                  bool allowSimpleGeometryReferences,
                                                  std::vector<Pairs>& a, std::vector<Pairs>& b) {
  Interaction* session = GetInteraction();
  // Persistent tangency.
  std::vector<Relation*> tangents;
  CollectTangentRelationsForTipping(seed, tangents, allowSimpleGeometryReferences);
  for (Relation* relation : tangents) {
    std::vector<EquivalenceClass*> classes;
    if (!relation->IsBetweenEquivalenceClasses(&classes)) {
      Reference* first = relation->GetReference(0);
      // The support is the end that is not the seed. If the first reference is not the seed, the
      // first is taken; a missing end becomes the pair (0, null).
      const bool seedFirst = first != nullptr && first->GetRefDefPair() == seed;
      a.push_back({PairOf(relation->GetReference(seedFirst ? 1 : 0))});
      continue;
    }
    Reference* seedReference = session->FindInReferenceMap(seed.first, seed.second);
    // The first class that neither contains the seed nor is headed by its reference is the
    // support, and the search stops there.
    for (EquivalenceClass* cls : classes) {
      if (cls == nullptr) continue;
      Pairs members;
      cls->GetMembersIncludingRedundantForIdenticalECOnly(members);
      const RefDefPair head = PairOf(cls->GetHeadReference());
      if (Holds(members, seed) || (seedReference != nullptr && cls->GetHeadReference() == seedReference))
        continue;
      // The head goes to the front because later steps take the first entry as the spokesman of
      // the list. Removing it first avoids a double: members m1, h, m2 become h, m1, m2.
      members.erase(std::remove(members.begin(), members.end(), head), members.end());
      members.insert(members.begin(), head);
      a.push_back(members);
      break;
    }
  }

  // Geometric tangency.
  if (GetGeometricFindAlgorithm() != ZEM::GeometricFindAlgorithmEquivalenceClassBased) return;
  RelationshipFinder& finder = session->GetRelationshipFinder();
  GeometricFinder* geometric = finder.GetGeometricFinder();
  // The finder must be looking for tangency at edges; without that bit in its mask the search
  // could not bring up the relationships wanted here.
  if (geometric == nullptr ||
      (geometric->GetFindRelationshipTypeMask() &
       (1u << ZEM::GeometricFindRelationshipTypeTangentAtEdge)) == 0)
    return;
  Pairs identical;
  RefDefPairGetIdenticalRefDefPairs(seed, identical);
  // Members of an identical relationship found for one pair are not searched again. If the search
  // for A reports A, B and C as identical, B and C are skipped.
  RefDefPairSet visited;
  for (const RefDefPair& pair : identical) {
    if (visited.count(pair) != 0) continue;
    std::vector<FoundRelationship*> found;
    double timer = 0.0;
    Timer::Start(timer);
    finder.FindGeometricRelationships(pair, IsInitialSeedEntity(pair.first), found);
    session->GetInfoCollector().IncrementC2GeometricFindTime(Timer::ElapsedSeconds(timer));
    // Looked for in a loop of its own because the loop over tangencies needs it to recognise the
    // seed's side, wherever it stands in the found list.
    FoundRelationship* identicalRelationship = nullptr;
    for (FoundRelationship* relationship : found)
      if (relationship != nullptr &&
          relationship->GetType() == ZEM::GeometricFindRelationshipTypeIdentical) {
        identicalRelationship = relationship;
        Pairs members;
        relationship->GetMembers(members);
        visited.insert(members.begin(), members.end());
        break;
      }
    for (FoundRelationship* relationship : found) {
      if (relationship == nullptr ||
          relationship->GetType() != ZEM::GeometricFindRelationshipTypeTangentAtEdge ||
          !relationship->IsRedundant())
        continue;
      for (const FoundRelationshipMember& side : relationship->GetMembers()) {
        // The side that is the seed's own identical relationship is not a support, and a side with
        // neither a pair nor a relationship has nothing to offer.
        if (identicalRelationship != nullptr &&
            side.GetMemberRelationship() == identicalRelationship)
          continue;
        if (!side.IsRefDefPairMember() && side.GetMemberRelationship() == nullptr) continue;
        Pairs members;
        side.GetMembers(members);
        // One suitable member is enough: a vertex, edge or face that is not a reblend, or any
        // entity with impure connections.
        const bool wanted = std::any_of(members.begin(), members.end(), [&](const RefDefPair& m) {
          const bool topological = session->GetLXUtils().EntityIsVertexEdgeOrFace(m.first);
          return (topological && !IsReblend(m.first, nullptr, nullptr)) ||
                 m_purityManager.EntityHasImpureConnections(m.first);
        });
        if (wanted) b.push_back(members);
        // Only the first side that passes the two checks is judged. If it is not wanted, the other
        // side is not tried.
        break;
      }
    }
  }
}

// Contributes only when the seed has exactly one reference. The relations are filtered in a local
// list and then appended, so earlier entries of out are never filtered.
void ConfigureManager2::CollectTangentRelationsForTipping(const RefDefPair& seed,
                                                          std::vector<Relation*>& out,
                                                          bool allowSimpleGeometryReferences) {
  std::vector<Reference*> references;
  GetInteraction()->FindInReferenceMap(seed.first, seed.second, references);
  if (references.size() != 1 || references.front() == nullptr) return;
  std::vector<Relation*> relations;
  references.front()->GetRelations(relations);
  FilterTangentRelations(relations, allowSimpleGeometryReferences);
  out.insert(out.end(), relations.begin(), relations.end());
}

void ConfigureManager2::CollectTippingConditionsForProfileSeed(const RefDefPair& seed,
                                                               Conditions& out) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  EquivalenceClass* cls = RefDefPairGetUsingIdenticalClass(seed, nullptr, nullptr);
  // Without an identical class the seed's own kind chooses the collector. A seed that is neither
  // vertex, edge nor point reference gives no conditions.
  if (cls == nullptr) {
    if (lx.EntityIsVertex(seed.first))
      CollectTippingConditionsForProfileVertex(seed, out);
    else if (lx.EntityIsEdge(seed.first))
      CollectTippingConditionsForProfileEdge(seed, out);
    else if (VirtualVertex::IsPointReferenceEntity(session, seed.first, nullptr))
      CollectTippingConditionsForVirtualVertex(seed, out);
    return;
  }
  // With a class, its geometry decides rather than the seed entity: point classes look at the
  // edges around them, other classes at tangencies and ends.
  if (GeometryClassOf(cls) == LX_CLASS_point)
    CollectTippingConditionsForProfileVertexClass(seed, cls, out);
  else
    CollectTippingConditionsForProfileEquivalenceClass(seed, cls, out);
  Pairs identical;
  RefDefPairGetIdenticalRefDefPairs(seed, identical);
  // The marks keep the offset partner search from taking a member of this class for a later seed.
  // The head is marked as well, in case it is not among the pairs.
  for (const RefDefPair& pair : identical) m_processedTippingEntities.insert(pair.first);
  if (Reference* head = cls->GetHeadReference())
    m_processedTippingEntities.insert(head->GetEntityTag());
}

// Each edge at the vertex that passes ShouldEdgeTipAtVertex becomes a support; the set of related
// entities must be filled first because that test reads it.
void ConfigureManager2::CollectTippingConditionsForProfileVertex(const RefDefPair& seed,
                                                                 Conditions& out) {
  std::set<int> related;
  IsProfileVertexGeometricallyRelated(seed.first, related);
  std::vector<int32_t> edges;
  GetInteraction()->GetLXUtils().VertexAskEdges(seed.first, edges, nullptr);
  for (int32_t edge : edges)
    if (ShouldEdgeTipAtVertex(seed.first, edge, related)) out.emplace_back(seed, edge);
}

// An edge can tip about a tangent contact or about an end. An end shared with a tangent support is
// already covered by that contact: for ends 5 and 6 with a support meeting the edge at 5, the
// conditions are the support and vertex 6.
void ConfigureManager2::CollectTippingConditionsForProfileEdge(const RefDefPair& seed,
                                                               Conditions& out) {
  std::vector<Pairs> a;
  std::vector<Pairs> b;
  CollectSupportsForTipping(seed, false, a, b);
  std::set<int> shared;
  for (Pairs& list : a) {
    out.emplace_back(seed, list);
    CollectSharedVertices(list, seed, shared);
  }
  // Geometric tangencies are held back here, but their shared vertices still count, so the end
  // they touch gets no condition of its own.
  Conditions side;
  for (Pairs& list : b) {
    side.emplace_back(seed, list);
    CollectSharedVertices(list, seed, shared);
  }
  LXUtils& lx = GetInteraction()->GetLXUtils();
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(seed.first, vertices);
  for (int32_t vertex : vertices)
    if (lx.EntityIsVertex(vertex) && shared.count(vertex) == 0) out.emplace_back(seed, vertex);
  // A geometric tangency is used only to complete a pair: exactly one condition so far and exactly
  // one held back. It goes in front, so with ends 5 and 6 and a tangency at 5 the order is
  // tangency, vertex 6.
  if (out.size() == 1 && side.size() == 1) out.insert(out.begin(), side.front());
}

// The entities that define the virtual vertex are its supports. Without a reference for the seed
// no virtual vertex can be matched, and nothing is added.
void ConfigureManager2::CollectTippingConditionsForVirtualVertex(const RefDefPair& seed,
                                                                 Conditions& out) {
  Interaction* session = GetInteraction();
  Reference* ref = session->FindInReferenceMap(seed.first, seed.second);
  if (ref == nullptr) return;
  for (VirtualVertex* vertex : session->GetVirtualVertices()) {
    if (vertex == nullptr || vertex->GetPointReference() != ref) continue;
    for (Reference* defining : vertex->GetDefiningReferenceArray())
      if (defining != nullptr) out.emplace_back(seed, defining->GetEntityTag());
  }
}

// Gathers the edges around all vertices identical to the seed and makes one condition for each
// distinct edge that should tip, always in the name of the seed.
void ConfigureManager2::CollectTippingConditionsForProfileVertexClass(const RefDefPair& seed,
                                                                      EquivalenceClass* cls,
                                                                      Conditions& out) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  std::set<int> related;
  const bool isRelated = IsProfileVertexGeometricallyRelated(seed.first, related);
  Pairs identical;
  RefDefPairGetIdenticalRefDefPairs(seed, identical);
  // Holds whole edge classes, so two coincident edges met from different vertices give one
  // condition at most.
  RefDefPairSet seen;
  for (const RefDefPair& pair : identical) {
    m_processedTippingEntities.insert(pair.first);
    if (!lx.EntityIsVertex(pair.first)) continue;
    std::vector<int32_t> edges;
    lx.VertexAskEdges(pair.first, edges, nullptr);
    for (int32_t edge : edges) {
      const RefDefPair edgePair(edge, pair.second);
      if (seen.count(edgePair) != 0) continue;
      // The classes of the edge are found before the lookup below asks for them.
      FindEquivalenceClassesAndRelations({edgePair});
      Pairs edgeClass;
      RefDefPairGetUsingIdenticalClass(edgePair, nullptr, &edgeClass);
      seen.insert(edgeClass.begin(), edgeClass.end());
      // Added by itself too, because an edge without an identical class leaves edgeClass empty.
      seen.insert(edgePair);
      if (ShouldEdgeTipAtVertex(pair.first, edge, related)) out.emplace_back(seed, edge);
    }
  }
  // A vertex with geometric relations keeps its conditions but gets no reference entities.
  if (cls->GetHeadReference() == nullptr || isRelated) return;
  std::vector<int32_t> entities;
  std::vector<EquivalenceClass*> classes;
  session->GetIdenticalEntityCache().CollectIdenticalEntities(seed.first, entities, &classes);
  Pairs heads;
  for (EquivalenceClass* other : classes)
    if (other != nullptr && other->GetHeadReference() != nullptr)
      heads.push_back(other->GetHeadReference()->GetRefDefPair());
  // All conditions share one list of class heads. ComputeDualConditionTippingWeights needs this,
  // as it compares the lists of two conditions.
  for (TippingCondition& condition : out) condition.SetReferenceEntities(heads);
}

// Builds the conditions of a whole class of identical entities: tangent contacts first, then the
// ends those contacts do not cover. chamferTypeOne is only ever raised, so the caller must start
// it at false.
void ConfigureManager2::CollectTippingConditionsOfEquivalenceClass(const RefDefPair& seed,
                                                                   EquivalenceClass* cls,
                                                                   Conditions& out,
                                                                   bool& chamferTypeOne) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  IdenticalEntityCache& cache = session->GetIdenticalEntityCache();
  Pairs classPairs;
  RefDefPairGetIdenticalRefDefPairs(seed, classPairs);
  Reference* head = cls->GetHeadReference();
  Pairs references;
  // Remembers for each class member the entities identical to it, for use by the end conditions.
  // It stays empty when the class has no head.
  std::map<int, std::vector<int32_t>> identicalEdges;
  if (head != nullptr) {
    for (const RefDefPair& pair : classPairs) {
      std::vector<int32_t> entities;
      cache.GetIdenticalEntities(pair.first, entities);
      identicalEdges[pair.first] = entities;
      for (int32_t entity : entities)
        if (!Holds(references, RefDefPair(entity, nullptr))) references.emplace_back(entity, nullptr);
    }
  }
  std::vector<Pairs> a;
  std::vector<Pairs> b;
  // Supports are collected once, through the head, with simple geometry references allowed.
  // Without a head there are no tangent contacts, but the ends are still examined.
  if (head != nullptr) CollectSupportsForTipping(head->GetRefDefPair(), true, a, b);
  std::set<int> shared;
  bool circleOnLine = false;
  const bool circleClass = GeometryClassOf(cls) == LX_CLASS_circle;
  Conditions side;
  // Turns each support list into a condition and notes the vertices it shares with any class
  // member. Both groups must pass through before the ends are looked at, or an end already touched
  // by a support would get a condition too.
  auto take = [&](std::vector<Pairs>& lists, Conditions& into) {
    for (Pairs& list : lists) {
      TippingCondition condition(seed, list);
      condition.SetReferenceEntities(references);
      into.push_back(condition);
      for (const RefDefPair& pair : classPairs) CollectSharedVertices(list, pair, shared);
      // Records that a circle class touches a line, which the open-end test below needs.
      if (circleClass && !list.empty() &&
          lx.EntityAskGeometryClass(list.front().first) == LX_CLASS_line)
        circleOnLine = true;
    }
  };
  take(a, out);
  take(b, side);
  // Vertices already used, with their identical partners, so an end shared by several class
  // members yields one condition.
  std::set<int> taken;
  for (const RefDefPair& pair : classPairs) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(pair.first, vertices);
    for (int32_t vertex : vertices) {
      if (vertex == 0 || shared.count(vertex) != 0 || taken.count(vertex) != 0) continue;
      TippingCondition condition(seed, vertex);
      std::vector<int32_t> edges;
      lx.VertexAskEdges(vertex, edges, nullptr);
      // The neighbouring edges tell the condition whether an offset chamfer or a blend lies at
      // this end. A chamfer of type 1 also raises the flag that changes how the caller treats an
      // offset partner.
      for (int32_t other : edges) {
        if (other == pair.first) continue;
        const auto type = GetOffsetChamferType(other);
        condition.SetOffsetChamferType(type);
        if (type == 1) chamferTypeOne = true;
        if (session->EntityIsBlend(other)) condition.SetBlendEntity(other);
      }
      // For a circle touching a line, a loose end is dropped when the cache counts no more than
      // one identical entity for it, that is, when nothing else meets it there.
      if (circleOnLine && lx.VertexIsOpenEnd(vertex, nullptr)) {
        std::vector<int32_t> partners;
        if (cache.GetIdenticalEntities(vertex, partners) <= 1) continue;
      }
      std::vector<int32_t> identicalVertices;
      cache.CountIdenticalVertexEdges(vertex, &identicalVertices, nullptr);
      taken.insert(vertex);
      taken.insert(identicalVertices.begin(), identicalVertices.end());
      // Replaces the usual references with just the edges identical to this member, while a
      // tangent contact refers to those of the whole class.
      if (auto edgesOf = identicalEdges.find(pair.first); edgesOf != identicalEdges.end()) {
        Pairs edgePairs;
        for (int32_t edge : edgesOf->second) edgePairs.emplace_back(edge, nullptr);
        condition.SetReferenceEntities(edgePairs);
      }
      out.push_back(condition);
    }
  }
  // As for a single edge, a lone held-back tangency joins a lone condition and stands before it.
  if (out.size() == 1 && side.size() == 1) out.insert(out.begin(), side.front());
}

// Collects the class's own conditions, then follows offset relations to partner classes and brings
// in theirs. Where the two sides disagree about tipping, it decides which conditions attempt it
// and which prevent it.
void ConfigureManager2::CollectTippingConditionsForProfileEquivalenceClass(const RefDefPair& seed,
                                                                           EquivalenceClass* cls,
                                                                           Conditions& out) {
  Interaction* session = GetInteraction();
  bool own = false;
  CollectTippingConditionsOfEquivalenceClass(seed, cls, out, own);
  bool flag = false;
  std::vector<Relation*> relations = CollectOffsetRelationsForTipping(cls, flag);
  Reference* head = cls->GetHeadReference();
  Reference* seedReference = session->FindInReferenceMap(seed.first, seed.second);
  // When the head is another entity than the seed, its offset relations count too; the search
  // keeps a relation from being listed twice.
  if (head != nullptr && head->GetRefDefPair() != seed) {
    std::vector<Relation*> headRelations;
    head->GetRelations(headRelations);
    for (Relation* relation : headRelations)
      if (relation != nullptr && relation->GetType() == ZEM::RelationTypeOffset &&
          std::find(relations.begin(), relations.end(), relation) == relations.end())
        relations.push_back(relation);
  }
  for (Relation* relation : relations) {
    // A relation is worked through once, even when later seeds reach it from its other side.
    if (relation == nullptr || !m_processedTippingRelations.insert(relation).second) continue;
    RefDefPair partner(0, nullptr);
    // The partner is the first reference that is neither the seed's nor the head's.
    for (Reference* reference : relation->GetReferences())
      if (reference != nullptr && reference != seedReference && reference != head) {
        partner = reference->GetRefDefPair();
        break;
      }
    // The order matters: the partner is marked as processed only after it passed the other two
    // tests, so one that fails them stays open for another route.
    if (partner.first == 0 || !ShouldGenerateTippingRule(partner, false) ||
        !m_processedTippingEntities.insert(partner.first).second)
      continue;
    // The owning class is asked for first, and the identical class is the fallback. Only a class
    // of type 0 goes on.
    EquivalenceClass* partnerClass =
        session->GetRelationshipFinder().RedundantRefDefPairGetOwningEC(partner);
    if (partnerClass == nullptr)
      partnerClass = RefDefPairGetUsingIdenticalClass(partner, nullptr, nullptr);
    if (partnerClass == nullptr || partnerClass->GetType() != 0) continue;
    Conditions list;
    bool partnerFlag = false;
    CollectTippingConditionsOfEquivalenceClass(partner, partnerClass, list, partnerFlag);
    // The partner's conditions are renamed to the seed before merging, so that they can compare
    // equal to those already collected.
    for (TippingCondition& condition : list) condition.SetSeedRefDefPair(seed);
    // Removes from the partner's list what out already holds; out itself is unchanged.
    MergeTippingConditions(list, out);
    auto active = [this](const Conditions& conditions) {
      return std::any_of(conditions.begin(), conditions.end(),
                         [this](const TippingCondition& c) { return IsTippingConditionActive(c); });
    };
    const bool a = active(out);
    const bool b = active(list);
    // Only a difference matters. When both sides have an active condition, or neither has, the
    // partner's list is dropped and out stays as it is.
    if (a == b) continue;
    if (!own && !partnerFlag) {
      // The inactive side is set to prevent tipping, so that it follows the active one. If out has
      // an active condition and the partner has none, the partner's are changed. This must come
      // before the insertion, which copies the conditions.
      Conditions& prevented = a ? list : out;
      for (TippingCondition& condition : prevented) condition.SetIntentIsToPreventTipping();
      out.insert(out.end(), list.begin(), list.end());
    } else {
      // With a type 1 chamfer on either side the conditions are judged one by one after joining.
      // Type 1 of blend or chamfer always prevents; type 2 spares an inactive condition. An
      // inactive one with chamfer type 2 and blend type 0 goes on attempting, while with both at 0
      // it is turned to preventing.
      out.insert(out.end(), list.begin(), list.end());
      for (TippingCondition& condition : out) {
        if (!condition.IntentIsToAttemptTipping()) continue;
        const int blendType = condition.GetOffsetBlendType();
        const int chamferType = condition.GetOffsetChamferType();
        if (blendType == 1 || chamferType == 1 ||
            (!IsTippingConditionActive(condition) && blendType != 2 && chamferType != 2))
          condition.SetIntentIsToPreventTipping();
      }
    }
    // The partner's classes are found now, for the stages that meet it later.
    Pairs partnerPairs;
    RefDefPairGetIdenticalRefDefPairs(partner, partnerPairs);
  }
}

// Widens a pivot on an existing profile or sketch vertex by the entities identical to it and the
// edges that meet there. A pivot that still needs a new point is left alone.
void ConfigureManager2::CollectAdditionalPivotEntities(PivotVertexData& pivot,
                                                       const std::set<int>& excluded) {
  Interaction* session = GetInteraction();
  const int vertex = pivot.GetVertex();
  if (pivot.IsNewPointNeeded() || !session->IsProfileOrSketchEntity(vertex)) return;
  const RefDefPair pair(vertex, nullptr);
  EquivalenceClass* cls = session->GetRelationshipFinder().RedundantRefDefPairGetOwningEC(pair);
  // Without an owning class the vertex must have exactly one reference and an identical class of
  // type 0; anything else leaves the pivot as it was.
  if (cls == nullptr) {
    std::vector<Reference*> references;
    session->FindInReferenceMap(vertex, nullptr, references);
    if (references.size() != 1) return;
    cls = RefDefPairGetUsingIdenticalClass(pair, nullptr, nullptr);
    if (cls == nullptr || cls->GetType() != 0) return;
  }
  IdenticalEntityCache& cache = session->GetIdenticalEntityCache();
  std::vector<int32_t> identical;
  cache.CollectIdenticalEntities(vertex, identical, nullptr);
  // The excluded entities are those of the support's own class, so the support is not added to its
  // own pivot here.
  for (int32_t entity : identical)
    if (excluded.count(entity) == 0) pivot.GetEntities().push_back(entity);
  std::vector<int32_t> edges;
  cache.CountIdenticalVertexEdges(vertex, nullptr, &edges);
  // An edge contributes the entity of its reference, and edges without a reference are passed
  // over.
  for (int32_t edge : edges)
    if (Reference* owner = session->FindInReferenceMap(edge, nullptr))
      pivot.GetEntities().push_back(owner->GetEntityTag());
}

// ---- Rules of a condition ----

void ConfigureManager2::CreateTippingConditionRules(TippingCondition& condition,
                                                    std::vector<ConfigureRule>& rules) {
  // The path depends on the contact: a tangent support or a point is simply held in place, while
  // an end at a vertex goes through a pivot and a vertex tipping rule.
  rules.clear();
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  // The rule is reported in rules whether or not AddRule takes it, so the condition also knows of
  // a rule that already existed.
  auto visibleDoNotMove = [&](const RefDefPair& pair) {
    ConfigureRule rule(pair, ZEM::RuleTypeDoNotMove, Vec(), -1, RuleData::CSysRuleTypeNone,
                       RuleData::PatternRuleTypeNone);
    rule.SetIsExternallyVisible(true);
    rules.push_back(rule);
    int position = -1;
    AddRule(rule, position, nullptr);
  };
  const RefDefPair& support = condition.GetSupportingRefDef();
  const int connected = condition.GetConnectedTopol();
  if (condition.GetType() == TippingCondition::TippingConditionTypeTangentTopology) {
    if (!condition.GetTangentTopols().empty())
      visibleDoNotMove(GetRepresentativeTippingPair(condition.GetTangentTopols().front()));
  } else if (lx.EntityAskClass(support.first) == LX_CLASS_point) {
    // The connected entity is taken under the support's instance. A face is held as it is;
    // anything else is replaced by its representative.
    const RefDefPair pair(connected, support.second);
    visibleDoNotMove(lx.EntityIsFace(connected) ? pair : GetRepresentativeTippingPair(pair));
  } else if (lx.EntityIsVertex(connected)) {
    std::vector<PivotVertexData> pivots;
    // If no pivot is found, no rule is made and the rules stored on the condition stay as they
    // were.
    if (VirtualVertexFoundation::s_findPivotPointsForVertices(session, &m_purityManager,
                                                              {connected}, support.first, pivots)) {
      PivotVertexData& pivot = pivots.front();
      Pairs supportClass;
      RefDefPairGetIdenticalRefDefPairs(support, supportClass);
      // The whole identical class of the support is kept apart, both when the pivot is widened and
      // when its virtual vertex is made.
      std::set<int> excluded;
      for (const RefDefPair& pair : supportClass) excluded.insert(pair.first);
      CollectAdditionalPivotEntities(pivot, excluded);
      int vertex = 0;
      int error = 0;
      VirtualVertex* virtualVertex = nullptr;
      Pairs adjacent;
      CreatePivotVirtualVertex(pivot, excluded, true, vertex, virtualVertex, adjacent, error);
      // A zero vertex means that no pivot vertex came out, and there is nothing to hang a rule on.
      if (vertex != 0) CreateVertexTippingRule(support, vertex, virtualVertex, adjacent, rules);
    }
  } else {
    CreateVertexTippingRule(support, connected, nullptr, {}, rules);
  }
  // IsTippingConditionActive judges a condition by these stored rules, so without this step the
  // condition would count as inactive.
  if (!rules.empty()) condition.SetCreatedRules(rules);
}

// Makes the tipping rule at one vertex together with what it rests on: the virtual vertex, the
// links in the behaviour graph and the tipping point datum. The entry in m_tippingData comes last
// because it needs the rule's position.
void ConfigureManager2::CreateVertexTippingRule(const RefDefPair& support, int vertex,
                                                VirtualVertex* virtualVertex,
                                                const Pairs& adjacent,
                                                std::vector<ConfigureRule>& rules) {
  // A vertex identical to one that already has tipping data uses that one as its key, so one
  // corner does not collect rules under several tags. If vertex 12 is identical to 9 and 9 has
  // data, everything below uses 9.
  int key = vertex;
  Pairs vertexClass;
  RefDefPairGetIdenticalRefDefPairs(RefDefPair(vertex, nullptr), vertexClass);
  for (const RefDefPair& pair : vertexClass)
    if (m_tippingData.count(pair.first) != 0) {
      key = pair.first;
      break;
    }
  ConfigureRule rule = ConfigureRule::CreateDNMEntityForVertexTippingRule(key);
  // Without a key, or with the rule already relaxed, the method leaves before it touches the
  // graph, the solver or the found data.
  if (key == 0 || IsRuleRelaxed(rule)) return;
  if (virtualVertex != nullptr) ProcessVirtualVertex(virtualVertex, true);

  const bool link = ShouldAddSupportingConstraintsAtVertex(support, key, virtualVertex);
  std::vector<int> adjacentTags;
  // The adjacent entities are linked only when supporting constraints are wanted; otherwise the
  // datum below gets an empty list.
  if (link) {
    for (const RefDefPair& pair : adjacent) adjacentTags.push_back(pair.first);
    // A copy, because the graph also needs the support's representative while the datum takes the
    // support separately.
    std::vector<int> entities = adjacentTags;
    entities.push_back(GetRepresentativeTippingPair(support).first);
    GetBehaviourGraph()->AddTopological(key, entities);
  }
  AddFoundDataAndToSolver(ConfigureFoundData(
      ConfigureFoundDataTypeTippingPoint,
      TippingPointData(key, support.first, adjacentTags, true, link, link), false, 0));

  const int position = AddOrRebuildRule(*this, rule);
  LXUtils& lx = GetInteraction()->GetLXUtils();
  // Adjacent entities other than edges keep a copy of the rule for later; GenerateLatentRule then
  // adds it.
  for (const RefDefPair& pair : adjacent)
    if (!lx.EntityIsEdge(pair.first)) m_latentRules.emplace_back(pair, rule);
  if (position >= 0) {
    // Data is kept only for a rule with a position, and one key can hold several entries, one for
    // each rule made there.
    TippingData data;
    data.SetSecondEntity(key);
    // The pointer is stored as a plain integer, so the entry does not keep the virtual vertex
    // alive, and it is 0 when there is none.
    data.SetValue(static_cast<int64_t>(reinterpret_cast<intptr_t>(virtualVertex)));
    data.SetIndex(position);
    m_tippingData[key].push_back(data);
  }
  rules.push_back(rule);
}

// A vertex tipping rule kept for an adjacent entity, added once that entity is expanded.
void ConfigureManager2::GenerateLatentRule(const ConfigureRule& rule) {
  // A copy, since AddOrRebuildRule takes a rule it may change and the argument is const. A rule
  // already in the solver is rebuilt by that call instead of being added twice.
  ConfigureRule latent = rule;
  AddOrRebuildRule(*this, latent);
}

// Weighs two conditions against each other, which makes sense only when both refer to the same
// entities: the lists must be equal and not empty. The weights may be used only when the method
// returns true.
bool ConfigureManager2::ComputeDualConditionTippingWeights(TippingCondition& first,
                                                           TippingCondition& second,
                                                           double& firstWeight,
                                                           double& secondWeight) {
  const Pairs& shared = first.GetReferenceEntities();
  if (shared.empty() || shared != second.GetReferenceEntities()) return false;
  Interaction* session = GetInteraction();
  if (!session->IsProfileOrSketchEntity(shared.front().first)) return false;
  LXUtils& lx = session->GetLXUtils();
  const int shape = lx.EntityAskClass(shared.front().first);
  if (shape != LX_CLASS_point) {
    auto inShared = [&](const TippingCondition& c) {
      return Holds(shared, RefDefPair(c.GetConnectedTopol(), nullptr));
    };
    // When both contacts lie on the shared entities neither can be preferred, so no weights are
    // given.
    if (inShared(first) && inShared(second)) return false;
    // A contact on the shared entities weighs most, then a line, then a circle; other geometry
    // weighs nothing. A shared contact against a line gives 1.0 and 0.9.
    auto weight = [&](const TippingCondition& c) {
      if (inShared(c)) return 1.0;
      switch (lx.EntityAskGeometryClass(c.GetConnectedTopol())) {
        case LX_CLASS_line:
          return 0.9;
        case LX_CLASS_circle:
          return 0.8;
        default:
          return 0.0;
      }
    };
    firstWeight = weight(first);
    secondWeight = weight(second);
    return true;
  }
  // For a shared point the weights are not ranks but the values found by parameterising that point
  // on each condition's entity, which needs exactly one point.
  if (shared.size() != 1) return false;
  Vec point;
  if (!PointPosition(lx, shared.front().first, point)) return false;
  // A condition on connected topology uses that entity, otherwise the first tangent one; 0 stands
  // for none.
  auto entityOf = [](const TippingCondition& c) {
    if (c.GetType() == TippingCondition::TippingConditionTypeConnectedTopology)
      return c.GetConnectedTopol();
    return c.GetTangentTopols().empty() ? 0 : c.GetTangentTopols().front().first;
  };
  // The second entity is tried only if the first succeeds, so after a false return firstWeight may
  // be set while secondWeight is not.
  return lx.EntityParameteriseVector(entityOf(first), point, &firstWeight, nullptr, true) &&
         lx.EntityParameteriseVector(entityOf(second), point, &secondWeight, nullptr, true);
}

// ---- The tests the collection leans on ----

void ConfigureManager2::CollectSharedVertices(const Pairs& list, const RefDefPair& seed,
                                              std::set<int>& out) {
  FindCommonVerticesOfEdges(GetInteraction(), list, {seed}, out);
}

// Works on the first list only: conditions already present in into are erased from it, and the
// caller appends what remains.
void ConfigureManager2::MergeTippingConditions(Conditions& conditions, const Conditions& into) {
  conditions.erase(std::remove_if(conditions.begin(), conditions.end(),
                                  [&](const TippingCondition& c) {
                                    return std::find(into.begin(), into.end(), c) != into.end();
                                  }),
                   conditions.end());
}

// One created rule that the solver reports as active is enough. A condition that has no rules yet
// is therefore inactive.
bool ConfigureManager2::IsTippingConditionActive(const TippingCondition& condition) {
  TippingCondition copy = condition;
  for (const ConfigureRule& rule : copy.GetCreatedRules()) {
    bool active = false;
    // Both answers are needed: the status must be available, and it must be active.
    if (GetRuleInSolverStatus(rule, active) && active) return true;
  }
  return false;
}

// Only recasts the configuration that is looked up for the tag. In the offset partner handling, 1
// makes a condition prevent tipping and 2 spares an inactive one.
ChamferDataUnit::OffsetChamferConfigurationType ConfigureManager2::GetOffsetChamferType(int edge) {
  return static_cast<ChamferDataUnit::OffsetChamferConfigurationType>(
      GetFaceOffsetChamferConfiguration(edge));
}

}  // namespace ZEMUNIT015
