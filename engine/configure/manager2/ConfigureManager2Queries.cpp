// What algorithm 2 asks of classes, references, relations, rules and sections while it expands
// data: the identical class of a pair, same-axis and fixed classes, head references, planar end
// data, and the small entity and rule queries.
#include <lithocore/lx.h>

#include <set>

#include "configure/base/EquationData.h"
#include "configure/manager2/ConfigureManager2.h"
#include "edits/Section.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

// ---- Identical classes ----

EquivalenceClass* ConfigureManager2::RefDefPairGetUsingIdenticalClass(
    const RefDefPair& pair, bool* isHead, std::vector<RefDefPair>* members) {
  return EquivalenceClass::RefDefPairGetUsingIdenticalClass(GetInteraction(), pair, isHead,
                                                            members);
}

// The output always holds at least one pair: the members of the identical class, or the pair alone
// when it has none. Callers can loop over it without a special case.
void ConfigureManager2::RefDefPairGetIdenticalRefDefPairs(const RefDefPair& pair,
                                                          std::vector<RefDefPair>& out) {
  // The classes of the pair are searched for before the lookup, so that an identical class found
  // by this search is there to be returned.
  FindEquivalenceClassesAndRelations({pair});
  out.clear();
  RefDefPairGetUsingIdenticalClass(pair, nullptr, &out);
  if (out.empty()) out.push_back(pair);
}

// ---- Equivalence-class and reference queries ----

EquivalenceClass* ConfigureManager2::GetSameAxisEquivalenceClass(ReferenceBase* reference) {
  if (reference == nullptr) return nullptr;
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  // The answer must be unambiguous, so a reference in no class or in several gives null.
  if (classes.size() != 1) return nullptr;
  EquivalenceClass* cls = classes.front();
  if (cls->IsSameAxisClass()) return cls;
  // A same-axis class may hold the reference only indirectly, by having its identical class as a
  // member. That is why the direct parents of an identical class are searched as well.
  if (!cls->IsIdenticalClass()) return nullptr;
  std::vector<Object*> parents;
  EquivalenceClassMemberAnalyser::GetDirectParents(cls, parents);
  for (Object* parent : parents) {
    auto* parentClass = ObjectAs<EquivalenceClass>(parent);
    if (parentClass != nullptr && parentClass->IsSameAxisClass()) return parentClass;
  }
  // With no same-axis parent the identical class itself is returned, so a caller that needs a
  // same-axis class has to test the result.
  return cls;
}

namespace {

// The references of the class's pairs that speak for it: a head reference, one seen through an
// instance, or one whose membership is not relaxed.
std::vector<Reference*> FixableReferencesOfClass(Interaction* session, EquivalenceClass* cls) {
  // Pairs with no reference in the map are dropped. A head reference or one with an instance is
  // accepted before its membership is looked at; just the remaining ones can be turned away for
  // being relaxed.
  std::vector<RefDefPair> pairs;
  cls->GetAllReferences(pairs, true);
  std::vector<Reference*> out;
  for (const RefDefPair& pair : pairs) {
    Reference* reference = session->FindInReferenceMap(pair, false);
    if (reference == nullptr) continue;
    if (!reference->IsEquivalenceClassHeadReference(nullptr) && reference->GetInstance() == nullptr &&
        FoundDataMember::IsMembershipRelaxed(reference, cls))
      continue;
    out.push_back(reference);
  }
  return out;
}

}  // namespace

// Finds how a class is fixed by looking at the fixed relations of its speaking references.
// Boundary wins over axis and axis over centre, whatever order they are met in: centre on one
// reference and axis on another gives axis. When the answer is false, subtype keeps the value the
// caller gave it.
bool ConfigureManager2::GetEquivalenceClassFixedSubtype(EquivalenceClass* cls, int& subtype,
                                                        std::vector<Relation*>* relations) {
  if (cls == nullptr) return false;
  // A class the operations manager has already evaluated is not reported as fixed.
  if (m_operationsManager != nullptr && m_operationsManager->GetEvaluatedObjects().count(cls) != 0)
    return false;
  // Each fixed relation a reference is not relaxed in, with its subtype for the reference.
  using Fix = std::pair<Relation*, ZEM::RelationSubtype>;
  std::vector<std::vector<Fix>> fixes;
  for (Reference* reference : FixableReferencesOfClass(GetInteraction(), cls)) {
    std::vector<Relation*> owned;
    reference->GetRelations(owned);
    // This is a reference into the outer vector, good only until the next emplace_back, so it must
    // not be kept beyond this pass of the loop.
    std::vector<Fix>& own = fixes.emplace_back();
    for (Relation* relation : owned)
      if (relation->GetType() == ZEM::RelationTypeFixed &&
          !FoundDataMember::IsMembershipRelaxed(reference, relation))
        own.emplace_back(relation, relation->GetRelationSubtype(reference));
  }
  bool boundary = false, axis = false, centre = false;
  for (const std::vector<Fix>& own : fixes) {
    for (const Fix& fix : own) {
      // Plain assignment is enough because the search stops at the first boundary; axis and centre
      // have to accumulate since a later relation may still outrank them.
      boundary = fix.second == ZEM::RelationSubtypeBoundary;
      if (boundary) break;
      axis = axis || fix.second == ZEM::RelationSubtypeAxis;
      centre = centre || fix.second == ZEM::RelationSubtypeCentre;
    }
    if (boundary) break;
  }
  bool answer = true;
  if (boundary) subtype = ZEM::RelationSubtypeBoundary;
  else if (axis) subtype = ZEM::RelationSubtypeAxis;
  else if (centre) subtype = ZEM::RelationSubtypeCentre;
  else answer = false;
  // Runs over all the fixes again, since the search above may have stopped early. Every boundary,
  // axis or centre relation is appended, not just those of the winning subtype, and one that fixes
  // two references is appended twice.
  if (relations != nullptr)
    for (const std::vector<Fix>& own : fixes)
      for (const Fix& fix : own)
        if (fix.second == ZEM::RelationSubtypeBoundary || fix.second == ZEM::RelationSubtypeCentre ||
            fix.second == ZEM::RelationSubtypeAxis)
          relations->push_back(fix.first);
  return answer;
}

