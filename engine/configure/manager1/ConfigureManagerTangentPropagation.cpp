// Tangent chains of the equivalence-class based finder: from a tangent relation between two
// identical classes, on through the tangent relations that continue it, or back to the pivot
// where the two classes' faces meet.
#include <zem/StaticData.h>

#include "configure/base/ConfigureRuleCluster.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/constructions/VirtualVertexFoundation.h"

namespace ZEMUNIT015 {

namespace {

using ReferenceSet = std::set<Reference*, TaggedEntityPtrLessThan>;

// Gives 0 for a null class or one without a head reference; callers treat 0 as no entity.
int32_t HeadEntity(const EquivalenceClass* equivalenceClass) {
  const Reference* head =
      equivalenceClass != nullptr ? equivalenceClass->GetHeadReference() : nullptr;
  return head != nullptr ? head->GetEntityTag() : 0;
}

// The two classes a relation lies between, in its order; false for any other relation.
bool ClassesOf(Relation* relation, std::vector<EquivalenceClass*>& classes) {
  // Callers may index both entries only after a true answer; after false the vector can hold fewer
  // than two classes or a null one.
  classes.clear();
  return relation != nullptr && relation->IsBetweenEquivalenceClasses(&classes) &&
         classes.size() == 2 && classes[0] != nullptr && classes[1] != nullptr;
}

// Both kinds have an axis, so their directions can be compared for parallelism.
bool IsRound(DimSysGType type) { return type == DimSysGTypeCylinder || type == DimSysGTypeCone; }

}  // namespace

// Carries a tangent relation one step further from equivalenceClass, the near class. It looks for
// a chain of classes beyond the relation, forward or backward; without one it falls back to a
// pivot vertex where the two classes meet. A chain is accepted only for certain combinations of
// planes and round faces, and then its head entities and newly found relations are appended to the
// output lists. Most early returns leave those lists untouched.
void ConfigureManager::DoTangentFromTangentPropagation(
    int level, EquivalenceClass* equivalenceClass, Relation* tangent, std::vector<int>& entities,
    std::vector<Relation*>& relations, ZEM::ResultType& result) {
  // Inserting before the other tests means that a relation turned down below is not tried again
  // while it stays in this set.
  if (!m_processedTangentRelations.insert(tangent).second) return;
  if (IsRelationCreated(tangent) && !IsRelationFound(tangent)) return;
  if (IsRelationRelaxed(tangent)) return;
  Reference* head = equivalenceClass->GetHeadReference();
  if (head != nullptr && IsFixedReference(head->GetRefDefPair())) return;

  int count = 0;
  std::vector<RefDefPair> firsts, seconds;
  if (!tangent->GetPairsThatSatisfyRelation(count, firsts, seconds)) return;
  std::vector<EquivalenceClass*> classes;
  if (!ClassesOf(tangent, classes) || classes[0]->GetType() != ZEM::EquivalenceClassTypeIdentical ||
      classes[1]->GetType() != ZEM::EquivalenceClassTypeIdentical)
    return;

  ReferenceSet side1, side2;
  // Both sides of a pair are dropped together when either reference is missing or relaxed, so
  // side1 and side2 hold only references from pairs that still count.
  for (size_t i = 0; i < firsts.size() && i < seconds.size(); ++i) {
    Reference* first = m_interaction->FindInReferenceMap(firsts[i], false);
    Reference* second = m_interaction->FindInReferenceMap(seconds[i], false);
    if (first == nullptr || second == nullptr ||
        FoundDataMember::IsMembershipRelaxed(first, tangent) ||
        FoundDataMember::IsMembershipRelaxed(second, tangent))
      continue;
    side1.insert(first);
    side2.insert(second);
  }
  if (side1.empty() || side2.empty()) return;

  EquivalenceClass* nearClass = equivalenceClass;
  EquivalenceClass* farClass = nullptr;
  ReferenceSet* nearReferences = nullptr;
  ReferenceSet* farReferences = nullptr;
  // The sides follow the relation's class order. If the near class is classes[1], its references
  // are in side2 and the far ones in side1, so they must be swapped along with the classes.
  if (equivalenceClass == classes[0]) {
    farClass = classes[1];
    nearReferences = &side1;
    farReferences = &side2;
  } else if (equivalenceClass == classes[1]) {
    farClass = classes[0];
    nearReferences = &side2;
    farReferences = &side1;
  } else {
    return;
  }
  const Reference* farHead = farClass->GetHeadReference();
  if (farHead != nullptr && IsFixedReference(farHead->GetRefDefPair())) return;

  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<EquivalenceClass*> chain;
  std::vector<Relation*> chainRelations;
  EquivalenceClass* a = nearClass;
  EquivalenceClass* b = farClass;
  // A near class whose head is not among the newly propagated entities is continued forward;
  // otherwise the chain is sought on its other side.
  if (m_newPropagatedEntities.count(HeadEntity(nearClass)) == 0) {
    // Forward: the far class's relations come into the model, then the chain goes on.
    RelationshipFinder& finder = m_interaction->GetRelationshipFinder();
    // This must come before the search for continuing relations, which reads the relations on the
    // far head. The lists filled here are dropped after each pair.
    std::vector<RefDefPair> farPairs;
    farClass->GetAllReferences(farPairs, true);
    for (const RefDefPair& pair : farPairs) {
      std::vector<EquivalenceClass*> foundClasses;
      std::vector<Relation*> foundRelations;
      std::vector<CoplaxisPlane*> planes;
      std::vector<ConfigureRuleCluster> clusters;
      finder.FindRelationships(level, pair, nullptr, false, foundClasses, foundRelations, planes,
                               clusters, result);
    }
    std::vector<Relation*> continuing;
    FindContinuingTangentRelations(nearClass, farClass, *farReferences, false, continuing);
    for (Relation* relation : continuing) {
      std::vector<EquivalenceClass*> across;
      if (!ClassesOf(relation, across)) continue;
      EquivalenceClass* next = across[1] != farClass ? across[1] : across[0];
      // Several continuations are accepted only if their heads coincide with the first one. Two
      // different geometries would make a fork, and then nothing is propagated.
      if (!chain.empty() && !lx.GeomIsCoincident(HeadEntity(chain.front()), HeadEntity(next)))
        return;
      chain.push_back(next);
      chainRelations.push_back(relation);
    }
  } else {
    // Backward: one relation leading on from the near class closes the chain at the far one.
    std::vector<Relation*> back;
    FindContinuingTangentRelations(farClass, nearClass, *nearReferences, true, back);
    std::vector<EquivalenceClass*> across;
    if (back.size() == 1 && ClassesOf(back.front(), across)) {
      // The order is now a, near, far: for a relation leading from near class N to class M, a
      // becomes M, b becomes N and the chain holds the far class. With no relation or several, the
      // chain stays empty and the pivot is tried.
      chain = {farClass};
      b = nearClass;
      a = across[0] == nearClass ? across[1] : across[1] == nearClass ? across[0] : nearClass;
    }
  }

  if (chain.empty()) {
    const int pivot = SetupPivotVirtualVertex(a, b, result);
    if (pivot != 0) entities.push_back(pivot);
    // Set even when no pivot was found, so the flag tells that the step ran, not that it gave an
    // entity.
    m_tangentPivotPropagationDone = true;
    return;
  }

  const Reference* headA = a->GetHeadReference();
  const Reference* headB = b->GetHeadReference();
  const Reference* headC = chain.front()->GetHeadReference();
  if (headA == nullptr || headB == nullptr || headC == nullptr) return;
  const GeometryData geometryA(headA->GetRefDefPair());
  const GeometryData geometryB(headB->GetRefDefPair());
  const GeometryData geometryC(headC->GetRefDefPair());
  const DimSysGType kindA = geometryA.dimSysType;
  const DimSysGType kindB = geometryB.dimSysType;
  const DimSysGType kindC = geometryC.dimSysType;
  // Kinds are read in the order A, B, C. Plane, cylinder, plane passes as planar; cylinder, plane,
  // cylinder passes as axial if A and C are parallel. Two mixed orders pass without setting a
  // flag: round, round, plane with A parallel to B, and plane, round, round with B parallel to C.
  // Cylinder, plane, plane is refused.
  if (kindA == DimSysGTypePlane && kindC == DimSysGTypePlane) {
    m_planarTangentPropagationDone = true;
  } else if (IsRound(kindA) && IsRound(kindC) &&
             Dir::IsParallel(geometryA.direction, geometryC.direction)) {
    m_axialTangentPropagationDone = true;
  } else if (!(IsRound(kindA) && IsRound(kindB) && kindC == DimSysGTypePlane &&
               Dir::IsParallel(geometryA.direction, geometryB.direction)) &&
             !(kindA == DimSysGTypePlane && IsRound(kindB) && IsRound(kindC) &&
               Dir::IsParallel(geometryB.direction, geometryC.direction))) {
    return;
  }

  NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
  for (EquivalenceClass* member : chain) {
    const int32_t tag = HeadEntity(member);
    if (tag == 0) continue;
    entities.push_back(tag);
    objects.SetFoundLevel(member, level);
  }
  for (Relation* relation : chainRelations) {
    // A relation found earlier keeps its level and is not reported a second time.
    if (objects.IsFoundRelation(relation)) continue;
    objects.SetFoundLevel(relation, level);
    relations.push_back(relation);
  }
}

// Collects the tangent relations on the head of equivalenceClass that lead to a class other than
// from and share at least one reference with the given set. The shared reference ties the next
// step to the faces that took part in the previous one, not just to the same class.
void ConfigureManager::FindContinuingTangentRelations(EquivalenceClass* from,
                                                      EquivalenceClass* equivalenceClass,
                                                      ReferenceSet& references,
                                                      bool skipCreatedNotFound,
                                                      std::vector<Relation*>& out) {
  out.clear();
  Reference* head = equivalenceClass->GetHeadReference();
  if (head == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<Relation*> tangents;
  head->GetRelationsOfType(ZEM::RelationTypeTangent, tangents);
  for (Relation* relation : tangents) {
    if (IsRelationRelaxed(relation)) continue;
    if (skipCreatedNotFound && IsRelationCreated(relation) && !IsRelationFound(relation)) continue;
    std::vector<EquivalenceClass*> classes;
    if (!ClassesOf(relation, classes)) continue;
    const bool first = classes[0] == equivalenceClass;
    if (!first && classes[1] != equivalenceClass) continue;
    EquivalenceClass* across = first ? classes[1] : classes[0];
    // Coincident geometry counts as going back too, since a different class may lie on the same
    // surface as from.
    if (across == from || lx.GeomIsCoincident(HeadEntity(from), HeadEntity(across))) continue;
    int count = 0;
    std::vector<RefDefPair> firsts, seconds;
    if (!relation->GetPairsThatSatisfyRelation(count, firsts, seconds)) continue;
    for (size_t i = 0; i < firsts.size() && i < seconds.size(); ++i) {
      Reference* one = m_interaction->FindInReferenceMap(firsts[i], false);
      Reference* other = m_interaction->FindInReferenceMap(seconds[i], false);
      if ((one != nullptr && FoundDataMember::IsMembershipRelaxed(one, relation)) ||
          (other != nullptr && FoundDataMember::IsMembershipRelaxed(other, relation)))
        continue;
      Reference* mine = first ? one : other;
      if (mine != nullptr && references.count(mine) != 0) {
        out.push_back(relation);
        // One matching pair is enough; going on could add the same relation twice, which would
        // break the caller's test for exactly one.
        break;
      }
    }
  }
}

// Finds common edges between faces of the two classes, takes the first pivot computed from them,
// and returns the tag of a real or virtual vertex there. It returns 0 when there is no common
// edge, no pivot, no vertex, or an abort, which is also written to result.
int ConfigureManager::SetupPivotVirtualVertex(EquivalenceClass* first, EquivalenceClass* second,
                                              ZEM::ResultType& result) {
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<std::pair<int, int>> edges;
  for (int i = 0; i < second->GetMemberCount(); ++i) {
    const auto* member = ObjectAs<Reference>(second->GetMember(i));
    if (member == nullptr) continue;
    for (int j = 0; j < first->GetMemberCount(); ++j) {
      const auto* other = ObjectAs<Reference>(first->GetMember(j));
      if (other == nullptr) continue;
      const int32_t edge =
          lx.FaceFindFirstCommonEdge(other->GetEntityTag(), member->GetEntityTag());
      if (edge == 0) continue;
      edges.emplace_back(edge, member->GetEntityTag());
      // Each member of the second class contributes at most one edge, from the first face of the
      // other class that shares one.
      break;
    }
  }
  if (edges.empty()) return 0;

  std::vector<PivotVertexData> pivots;
  const bool found =
      VirtualVertexFoundation::s_findPivotPoints(m_interaction, nullptr, edges, pivots);
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionPivotSetUp, abort);
  if (abort) {
    result = ZEM::ResultTypeAborted;
    return 0;
  }
  if (!found || pivots.empty()) return 0;
  const PivotVertexData& pivot = pivots.front();
  // A real vertex at the pivot is used as it is, so no virtual one is made.
  if (pivot.GetVertex() != 0 && lx.EntityIsVertex(pivot.GetVertex())) return pivot.GetVertex();

  std::vector<Reference*> references;
  for (int32_t entity : pivot.GetEntities())
    if (Reference* reference = Reference::Create(m_interaction, entity, nullptr, nullptr, nullptr))
      references.push_back(reference);
  const std::vector<ReferenceBase*> bases(references.begin(), references.end());
  const Vec& position = pivot.GetPosition();
  NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
  // An existing virtual vertex with these references and position is reused; only a newly made one
  // is registered as a created object.
  VirtualVertex* vertex = m_interaction->FindExistingVirtualVertex(bases, &position);
  if (vertex == nullptr) {
    const double at[3] = {position.x, position.y, position.z};
    vertex = VirtualVertex::Create(m_interaction, references, at, result);
    if (vertex != nullptr) objects.AddCreatedFoundObject(vertex, m_propagationLevel);
  }
  if (vertex == nullptr) return 0;
  // A reused vertex gets the current level too if it counts as created; other existing vertices
  // keep theirs.
  if (objects.IsCreatedVirtualVertex(vertex)) objects.SetFoundLevel(vertex, m_propagationLevel);
  return vertex->GetVirtualPointEntityTag();
}

}  // namespace ZEMUNIT015
