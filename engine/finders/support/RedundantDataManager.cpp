/*
 * Finds, indexes and owns the redundant conditions of a finder's relationships.
 * UpdateRedundantData takes unprocessed relationships in batches and, for identical ones, asks for
 * each pair and each applicable kind through FindRedundantConditionsOfType. That request first
 * consults the index by pair and kind, then runs the kind's builder, and finally lists what was
 * made or leaves an empty entry as a sign that the kind was examined. Lookups must therefore not
 * create entries by accident. Conditions live until Clear, so pointers handed out before it must
 * not be used after it.
 */
#include "finders/support/RedundantDataManager.h"

#include <memory>

#include "configure/base/ConfigureManagerBase.h"
#include "edits/ModelStageTimer.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RedundantGroup.h"
#include "model/base/Reference.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

RedundantDataManager::~RedundantDataManager() { Clear(); }

// With clear false, the conditions and groups found so far stay in place under the new finder.
void RedundantDataManager::Initialise(GeometricFinder* finder, bool clear) {
  m_geometricFinder = finder;
  if (clear) Clear();
}

// Deletes through the two owning lists, then drops the structures that merely refer to the same
// objects. The interaction and the finder are kept, so the manager can be used again at once.
void RedundantDataManager::Clear() {
  for (RedundantCondition* condition : m_conditions) delete condition;
  m_conditions.clear();
  for (RedundantGroup* group : m_groups) delete group;
  m_groups.clear();
  m_conditionsByPair.clear();
  m_bodyPatterns.clear();
  m_coordinateSystems.clear();
  m_bodyProfileEdges.clear();
  m_mirrorDataDelivered.clear();
  m_preFilteredPairs.clear();
  // Set to null without a delete of its own, so a shared fixed condition is freed here through
  // m_conditions and must have been listed there.
  m_fixedCondition = nullptr;
  m_fixedAxisCondition = nullptr;
  m_offsetRelationsDone = false;
}

// Looks at the lists, the index, the pre-filtered pairs, the shared conditions and the offset
// flag. The caches by body, the coordinate systems and the delivered mirror data are not part of
// the answer.
bool RedundantDataManager::TestIsCleared() const {
  return m_conditions.empty() && m_groups.empty() && m_conditionsByPair.empty() &&
         m_preFilteredPairs.empty() && m_fixedCondition == nullptr &&
         m_fixedAxisCondition == nullptr && !m_offsetRelationsDone;
}

namespace {

// Kinds examined again on every request; the others are remembered per pair.
bool IsCachedPerPair(RedundantConditionType type) {
  // A kind returning false here has its builder run on each request, even for a pair that already
  // has an entry for it.
  switch (type) {
    case RedundantConditionTypeBetweenGroups:
    case RedundantConditionTypeFixed:
    case RedundantConditionTypeFixedAxis:
    case RedundantConditionTypeShellThicknessSeeds:
    case RedundantConditionTypeMirrorSidesAndPatternOccurrences:
    case RedundantConditionTypeSymmetricSides:
    case RedundantConditionTypeOffsetRelations:
      return false;
    default:
      return true;
  }
}

constexpr int kUpdateRedundantDataStage = 256;

// Requested when all members of an identical relationship lie in one instance; see
// FindRedundantConditions.
constexpr RedundantConditionType kSingleInstanceKinds[] = {
    RedundantConditionTypeOffsetFaces,      RedundantConditionTypePatternOccurrences,
    RedundantConditionTypePlateBorderFaces, RedundantConditionTypeCoincidentControlFaces,
    RedundantConditionTypeProfileLines,     RedundantConditionTypeProfileCircles,
    RedundantConditionTypeContourFlange,    RedundantConditionTypeOffsetSides,
    RedundantConditionTypeSlotdogs};

// Requested whatever the number of instances. Together the two tables name 23 of the 27 kinds;
// PlateLayerFaces, BetweenGroups, MirrorPairs and MirrorSides are in neither.
constexpr RedundantConditionType kEveryInstanceKinds[] = {
    RedundantConditionTypeFixed,
    RedundantConditionTypeFixedAxis,
    RedundantConditionTypeRigidFeature,
    RedundantConditionTypeRigidSelection,
    RedundantConditionTypeRigidBodies,
    RedundantConditionTypeRigidRelations,
    RedundantConditionTypeOffsetValueSeeds,
    RedundantConditionTypeBodyCoordinateSystem,
    RedundantConditionTypeScaleValueSeeds,
    RedundantConditionTypeShellThicknessSeeds,
    RedundantConditionTypeImpliedRigidGroups,
    RedundantConditionTypeMirrorSidesAndPatternOccurrences,
    RedundantConditionTypeSymmetricSides,
    RedundantConditionTypeOffsetRelations};

}  // namespace

