// Relations of found relationships: each member stands by a reference (its class's head, or its
// coplaxis plane's reference), and the relation of the kind binds them; a symmetric relation may
// add a rule that keeps two faces coincident across the plane.
#include <algorithm>
#include <cmath>
#include <vector>

#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RelationshipFinder.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "model/structure/RelationDefData.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The relation type of a relation kind; false for the kinds that make none here.
bool RelationTypeOf(ZEM::GeometricFindRelationshipType kind, ZEM::RelationType& type) {
  // Three kinds share one type: lying on a plane, on an axis or on an edge all become a coincident
  // relation. The default case leaves type untouched, so the caller's starting value survives a
  // false return.
  switch (kind) {
    case ZEM::GeometricFindRelationshipTypePerpendicular:
      type = ZEM::RelationTypePerpendicular;
      return true;
    case ZEM::GeometricFindRelationshipTypeLiesOnPlane:
    case ZEM::GeometricFindRelationshipTypeLiesOnAxis:
    case ZEM::GeometricFindRelationshipTypeLiesOnEdge:
      type = ZEM::RelationTypeCoincident;
      return true;
    case ZEM::GeometricFindRelationshipTypeSymmetric:
      type = ZEM::RelationTypeSymmetric;
      return true;
    case ZEM::GeometricFindRelationshipTypeTangent:
    case ZEM::GeometricFindRelationshipTypeTangentAtEdge:
      type = ZEM::RelationTypeTangent;
      return true;
    case ZEM::GeometricFindRelationshipTypeOffset:
      type = ZEM::RelationTypeOffset;
      return true;
    default:
      return false;
  }
}

// Lets a caller that does not need the code pass null for result; the report is then dropped.
void Report(ZEM::ResultType* result, ZEM::ResultType code) {
  if (result != nullptr) *result = code;
}

}  // namespace

// A nested equivalence kind stands by its class's head reference (seen through the member's
// instance when it has one); a nested coplaxis relationship by its plane's reference.
Reference* RelationshipFinder::GetMemberReference(const FoundRelationshipMember& member,
                                                  std::vector<Object*>& created,
                                                  ZEM::ResultType* result) {
  // Success is written first, so a null return that still carries success means the member has no
  // object to offer. CreateOrGetRelation skips such a member but gives up on one that brings any
  // other code.
  Report(result, ZEM::ResultTypeSuccess);
  FoundRelationship* nested = member.GetMemberRelationship();
  if (nested == nullptr) {
    Report(result, ZEM::ResultTypeFailure);
    return nullptr;
  }
  // True selects the class path. False falls through to the relation path at the end, where result
  // is overwritten with the code of that attempt.
  if (CreateOrGetEquivalenceClass(nested, result)) {
    const std::vector<Object*>& objects = nested->GetFrameworkObjects();
    // One head can stand for one class only, so a nested relationship that made two or more
    // objects is refused as not applicable.
    if (objects.size() > 1) {
      Report(result, ZEM::ResultTypeNotApplicable);
      return nullptr;
    }
    auto* equivalenceClass = objects.empty() ? nullptr : dynamic_cast<EquivalenceClass*>(objects[0]);
    if (equivalenceClass == nullptr) return nullptr;
    // Read before the head is asked for, because afterwards a new head cannot be told from an old
    // one. Only a new head goes into created, the list the caller later registers.
    const bool hadHead = equivalenceClass->GetHeadReference() != nullptr;
    Reference* head = equivalenceClass->GetOrMakeHeadReference(true);
    if (head == nullptr) return nullptr;
    if (!hadHead) created.push_back(head);
    Instance* instance = member.GetMemberInstance();
    if (instance == nullptr) return head;
    bool existed = false;
    // The member is bound by a reference that pairs the head's tag with the instance. The existed
    // flag keeps a reference that was already there out of created.
    Reference* seen =
        Reference::Create(m_interaction, head->GetEntityTag(), instance, result, &existed);
    if (seen != nullptr && !existed) created.push_back(seen);
    return seen;
  }
  // Starts as success because CreateOrGetRelation returns early without writing its result when
  // the nested relationship already has objects or clusters.
  ZEM::ResultType own = ZEM::ResultTypeSuccess;
  CreateOrGetRelation(*nested, own);
  Report(result, own);
  // The first coplaxis plane among the nested objects decides. A nested relationship that made
  // only relations yields null, with its own code already reported.
  for (Object* object : nested->GetFrameworkObjects()) {
    if (auto* plane = dynamic_cast<CoplaxisPlane*>(object)) return plane->GetPlaneReference();
  }
  return nullptr;
}

