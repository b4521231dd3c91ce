// A self-symmetric relationship makes no relation object: it becomes rules that keep the
// mirrored groups consistent, the rules between the plane and the group on it, between mirror
// partners and from the group on the plane to every other group, in one self-symmetry cluster.
#include <lithocore/lx.h>

#include <set>

#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Predicates.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Each rule built in this unit passes through here, so plane, partner and chain rules all carry
// the relationship finder flag.
ConfigureRule MakeRule(std::vector<RefDefPair> pairs, ZEM::RuleType type) {
  ConfigureRule rule(pairs, type, Vec(0, 0, 0), -1, RuleData::CSysRuleTypeNone);
  rule.SetIsRelationshipFinderRule(true);
  return rule;
}

// Two pairs seen through one instance are stated within its definition.
void StateWithinSharedInstance(RefDefPair& a, RefDefPair& b) {
  // Both sides change together or not at all, and a pair without an instance is left alone. For
  // example {7, I1} and {9, I1} become {7, null} and {9, null}, while {7, I1} and {9, I2} keep
  // their instances.
  if (a.second != nullptr && a.second == b.second) {
    a.second = nullptr;
    b.second = nullptr;
  }
}

// A range test that leans on the enum's order: each kind numbered from Identical to SameShape
// counts. The -1 that CreateSymmetryPlaneRules passes for a member without a nested relationship
// has to stay outside it.
bool IsEquivalenceKind(int kind) {
  return kind >= ZEM::GeometricFindRelationshipTypeIdentical &&
         kind <= ZEM::GeometricFindRelationshipTypeSameShape;
}

}  // namespace

// The first member is taken as the group on the plane and the rest as the mirrored groups. Rules
// gather in a local list and reach clusters only at the very end, so a failure on the way adds no
// cluster. The two object lists are unnamed because nothing is reported through them.
bool RelationshipFinder::CreateSelfSymmetryRelationObjects(
    FoundRelationship& relationship, std::vector<Object*>&, std::vector<Object*>&,
    std::vector<ConfigureRuleCluster>& clusters, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  // A relationship of another kind, or a redundant one, is not an error: it returns true with
  // success and no cluster.
  if (relationship.GetType() != ZEM::GeometricFindRelationshipTypeSymmetric ||
      !relationship.IsSelfSymmetry() || relationship.IsRedundant())
    return true;
  const std::vector<FoundRelationshipMember>& members = relationship.GetMembers();
  std::vector<Reference*> references;
  std::vector<Object*> made;
  // Every member has to yield a plain reference. The later steps use a member's index as its index
  // in references, so one skipped member would shift all that follow; a shortfall therefore fails
  // the whole call.
  for (const FoundRelationshipMember& member : members) {
    ZEM::ResultType memberResult = ZEM::ResultTypeSuccess;
    Reference* reference = GetMemberReference(member, made, &memberResult);
    if (reference != nullptr && reference->GetObjectType() == Reference::kObjectType)
      references.push_back(reference);
  }
  if (references.size() < members.size() || members.empty()) {
    result = ZEM::ResultTypeFailure;
    return false;
  }

  std::vector<ConfigureRule> rules;
  // This goes first because it also rejects a first member whose nested relationship is of an
  // unsuitable kind, before any partner rule is built.
  if (!CreateSymmetryPlaneRules(members.front(), relationship.GetAuxiliarRefDefPair(0), rules,
                                &result))
    return false;

  bool chosen = true;
  ZEM::RuleType type = ZEM::RuleTypeKeepCoincident;
  const FoundRelationship* onPlane = members.front().GetMemberRelationship();
  // The nested relationship of the group on the plane decides one rule type for both partner and
  // chain rules. Max stands for no nested relationship and falls to the default.
  switch (onPlane != nullptr ? onPlane->GetType() : ZEM::GeometricFindRelationshipTypeMax) {
    case ZEM::GeometricFindRelationshipTypeSamePlane:
    case ZEM::GeometricFindRelationshipTypeSameAxis:
    case ZEM::GeometricFindRelationshipTypeCoplaxis:
      break;
    case ZEM::GeometricFindRelationshipTypeSameDirection:
      type = ZEM::RuleTypeKeepParallel;
      break;
    case ZEM::GeometricFindRelationshipTypeIdentical: {
      const int kind = onPlane->GetAuxiliaryGeomery().GetEffectiveGeomType();
      // Identical groups are kept coincident only when their geometry is a plane, cylinder or
      // line. For other kinds chosen turns false, which drops the partner and chain rules but
      // still lets the plane rules reach the cluster.
      chosen = kind == ZEM::GeometricFindGeometryTypePlane ||
               kind == ZEM::GeometricFindGeometryTypeCylinder ||
               kind == ZEM::GeometricFindGeometryTypeLine;
      break;
    }
    default:
      chosen = false;
      break;
  }

  if (chosen) {
    // Partner rules, one per mirrored pair whichever list names it.
    const std::vector<std::vector<int32_t>>& table = relationship.GetPairsThatSatisfyRelationship();
    const int count = static_cast<int>(references.size());
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < static_cast<int>(table.size()) && i < count; ++i) {
      const std::vector<int32_t>& list = table[static_cast<size_t>(i)];
      // The first entry of a row is not a partner: zero there skips the row, and the partner
      // indices start at position 1.
      if (list.size() < 2 || list.front() == 0) continue;
      for (size_t n = 1; n < list.size(); ++n) {
        const int j = list[n];
        // Both orders are recorded, so a pair named from either side yields one rule. Row 1 = {1,
        // 2} makes the rule for 1 and 2; row 2 = {1, 1} then finds (2, 1) already present and is
        // dropped. A group paired with itself fails the second insert and is dropped too.
        const bool first = seen.insert({i, j}).second;
        const bool second = seen.insert({j, i}).second;
        // An index past the members names no reference.
        if (!first || !second || j < 0 || j >= count) continue;
        RefDefPair a = references[static_cast<size_t>(i)]->GetRefDefPair();
        RefDefPair b = references[static_cast<size_t>(j)]->GetRefDefPair();
        if (a == b) continue;
        StateWithinSharedInstance(a, b);
        ConfigureRule rule = MakeRule({a, b}, type);
        // Only partner rules get this mark; the chain rules below share their type but stay
        // unmarked.
        rule.SetIsSelfSymmetryPairRule(true);
        rules.push_back(rule);
      }
    }
    // Chain rules from the group on the plane to every other group.
    std::set<RefDefPair, RefDefPairLessThan> chained;
    // Starts at 1 because the group on the plane is the fixed first side of each chain rule.
    for (size_t k = 1; k < references.size(); ++k) {
      RefDefPair a = references.front()->GetRefDefPair();
      RefDefPair b = references[k]->GetRefDefPair();
      StateWithinSharedInstance(a, b);
      if (a == b) continue;
      // Duplicates are judged by the full pair, not the reduced one. With {5, I1} on the plane,
      // {9, I1} is reduced to {9, null} and would otherwise be mistaken for a separate member that
      // really is {9, null}.
      if (chained.insert(references[k]->GetRefDefPair()).second)
        rules.push_back(MakeRule({a, b}, type));
    }
  }

  if (!rules.empty())
    clusters.emplace_back(ConfigureRuleCluster::RuleBehaviourClassSelfSymmetry, rules);
  return true;
}