// The pairs are read at this moment. A pair added to the condition later is not indexed by itself
// and needs AddRedundantConditionForRefDefPair. Listing the same pointer twice would make Clear
// delete it twice.
void RedundantDataManager::AddRedundantCondition(RedundantCondition* condition) {
  if (condition == nullptr) return;
  m_conditions.push_back(condition);
  std::vector<RefDefPair> pairs;
  condition->GetAllRefDefPairs(pairs);
  for (const RefDefPair& pair : pairs)
    m_conditionsByPair[pair][condition->GetType()].push_back(condition);
}

void RedundantDataManager::AddRedundantConditions(
    const std::vector<RedundantCondition*>& conditions) {
  for (RedundantCondition* condition : conditions) AddRedundantCondition(condition);
}

void RedundantDataManager::AddRedundantConditionForRefDefPair(const RefDefPair& pair,
                                                              RedundantCondition* condition) {
  if (condition == nullptr) return;
  m_conditionsByPair[pair][condition->GetType()].push_back(condition);
}

// Uses find instead of the index operator, which would insert an empty entry and so make the kind
// look examined.
const std::vector<RedundantCondition*>* RedundantDataManager::FindConditionList(
    const RefDefPair& pair, RedundantConditionType type) const {
  const auto entry = m_conditionsByPair.find(pair);
  if (entry == m_conditionsByPair.end()) return nullptr;
  const auto list = entry->second.find(type);
  return list != entry->second.end() ? &list->second : nullptr;
}

void RedundantDataManager::MarkRefDefPairProcessedForRedundantConditionsOfType(
    const RefDefPair& pair, RedundantConditionType type) {
  // The index operator is the whole effect: it creates an empty list if there is none, and leaves
  // an existing list as it is.
  m_conditionsByPair[pair][type];
}

// Fills the output whenever an entry exists, even if it then returns false for a kind that is
// examined on each request. For example, a pair with one Fixed condition gives a list of one and
// false. Without an entry the output is not touched.
bool RedundantDataManager::IsRefDefPairProcessedForRedundantConditionsOfType(
    const RefDefPair& pair, RedundantConditionType type,
    std::vector<RedundantCondition*>* out) const {
  const std::vector<RedundantCondition*>* list = FindConditionList(pair, type);
  if (list == nullptr) return false;
  if (out != nullptr) *out = *list;
  return IsCachedPerPair(type);
}

void RedundantDataManager::GetRedundantConditionsOfTypeForRefDefPair(
    const RefDefPair& pair, RedundantConditionType type,
    std::vector<RedundantCondition*>& out) const {
  const std::vector<RedundantCondition*>* list = FindConditionList(pair, type);
  if (list != nullptr)
    out = *list;
  else
    out.clear();
}

RedundantCondition* RedundantDataManager::GetFirstRedundantConditionOfType(
    const RefDefPair& pair, RedundantConditionType type) const {
  const std::vector<RedundantCondition*>* list = FindConditionList(pair, type);
  return list != nullptr && !list->empty() ? list->front() : nullptr;
}

void RedundantDataManager::CollectRedundantConditionsOfRefDefPair(
    const RefDefPair& pair, std::vector<RedundantCondition*>& out) const {
  const auto entry = m_conditionsByPair.find(pair);
  if (entry == m_conditionsByPair.end()) return;
  // Each list goes in front of the previous ones, so the highest kind ends up first. With A under
  // kind 0 and B, C under kind 7, an empty output becomes B, C, A.
  for (const auto& [type, list] : entry->second) out.insert(out.begin(), list.begin(), list.end());
}

