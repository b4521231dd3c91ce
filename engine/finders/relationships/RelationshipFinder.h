// The entry of the equivalence-class based geometric find, one per session (and briefly a
// second one for the missed-relationships query). It decides which seeds to ignore, lets its
// geometric finder complete them and hands on what the finder's cache holds. It owns its
// geometric finder and redundant-data manager; the found relationships belong to the cache,
// the framework objects to the session, and the options to whoever set them.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntity.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class ConfigureManagerBase;
class ConfigureRule;
class ConfigureRuleCluster;
class CoplaxisPlane;
class EquivalenceClass;
class FoundRelationship;
class GeometricFinder;
class GeometricFinderCache;
class GeometricFindOptions;
class Interaction;
class NonPersistentObjectManager;
class Object;
class RedundantDataManager;
class RedundantGroup;
class Reference;
class Relation;
class FoundRelationshipMember;
struct FrameworkObjectRequest;
class GeometricRelationshipDataUnit;
class Instance;
class SnapshotXMLIO;
class MissedRelationshipsOptions;
struct MissedRelationshipRecord;
class GeometryData;

class RelationshipFinder {
 public:
  // A find asked for by the host, built from its arrays: each inner array is a head tag (an
  // instance, a part or a kernel entity) and the tags of entities within it.
  class InputFromFindGeometricRelations {
   public:
    // Without a session the request stays empty.
    InputFromFindGeometricRelations(Interaction* session,
                                    const ZEM::Array<ZEM::Array<int>>& items);
    const std::set<RefDefPair, RefDefPairLessThan>& GetRefDefPairSet() const { return m_pairs; }
    const std::set<ZEMBody>& GetZEMBodySet() const { return m_bodies; }
    const std::set<Instance*, TaggedEntityPtrLessThan>& GetInstanceSet() const {
      return m_instances;
    }
    bool IsEmpty() const { return m_pairs.empty() && m_bodies.empty() && m_instances.empty(); }

   private:
    std::set<RefDefPair, RefDefPairLessThan> m_pairs;
    std::set<ZEMBody> m_bodies;
    std::set<Instance*, TaggedEntityPtrLessThan> m_instances;
  };

  RelationshipFinder();
  ~RelationshipFinder();
  RelationshipFinder(const RelationshipFinder&) = delete;
  // Copies the related entities, the pure-blend memo and the ignored kinds; nothing else
  // travels with the session's rollback copies.
  RelationshipFinder& operator=(const RelationshipFinder& other);

  void SetInteraction(Interaction* session);
  Interaction* GetInteraction() const { return m_interaction; }
  // Prepares a new find with the options; the cache is kept unless the update manager asked
  // for it to be cleared. The session must be set first.
  void Initialise(GeometricFindOptions* options);
  // Empties the cache, the redundant data and the redundant-pair owners.
  void ClearFoundRelationships();
  GeometricFinder* GetGeometricFinder() const { return m_geometricFinder; }
  bool GetIgnoreProfileVertexSymmetry() const { return m_ignoreProfileVertexSymmetry; }
  // Any two finders compare equal.
  bool Compare(RelationshipFinder& other, TaggedEntity::CompareMode mode);
  // Reads the objects of the manager of found objects from an older snapshot's element
  // "RelationshipFinder"; without it, true with present false. Nothing is ever written.
  bool Serialize(SnapshotXMLIO& io, bool& present);

  // The equivalence class recorded for the pair as its owner; null when none is.
  EquivalenceClass* RedundantRefDefPairGetOwningEC(const RefDefPair& pair) const;
  // Forgets every visited seed that is in neither set; the list keeps its order.
  void RemoveVisitedRefDefPairs(const std::set<RefDefPair, RefDefPairLessThan>& keepA,
                                const std::set<RefDefPair, RefDefPairLessThan>& keepB);
  bool IsInitialSeed(const RefDefPair& seed) const;
  // With a configure manager the operations' seeds, else the session's initial seeds.
  void GetInitialSeeds(std::vector<RefDefPair>& out) const;
  ConfigureManagerBase* GetConfigureManager() const;
  // Whether any of the faces or profile edges is a chamfer that the find leaves out.
  bool IgnoreEntityAsChamfer(const std::vector<int32_t>& tags);
  bool IgnoreSeed(const RefDefPair& seed);
  // Mode 0 fixed, 2 fixed axis, others a sub-type of the fixed relation.
  bool IgnoreSeedIfFixed(const RefDefPair& seed, int mode);
  bool IgnoreEntity(int tag);
  bool IsDependentOffsetOfEntityBeingReplaced(int tag);
  // The kinds seed completion must not look for from the seed.
  void GetRelationshipTypesToIgnore(uint32_t& mask, const RefDefPair& seed);
  // The seed's reference stood before the find in one class that another reference heads.
  bool IsSeedRedundantInPreFindEquivalenceClass(const RefDefPair& seed) const;