bool RelationshipFinder::TestCreateSelfSymmetryRelationObjects(
    FoundRelationship& relationship, std::vector<Object*>& objects, std::vector<Object*>& created,
    std::vector<ConfigureRuleCluster>& clusters, ZEM::ResultType& result) {
  return CreateSelfSymmetryRelationObjects(relationship, objects, created, clusters, result);
}

// Appends at most one direction rule, then one coincidence rule for each class found lying in the
// plane. The member must nest an equivalence kind or a Coplaxis relationship; anything else fails
// before rules is touched.
bool RelationshipFinder::CreateSymmetryPlaneRules(const FoundRelationshipMember& onPlaneMember,
                                                  const RefDefPair& plane,
                                                  std::vector<ConfigureRule>& rules,
                                                  ZEM::ResultType* result) {
  const FoundRelationship* nested = onPlaneMember.GetMemberRelationship();
  const int kind = nested != nullptr ? nested->GetType() : -1;
  if (!IsEquivalenceKind(kind) && kind != ZEM::GeometricFindRelationshipTypeCoplaxis) {
    if (result != nullptr) *result = ZEM::ResultTypeFailure;
    return false;
  }
  std::vector<Object*> made;
  Reference* reference = GetMemberReference(onPlaneMember, made, result);
  if (reference == nullptr || reference->GetObjectType() != Reference::kObjectType) return false;

  // The direction of the group against the plane's normal.
  const GeometryData planeGeometry(plane);
  const RefDefPair memberPair = reference->GetRefDefPair();
  const GeometryData memberGeometry(memberPair);
  const int memberKind = memberGeometry.GetEffectiveGeomType();
  // Only geometry whose direction can be compared with the plane's normal takes part; a boundary
  // has to be a plane, cylinder or line.
  const bool qualifies = memberGeometry.subtype == GeometrySubtypeAxis ||
                         memberGeometry.subtype == GeometrySubtypePlane ||
                         (memberGeometry.subtype == GeometrySubtypeBoundary &&
                          (memberKind == ZEM::GeometricFindGeometryTypePlane ||
                           memberKind == ZEM::GeometricFindGeometryTypeCylinder ||
                           memberKind == ZEM::GeometricFindGeometryTypeLine));
  // Does for the plane what StateWithinSharedInstance does for two groups, but returns new pairs,
  // so the plane itself stays intact for the next rule.
  const auto pairsWith = [&](const RefDefPair& other) {
    if (plane.second != nullptr && plane.second == other.second)
      return std::vector<RefDefPair>{{plane.first, nullptr}, {other.first, nullptr}};
    return std::vector<RefDefPair>{plane, other};
  };
  if (qualifies) {
    // Parallel is tried first and perpendicular second. A group at another angle gets no direction
    // rule, and the call goes on.
    if (Dir::IsParallel(memberGeometry.direction, planeGeometry.direction))
      rules.push_back(MakeRule(pairsWith(memberPair), ZEM::RuleTypeKeepParallel));
    else if (Dir::IsPerpendicular(memberGeometry.direction, planeGeometry.direction))
      rules.push_back(MakeRule(pairsWith(memberPair), ZEM::RuleTypeKeepPerpendicular));
  }

  // Classes of the group's own kind that lie in the plane.
  std::vector<std::pair<EquivalenceClass*, Instance*>> candidates;
  // Class heads are looked up on the entity without its instance, so a reference seen through one
  // is exchanged for its instance-free counterpart. The lookup may come back null, which both
  // callers check.
  const auto withoutInstance = [&](Reference* of) -> Reference* {
    if (of == nullptr || of->GetInstance() == nullptr || m_interaction == nullptr) return of;
    return m_interaction->FindInReferenceMap(of->GetRefDefPair().first, nullptr);
  };
  if (IsEquivalenceKind(kind)) {
    EquivalenceClass* head = nullptr;
    Reference* own = withoutInstance(reference);
    if (own != nullptr && own->IsEquivalenceClassHeadReference(&head) && head != nullptr) {
      // A class listed directly is seen through the group's own instance, while a class reference
      // brings the instance it names. Keeping the two apart matters, since the instance decides
      // where the class is measured below.
      for (Object* object : head->GetMembers()) {
        if (object == nullptr) continue;
        if (object->GetObjectType() == EquivalenceClass::kObjectType)
          candidates.emplace_back(static_cast<EquivalenceClass*>(object), reference->GetInstance());
        else if (object->GetObjectType() == EquivalenceClassReference::kObjectType) {
          auto* seen = static_cast<EquivalenceClassReference*>(object);
          candidates.emplace_back(seen->GetEquivalenceClass(), seen->GetInstance());
        }
      }
    }
  } else {
    // A Coplaxis group has no class of its own kind to search, so candidates come from the
    // references it is coincident with, and only heads of same-axis classes are taken.
    std::vector<Relation*> relations;
    reference->GetRelationsOfType(ZEM::RelationTypeCoincident, relations);
    for (const Relation* relation : relations) {
      for (Reference* other : relation->GetReferences()) {
        if (other == nullptr || other == reference) continue;
        EquivalenceClass* head = nullptr;
        Reference* own = withoutInstance(other);
        if (own != nullptr && own->IsEquivalenceClassHeadReference(&head) && head != nullptr &&
            head->GetType() == ZEM::EquivalenceClassTypeSameAxis)
          candidates.emplace_back(head, other->GetInstance());
      }
    }
  }
  for (const auto& [candidate, instance] : candidates) {
    if (candidate == nullptr) continue;
    Vec position;
    Dir direction;
    // The candidate is measured through the instance it was collected with; without one, no
    // transform is passed.
    const int32_t geometryClass =
        instance != nullptr
            ? candidate->GetGeometryDefinition(&instance->GetXform(), &position, &direction,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr)
            : candidate->GetGeometryDefinition(nullptr, &position, &direction, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
    bool inPlane = false;
    // Lines, cylinders and cones are tested by the line through their position along their
    // direction, planes by coincidence with the symmetry plane. Any other class leaves inPlane
    // false and gets no rule.
    if (geometryClass == LX_CLASS_line || geometryClass == LX_CLASS_cyl ||
        geometryClass == LX_CLASS_cone)
      inPlane = IsLineInPlane(position, direction, planeGeometry.point, planeGeometry.direction);
    else if (geometryClass == LX_CLASS_plane)
      inPlane =
          ArePlanesCoincident(position, direction, planeGeometry.point, planeGeometry.direction);
    if (!inPlane) continue;
    // The head reference is requested only after the plane test, so a rejected candidate never
    // causes one to be made.
    Reference* head = candidate->GetOrMakeHeadReference(true);
    if (head == nullptr) continue;
    // The head supplies just the entity; the instance is the candidate's, so the rule speaks of
    // the same occurrence that was measured.
    rules.push_back(
        MakeRule(pairsWith({head->GetRefDefPair().first, instance}), ZEM::RuleTypeKeepCoincident));
  }
  // Success does not mean that rules were added: a group with no fitting direction and no class in
  // the plane also ends here.
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  return true;
}

}  // namespace ZEMUNIT015