void RedundantDataManager::UpdateRedundantData() {
  ModelStageTimer timer(m_interaction, kUpdateRedundantDataStage);
  if (m_geometricFinder == nullptr) return;
  std::vector<FoundRelationship*> relationships;
  // Fetches again after each batch, so relationships that appear while a batch is processed can
  // still be picked up. The loop ends when a fetch comes back empty.
  for (m_geometricFinder->GetFoundData().GetFoundRelationshipsForRedundantData(relationships);
       !relationships.empty();
       m_geometricFinder->GetFoundData().GetFoundRelationshipsForRedundantData(relationships)) {
    for (FoundRelationship* relationship : relationships) {
      if (relationship == nullptr || relationship->IsProcessedForRedundantData()) continue;
      // A relationship of a single member has nothing to be redundant with, unless it is
      // identical: its pairs can still carry conditions. A tangent relationship with one member is
      // passed over, an identical one is not.
      if (relationship->GetMembers().size() != 1 ||
          relationship->GetType() == ZEM::GeometricFindRelationshipTypeIdentical) {
        // This step does its work for identical relationships and returns at once for the others,
        // which go straight on to the two group steps. It runs first so that the conditions are in
        // the index before groups are formed.
        FindRedundantConditions(relationship);
        CreateRedundantGroups(relationship);
        FindBetweenGroupConditions(relationship);
      }
      // Also reached by the relationships passed over above, so that they aren't examined again.
      relationship->SetProcessedForRedundantData();
    }
  }
}

void RedundantDataManager::FindRedundantConditions(FoundRelationship* relationship) {
  if (relationship == nullptr ||
      relationship->GetType() != ZEM::GeometricFindRelationshipTypeIdentical)
    return;
  // Gathered over all members before any pair is examined, because the choice of kinds depends on
  // the relationship as a whole and not on the single pair.
  std::set<Instance*> instances;
  std::vector<RefDefPair> pairs;
  for (const FoundRelationshipMember& member : relationship->GetMembers()) {
    std::vector<Instance*> memberInstances;
    member.CollectMemberInstances(memberInstances);
    instances.insert(memberInstances.begin(), memberInstances.end());
  }
  relationship->GetMembers(pairs);
  for (const RefDefPair& pair : pairs) {
    // Two members in different instances give a size of 2, and a relationship without instances
    // gives 0; in both cases the single-instance kinds are left out.
    if (instances.size() == 1)
      for (RedundantConditionType type : kSingleInstanceKinds)
        FindRedundantConditionsOfType(pair, type);
    for (RedundantConditionType type : kEveryInstanceKinds)
      FindRedundantConditionsOfType(pair, type);
  }
}

