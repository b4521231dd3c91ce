// Yes-or-no questions the second configure asks about profile and sketch entities: whether a
// circular or b-curve profile edge is fully defined by one end, whether an open end should be
// kept rigid, whether an entity qualifies for a rule, and whether a relation holds its value.
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/ProfileModelUtils.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// A b-curve the kernel describes as periodic.
bool IsPeriodicBcurve(LXUtils& lx, int entity) {
  // Starts as false, so a b-curve that cannot be described is reported as not periodic.
  bool periodic = false;
  return lx.BcurveDescribe(entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &periodic,
                           nullptr, nullptr) &&
         periodic;
}

// A curve of a profile answers for the one entity identical to it.
template <class Test>
bool SingleIdenticalAnswers(ConfigureManager2& manager, int entity, Test test) {
  // For entity 30, a list holding only 52 passes the question to 52. An empty list, a list of 30
  // itself or a list of 52 and 53 gives false, since no single other entity can answer.
  std::vector<RefDefPair> identical;
  manager.RefDefPairGetUsingIdenticalClass(RefDefPair(entity, nullptr), nullptr, &identical);
  return identical.size() == 1 && identical[0].first != entity && test(identical[0].first);
}

bool HasNoIdenticalPartner(ConfigureManager2& manager, const RefDefPair& pair) {
  // The pair is expected to appear in its own list, so a list of just the pair means no partner.
  // An empty list gives false, as does the pair together with another.
  std::vector<RefDefPair> identical;
  manager.RefDefPairGetIdenticalRefDefPairs(pair, identical);
  return identical.size() == 1 && identical[0] == pair;
}

// Whether the relation is one of the relations of the session's operations: one they evaluate
// or edit.
bool IsOperationRelation(Interaction* session, Relation* relation) {
  OperationsManager* operations = session->GetOperationsManager();
  // A session without an operations manager has no operation relations.
  return operations != nullptr && (operations->IsObjectBeingEvaluated(relation) ||
                                   operations->IsRelationBeingEdited(relation));
}

}  // namespace

// Answers for a circular edge directly, and for another circular entity through the one edge or
// curve identical to it. Anything not circular is false. Answers of both kinds are cached by tag,
// so later changes to selection or rigid groups do not alter them while the cache entry stands.
bool ConfigureManager2::IsDefinedProfileCircleEdge(int entity) {
  // This false is returned before the cache is touched, so it is not remembered once the queries
  // are enabled.
  if (!m_profileEdgeQueriesEnabled) return false;
  auto cached = m_definedProfileCircleEdges.find(entity);
  if (cached != m_definedProfileCircleEdges.end()) return cached->second;
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  bool defined = false;
  if (lx.EntityAskGeometryClass(entity) != LX_CLASS_circle) {
    defined = false;
  } else if (lx.EntityIsEdge(entity)) {
    const RefDefPair pair(entity, nullptr);
    // The edge must belong to a profile or sketch, and must not already be governed by a rigid
    // group, a selection, scaling, a reblend or the rotation axis. The vertices are fetched only
    // when all of this holds.
    const bool qualifies = session->IsProfileOrSketchEntity(entity) &&
                           !IsEntityInRigidGroupOrSelectedEffectively(pair) &&
                           !IsEntitySelectedOrScaledEffectively(pair) &&
                           !IsReblend(entity, nullptr, nullptr) && !IsAxisOnRotationAxis(entity);
    if (qualifies) {
      std::vector<int32_t> vertices;
      lx.EdgeAskVertices(entity, vertices);
      std::vector<int> ends;
      // Two different end vertices rule out a closed circle, and exactly one end may have defining
      // entities. Ends 5 and 9 with one defining end pass this part; ends 5 and 5, or both ends
      // defining, do not.
      defined = vertices.size() == 2 && vertices[0] != vertices[1] &&
                ProfileEdgeGetDefiningEndEntities(entity, ends) == 1 &&
                HasNoIdenticalPartner(*this, pair);
    }
  } else {
    // The call recurses with the identical entity's tag, so that entity's answer is cached under
    // its own tag as well.
    defined = SingleIdenticalAnswers(*this, entity,
                                     [this](int edge) { return IsDefinedProfileCircleEdge(edge); });
  }
  // Stored by key and not through the earlier iterator, because the recursive call may have
  // inserted into the same map.
  m_definedProfileCircleEdges[entity] = defined;
  return defined;
}

