// Whether what configure is about to use was relaxed by the user or an earlier configure, and
// whether this configure's geometric find made or only found an object.
#include <algorithm>

#include "configure/base/ConfigureManagerBase.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Assertions.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

bool IsFoundDataOfRelaxed(const FoundData* data) {
  return data != nullptr && data->GetState() == ZEM::FoundDataStateRelax;
}

}  // namespace

bool ConfigureManagerBase::IsRelationRelaxed(Relation* relation) {
  return IsFoundDataOfRelaxed(relation->GetFoundData());
}

bool ConfigureManagerBase::IsVirtualVertexRelaxed(VirtualVertex* vertex) {
  return IsFoundDataOfRelaxed(vertex->GetFoundData());
}

bool ConfigureManagerBase::IsEquivalenceClassRelaxed(EquivalenceClass* cls) const {
  return IsFoundDataOfRelaxed(cls->GetFoundData());
}

bool ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(Object* member) {
  std::vector<Object*> direct;
  EquivalenceClassMemberAnalyser::GetDirectParents(member, direct);
  if (direct.empty()) return false;
  std::vector<Object*> ancestors;
  EquivalenceClassMemberAnalyser::GetAllParents(member, ancestors);
  std::vector<Object*> visited;
  for (Object* ancestor : ancestors) {
    if (std::find(visited.begin(), visited.end(), ancestor) != visited.end()) continue;
    visited.push_back(ancestor);
    std::vector<Object*> holders;
    EquivalenceClassMemberAnalyser::GetDirectParents(ancestor, holders);
    if (!holders.empty()) continue;
    if (!FoundDataMember::IsMembershipRelaxed(member, ancestor)) return false;
  }
  return true;
}

bool ConfigureManagerBase::IsFoundDataRelaxed(const ConfigureFoundData& datum) {
  if (datum.GetType() == ConfigureFoundDataTypeEquivalenceClass && datum.IsHeadReferenceOnly())
    return false;
  return IsFoundDataOfRelaxed(FindExistingFoundData(datum));
}

bool ConfigureManagerBase::IsEntityAssociatedWithUnRelaxedRule(int entity,
                                                               bool includeFinderRules) {
  for (const ConfigureRule& rule : m_cachedRulesByEntity[entity]) {
    if (rule.IsRelationshipFinderRule() && !includeFinderRules) continue;
    const Rule* existing = FindExistingRule(rule);
    if (existing == nullptr || existing->GetState() != ZEM::RuleStateRelax) return true;
  }
  return false;
}

bool ConfigureManagerBase::IsAddedEquivalentRule(const ConfigureRule& rule, int* position) {
  int found = -1;
  if (!m_rules.GetRulePosition(rule, found)) {
    Assertions::Check(false, "the rule has no equivalent in the rule array");
    return false;
  }
  if (m_rules.GetRuleVector()[found].GetRuleData() == rule.GetRuleData()) return false;
  if (position != nullptr) *position = found;
  return true;
}

bool ConfigureManagerBase::CollectUnrelaxedSymmetryAndOffsetPartners(int entity,
                                                                    std::vector<int>& partners) {
  bool found = false;
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, entity, references, false);
  for (Reference* reference : references) {
    std::vector<Relation*> relations;
    reference->GetRelations(relations);
    for (Relation* relation : relations) {
      const ZEM::RelationType type = relation->GetType();
      if (type != ZEM::RelationTypeSymmetric && type != ZEM::RelationTypeOffset) continue;
      if (IsRelationRelaxed(relation) || FoundDataMember::IsMembershipRelaxed(reference, relation))
        continue;
      found = true;
      const std::vector<Reference*>& ends = relation->GetReferences();
      // The third reference of a symmetric relation is its plane.
      const size_t count = ends.size() == 3 ? 2 : ends.size();
      for (size_t i = 0; i < count; ++i) {
        if (FoundDataMember::IsMembershipRelaxed(ends[i], relation)) continue;
        if (ends[i]->GetEntityTag() != entity) partners.push_back(ends[i]->GetEntityTag());
      }
    }
  }
  const GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  if (options != nullptr && options->GetSelfSymmetricBehaviour() == 0 &&
      options->GetGeometricFindAlgorithm() == 3) {
    // The entity's self-symmetries about a plane or a line join its partners.
    std::vector<FoundRelationship*> relationships;
    m_interaction->GetRelationshipFinder().FindGeometricRelationships(
        RefDefPair(entity, nullptr), IsInitialSeedEntity(entity), relationships);
    for (const FoundRelationship* relationship : relationships) {
      if (relationship == nullptr ||
          relationship->GetType() != ZEM::GeometricFindRelationshipTypeSymmetric ||
          !relationship->IsSelfSymmetry() || relationship->IsRedundant())
        continue;
      // The first defining object of a symmetry: its plane (or line), the first auxiliary pair.
      GeometryData defining;
      defining.SetGeometryData(relationship->GetAuxiliarRefDefPair(0), GeometrySubtypeBoundary);
      const ZEM::GeometricFindGeometryType kind = defining.GetEffectiveGeomType();
      if (kind != ZEM::GeometricFindGeometryTypePlane && kind != ZEM::GeometricFindGeometryTypeLine)
        continue;
      std::vector<RefDefPair> members;
      relationship->GetMembers(members);
      for (const RefDefPair& member : members)
        if (member.first != entity) partners.push_back(member.first);
    }
  }
  return found;
}

bool ConfigureManagerBase::IsRelationCreated(Relation* relation) {
  RelationFinder& finder = m_interaction->GetRelationFinder();
  return IsKnownToFind(relation, true, [&] { return finder.IsRelationCreated(relation); });
}

bool ConfigureManagerBase::IsRelationFound(Relation* relation) {
  RelationFinder& finder = m_interaction->GetRelationFinder();
  return IsKnownToFind(relation, false, [&] { return finder.IsRelationFound(relation); });
}

bool ConfigureManagerBase::IsVirtualVertexCreated(VirtualVertex* vertex) {
  RelationFinder& finder = m_interaction->GetRelationFinder();
  return IsKnownToFind(vertex, true, [&] { return finder.IsVirtualVertexCreated(vertex); });
}

bool ConfigureManagerBase::IsVirtualVertexValid(VirtualVertex* vertex) {
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> kinds;
  return vertex != nullptr && vertex->CheckValidity(objects, kinds);
}

bool ConfigureManagerBase::IsEquivalenceClassCreated(EquivalenceClass* cls) {
  return IsKnownToFind(cls, true, [] { return false; });
}

bool ConfigureManagerBase::IsEquivalenceClassFound(EquivalenceClass* cls) {
  return IsKnownToFind(cls, false, [] { return false; });
}

bool ConfigureManagerBase::IsKnownToFind(TaggedEntity* object, bool created,
                                         const std::function<bool()>& relationFinderAnswer) {
  if (m_interaction->GetGeometricFindOptions() == nullptr) return false;
  switch (GetGeometricFindAlgorithm()) {
    case 2:
      return relationFinderAnswer();
    case 3: {
      const NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
      return created ? objects.GetCreatedObjects().count(object) != 0
                     : objects.GetFoundObjects().count(object) != 0;
    }
    default:
      return false;
  }
}

}  // namespace ZEMUNIT015
