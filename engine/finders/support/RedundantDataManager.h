// The redundant conditions and groups of one relationship finder, with per pair and kind the
// conditions that exist and whether the kind was examined, the two shared fixed-entity
// conditions, the builders' caches and the seeds the pre-filter handled. It owns every
// condition and group it lists until Clear.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "finders/support/RedundantCondition.h"
#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

// Declarations are enough here because the class uses these types through pointers and references,
// which keeps their headers out of this one.
class CoordinateSystem;
class FoundRelationship;
class FoundRelationshipAuxInfo;
class FoundRelationshipMember;
class GeometricFinder;
class Instance;
class Interaction;
class Pattern;
class Relation;
class RedundantGroup;
class StructureObject;

// Typical use is to set the interaction, bind a finder with Initialise, and let
// UpdateRedundantData fill the conditions and groups. Single pairs can also be asked about
// directly through FindRedundantConditionsOfType. Results are handed out as raw pointers that the
// manager keeps owning.
class RedundantDataManager {
 public:
  using ConditionsByType = std::map<RedundantConditionType, std::vector<RedundantCondition*>>;

  // A manager without interaction and finder is a valid state: UpdateRedundantData returns early
  // without a finder, and the fixed-entity queries answer false without an interaction.
  RedundantDataManager() : RedundantDataManager(nullptr, nullptr) {}
  RedundantDataManager(Interaction* session, GeometricFinder* finder)
      : m_interaction(session), m_geometricFinder(finder) {}
  // Runs Clear, so the owned conditions and groups end with the manager.
  ~RedundantDataManager();
  // Copying is ruled out because two managers holding the same raw pointers would both delete
  // them.
  RedundantDataManager(const RedundantDataManager&) = delete;
  RedundantDataManager& operator=(const RedundantDataManager&) = delete;

  // Replaces the pointer and nothing else. Conditions found under the previous interaction remain
  // until Clear.
  void SetInteraction(Interaction* session) { m_interaction = session; }
  // Binds the finder; clears when asked to.
  void Initialise(GeometricFinder* finder, bool clear);
  // Deletes every condition and group and forgets all bookkeeping.
  void Clear();

  Interaction* GetInteraction() const { return m_interaction; }
  GeometricFinder* GetGeometricFinder() const { return m_geometricFinder; }
  // Copies the list of pointers, not the conditions. The caller must not delete them, and they
  // dangle after Clear. Conditions added later don't show up in the copy.
  void GetAllRedundantConditions(std::vector<RedundantCondition*>& out) const {
    out = m_conditions;
  }
  // The same holds for the groups: the vector is the caller's, the groups are the manager's.
  void GetAllRedundantGroups(std::vector<RedundantGroup*>& out) const { out = m_groups; }
  bool TestIsCleared() const;

  // Adding; null conditions are ignored. The manager owns what AddRedundantCondition(s) lists.
  void AddRedundantCondition(RedundantCondition* condition);
  // Adds them one by one in the given order, which is also the order of the lists under each pair
  // and therefore decides what GetFirstRedundantConditionOfType returns.
  void AddRedundantConditions(const std::vector<RedundantCondition*>& conditions);
  // Registers the condition under one more pair without listing it again.
  void AddRedundantConditionForRefDefPair(const RefDefPair& pair, RedundantCondition* condition);

  // An entry for a pair and kind, even empty, means the kind was examined for the pair.
  void MarkRefDefPairProcessedForRedundantConditionsOfType(const RefDefPair& pair,
                                                           RedundantConditionType type);
  // True means the stored list is the final answer and no builder needs to run. False does not
  // mean that the output is empty, because kinds examined on each request report their known
  // conditions along with false.
  bool IsRefDefPairProcessedForRedundantConditionsOfType(
      const RefDefPair& pair, RedundantConditionType type,
      std::vector<RedundantCondition*>* out = nullptr) const;
  // Replaces the output in each case, with an empty list if there is no entry. It starts no
  // search, so an empty result can also mean that the kind was not examined yet.
  void GetRedundantConditionsOfTypeForRefDefPair(const RefDefPair& pair,
                                                 RedundantConditionType type,
                                                 std::vector<RedundantCondition*>& out) const;
  // Null both for a kind not yet examined and for one examined without result; the processed query
  // above tells the two apart for cached kinds.
  RedundantCondition* GetFirstRedundantConditionOfType(const RefDefPair& pair,
                                                       RedundantConditionType type) const;
  // Inserts each kind's list, ascending kinds, at the front; the output is not cleared.
  void CollectRedundantConditionsOfRefDefPair(const RefDefPair& pair,
                                              std::vector<RedundantCondition*>& out) const;