// Follows the same pattern as the circle question, with its own cache and other conditions:
// periodic curves are out, and one or both ends may be defining.
bool ConfigureManager2::IsDefinedProfileBcurveEdge(int entity) {
  if (!m_profileEdgeQueriesEnabled) return false;
  auto cached = m_definedProfileBcurveEdges.find(entity);
  if (cached != m_definedProfileBcurveEdges.end()) return cached->second;
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  bool defined = false;
  if (lx.EntityAskGeometryClass(entity) != LX_CLASS_bcurve || IsPeriodicBcurve(lx, entity)) {
    defined = false;
  } else if (lx.EntityIsEdge(entity)) {
    const RefDefPair pair(entity, nullptr);
    std::vector<int> ends;
    // The tests run from left to right, so the purity manager is asked about height locking only
    // for a profile edge that has passed all the others.
    defined = session->IsProfileOrSketchEntity(entity) && !IsEntityPairInList(pair) &&
              ProfileEdgeGetDefiningEndEntities(entity, ends) >= 1 &&
              HasNoIdenticalPartner(*this, pair) &&
              m_purityManager.ShouldHeightLockProfileBcurve(entity);
  } else {
    defined = SingleIdenticalAnswers(*this, entity,
                                     [this](int edge) { return IsDefinedProfileBcurveEdge(edge); });
  }
  m_definedProfileBcurveEdges[entity] = defined;
  return defined;
}

bool ConfigureManager2::IsSupportedScaledBcurve(int tag) {
  // With the test disabled the answer is false and is not cached.
  if (!m_bcurveTestEnabled) return false;
  auto cached = m_bcurveProfileCache.find(tag);
  if (cached != m_bcurveProfileCache.end()) return cached->second;
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  // A scaled b-curve is held by its two ends and their tangents in the profile's plane: an
  // open b-curve edge of a profile.
  const bool supported = lx.EntityIsEdge(tag) && lx.EntityAskGeometryClass(tag) == LX_CLASS_bcurve &&
                         !IsPeriodicBcurve(lx, tag) && session->IsProfileWireEntity(tag, nullptr);
  // False is stored too, so an unsuitable tag is classified only once.
  m_bcurveProfileCache[tag] = supported;
  return supported;
}

// Accepts an open end only when its edge has a settled shape, a line or a circle of constrained
// radius, and its vertex is not separated in the profile model.
bool ConfigureManager2::IsProfileOpenEndRigidCandidate(int vertex, int edge, bool enabled) {
  LXUtils& lx = GetInteraction()->GetLXUtils();
  if (!enabled || !lx.VertexIsOpenEnd(vertex, nullptr)) return false;
  // Only the vertex and edge together being rigid or selected rules the end out; with just one of
  // them held it may still be a candidate.
  if (IsEntityInRigidGroupOrSelectedEffectively(RefDefPair(vertex, nullptr)) &&
      IsEntityInRigidGroupOrSelectedEffectively(RefDefPair(edge, nullptr)))
    return false;
  const int32_t kind = lx.EntityAskGeometryClass(edge);
  if (kind == LX_CLASS_circle) {
    // Starts as false, so a radius the query leaves unset counts as not fixed and the circle is
    // rejected.
    bool radiusFixed = false;
    GetEntitiesWithImpliedRadius().IsRadiusConstrained(edge, &radiusFixed);
    if (!radiusFixed) return false;
  } else if (kind != LX_CLASS_line) {
    return false;
  }
  return !GetInteraction()->GetProfileModelUtils().ProfileVertexIsSeparated(vertex, nullptr);
}

