// Whether references stay rigid with respect to each other, and how a face that supports
// relations is expected to behave in the edit.
#include <algorithm>

#include "configure/base/ConfigureManagerBase.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/FilterCornerCPFs.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Drops the instances, so an entity selected in two occurrences counts once. Entities already in
// out are kept and are part of the returned size.
int ConfigureManagerBase::GetFlattenedSelection(std::set<int>& out) {
  for (const RefDefPair& pair : GetCachedSelection()) out.insert(pair.first);
  return static_cast<int>(out.size());
}

// The match is on the whole pair: an entity selected in one instance does not count for another
// instance.
bool ConfigureManagerBase::AreReferencesInSelectionRigidGroup(
    std::vector<RefDefPair>& references) {
  // all_of is true for an empty range, so without this return no references at all would pass as a
  // rigid group.
  if (references.empty()) {
    Assertions::Check(false, "no references to test for a selected rigid group");
    return false;
  }
  const RefDefPairSet& selection = GetCachedSelection();
  return std::all_of(references.begin(), references.end(),
                     [&selection](const RefDefPair& pair) { return selection.count(pair) != 0; });
}

// One rigid relation between the references is enough, provided neither the relation nor the
// membership of any of these references in it is relaxed. A pair that has no reference in the map
// ends the search with false.
bool ConfigureManagerBase::AreReferencesInRigidRelation(std::vector<RefDefPair>& references) {
  std::vector<Reference*> found;
  for (const RefDefPair& pair : references) {
    Reference* reference = m_interaction->FindInReferenceMap(pair.first, pair.second);
    if (reference == nullptr) return false;
    found.push_back(reference);
  }
  const ZEM::RelationType rigid = ZEM::RelationTypeRigid;
  Relation::RelationSet relations;
  if (!Relation::FindBetweenReferences(m_interaction, references, &rigid, &relations))
    return false;
  for (Relation* relation : relations) {
    if (relation->IsRelaxed()) continue;
    const bool memberRelaxed =
        std::any_of(found.begin(), found.end(), [relation](const Reference* reference) {
          return FoundDataMember::IsMembershipRelaxed(reference, relation);
        });
    if (!memberRelaxed) return true;
  }
  return false;
}

// Tries the model's own rigid features first, then the selection, then rigid relations, and at
// last the same relations in other occurrences of the body. Any hit settles it as rigid.
bool ConfigureManagerBase::AreReferencesRigid(std::vector<RefDefPair>& references,
                                              bool allowPairTest) {
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> entities;
  std::set<Instance*> instances;
  std::set<ZEMBody> bodies;
  bool allFaces = true;
  for (const RefDefPair& pair : references) {
    entities.push_back(pair.first);
    instances.insert(pair.second);
    bodies.insert(m_interaction->EntityGetParentBody(pair.first));
    allFaces = allFaces && lx.EntityIsFace(pair.first);
  }
  const bool singleBody = bodies.size() == 1;
  // Null has two meanings here: the pairs carry no instance, or they carry different ones. The
  // test below therefore checks the number of instances as well.
  Instance* shared = instances.size() == 1 ? *instances.begin() : nullptr;
  if (instances.size() == 1 && shared == nullptr && singleBody && allFaces) {
    if (m_interaction->AreFacesPartOfRigidFeature(entities)) return true;
    // The pair test takes exactly two entities, so for one or for three references allowPairTest
    // has no effect.
    if (allowPairTest && references.size() == 2 &&
        AreEntitiesRigidTogether(std::make_pair(entities[0], entities[1])))
      return true;
  }
  if (AreReferencesInSelectionRigidGroup(references)) return true;
  if (AreReferencesInRigidRelation(references)) return true;
  // The search below puts all pairs into one instance at a time, which only fits entities of one
  // body. It also keeps an empty list away from the front() call.
  if (!singleBody) return false;
  // The same rigid relation seen through another occurrence of the body.
  std::vector<Reference*> occurrences;
  Reference::FindInteractionReferences(m_interaction, references.front().first, occurrences,
                                       false);
  for (const Reference* occurrence : occurrences) {
    Instance* instance = occurrence->GetInstance();
    // When the pairs share an instance, that one was already tested above. For faces 11 and 12 in
    // instance A, a rigid relation between them in instance B is found here once both pairs are
    // moved to B.
    if (instance == shared) continue;
    std::vector<RefDefPair> moved = references;
    for (RefDefPair& pair : moved) pair.second = instance;
    if (AreReferencesInRigidRelation(moved)) return true;
  }
  return false;
}

// Combines the end behaviours of the relations on the face and on the faces of its offset group,
// taking the smallest enum value. The answer is kept per reference, so relations changed later do
// not alter it while the entry stays in the map.
ZEM::RelationEndBehaviourType ConfigureManagerBase::DetermineSupportingReferenceBehaviour(
    Reference* reference, bool* fromItself) {
  if (fromItself != nullptr) *fromItself = false;
  const int32_t face = reference->GetEntityTag();
  if (reference->GetInstance() != nullptr || !m_interaction->GetLXUtils().EntityIsFace(face))
    return ZEM::RelationEndBehaviourTypeMoving;
  auto cached = m_supportingBehaviours.find(reference);
  if (cached != m_supportingBehaviours.end()) {
    if (fromItself != nullptr) *fromItself = cached->second.second;
    return cached->second.first;
  }

  std::vector<Reference*> gathered;
  {
    FilterCornerCPFs filter(m_interaction, true);
    std::vector<int32_t> group;
    KWMUtils::FindOffsetGroups(m_interaction->GetInterfaceVersion(), face, group);
    for (int32_t member : group) m_interaction->FindInReferenceMap(member, nullptr, gathered);
  }
  std::set<int> counted;
  // When this returns true, the ids in counted are not consulted and relations are read regardless
  // of their tag.
  const bool everyRelation = GetOperationRelationIds(counted);

  ZEM::RelationEndBehaviourType result = ZEM::RelationEndBehaviourTypeFixed;
  bool read = false;
  bool supportsItself = false;
  for (Reference* candidate : gathered) {
    std::vector<Relation*> relations;
    candidate->GetRelations(relations);
    for (Relation* relation : relations) {
      if (!everyRelation && counted.count(relation->GetTag()) == 0) continue;
      ZEM::RelationEndBehaviourType behaviour = ZEM::RelationEndBehaviourTypeMoving;
      if (!relation->GetEndBehaviour(candidate, behaviour)) continue;
      // The first behaviour read replaces the initial Fixed; only later ones are compared with it.
      result = read ? std::min(result, behaviour) : behaviour;
      read = true;
      if (candidate->GetEntityTag() == face) supportsItself = true;
      if (result == ZEM::RelationEndBehaviourTypeMoving) break;
    }
    if (read && result == ZEM::RelationEndBehaviourTypeMoving) break;
  }
  // Offset neighbours can lower the result but not supply it alone. If a neighbour reads Fixed and
  // the face itself has no relation that could be read, the answer is Moving.
  if (!read || !supportsItself) result = ZEM::RelationEndBehaviourTypeMoving;
  m_supportingBehaviours[reference] = {result, supportsItself};
  if (fromItself != nullptr) *fromItself = supportsItself;
  return result;
}

}  // namespace ZEMUNIT015