// Makes the objects of one relationship and stores them on it. Coplaxis and self-symmetric kinds
// go to their own builders; the others gather one reference for each effective member, find or
// create a relation over them and may add a rule. A true return does not promise objects:
// redundant relationships, those in a symmetry chain and those whose member count is refused also
// return true with nothing stored.
bool RelationshipFinder::CreateOrGetRelation(FoundRelationship& relationship,
                                             ZEM::ResultType& result) {
  // Stored objects or clusters mark the work as done, so a repeated call makes no second set. It
  // also leaves result as the caller had it.
  if (!relationship.GetFrameworkObjects().empty() ||
      !relationship.GetConfigureRuleClusters().empty())
    return true;
  result = ZEM::ResultTypeSuccess;
  const ZEM::GeometricFindRelationshipType kind = relationship.GetType();
  std::vector<ConfigureRuleCluster> clusters;
  if (kind == ZEM::GeometricFindRelationshipTypeCoplaxis ||
      (kind == ZEM::GeometricFindRelationshipTypeSymmetric && relationship.IsSelfSymmetry())) {
    std::vector<Object*> objects, made;
    const bool ok = kind == ZEM::GeometricFindRelationshipTypeCoplaxis
                        ? CreateOrGetCoplaxisPlane(&relationship, clusters, &result)
                        : CreateSelfSymmetryRelationObjects(relationship, objects, made, clusters,
                                                            result);
    if (ok && !clusters.empty()) relationship.SetConfigureRuleClusters(clusters);
    return ok;
  }
  // The distance type is only a starting value: RelationTypeOf either replaces it or the function
  // returns. In the latter case the return is false while result is still success, so the two must
  // be read separately.
  ZEM::RelationType type = ZEM::RelationTypeDistance;
  if (!RelationTypeOf(kind, type)) return false;
  if (relationship.IsRedundant() || relationship.GetSymmetryChain() != nullptr) return true;

  std::vector<FoundRelationshipMember> effective;
  relationship.GetEffectiveMembers(effective);
  std::vector<Object*> created;
  std::vector<RefDefPair> pairs;
  ZEM::ResultType failure = ZEM::ResultTypeSuccess;
  for (const FoundRelationshipMember& member : effective) {
    ZEM::ResultType own = ZEM::ResultTypeSuccess;
    Reference* reference = GetMemberReference(member, created, &own);
    // The first failing code wins. The loop runs on, but a later member cannot replace the code
    // that is reported.
    if (own != ZEM::ResultTypeSuccess && failure == ZEM::ResultTypeSuccess) failure = own;
    // A member whose group makes no object has nothing to bind; the count below decides.
    if (reference == nullptr) continue;
    const RefDefPair pair = reference->GetRefDefPair();
    // Members that resolve to the same entity and instance count once. Members giving (10, null),
    // (12, null) and (10, null) leave two pairs, and two is the count that ValidateMembers judges.
    if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
  }
  if (failure != ZEM::ResultTypeSuccess) {
    result = failure;
    return false;
  }
  if (!FoundRelationship::ValidateMembers(kind, static_cast<int>(pairs.size()), false))
    return true;
  // The symmetric kind appends its auxiliary pair last, so two members give three pairs.
  // ShouldKeepCoincidentAcrossSymmetryPlane depends on this order: it tests for a size of three
  // and reads the members at 0 and 1.
  std::vector<RefDefPair> memberPairs = pairs;
  if (kind == ZEM::GeometricFindRelationshipTypeSymmetric)
    memberPairs.push_back(relationship.GetAuxiliarRefDefPair(0));

  // Pairs all seen through one instance are stated within its definition.
  Instance* shared = memberPairs.front().second;
  // With (10, A) and (12, A) the relation is bound to (10, null) and (12, null); with (10, A) and
  // (12, B) both instances stay. The auxiliary pair counts too, so one from another instance keeps
  // all instances in place.
  const bool oneInstance = std::all_of(memberPairs.begin(), memberPairs.end(),
                                       [shared](const RefDefPair& p) { return p.second == shared; });
  RelationDefData::ReferenceSubtypePairs bound;
  for (const RefDefPair& pair : memberPairs) {
    Reference* reference = Reference::Create(m_interaction, pair.first,
                                             oneInstance ? nullptr : pair.second, nullptr, nullptr);
    if (reference == nullptr) {
      result = ZEM::ResultTypeFailure;
      return false;
    }
    bound.emplace_back(reference, ZEM::RelationSubtypeBoundary);
  }
  // An offset is bound by its size alone, so -5 is stated as 5. The other kinds pass their value
  // on with its sign.
  const double value = kind == ZEM::GeometricFindRelationshipTypeOffset
                           ? std::abs(relationship.GetValue())
                           : relationship.GetValue();
  RelationDefData definition(type, value);
  definition.SetReferencesAndSubtypes(bound);
  definition.SetCompareAlignment(false);
  definition.SetCompareValue(false);
  std::vector<Relation*> relations;
  bool madeRelation = false;
  if (!Relation::FindOrCreate(m_interaction, &definition, relations, madeRelation) ||
      relations.empty()) {
    result = ZEM::ResultTypeFailure;
    return false;
  }
  // Only a relation made by this call is registered; one that FindOrCreate found in place is used
  // but not listed as created.
  if (madeRelation) created.push_back(relations.front());
  const std::vector<Object*> objects(relations.begin(), relations.end());

  std::vector<RefDefPair> keep;
  // memberPairs still carries its instances here, even when the relation was bound without them.
  // The callee needs them to tell whether both members lie in one space.
  if (ShouldKeepCoincidentAcrossSymmetryPlane(&relationship, relations.front(), memberPairs,
                                              effective, keep)) {
    ConfigureRule rule(keep, ZEM::RuleTypeKeepCoincident, Vec(0, 0, 0), -1,
                       RuleData::CSysRuleTypeNone);
    rule.SetIsExternallyVisible(false);
    rule.SetIsRelationshipFinderRule(true);
    clusters.emplace_back(ConfigureRuleCluster::ClusterBehaviourClassKeepCoiAcrossSymmetryPlane,
                          rule);
  }
  // On this path nothing is stored on the relationship before this point, so a failure above
  // leaves it without objects and a later call tries again.
  relationship.SetFrameworkObjects(objects);
  if (!clusters.empty()) relationship.SetConfigureRuleClusters(clusters);
  NonPersistentObjectManager& manager = m_interaction->GetNonPersistentObjectManager();
  for (Object* object : created) manager.AddCreatedObject(object);
  return true;
}