  // The seed steps of a find.
  bool PreFilterSeed(const RefDefPair& seed);
  // A plain lookup that adds nothing to the set.
  bool IsRefDefPairPreFiltered(const RefDefPair& pair) const {
    return m_preFilteredPairs.count(pair) != 0;
  }
  // The pairs rigid structures tie to the seed, and the external pairs their conditions name;
  // neither set is cleared first.
  void PreFilterCollectRefDefPairsFromRedundantConditions(
      const RefDefPair& seed, std::set<RefDefPair, RefDefPairLessThan>& redundant,
      std::set<RefDefPair, RefDefPairLessThan>& external);
  void CollectContourFlangeColumnRefDefPairs(const RefDefPair& seed,
                                             std::set<RefDefPair, RefDefPairLessThan>& out);
  // Does nothing without a bound finder. Relationships are marked as they are handled, so a
  // repeated call goes on with the ones not yet processed.
  void UpdateRedundantData();
  void FindRedundantConditions(FoundRelationship* relationship);
  // The way to get conditions that may not exist yet. The getters above merely read what earlier
  // requests left in the index.
  void FindRedundantConditionsOfType(const RefDefPair& pair, RedundantConditionType type,
                                     std::vector<RedundantCondition*>* out = nullptr);
  void CreateRedundantGroups(FoundRelationship* relationship);
  void FindBetweenGroupConditions(FoundRelationship* relationship);

  // Fixed entities in mode 0 (boundary) or 2 (axis).
  bool CollectFixedRefDefPairs(const RefDefPair& pair, int mode, std::vector<RefDefPair>& out);
  // Unlike the function above, it looks just at the pair's own relations, accepts a null output
  // and does not clear a given one.
  bool CollectRefDefPairsOfFixedRelations(const RefDefPair& pair, int mode,
                                          std::vector<RefDefPair>* out);

  // Test hooks.
  void TestAddRedundantCondition(RedundantCondition* condition);
  // Takes its arguments in the opposite order to the function it calls. The condition is not
  // listed, so it is not deleted by Clear unless it was added in the ordinary way too.
  void TestAddRedundantConditionForRefDefPair(RedundantCondition* condition,
                                              const RefDefPair& pair) {
    AddRedundantConditionForRefDefPair(pair, condition);
  }
  // Runs the ordinary request, so its results and marks remain in the manager.
  void TestFindRedundantConditionsOfType(const RefDefPair& pair, RedundantConditionType type,
                                         std::vector<RedundantCondition*>* out = nullptr) {
    FindRedundantConditionsOfType(pair, type, out);
  }
  size_t TestIsRefDefPairProcessedForRedundantConditionsOfType(const RefDefPair& pair,
                                                               RedundantConditionType type) const;
  void TestPreFilterCollectRefDefPairsFromRedundantConditions(
      const RefDefPair& seed, std::set<RefDefPair, RefDefPairLessThan>& out);
  bool TestPreFilterRedundantDataAndExternalData(
      const RefDefPair& seed, const std::set<RefDefPair, RefDefPairLessThan>& redundant,
      const std::set<RefDefPair, RefDefPairLessThan>& external);
  // Each on temporary identical relationships of the members, deleted afterwards.
  int TestCreateRedundantGroups(const std::vector<FoundRelationshipMember>& members,
                                std::vector<RedundantGroup*>& out,
                                const FoundRelationshipAuxInfo* aux);
  int TestCreateRedundantGroupsForOffsets(
      const std::vector<std::vector<FoundRelationshipMember>>& memberLists);
  int TestFindRedundantConditions(const std::vector<FoundRelationshipMember>& members,
                                  std::vector<RedundantCondition*>& out, int& pairCount);
  void TestCollectEffectivelyRigidVertices(const std::vector<RefDefPair>& pairs,
                                           std::set<RefDefPair, RefDefPairLessThan>& vertices) {
    CollectEffectivelyRigidVertices(pairs, vertices);
  }
  bool TestPreFilterSeed(const RefDefPair& seed,
                         const std::set<RefDefPair, RefDefPairLessThan>& preFiltered,
                         const std::set<RefDefPair, RefDefPairLessThan>& completed);

 private:
  using PairSet = std::set<RefDefPair, RefDefPairLessThan>;
  using ConditionSet = std::set<RedundantCondition*>;
  using PairConditions = std::map<RefDefPair, ConditionSet, RefDefPairLessThan>;
  using PairMembers = std::map<RefDefPair, std::vector<int32_t>, RefDefPairLessThan>;
  using PairGroups = std::vector<std::vector<RefDefPair>>;
  using PairGroupIndex = std::map<RefDefPair, int32_t, RefDefPairLessThan>;
  using MemberGroups = std::map<int, std::vector<int>>;