  // The configure entry: the seed's relationships as framework objects, each object once and
  // none that the session already holds as found; registered as found at the level when asked.
  bool FindRelationships(int level, const RefDefPair& seed, std::vector<RefDefPair>* targets,
                         bool registerFound, std::vector<EquivalenceClass*>& classes,
                         std::vector<Relation*>& relations,
                         std::vector<CoplaxisPlane*>& coplaxisPlanes,
                         std::vector<ConfigureRuleCluster>& clusters, ZEM::ResultType& result);
  // The core of every find: completes the seed unless it is to be ignored and hands back what
  // the cache holds for it; a seed that another identical entity represents reports nothing.
  bool FindRelationshipsForSeed(const RefDefPair& seed, bool initialSeed, bool onlyDesiredTypes,
                                std::vector<RefDefPair>* targets,
                                std::vector<FoundRelationship*>& found, ZEM::ResultType& result);
  // Without framework objects; false without a geometric finder.
  bool FindGeometricRelationships(const RefDefPair& seed, bool initialSeed,
                                  std::vector<FoundRelationship*>& found);
  // No ignore test, pre-filter or visit record.
  bool CompleteSeedWithoutFrameworkCreation(const RefDefPair& seed, bool unused,
                                            std::vector<FoundRelationship*>& found);
  void GetFoundRelationships(const RefDefPair& seed, std::vector<FoundRelationship*>& found,
                             bool* completed);

  // ---- Finds the host asks for ----
  // The host's find; with clearAfter the cache does not outlive the call.
  bool FindGeometricRelationships(const InputFromFindGeometricRelations& seedRequest,
                                  const InputFromFindGeometricRelations& targetRequest,
                                  bool createRelations, bool clearAfter, ZEM::ResultType& result);
  // The seed list grows with the partners of identical relationships.
  bool FindGeometricRelationships(std::vector<RefDefPair>& seeds, std::vector<RefDefPair>* targets,
                                  bool createRelations, bool clearAfter, ZEM::ResultType& result);
  // An empty seed request takes the filtered selection; an empty target request leaves the
  // targets empty (every entity may be one), else they are the seeds followed by the targets.
  void PrepareSeedsAndTargets(const InputFromFindGeometricRelations& seedRequest,
                              const InputFromFindGeometricRelations& targetRequest,
                              std::vector<RefDefPair>& seeds, std::vector<RefDefPair>& targets,
                              ZEM::ResultType& result);
  // What the geometric finder rejected for the seeds of the last configure; always true.
  bool GetOriginalFoundRelationships(std::vector<GeometricRelationshipDataUnit>& out,
                                     ZEM::ResultType& result) const;
  // Whether the seed has no identical partner that is not redundant; the integer is not read.
  bool CheckGeometricPurity(int unused, const RefDefPair& seed, bool initialSeed,
                            ZEM::ResultType& result);
  void CollectSeedsForMissedRelationshipsFinding(std::vector<RefDefPair>& seeds) const;
  // What a second finder, with the session's options widened by the missed-relationships
  // options, finds for the last configure's seeds beyond what this finder's cache holds. False
  // with result 5 without find options or options object.
  bool FindMissedRelationships(const MissedRelationshipsOptions* options,
                               std::vector<MissedRelationshipRecord>& missed,
                               ZEM::ResultType& result);
  // The rigid groups mirrored about the model's symmetry planes, found from the seed; nothing
  // unless the options ask for relationship-based mirrors.
  bool FindRelationshipBasedGeometricMirrors(const RefDefPair& seed, bool createObjects,
                                             std::vector<Object*>& objects,
                                             ZEM::ResultType& result);
  // Rigid groups of the seed mirrored about symmetry planes, recorded as redundant conditions:
  // the groups in search order, per plane the pairs of groups mirrored about it.
  using MirrorPlanePairs = std::map<RefDefPair, std::vector<std::pair<int, int>>, RefDefPairLessThan>;
  bool FindMirroredRigidGroups(const RefDefPair& seed, std::vector<std::vector<RefDefPair>>& groups,
                               MirrorPlanePairs& planePairs, std::vector<FoundRelationship*>& symmetric);
  bool TestFindMirroredRigidGroups(const RefDefPair& seed,
                                   std::vector<std::vector<RefDefPair>>& groups,
                                   MirrorPlanePairs& planePairs,
                                   std::vector<FoundRelationship*>& symmetric) {
    return FindMirroredRigidGroups(seed, groups, planePairs, symmetric);
  }
  // One rigid relation per group on two construction lines, symmetric relations pairing the
  // lines of mirrored groups; existing relations are reused.
  bool CreateMirrorRelations(const std::vector<std::vector<RefDefPair>>& groups,
                             const MirrorPlanePairs& planePairs, std::vector<Object*>& objects,
                             std::vector<Object*>& created, ZEM::ResultType& result);
  bool ComputeMirrorConstructionGeometries(const std::vector<std::vector<RefDefPair>>& groups,
                                           const MirrorPlanePairs& planePairs,
                                           std::vector<std::vector<GeometryData>>& geometries,
                                           ZEM::ResultType& result);
  bool ComputeConstructionLines(const MirrorPlanePairs& planePairs, const GeometryData* profilePlane,
                                std::vector<GeometryData>& lines);
  bool SolveMirrorConstructionLines(std::vector<std::vector<GeometryData>>& geometries,
                                    const MirrorPlanePairs& planePairs,
                                    const GeometryData* profilePlane, ZEM::ResultType& result);
  Relation* CreateRigidRelationForGroup(const std::vector<RefDefPair>& group,
                                        const std::vector<GeometryData>& lines, bool& created);