// Two members that the finder refused to call identical are kept coincident when they lie in
// one space; otherwise the first mirrored pair of thickness faces on one surface is.
bool RelationshipFinder::ShouldKeepCoincidentAcrossSymmetryPlane(
    FoundRelationship* relationship, Relation* relation, std::vector<RefDefPair>& memberPairs,
    std::vector<FoundRelationshipMember>& effectiveMembers, std::vector<RefDefPair>& out) {
  // Cleared before any test, so a false return leaves out empty.
  out.clear();
  if (relationship == nullptr ||
      relationship->GetType() != ZEM::GeometricFindRelationshipTypeSymmetric ||
      relationship->IsSelfSymmetry())
    return false;
  // Under a configure manager a relaxed relation gets no rule. Without one the relaxed state is
  // not consulted.
  if (GetConfigureManager() != nullptr && relation != nullptr && relation->IsRelaxed())
    return false;
  // The size tests guard the indexing that follows: three pairs mean two distinct members plus the
  // auxiliary pair.
  if (memberPairs.size() == 3 && effectiveMembers.size() >= 2 && m_geometricFinder != nullptr &&
      m_geometricFinder->WasRelationshipRejectedBetweenMembers(
          effectiveMembers[0], effectiveMembers[1], ZEM::GeometricFindRelationshipTypeIdentical)) {
    // Differing instances end the search with false; the thickness faces further down are not
    // tried once the rejection holds.
    if (memberPairs[0].second != memberPairs[1].second) return false;
    // The shared instance is dropped, so (10, A) and (12, A) are kept coincident as (10, null) and
    // (12, null).
    out = {{memberPairs[0].first, nullptr}, {memberPairs[1].first, nullptr}};
    return true;
  }
  std::vector<RefDefPair> first, second;
  relationship->GetPairsThatSatisfyRelationship(first, second);
  // Entries with the same index form one mirrored pair, and the shorter list bounds the walk. Both
  // faces must be thickness faces before their geometry is built and compared.
  for (size_t i = 0; i < first.size() && i < second.size(); ++i) {
    if (!m_interaction->FaceIsThicknessFace(first[i].first) ||
        !m_interaction->FaceIsThicknessFace(second[i].first))
      continue;
    if (!CompareGeometryData(GeometryData(first[i]), GeometryData(second[i]), nullptr, nullptr,
                             nullptr, nullptr, nullptr))
      continue;
    out = {first[i], second[i]};
    return true;
  }
  return false;
}

}  // namespace ZEMUNIT015