  // The grouping steps of CreateRedundantGroups.
  void CollectGroupingConditions(const FoundRelationship& relationship,
                                 std::vector<RefDefPair>& orderedPairs, PairMembers& pairMembers,
                                 std::vector<RefDefPair>& extraPairs,
                                 PairConditions& pairConditions) const;
  // The pair list and the member map are passed as changeable references, so a caller must expect
  // them to differ afterwards. The group index and the used conditions carry the outcome to the
  // next steps.
  void FormPairGroups(const FoundRelationship& relationship, std::vector<RefDefPair>& orderedPairs,
                      PairMembers& pairMembers, PairGroupIndex& pairGroupIndex,
                      ConditionSet& usedConditions) const;
  // Static, as are the two steps below, so it has no access to the manager's index and depends on
  // the conditions the caller collected.
  static void AddRefDefPairToGroups(const RefDefPair& pair, const PairConditions& pairConditions,
                                    const std::vector<RefDefPair>& extraPairs,
                                    int32_t extraGroupIndex, PairGroups& pairGroups,
                                    ConditionSet& usedConditions);
  // Reads the pairs, their members and the group index, and can write to the member groups alone.
  static void AssignMembersToGroups(const FoundRelationship& relationship,
                                    const std::vector<RefDefPair>& orderedPairs,
                                    const PairMembers& pairMembers,
                                    const PairGroupIndex& pairGroupIndex,
                                    MemberGroups& memberGroups);
  // Takes everything by const reference or value, so it can judge the groups but not adjust them.
  static bool AreRedundantGroupsAcceptable(const MemberGroups& memberGroups,
                                           const std::vector<FoundRelationshipMember>& members,
                                           const ConditionSet& usedConditions,
                                           ZEM::GeometricFindRelationshipType type);
  bool IsOffsetConditionActive(const RedundantCondition& condition);
  bool IsOffsetSidesCoveredByOffsetRelation(const RedundantCondition& condition) const;
  bool CollectOffsetRelationsToChangeForSubsets(
      const RedundantCondition::Subsets& subsets,
      std::set<Relation*, TaggedEntityPtrLessThan>& relations) const;

  // The closure of the rigid kinds and its steps.
  using SelectionGroups = std::map<Instance*, std::set<int32_t>, TaggedEntityPtrLessThan>;
  // The flags choose which of the rigid links to follow, which lets one closure serve several
  // rigid kinds. The steps below share a set of next pairs, and since it is a set, a pair reached
  // along two links is held once.
  bool CollectRigidlyConnectedEntities(const RefDefPair& seed, bool selectionMode,
                                       bool rigidFeature, bool rigidRelations, bool rigidBodies,
                                       bool bodyCoordinateSystems, std::vector<RefDefPair>& pairs);
  // The flag and the groups are passed by reference, so what one call fills in is there for the
  // next call of the same closure.
  bool AddSelectedEntitiesAcrossInstances(const RefDefPair& pair, PairSet& next,
                                          bool& groupsFilled, SelectionGroups& groups);
  // The set of tags belongs to the caller and is carried from call to call.
  void AddRigidFeatureEntities(const RefDefPair& seed, std::set<int32_t>& featureTagsDone,
                               PairSet& next);
  void AddRigidRelationEntities(const RefDefPair& pair, PairSet& next);
  void AddRigidBodyEntities(const RefDefPair& pair, PairSet& next);
  // The selection mode is a reference here but a value in the closure's own signature, so a change
  // made by this step affects the rest of that closure and not the closure's caller.
  bool AddBodyCoordinateSystemEntities(const RefDefPair& seed, bool& selectionMode,
                                       const RefDefPair& pair, PairSet& next,
                                       std::set<ZEMBody>& bodiesDone);
  void CollectEffectivelyRigidVertices(const std::vector<RefDefPair>& pairs, PairSet& vertices);