// The pair must have exactly one reference, and that one must head a class. The class is handed
// out only on success; on failure the caller's pointer is not touched.
bool ConfigureManager2::IsRefDefPairHeadReference(const RefDefPair& pair, EquivalenceClass** cls) {
  std::vector<Reference*> references;
  GetInteraction()->FindInReferenceMap(pair.first, pair.second, references);
  EquivalenceClass* headed = nullptr;
  if (references.size() != 1 || !references.front()->IsEquivalenceClassHeadReference(&headed))
    return false;
  if (cls != nullptr) *cls = headed;
  return true;
}

bool ConfigureManager2::IsRefDefPairHeadReferenceOfIdenticalClass(const RefDefPair& pair,
                                                                  EquivalenceClass** cls) {
  EquivalenceClass* headed = nullptr;
  // The headed class is checked for null separately, because its type is read next and the head
  // test alone does not promise a class.
  if (!IsRefDefPairHeadReference(pair, &headed) || headed == nullptr ||
      headed->GetType() != ZEM::EquivalenceClassTypeIdentical)
    return false;
  if (cls != nullptr) *cls = headed;
  return true;
}

// Two passes: the first rejects the end if any of its references is unsuitable, the second
// collects those of kind 0 and checks their identical faces. No end data counts as acceptable and
// adds nothing.
bool ConfigureManager2::GetPlanarEndDataReferences(const Relation::EndData* endData,
                                                   std::vector<Reference*>& references,
                                                   Reference* /*owner*/) {
  if (endData == nullptr) return true;
  LXUtils lx;
  // Every non-null reference, whatever its kind, must be a plane that belongs to no plate.
  // Checking all of them first means that a failure here leaves the output as it was.
  for (const auto& [reference, kind] : endData->supportingBehaviours) {
    if (reference == nullptr) continue;
    const int32_t entity = reference->GetEntityTag();
    if (lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != LX_CLASS_plane)
      return false;
    if (GetInteraction()->FaceGetPlate(entity) != 0) return false;
  }
  // The set own holds the faces the end names, and reached holds the faces identical to them.
  std::set<int> own, reached;
  for (const auto& [reference, kind] : endData->supportingBehaviours) {
    if (reference == nullptr || kind != 0) continue;
    references.push_back(reference);
    own.insert(reference->GetEntityTag());
    std::vector<RefDefPair> identical;
    RefDefPairGetIdenticalRefDefPairs(reference->GetRefDefPair(), identical);
    for (const RefDefPair& pair : identical)
      if (lx.EntityIsFace(pair.first)) reached.insert(pair.first);
  }
  if (own.empty()) return true;
  // The end must name every face identical to its own. If it names face 5 and face 9 is identical
  // to it, the answer is false; naming both 5 and 9 gives true. The references have been appended
  // by this point in either case.
  for (int face : reached)
    if (own.count(face) == 0) return false;
  return true;
}

// Each relation is tested on its own: all its references, together with the given one, must lie on
// one listed body. Two relations may therefore lie on different bodies. A reference without
// relations answers false, so an empty list does not pass as confined.
bool ConfigureManager2::AreRelationsWithinOneCoordinateSystemBody(ReferenceBase* reference) {
  if (reference == nullptr) return false;
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  if (relations.empty()) return false;
  auto* own = ObjectAs<Reference>(reference);
  for (Relation* relation : relations) {
    std::vector<int> entities;
    for (Reference* member : relation->GetReferences())
      if (member != nullptr) entities.push_back(member->GetRefDefPair().first);
    if (own != nullptr) entities.push_back(own->GetEntityTag());
    if (!AreEntitiesOnOneListedBody(entities)) return false;
  }
  return true;
}

bool ConfigureManager2::IsRelationInEquation(Relation* relation) const {
  // Constant terms have no relation and are indexed under null when equations are stored, so null
  // has to be ruled out before the lookup.
  return relation != nullptr && m_relationEquationsByRelation.count(relation) != 0;
}