// Answers from the index where the kind is cached, otherwise runs the builder. The output, if
// wanted, is emptied first, so it never carries conditions from an earlier request.
void RedundantDataManager::FindRedundantConditionsOfType(const RefDefPair& pair,
                                                         RedundantConditionType type,
                                                         std::vector<RedundantCondition*>* out) {
  if (out != nullptr) out->clear();
  if (IsRefDefPairProcessedForRedundantConditionsOfType(pair, type, out)) return;
  UpdateManager* update = m_interaction != nullptr ? m_interaction->GetUpdateManager() : nullptr;
  ConfigureManagerBase* configure = update != nullptr ? update->GetConfigureManager() : nullptr;
  // Leaves no entry behind, so the kind is examined as usual once the configure no longer
  // suppresses it. Without an update manager or a configure, nothing is suppressed.
  if (configure != nullptr && configure->IsRedundantConditionTypeSuppressed(type)) return;

  Conditions made;
  // Stays true unless the symmetric sides builder, the one that receives it, changes it.
  bool mark = true;
  switch (type) {
    case RedundantConditionTypeOffsetFaces:
      CreateRedundantConditionsForOffsetFaces(pair, made);
      break;
    case RedundantConditionTypeRigidFeature:
    case RedundantConditionTypeRigidSelection:
    case RedundantConditionTypeRigidBodies:
    case RedundantConditionTypeRigidRelations:
    case RedundantConditionTypeBodyCoordinateSystem:
      CreateRedundantConditionsForRigidEntities(pair, type, made);
      break;
    case RedundantConditionTypePatternOccurrences:
      CreateRedundantConditionsForPatterns(pair, made);
      break;
    case RedundantConditionTypePlateBorderFaces:
      CreateRedundantConditionsForPlates(pair, made);
      break;
    case RedundantConditionTypeCoincidentControlFaces:
      CreateRedundantConditionsForCoincidentControlFaces(pair, made);
      break;
    case RedundantConditionTypeFixed:
      CreateRedundantConditionsForFixedEntities(pair, 0, made);
      break;
    case RedundantConditionTypeFixedAxis:
      CreateRedundantConditionsForFixedEntities(pair, 2, made);
      break;
    case RedundantConditionTypeProfileLines:
    case RedundantConditionTypeProfileCircles:
      CreateRedundantConditionsForProfileEdges(pair, type, made);
      break;
    case RedundantConditionTypeOffsetValueSeeds:
    case RedundantConditionTypeShellThicknessSeeds:
      CreateRedundantConditionsForOperationSeeds(pair, type, made);
      break;
    case RedundantConditionTypeScaleValueSeeds:
      CreateRedundantConditionsForScaleValueSeeds(pair, made);
      break;
    case RedundantConditionTypeContourFlange:
      CreateRedundantConditionsForContourFlanges(pair, made);
      break;
    case RedundantConditionTypeOffsetSides:
      CreateRedundantConditionsForOffsetSides(pair, made);
      break;
    case RedundantConditionTypeImpliedRigidGroups:
      CreateRedundantConditionsForImpliedRigidGroups(pair, made);
      break;
    case RedundantConditionTypeSlotdogs:
      CreateRedundantConditionsForSlotdogs(pair, made);
      break;
    case RedundantConditionTypeMirrorSidesAndPatternOccurrences:
      CreateRedundantConditionsForMirrorSidesAndPatternOccurrences(pair, made);
      break;
    case RedundantConditionTypeSymmetricSides:
      CreateRedundantConditionsForSymmetricSides(pair, made, mark);
      break;
    // The builder gets no pair, so what it makes does not depend on the one being asked about.
    case RedundantConditionTypeOffsetRelations:
      CreateRedundantConditionsForOffsetRelationsToChange(made);
      break;
    default:  // kinds 4, 5, 15 and 16 have no builder
      break;
  }
  if (!made.empty()) {
    AddRedundantConditions(made);
    // Read back from the index instead of copied from the new list: a new condition need not hold
    // this pair, and older conditions of the kind may already be there. The return value is not
    // needed here.
    if (out != nullptr) IsRefDefPairProcessedForRedundantConditionsOfType(pair, type, out);
    return;
  }
  // Finding nothing is not recorded for the fixed kinds, whose answer can change with the solver's
  // status, nor when the builder cleared the mark.
  if (type == RedundantConditionTypeFixed || type == RedundantConditionTypeFixedAxis || !mark)
    return;
  MarkRefDefPairProcessedForRedundantConditionsOfType(pair, type);
}

