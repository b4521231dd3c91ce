// The relation and rule handlers: the relations and rules bound to a reached reference become
// found data and reach their other references; a relation's end data fixes or nearly fixes its
// supports, and a symmetric relation between two plates makes their symmetric-plate datum.
#include <utility>

#include "configure/base/ConfigureRuleCluster.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Rules of these types hold one entity and tie it to nothing.
constexpr int kLastSingleEntityRuleType = ZEM::RuleTypeTreatAsBlend;

}  // namespace

// Does nothing while propagation is off, as in ConfigureWithoutPropagation, or when the pair has
// no single reference. For a fixed reference only relations of the fixed type pass, so the walk
// does not spread through its other relations.
void ConfigureManager::AddReferenceRelations(int level, const RefDefPair& pair,
                                             std::vector<RefDefPair>& workList,
                                             std::vector<RefDefPair>& relationSeeds,
                                             bool purityFlag) {
  if (!m_propagationEnabled) return;
  Reference* reference = SingleReference(pair);
  if (reference == nullptr) return;
  const bool fixed = m_fixedReferences.IsFixed(reference);
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  for (Relation* relation : relations) {
    if (relation == nullptr || FoundDataMember::IsMembershipRelaxed(reference, relation)) continue;
    if (fixed && relation->GetType() != ZEM::RelationTypeFixed) continue;
    // Relations that were not created here go straight through. Created ones take the narrower
    // path below, because their own references would otherwise be seeded a second time.
    const bool created = IsRelationCreated(relation);
    if (!created) {
      AddRelationData(level, relation, 0, workList, relationSeeds, purityFlag);
      continue;
    }
    // A relation this configure made is kept only when the seed expansion reached it; its own
    // references are already seeds.
    if (m_fullyDefiningRelations.count(relation) == 0) continue;
    RefDefPairSet own;
    for (Reference* end : relation->GetReferences())
      if (end != nullptr) own.insert(end->GetRefDefPair());
    // The seeds go into a local list first so they can be filtered. If the relation ties A and B
    // and AddRelationData reports A, B and C, only C reaches relationSeeds. The work list is not
    // filtered.
    std::vector<RefDefPair> reached;
    AddRelationData(level, relation, 0, workList, reached, purityFlag);
    for (const RefDefPair& next : reached)
      if (own.count(next) == 0) relationSeeds.push_back(next);
    m_interaction->GetRelationFinder().AddFoundRelation(relation, level);
  }
}

// Answers false only when the relation has to wait: no class gave any references and at least one
// head reference belongs to a created class that is not found yet. One usable class is enough to
// go on, even if another is still unfound.
bool ConfigureManager::WidenRelationThroughEquivalenceClasses(
    int level, Relation* relation, std::vector<RefDefPair>& workList,
    std::vector<RefDefPair>& relationSeeds) {
  NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
  std::vector<RefDefPair> widened;
  bool unfound = false;
  for (Reference* reference : relation->GetReferences()) {
    if (reference == nullptr || FoundDataMember::IsMembershipRelaxed(reference, relation)) continue;
    EquivalenceClass* equivalenceClass = nullptr;
    if (!reference->IsEquivalenceClassHeadReference(&equivalenceClass) ||
        equivalenceClass == nullptr)
      continue;
    if (objects.IsCreatedEquivalenceClass(equivalenceClass) &&
        !IsEquivalenceClassFound(equivalenceClass))
      unfound = true;
    else
      equivalenceClass->GetAllReferences(widened, true);
  }
  // No references were gathered. Either the relation touches no equivalence class, and the caller
  // may go on at once, or its classes are still unfound and it is put off.
  if (widened.empty()) {
    if (!unfound) return true;
    // The relation waits for its classes to be found: its references are searched first.
    for (Reference* reference : relation->GetReferences())
      if (reference != nullptr) relationSeeds.push_back(reference->GetRefDefPair());
    return false;
  }
  NormaliseConnectedRefDefPairs(widened);
  RelationshipFinder& finder = m_interaction->GetRelationshipFinder();
  // Each reference of the widened classes is asked for its relationships, but only the classes in
  // the answer are used. The relations, planes and clusters are dropped at the end of each pass.
  for (const RefDefPair& seed : widened) {
    std::vector<EquivalenceClass*> classes;
    std::vector<Relation*> relations;
    std::vector<CoplaxisPlane*> planes;
    std::vector<ConfigureRuleCluster> clusters;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    finder.FindRelationships(level, seed, nullptr, false, classes, relations, planes, clusters,
                             result);
    // Only classes that are neither found nor created are taken up, and each gets its found level
    // before its data is added.
    for (EquivalenceClass* found : classes) {
      if (found == nullptr || objects.IsFoundEquivalenceClass(found) ||
          objects.IsCreatedEquivalenceClass(found))
        continue;
      objects.SetFoundLevel(found, level);
      AddEquivalenceClassData(level, found, workList, relationSeeds, true);
    }
  }
  return true;
}