// Asks about the end of the edge opposite the given vertex. An edge without vertices has no far
// end and gives false, as does a caller that asks to skip.
bool ConfigureManager2::ProfileEdgeFarEndHasTangentPartners(int vertex, int edge, bool skip) {
  if (skip) return false;
  std::vector<int32_t> vertices;
  GetInteraction()->GetLXUtils().EdgeAskVertices(edge, vertices);
  if (vertices.empty()) return false;
  // With vertices 5 and 9, vertex 5 leads to 9 and vertex 9 leads to 5. An edge with the single
  // vertex 5 has 5 as its far end too.
  const int farEnd = vertices[0] == vertex && vertices.size() > 1 ? vertices[1] : vertices[0];
  if (!ProfileVertexGetGeometricallyRelatedEntities(farEnd, true, nullptr)) return true;
  std::vector<int> partners;
  std::map<int, std::vector<int>> byVertex;
  // Only the grouping by vertex is used afterwards; the flat partner list is there because the
  // call needs it. The far end counts when it appears as a key.
  ProfileEdgeGetGeometricallyRelatedEntities(edge, true, partners, &byVertex, nullptr);
  return byVertex.count(farEnd) != 0;
}

// True means the entity qualifies. The pair is tested as a profile edge and the vertex as an end,
// and each refusal returns at once. Setting the flag skips the vertex tests and leaves only the
// test for a defined circle or b-curve edge.
bool ConfigureManager2::CheckProfileEntityForRule(const RefDefPair& pair, int vertex, bool flag) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  const bool isVertex = lx.EntityIsVertex(vertex);
  if (!flag && isVertex) {
    // Profile and sketch vertices are judged by identical vertex edges and by impure connections
    // at an open end, other vertices just by whether they have wire edges.
    if (session->IsProfileOrSketchEntity(vertex)) {
      ProfileModelUtils& profiles = session->GetProfileModelUtils();
      if (profiles.CountIdenticalVertexEdges(vertex, nullptr, nullptr)) return false;
      if (profiles.ProfileVertexIsOpenEnd(vertex) &&
          m_purityManager.EntityHasImpureConnections(vertex))
        return false;
    } else if (lx.VertexAskWireEdges(vertex, nullptr)) {
      return false;
    }
  }
  // Asked even when the flag is set: an edge already defined by its end does not qualify in either
  // mode.
  if (IsDefinedProfileCircleEdge(pair.first) || IsDefinedProfileBcurveEdge(pair.first))
    return false;
  if (flag) return true;
  int32_t edge = 0;
  // VertexIsOpenEnd must come first because it fills in the edge that the last test reads. The end
  // is refused only if it is open, has impure connections and is a rigid candidate.
  if (isVertex && lx.VertexIsOpenEnd(vertex, &edge) &&
      m_purityManager.EntityHasImpureConnections(vertex) &&
      IsProfileOpenEndRigidCandidate(vertex, edge, true))
    return false;
  return true;
}

// Rigid relations and offsets with non-analytic references are held whatever profile they touch;
// the rest are left to the profile question. Null is not held.
bool ConfigureManager2::IsRelationHeldFixed(Relation* relation) {
  if (relation == nullptr) return false;
  if (relation->GetType() == ZEM::RelationTypeRigid) return true;
  if (relation->GetType() == ZEM::RelationTypeOffset && relation->ContainsNonAnalyticReferences())
    return true;
  return IsProfileRelationHeldFixed(relation);
}