// Picks the source of the answer. An unsolved model is answered by the relations. A solved one is
// answered by the configure if there is one, otherwise by the update manager's sets, and by the
// relations if those don't know the pair. The cached sources return all fixed pairs, while the
// relations return the members of those that fix this pair.
bool RedundantDataManager::CollectFixedRefDefPairs(const RefDefPair& pair, int mode,
                                                   std::vector<RefDefPair>& out) {
  out.clear();
  if (m_interaction == nullptr) return false;
  Solver* solver = m_interaction->GetSolver();
  // A missing solver counts as unsolved, which leads to the relations.
  const bool solved = solver != nullptr && solver->GetSolvedStatus() == 1;
  UpdateManager* update = m_interaction->GetUpdateManager();
  if (ConfigureManagerBase* configure = update != nullptr ? update->GetConfigureManager() : nullptr) {
    if (!solved) return CollectRefDefPairsOfFixedRelations(pair, mode, &out);
    // The configure's caches answer for a solved model.
    if (mode == 2) {
      if (!configure->IsFixedAxisReference(pair)) return false;
      configure->GetFixedAxisRefDefPairs(out);
    } else {
      if (!configure->IsFixedReference(pair)) return false;
      configure->GetFixedRefDefPairs(out);
    }
    return true;
  }
  // The update manager is created on demand, and fetched again because creation reports success
  // and not the object.
  if (update == nullptr && m_interaction->CreateUpdateManager())
    update = m_interaction->GetUpdateManager();
  if (update == nullptr || !solved) return CollectRefDefPairsOfFixedRelations(pair, mode, &out);
  // What the last configure fixed or left free answers before the relations do.
  const UpdateManager::RefDefPairSet& fixed =
      mode == 2 ? update->GetFixedAxisRefDefPairs() : update->GetFixedRefDefPairs();
  // The fixed set is asked before the not-fixed set below, so a pair found in both counts as
  // fixed.
  if (fixed.count(pair) != 0) {
    out.assign(fixed.begin(), fixed.end());
    return true;
  }
  // A pair already known as not fixed ends the search here and saves the walk over its relations.
  if (update->GetNotFixedReferencesProcessedByConfigureManager().count(pair) != 0) return false;
  return CollectRefDefPairsOfFixedRelations(pair, mode, &out);
}

// Appends without clearing, and a pair can come more than once: if A is fixed by one relation with
// B and by another with C, the output receives A, B, A, C. With a null output the result is a
// plain yes or no.
bool RedundantDataManager::CollectRefDefPairsOfFixedRelations(const RefDefPair& pair, int mode,
                                                              std::vector<RefDefPair>* out) {
  Reference* reference =
      m_interaction != nullptr ? m_interaction->FindInReferenceMap(pair, false) : nullptr;
  if (reference == nullptr) return false;
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  bool found = false;
  for (Relation* relation : relations) {
    // The subtype is asked for this reference, and its number must equal the mode. A relation
    // whose membership is relaxed for the reference does not count as fixing it.
    if (relation == nullptr || relation->GetType() != ZEM::RelationTypeFixed ||
        static_cast<int>(relation->GetRelationSubtype(reference)) != mode ||
        FoundDataMember::IsMembershipRelaxed(reference, relation))
      continue;
    found = true;
    if (out == nullptr) continue;
    for (Reference* member : relation->GetReferences())
      if (member != nullptr && !FoundDataMember::IsMembershipRelaxed(member, relation))
        out->push_back(member->GetRefDefPair());
  }
  return found;
}

// The relationship is temporary, but the conditions found from it stay in the manager. The output
// and the result cover all conditions held, including those from before the call, and the pair
// count includes pairs that have just empty entries.
int RedundantDataManager::TestFindRedundantConditions(
    const std::vector<FoundRelationshipMember>& members, std::vector<RedundantCondition*>& out,
    int& pairCount) {
  std::unique_ptr<FoundRelationship> relationship(
      FoundRelationship::Create(ZEM::GeometricFindRelationshipTypeIdentical, members, nullptr));
  FindRedundantConditions(relationship.get());
  out = m_conditions;
  pairCount = static_cast<int>(m_conditionsByPair.size());
  return static_cast<int>(m_conditions.size());
}

// Ownership passes to the manager if the condition has at least one subset. An empty one is not
// listed and stays with the caller.
void RedundantDataManager::TestAddRedundantCondition(RedundantCondition* condition) {
  if (condition != nullptr && !condition->GetRefDefPairSubsets().empty())
    AddRedundantCondition(condition);
}

// Zero has three sources: the kind was not examined, it was examined with no result, or it is a
// kind that is examined on each request.
size_t RedundantDataManager::TestIsRefDefPairProcessedForRedundantConditionsOfType(
    const RefDefPair& pair, RedundantConditionType type) const {
  std::vector<RedundantCondition*> list;
  return IsRefDefPairProcessedForRedundantConditionsOfType(pair, type, &list) ? list.size() : 0;
}

}  // namespace ZEMUNIT015