  // ---- Framework objects ----
  // The objects of one relationship, made or found; nothing for one that has them or is
  // redundant.
  bool CreateOrGetFrameworkObjects(FoundRelationship& relationship, ZEM::ResultType& result);
  // Stops at the first failure; those that got objects keep their in-progress flag.
  bool CreateOrGetFrameworkObjects(std::vector<FoundRelationship*>& relationships,
                                   ZEM::ResultType& result);
  bool CreateOrGetEquivalenceClass(FoundRelationship* relationship, ZEM::ResultType* result);
  bool CreateOrGetRelation(FoundRelationship& relationship, ZEM::ResultType& result);
  // The reference that stands for a nested member; the result is set to 0 on entry.
  Reference* GetMemberReference(const FoundRelationshipMember& member,
                                std::vector<Object*>& created, ZEM::ResultType* result);
  // The rules of a self-symmetric relationship in one self-symmetry cluster; the object lists
  // are not touched.
  bool CreateSelfSymmetryRelationObjects(FoundRelationship& relationship,
                                         std::vector<Object*>& objects,
                                         std::vector<Object*>& created,
                                         std::vector<ConfigureRuleCluster>& clusters,
                                         ZEM::ResultType& result);
  bool TestCreateSelfSymmetryRelationObjects(FoundRelationship& relationship,
                                             std::vector<Object*>& objects,
                                             std::vector<Object*>& created,
                                             std::vector<ConfigureRuleCluster>& clusters,
                                             ZEM::ResultType& result);
  // The rules between the symmetry plane and the group on it.
  bool CreateSymmetryPlaneRules(const FoundRelationshipMember& onPlaneMember,
                                const RefDefPair& plane, std::vector<ConfigureRule>& rules,
                                ZEM::ResultType* result);
  void IncludeFoundRelationship(FrameworkObjectRequest& request, FoundRelationship* relationship);
  void CollectEquivalenceClassMemberObjects(FrameworkObjectRequest& request,
                                            std::vector<EquivalenceClass*>& found,
                                            std::set<EquivalenceClass*>& seen,
                                            std::set<FoundRelationshipMember>& redundantMembers,
                                            ZEM::EquivalenceClassType type,
                                            ZEM::ResultType* result);
  Object* CreateOrGetEquivalenceClassMemberObject(const FoundRelationshipMember& member,
                                                  bool* created, ZEM::ResultType* result);
  // Existing objects only; nothing is made.
  bool FindObjectsOfMember(const FoundRelationshipMember& member, std::vector<Object*>& out,
                           ZEM::ResultType* result);
  bool CreateOrMergeEquivalenceClass(FrameworkObjectRequest& request,
                                     std::vector<EquivalenceClass*>& found,
                                     ZEM::EquivalenceClassType type, bool* created,
                                     EquivalenceClass** out, ZEM::ResultType* result);
  bool FindGroupRepresentative(RedundantGroup* group, EquivalenceClass* equivalenceClass,
                               FoundRelationshipMember** representative,
                               EquivalenceClass** memberClass,
                               std::set<FoundRelationshipMember*>& others);
  // The keep-coincident pair of a symmetric relation, from the relation's member pairs (the
  // plane last) and the relationship's effective members.
  bool ShouldKeepCoincidentAcrossSymmetryPlane(FoundRelationship* relationship, Relation* relation,
                                               std::vector<RefDefPair>& memberPairs,
                                               std::vector<FoundRelationshipMember>& effectiveMembers,
                                               std::vector<RefDefPair>& out);
  // ---- Coplaxis planes ----
  // The plane of a coplaxis relationship with its relations; the rule clusters that stand for
  // Perpendicular relations that fixed directions forbid go to clusters.
  bool CreateOrGetCoplaxisPlane(FoundRelationship* relationship,
                                std::vector<ConfigureRuleCluster>& clusters,
                                ZEM::ResultType* result);
  bool CollectCoplaxisPlaneMemberObjects(FrameworkObjectRequest& request,
                                         std::vector<CoplaxisPlane*>& found,
                                         std::set<CoplaxisPlane*>& seen,
                                         std::vector<RefDefPair>& auxiliaryPairs,
                                         std::set<RefDefPair, RefDefPairLessThan>& auxiliarySet,
                                         const GeometryData& plane, ZEM::ResultType* result);
  bool CreateOrMergeCoplaxisPlane(FrameworkObjectRequest& request,
                                  std::vector<CoplaxisPlane*>& found,
                                  std::set<CoplaxisPlane*>& seen, CoplaxisPlane** out,
                                  std::vector<RefDefPair>& auxiliaryPairs,
                                  std::set<RefDefPair, RefDefPairLessThan>& auxiliarySet,
                                  const GeometryData& plane, ZEM::ResultType* result);
  bool ProcessCoplaxisPlaneRelations(FrameworkObjectRequest& request, CoplaxisPlane** plane,
                                     std::vector<RefDefPair>& auxiliaryPairs,
                                     std::set<RefDefPair, RefDefPairLessThan>& auxiliarySet,
                                     std::vector<ConfigureRuleCluster>& clusters,
                                     ZEM::ResultType* result);
  // Fixed for the running configure, or bound by a Fixed relation.
  bool IsRefDefPairFixed(const RefDefPair& pair);