// Only coincident and offset relations that contain profile entities can be held here, and not
// while an operation evaluates or edits them. A coincidence is decided by the state of the vertex
// and its edge, an offset by the edit's seeds and the curve of its first reference.
bool ConfigureManager2::IsProfileRelationHeldFixed(Relation* relation) {
  if (relation == nullptr) return false;
  const ZEM::RelationType type = relation->GetType();
  if (type != ZEM::RelationTypeCoincident && type != ZEM::RelationTypeOffset) return false;
  Interaction* session = GetInteraction();
  if (!relation->ContainsProfileEntities() || IsOperationRelation(session, relation)) return false;
  LXUtils& lx = session->GetLXUtils();

  if (type == ZEM::RelationTypeCoincident) {
    // A vertex lying on an edge, held when the vertex may scale and the edge is held.
    std::vector<RefDefPair> first;
    std::vector<RefDefPair> second;
    if (!relation->IsLiesOnEdgeRelation(first, second)) return false;
    // The two lists are read in step, entry i of one with entry i of the other, and the loop ends
    // with the shorter list.
    for (size_t i = 0; i < first.size() && i < second.size(); ++i) {
      // The vertex may be on either side, so the sides are swapped when the first is not a vertex.
      // Without this the scale and rigid tests below would be put to the wrong entities.
      const bool firstIsVertex = lx.EntityIsVertex(first[i].first);
      const RefDefPair& vertex = firstIsVertex ? first[i] : second[i];
      const RefDefPair& partner = firstIsVertex ? second[i] : first[i];
      // One matching pair is enough; the remaining pairs are then not looked at.
      if (IsEntityInScaleAlternativeSet(vertex) && IsEntityInRigidGroupOrSelectedEffectively(partner))
        return true;
    }
    return false;
  }

  // A seed vertex on a profile or sketch lets an offset through without the search of its
  // references; otherwise one of those references must lead to a seed.
  bool profileSeed = false;
  if (OperationsManager* operations = GetOperationsManager()) {
    std::vector<RefDefPair> seeds;
    operations->GetSeedData(seeds);
    for (const RefDefPair& seed : seeds)
      if (lx.EntityIsVertex(seed.first) && session->IsProfileOrSketchEntity(seed.first))
        profileSeed = true;
  }
  if (!profileSeed && !CheckOffsetRelationReferences(relation)) return false;
  // The first reference alone stands for the offset's curve, so its position in the list matters.
  Reference* reference = relation->GetReference(0);
  if (reference == nullptr) return false;
  const int32_t entity = reference->GetEntityTag();
  // A line has no radius to settle and is held at once. For other curves both the query's result
  // and the flag it fills must be true.
  if (lx.EntityAskGeometryClass(entity) == LX_CLASS_line) return true;
  bool radiusFixed = false;
  return GetEntitiesWithImpliedRadius().IsRadiusConstrained(entity, &radiusFixed) && radiusFixed;
}

// An offset whose references, or the members of their classes, hold a seed of the edit: the
// dragged side carries the other at the offset.
bool ConfigureManager2::CheckOffsetRelationReferences(Relation* relation) {
  if (relation == nullptr) return false;
  // Each reference is tried directly, then through its equivalence classes, and the search ends at
  // the first seed. A relation without references gives false.
  for (Reference* reference : relation->GetReferences()) {
    if (reference == nullptr) continue;
    if (IsInitialSeedEntity(reference->GetEntityTag())) return true;
    std::vector<EquivalenceClass*> classes;
    reference->GetEquivalenceClasses(classes);
    for (EquivalenceClass* cls : classes) {
      std::vector<Object*> members;
      std::vector<std::pair<RefDefPair, Reference*>> records;
      // The records give the members as pairs, so the seed test needs only their tags; the plain
      // member list goes unread.
      cls->GetMembers(members, &records);
      for (const auto& record : records)
        if (IsInitialSeedEntity(record.first.first)) return true;
      // The head reference is tested separately from the records, so a class whose head is a seed
      // counts even if no record matches. A class may have no head.
      if (Reference* head = cls->GetHeadReference(); head != nullptr &&
                                                     IsInitialSeedEntity(head->GetEntityTag()))
        return true;
    }
  }
  return false;
}

}  // namespace ZEMUNIT015