// ---- Entity, section and rule queries ----


void ConfigureManager2::GetEffectivelySelectedAndScaledEntities(
    std::vector<RefDefPair>& out) const {
  // Selected pairs come first and scaled ones after them. The sets are joined without merging, so
  // a pair in both appears twice.
  out.clear();
  out.insert(out.end(), m_effectivelySelected.begin(), m_effectivelySelected.end());
  out.insert(out.end(), m_effectivelyScaled.begin(), m_effectivelyScaled.end());
}

DimSysRuleStatus ConfigureManager2::GetRuleImposedStatus(const ConfigureRule& rule) {
  int position = -1;
  // A rule that was never added, or a manager without a solver, gives unknown.
  if (!GetRulePosition(rule, position) || m_solver == nullptr) return DimSysRuleStatusUnknown;
  // The solver is asked about the stored rule that matches, not about the caller's object.
  return m_solver->GetRuleImposedStatus(m_rules.GetAddedRule(rule));
}

bool ConfigureManager2::IsCreatedPivotVirtualVertex(VirtualVertex* vertex) const {
  return m_createdTippingVirtualVertices.count(vertex) != 0;
}

const ConfigureManagerBase::RefDefPairSet&
ConfigureManager2::GetOperationDirectedDistanceDirections() {
  // A flag marks the set as built, because an empty set is a valid result and would otherwise be
  // collected again on each call.
  if (m_operationDirectedDistanceDirectionsBuilt) return m_operationDirectedDistanceDirections;
  std::vector<Object*> objects;
  if (m_operationsManager != nullptr) m_operationsManager->GetOperationEntities(objects);
  for (Object* object : objects) {
    auto* relation = ObjectAs<Relation>(object);
    if (relation == nullptr || relation->GetType() != ZEM::RelationTypeDirectedDistance) continue;
    // The direction is the third reference; a shorter relation has none.
    const std::vector<Reference*>& references = relation->GetReferences();
    if (references.size() < 3 || references[2] == nullptr) continue;
    m_operationDirectedDistanceDirections.insert(references[2]->GetRefDefPair());
  }
  m_operationDirectedDistanceDirectionsBuilt = true;
  return m_operationDirectedDistanceDirections;
}

int ConfigureManager2::GetFaceOffsetChamferConfiguration(int face) {
  EntityIdentifyChamfersOptions options = GetInteraction()->GetDefaultEntityIdentifyChamfersOptions();
  std::vector<std::vector<ChamferDataUnit>> groups;
  GetInteraction()->EntityIdentifyChamfers({face}, ZEM::ChamferIdentifyTypeWithinEntities, options,
                                           nullptr, &groups, nullptr);
  // The configuration is given only when the face yields one group with one chamfer in it. None,
  // or more than one, gives 0.
  if (groups.size() == 1 && groups.front().size() == 1)
    return groups.front().front().GetOffsetChamferConfiguration();
  return 0;
}

// Appends one row for each section, cut instance and entity, without clearing the output. A
// section with two cut instances of 3 and 2 entities adds 5 rows.
void ConfigureManager2::GetCutInstanceSectionClusterData(const RefDefPair& /*pair*/,
                                                         const std::vector<Section*>& sections,
                                                         std::vector<SectionClusterData>& out) {
  for (Section* section : sections) {
    if (section == nullptr) continue;
    std::set<Instance*, TaggedEntityPtrLessThan> cutInstances;
    section->GetCutInstances(cutInstances);
    for (Instance* cutInstance : cutInstances) {
      Instance* sectionInstance = nullptr;
      std::vector<int32_t> entities;
      section->GetCutInstanceSectionEntities(cutInstance, sectionInstance, entities);
      for (int32_t entity : entities) out.emplace_back(section, cutInstance, entity);
    }
  }
}

// Compares every edge of the first list with every edge of the second and skips pairs that are not
// edges. The output is a set, so a vertex shared by several edge pairs is kept once; what it held
// before the call stays.
void ConfigureManager2::FindCommonVerticesOfEdges(Interaction* /*interaction*/,
                                                  const std::vector<RefDefPair>& first,
                                                  const std::vector<RefDefPair>& second,
                                                  std::set<int>& out) {
  LXUtils lx;
  for (const RefDefPair& a : first) {
    if (!lx.EntityIsEdge(a.first)) continue;
    for (const RefDefPair& b : second) {
      if (!lx.EntityIsEdge(b.first)) continue;
      const int32_t common = lx.EdgeFindCommonVertex(a.first, b.first);
      // Contact points are asked for only when the two edges share no vertex of their own.
      if (common != 0) {
        out.insert(common);
        continue;
      }
      std::vector<int32_t> contacts;
      lx.EdgeFindContactPoints(a.first, b.first, contacts);
      for (int32_t vertex : contacts)
        if (vertex != 0) out.insert(vertex);
    }
  }
}

}  // namespace ZEMUNIT015