  // ---- Pure blends ----
  bool IsEntityPureBlend(int tag);
  // Memoised per entity for the find.
  bool IsPureBlend(int tag, double radius);
  bool AreAllMembersPureBlends(const FoundRelationship& relationship);
  void MarkPureBlendRelationships(const std::vector<FoundRelationship*>& found);
  void AddRelatedEntities(const FoundRelationship& relationship);
  // Completed by the geometric finder and pre-filtered by the redundant-data manager.
  bool IsSeedCompletedAndPreFiltered(const RefDefPair& seed) const;
  void GetOperationSeedData(std::vector<RefDefPair>& seeds) const;

  // ---- Test hooks ----
  void TestPrepareSeedsAndTargets(const InputFromFindGeometricRelations& seedRequest,
                                  const InputFromFindGeometricRelations& targetRequest,
                                  std::vector<RefDefPair>& seeds, std::vector<RefDefPair>& targets,
                                  ZEM::ResultType& result) {
    PrepareSeedsAndTargets(seedRequest, targetRequest, seeds, targets, result);
  }
  void TestCollectSeedsForMissedRelationshipsFinding(std::vector<RefDefPair>& seeds) const {
    CollectSeedsForMissedRelationshipsFinding(seeds);
  }
  bool TestIgnoreSeed(const RefDefPair& seed) { return IgnoreSeed(seed); }
  // No targets, registered as found; a local cluster list when none is given.
  bool TestFindRelationships(int level, const RefDefPair& seed, bool unused,
                             std::vector<EquivalenceClass*>& classes,
                             std::vector<Relation*>& relations,
                             std::vector<CoplaxisPlane*>& coplaxisPlanes, ZEM::ResultType& result,
                             std::vector<ConfigureRuleCluster>* clusters = nullptr);
  GeometricFinder* TestGetGeometricFinder() const { return m_geometricFinder; }
  void TestClearGeometricFinder();
  void TestConfigureManager(ConfigureManagerBase*) {}
  NonPersistentObjectManager* TestGetNonPersistentObjectManager() const;
  const std::set<TaggedEntity*, TaggedEntityPtrLessThan>* TestGetCreatedObjects() const;
  const std::map<TaggedEntity*, int, TaggedEntityPtrLessThan>* TestGetFoundObjects() const;
  static void TestConstructFoundRelationshipRefDefPairSetVec(
      std::vector<std::pair<FoundRelationship*, std::set<RefDefPair, RefDefPairLessThan>>>& out,
      const std::vector<FoundRelationship*>& relationships);
  // The framework objects of one relationship: those made for it, and all it has.
  bool TestCreateOrGetFrameworkObjects(FoundRelationship& relationship,
                                       std::vector<Object*>& created, std::vector<Object*>& objects,
                                       std::vector<ConfigureRuleCluster>& clusters,
                                       ZEM::ResultType& result);
  const GeometricFinderCache& TestGetGeometricFinderCache() const;
  void TestSetGeometricFinderCache(const GeometricFinderCache& cache);
  GeometricFindOptions* TestGetGeometricFindOptions() const { return m_options; }
  RedundantDataManager* TestGetRedundantDataManager() const { return m_redundantDataManager; }
  const std::vector<RefDefPair>& TestGetVisitedRDPs() const { return m_visitedSeedList; }
  void TestSetIgnoreProfileVertexSymmetry(bool value) { m_ignoreProfileVertexSymmetry = value; }
  const std::set<int32_t>& TestGetRelatedEntities() const { return m_relatedEntities; }
  const std::map<int32_t, bool>& TestGetPureBlendMemo() const { return m_pureBlendMemo; }
  uint32_t TestGetIgnoredRelationshipTypes() const { return m_ignoredRelationshipTypes; }
  // Stand for what a find records, so that the lifecycle can be checked before finds exist.
  void TestSetFindState(const std::set<int32_t>& related, const std::map<int32_t, bool>& memo,
                        uint32_t ignoredTypes);
  void TestVisitSeed(const RefDefPair& seed);
  void TestSetRedundantPairOwner(const RefDefPair& pair, EquivalenceClass* owner) {
    m_redundantPairOwners[pair] = owner;
  }