  // The builders, one per kind or family of kinds; each appends its new conditions.
  using Conditions = std::vector<RedundantCondition*>;
  // FindRedundantConditionsOfType passes an empty list and then adds everything in it to the
  // manager. A builder must therefore return newly made conditions, and not one already listed, or
  // Clear would delete it twice.
  void CreateRedundantConditionsForPatterns(const RefDefPair& seed, Conditions& result);
  // The subsets and the preferred position are the two outputs, in the form the RedundantCondition
  // constructors take.
  void CreateRedundantConditionSubsetsForPattern(const RefDefPair& seed, Pattern* pattern,
                                                 bool containsStructures, bool leafShapeChange,
                                                 RedundantCondition::Subsets& subsets,
                                                 int32_t& preferred);
  // The patterns reached through rigid-feature coordinate systems, by auxiliary body.
  void FillPatternsByAuxiliaryBody();
  void CreateRedundantConditionsForPlates(const RefDefPair& seed, Conditions& result);
  void CreateRedundantConditionsForContourFlanges(const RefDefPair& seed, Conditions& result);
  void CreateRedundantConditionsForSlotdogs(const RefDefPair& seed, Conditions& result);
  void CreateRedundantConditionsForMirrorSidesAndPatternOccurrences(const RefDefPair& seed,
                                                                    Conditions& result);
  void CreateRedundantConditionsForOffsetFaces(const RefDefPair& seed, Conditions& result);
  void CreateRedundantConditionsForCoincidentControlFaces(const RefDefPair& seed,
                                                          Conditions& result);
  // Mode 0 is used for the kind Fixed and mode 2 for FixedAxis, the same numbers
  // CollectFixedRefDefPairs expects.
  void CreateRedundantConditionsForFixedEntities(const RefDefPair& seed, int mode,
                                                 Conditions& result);
  // Serves ProfileLines and ProfileCircles; the type argument tells which of the two is wanted.
  void CreateRedundantConditionsForProfileEdges(const RefDefPair& seed, RedundantConditionType type,
                                                Conditions& result);
  void CreateRedundantConditionsForScaleValueSeeds(const RefDefPair& seed, Conditions& result);
  void CreateRedundantConditionsForOffsetSides(const RefDefPair& seed, Conditions& result);
  // Setting mark to false while returning no condition keeps the request from leaving an empty
  // entry for the pair.
  void CreateRedundantConditionsForSymmetricSides(const RefDefPair& seed, Conditions& result,
                                                  bool& mark);
  void CreateRedundantConditionsForOffsetRelationsToChange(Conditions& result);
  // Serves RigidFeature, RigidSelection, RigidBodies, RigidRelations and BodyCoordinateSystem.
  void CreateRedundantConditionsForRigidEntities(const RefDefPair& seed,
                                                 RedundantConditionType type, Conditions& result);
  // Kinds 14, 20 and 22, made inside the request itself.
  void CreateRedundantConditionsForOperationSeeds(const RefDefPair& seed,
                                                  RedundantConditionType type, Conditions& result);
  void CreateRedundantConditionsForImpliedRigidGroups(const RefDefPair& seed, Conditions& result);

  // The list of a kind under a pair; null when the kind was never examined for it.
  const std::vector<RedundantCondition*>* FindConditionList(const RefDefPair& pair,
                                                            RedundantConditionType type) const;

  // Not owned. It may be null, which the functions that use it check for.
  Interaction* m_interaction;
  // Not owned, and kept by Clear; Initialise replaces it.
  GeometricFinder* m_geometricFinder;
  // The owning list of conditions. Each pointer may stand here once, because Clear deletes entry
  // by entry.
  std::vector<RedundantCondition*> m_conditions;
  // Refers to conditions without owning them, and one condition appears under each of its pairs. A
  // missing kind and a kind with an empty list mean different things, so read it with find and not
  // with the index operator.
  std::map<RefDefPair, ConditionsByType, RefDefPairLessThan> m_conditionsByPair;
  // A second pointer to a condition that Clear frees through the owning list; the same goes for
  // the axis pointer below.
  RedundantCondition* m_fixedCondition = nullptr;
  RedundantCondition* m_fixedAxisCondition = nullptr;
  // The owning list of groups, deleted entry by entry like the conditions.
  std::vector<RedundantGroup*> m_groups;
  // This cache and the ones below hold pointers and tags of model objects that the manager does
  // not delete; Clear empties them together with the conditions.
  std::map<ZEMBody, std::vector<Pattern*>> m_bodyPatterns;
  std::map<CoordinateSystem*, bool, TaggedEntityPtrLessThan> m_coordinateSystems;
  std::map<ZEMBody, std::vector<int32_t>> m_bodyProfileEdges;
  std::set<StructureObject*, TaggedEntityPtrLessThan> m_mirrorDataDelivered;
  // Concerns the manager as a whole and not a single pair; Clear sets it back to false.
  bool m_offsetRelationsDone = false;
  std::set<RefDefPair, RefDefPairLessThan> m_preFilteredPairs;
};

}  // namespace ZEMUNIT015