// Answers true only when the relation became found data at this call. The order of the tests
// matters: offset relations are counted first, widening may put the relation off, and only then is
// it marked as processed.
bool ConfigureManager::AddRelationData(int level, Relation* relation, int owningFeature,
                                       std::vector<RefDefPair>& workList,
                                       std::vector<RefDefPair>& relationSeeds, bool purityFlag) {
  if (relation == nullptr) return false;
  // Offset relations are not solved here. The count is raised on every encounter, so one relation
  // reached twice counts twice; Configure only asks whether it is above zero, and then ends with
  // the not-applicable code.
  if (relation->GetType() == ZEM::RelationTypeOffset) {
    ++m_skippedOffsetRelationCount;
    return false;
  }
  // This stands before the processed mark on purpose: a relation that has to wait for its classes
  // stays unmarked and is tried again when one of its references is reached later.
  if (GetGeometricFindAlgorithm() == ZEM::GeometricFindAlgorithmEquivalenceClassBased &&
      !WidenRelationThroughEquivalenceClasses(level, relation, workList, relationSeeds))
    return false;
  // The mark is set before the validity tests below, so a dangling or invalid relation is rejected
  // once and not examined again.
  if (!m_processedObjects.insert(relation).second) return false;
  if (relation->GetIsDangling() || !relation->IsReferenceCombinationValid() ||
      relation->IsBoundToEmptyEquivalenceClass())
    return false;
  if (!TestAddFoundData(ConfigureFoundData(relation, false, level, false, owningFeature)))
    return false;
  for (Reference* reference : relation->GetReferences()) {
    if (reference == nullptr || FoundDataMember::IsMembershipRelaxed(reference, relation)) continue;
    const RefDefPair pair = reference->GetRefDefPair();
    const int32_t entity = reference->GetEntityTag();
    AddEndDataRelations(pair, level, workList, relationSeeds, purityFlag);
    bool supported = false;
    if (const Relation::EndData* end = relation->GetEndData(reference)) {
      m_endDataFlag = true;
      // The behaviour of each support is worked out anew; the recorded one is not consulted. A
      // fixed support goes both into the fixed references and into the found data, while a
      // potentially fixed one is only noted as such. Other behaviours leave the support alone, yet
      // it still counts as present.
      for (const auto& [support, recorded] : end->supportingBehaviours) {
        if (support == nullptr) continue;
        supported = true;
        switch (DetermineSupportingReferenceBehaviour(support, nullptr)) {
          case ZEM::RelationEndBehaviourTypeFixed:
            m_fixedReferences.AddFixedByConfigure(support->GetRefDefPair());
            m_foundData.AddData(ConfigureFoundData(ConfigureFoundDataTypeFixedEntity,
                                                   support->GetEntityTag(), false, level));
            break;
          case ZEM::RelationEndBehaviourTypePotentiallyFixed:
            AddPotentialFixedEntity(support->GetEntityTag(), level);
            break;
          default:
            break;
        }
      }
    }
    // Without any support, and with no bound relations on the relation, nothing here keeps the
    // entity nearly fixed, so a potential fix noted earlier is withdrawn.
    if (!supported && relation->GetBoundRelations().empty()) RemovePotentialFixedEntity(entity);
    AddReferenceToPropagation(reference, workList);
    AddEntityToRelationSeeds(entity, reference->GetInstance(), relationSeeds);
    // A boundary end of a fixed relation pins its entity, unless the update is replacing that
    // entity.
    if (relation->GetType() == ZEM::RelationTypeFixed &&
        relation->GetRelationSubtype(reference) == ZEM::RelationSubtypeBoundary &&
        !UpdateManager::IsBeingReplaced(GetSolver(), entity))
      m_fixedReferences.AddFixedByConfigure(pair);
  }
  AddSymmetricPlateData(level, relation, workList, relationSeeds, purityFlag);
  return true;
}