 private:
  bool IsSessionFinder() const;
  // The request's pairs, each once: its own pairs, then the candidates of its bodies and of
  // its instances' bodies.
  void CollectRefDefPairsFromInput(const InputFromFindGeometricRelations& request,
                                   std::vector<RefDefPair>& out);
  void RebuildRedundantGroups(FrameworkObjectRequest& request, EquivalenceClass& equivalenceClass);
  // Completes a pair that a group being extended lacks and gives its cached relationships of the
  // kind.
  void CompleteMissingPair(const RefDefPair& pair, int kind,
                           std::vector<FoundRelationship*>& cached);

  Interaction* m_interaction = nullptr;
  GeometricFinder* m_geometricFinder;
  GeometricFindOptions* m_options = nullptr;
  RedundantDataManager* m_redundantDataManager;
  std::set<int32_t> m_relatedEntities;
  std::map<int32_t, bool> m_pureBlendMemo;
  uint32_t m_ignoredRelationshipTypes = 0;
  std::set<RefDefPair, RefDefPairLessThan> m_visitedSeeds;
  std::vector<RefDefPair> m_visitedSeedList;
  bool m_ignoreProfileVertexSymmetry = false;
  std::map<RefDefPair, EquivalenceClass*, RefDefPairLessThan> m_redundantPairOwners;
};

}  // namespace ZEMUNIT015