// A fixed reference stops here altogether, whereas AddReferenceRelations still lets its fixed
// relations through.
void ConfigureManager::AddReferenceRules(int level, const RefDefPair& pair,
                                         std::vector<RefDefPair>& workList,
                                         std::vector<RefDefPair>& relationSeeds, bool) {
  if (!m_propagationEnabled || m_fixedReferences.IsFixed(pair)) return;
  Reference* reference = SingleReference(pair);
  if (reference == nullptr) return;
  std::vector<Rule*> rules;
  reference->GetRules(rules);
  for (Rule* rule : rules)
    if (rule != nullptr) AddRuleData(level, rule, workList, relationSeeds);
}

void ConfigureManager::AddRuleData(int, Rule* rule, std::vector<RefDefPair>& workList,
                                   std::vector<RefDefPair>& relationSeeds) {
  // The test relies on the numeric order of the rule types: everything up to and including the
  // limit is skipped. A new type that ties entities together must therefore have a value above it.
  if (static_cast<int>(rule->GetType()) <= kLastSingleEntityRuleType) return;
  if (rule->GetIsDangling() || !rule->IsValid(nullptr)) return;
  // Unlike in AddRelationData, the mark comes after the validity tests, so a rule rejected as
  // dangling or invalid can be examined again later.
  if (!m_processedObjects.insert(rule).second) return;
  // The rule itself is not stored as found data here; it only passes its references on to the work
  // list and the relation seeds.
  for (Reference* reference : rule->GetReferences()) {
    if (reference == nullptr) continue;
    CollectRefDefPairsForEntity(reference->GetRefDefPair(), workList, true);
    AddEntityToRelationSeeds(reference->GetEntityTag(), reference->GetInstance(), relationSeeds);
  }
}

void ConfigureManager::AddSymmetricPlateData(int level, Relation* relation,
                                             std::vector<RefDefPair>& workList,
                                             std::vector<RefDefPair>& relationSeeds,
                                             bool purityFlag) {
  if (relation->GetType() != ZEM::RelationTypeSymmetric) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int> plates;
  for (Reference* reference : relation->GetReferences()) {
    // Each break ends the scan but keeps the plates collected so far, so the count after the loop
    // decides. An instanced reference, a fixed layer face or an entity that is neither a layer
    // face nor simple geometry ends it.
    if (reference == nullptr || reference->GetInstance() != nullptr) break;
    const int32_t entity = reference->GetEntityTag();
    if (lx.EntityIsFace(entity) && m_interaction->FaceIsLayerFace(entity)) {
      if (m_fixedReferences.IsFixed(reference)) break;
      plates.push_back(m_interaction->FaceGetPlate(entity));
      continue;
    }
    // A bare plane of symmetry stands between the plates.
    if (!lx.EntityIsSimpleGeom(entity, true)) break;
  }
  // Exactly two plate faces are needed. Two faces and a plane of symmetry give a count of two and
  // go on; one face and a plane give one and stop.
  if (plates.size() != 2) return;
  const std::pair<int, int> ordered(plates[0], plates[1]);
  if (m_symmetricPlatePairs.count(ordered) != 0) return;
  for (Reference* reference : relation->GetReferences())
    if (reference != nullptr)
      AddPlateData(level, reference->GetRefDefPair(), workList, relationSeeds, purityFlag);
  m_foundData.AddData(
      ConfigureFoundData(ConfigureFoundDataTypeSymmetricPlates, relation, plates, false, level));
  // The pair is recorded once its data is stored, so a second symmetric relation giving the same
  // pair in the same order adds nothing.
  m_symmetricPlatePairs.insert(ordered);
}

}  // namespace ZEMUNIT015
