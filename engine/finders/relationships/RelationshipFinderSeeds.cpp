// The per-seed step of the finder, the configure entry that hands on the framework objects
// made of what it finds, and the questions its geometric finder asks back: which seeds and
// entities to leave alone and which kinds not to look for from a seed.
#include <cstdint>
#include <set>

#include "configure/base/ConfigureManagerBase.h"
#include "edits/ModelStageTimer.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/RedundantDataManager.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kFindStage = 232;
constexpr int kIgnoreSeedStage = 234;
constexpr int kPreFilterSeedStage = 236;
constexpr int kCompleteSeedStage = 237;
constexpr int kCollectStage = 258;
// Three bits, 0x80 + 0x100 + 0x200 = 0x380, one for each kind named. The mask below likewise has
// two bits, 0x10 + 0x04 = 0x14.
constexpr uint32_t kFixedAxisKinds = 0x380;       // lies on plane, lies on axis, coplaxis
constexpr uint32_t kFixedAxisEquivalences = 0x14;  // same axis, same direction
// The mode picks the set that IgnoreSeedIfFixed looks in. The number is also handed as it stands
// to the configure manager and the redundant data, so it cannot be renumbered here alone.
constexpr int kFixedMode = 0;
constexpr int kFixedAxisMode = 2;

}  // namespace

// Any one reason is enough: the geometric finder ignores or filters the entity, the seed is fixed,
// or the entity is remembered as a pure blend and is not related to the current find.
bool RelationshipFinder::IgnoreSeed(const RefDefPair& seed) {
  ModelStageTimer stage(m_interaction, kIgnoreSeedStage);
  if (m_geometricFinder != nullptr &&
      (m_geometricFinder->IgnoreEntity(seed.first) || m_geometricFinder->FilterEntity(seed.first)))
    return true;
  if (IgnoreSeedIfFixed(seed, kFixedMode)) return true;
  const auto memo = m_pureBlendMemo.find(seed.first);
  // An entity without a memo entry is not ignored. Being related overrides the memo, so a blend
  // given directly as a seed of the session's finder is still searched.
  return memo != m_pureBlendMemo.end() && memo->second && m_relatedEntities.count(seed.first) == 0;
}

// A configure manager, when present, decides alone. Without one the answer comes from the update
// manager's sets and then from the redundant data, and having no update manager means not fixed.
bool RelationshipFinder::IgnoreSeedIfFixed(const RefDefPair& seed, int mode) {
  if (ConfigureManagerBase* configure = GetConfigureManager())
    return configure->IsFixedForKind(seed, mode);
  if (m_interaction == nullptr) return false;
  if (m_interaction->GetUpdateManager() == nullptr && !m_interaction->CreateUpdateManager())
    return false;
  UpdateManager* update = m_interaction->GetUpdateManager();
  if (update == nullptr) return false;
  if (mode == kFixedMode && update->GetFixedRefDefPairs().count(seed) != 0) return true;
  if (mode == kFixedAxisMode && update->GetFixedAxisRefDefPairs().count(seed) != 0) return true;
  // The sets above are asked for the seed as seen, this test for its definition: for (20, A) they
  // look up (20, A), while this looks for fixed relations of (20, null).
  return m_redundantDataManager != nullptr &&
         m_redundantDataManager->CollectRefDefPairsOfFixedRelations(RefDefPair(seed.first, nullptr),
                                                                    mode, nullptr);
}

// Builds the mask of kinds to skip, where a set bit means the kind is not looked for. A seed that
// is redundant in a class from before the find does not get the full mask from IgnoreSeed, in step
// with FindRelationshipsForSeed, which can still search from such a seed.
void RelationshipFinder::GetRelationshipTypesToIgnore(uint32_t& mask, const RefDefPair& seed) {
  mask = 0;
  const bool notRedundant = !IsSeedRedundantInPreFindEquivalenceClass(seed);
  if (notRedundant && IgnoreSeed(seed)) mask = kAllRelationshipTypes;
  // With all bits set the axis test could add nothing, so its lookups are spared.
  if ((mask & kAllRelationshipTypes) != kAllRelationshipTypes &&
      IgnoreSeedIfFixed(seed, kFixedAxisMode)) {
    // A redundant seed with a fixed axis gets 0x380 and can still be matched by axis or direction;
    // any other gets 0x380 | 0x14 = 0x394.
    mask |= kFixedAxisKinds;
    if (notRedundant) mask |= kFixedAxisEquivalences;
  }
  // Added last and for each seed, so the finder's own exclusions hold whatever the tests above
  // gave.
  mask |= m_ignoredRelationshipTypes;
}

// True only for a reference that belongs to exactly one class, is not its head, and has a record
// with the object manager, as its class must too. The seed's instance is left out of the lookup,
// so (20, A) is answered by the reference of (20, null).
bool RelationshipFinder::IsSeedRedundantInPreFindEquivalenceClass(const RefDefPair& seed) const {
  if (m_interaction == nullptr) return false;
  Reference* reference = m_interaction->FindInReferenceMap(RefDefPair(seed.first, nullptr), false);
  if (reference == nullptr) return false;
  NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
  if (objects.GetObjectRecord(reference) == nullptr) return false;
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  // In two or more classes there is no single head that stands for the reference, so it does not
  // count as redundant.
  if (classes.size() != 1 || classes.front() == nullptr) return false;
  const Reference* head = classes.front()->GetHeadReference();
  return head != nullptr && head != reference && objects.GetObjectRecord(classes.front()) != nullptr;
}

// Judges by tag alone and, unlike IgnoreSeed, does not ask whether the entity is fixed. An entity
// being replaced is ignored even when it is related; the related set only overrides the pure blend
// memo.
bool RelationshipFinder::IgnoreEntity(int tag) {
  UpdateManager* update = m_interaction != nullptr ? m_interaction->GetUpdateManager() : nullptr;
  if (update != nullptr && UpdateManager::IsBeingReplaced(update->GetSolver(), tag)) return true;
  const auto memo = m_pureBlendMemo.find(tag);
  return memo != m_pureBlendMemo.end() && memo->second && m_relatedEntities.count(tag) == 0;
}

// Each link from session to lookup may be absent, and a missing one gives false.
bool RelationshipFinder::IsDependentOffsetOfEntityBeingReplaced(int tag) {
  UpdateManager* update = m_interaction != nullptr ? m_interaction->GetUpdateManager() : nullptr;
  Solver* solver = update != nullptr ? update->GetSolver() : nullptr;
  ReplacementLookup* lookup = solver != nullptr ? solver->GetReplacementLookup() : nullptr;
  return lookup != nullptr && lookup->IsDependentOffsetOfEntityBeingReplaced(tag, nullptr);
}

// The path of one seed: ignore test, filter, completion, redundancy update, collection from the
// cache and hiding. True with an empty list is normal, for instance for an ignored seed. False
// comes only from a failed completion, with the geometric finder's code in result.
bool RelationshipFinder::FindRelationshipsForSeed(const RefDefPair& seed, bool initialSeed,
                                                  bool onlyDesiredTypes,
                                                  std::vector<RefDefPair>* targets,
                                                  std::vector<FoundRelationship*>& found,
                                                  ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  found.clear();
  // Visits are recorded only under a configure manager. The set filters repeats and the list keeps
  // the order of first visits. This stands before the early returns, so ignored seeds are recorded
  // too.
  if (GetConfigureManager() != nullptr && m_visitedSeeds.insert(seed).second)
    m_visitedSeedList.push_back(seed);
  if (m_geometricFinder == nullptr) return true;
  m_geometricFinder->SetupFindLevels(initialSeed);
  if (onlyDesiredTypes) {
    GeometryData geometry;
    geometry.SetGeometryData(seed, GeometrySubtypeBoundary);
    // A geometry type that is not desired ends the call before the completion, with success and
    // nothing found.
    if (m_geometricFinder->GetDesiredGeometryTypes().count(geometry.GetEffectiveGeomType()) == 0)
      return true;
  }
  std::vector<RefDefPair> itself;
  if (IgnoreSeed(seed)) {
    // A redundant member of a class that stood before the find still answers for itself.
    if (targets != nullptr || !IsSeedRedundantInPreFindEquivalenceClass(seed)) return true;
    // The seed becomes its own only target. The vector is declared outside the block because the
    // pointer to it is used in CompleteSeed below.
    itself.push_back(seed);
    targets = &itself;
  }
  {
    // The braces end this timer before the next stage starts its own.
    ModelStageTimer stage(m_interaction, kPreFilterSeedStage);
    if (m_redundantDataManager != nullptr) m_redundantDataManager->PreFilterSeed(seed);
  }
  bool ok = false;
  {
    ModelStageTimer stage(m_interaction, kCompleteSeedStage);
    ok = m_geometricFinder->CompleteSeed(seed, initialSeed, targets);
    if (!ok) result = m_geometricFinder->GetResult();
  }
  ModelStageTimer stage(m_interaction, kCollectStage);
  if (!ok) return false;
  // The loop below and the callers read IsRedundant, so redundancy is brought up to date before
  // anything is collected.
  if (m_redundantDataManager != nullptr) m_redundantDataManager->UpdateRedundantData();
  GeometricFinderCache& cache = m_geometricFinder->GetFoundData();
  cache.GetFoundRelationships(seed, found);
  // A seed seen through an instance also reports what is known of its definition: for (20, A) the
  // relationships of (20, null) are appended.
  if (seed.second != nullptr) {
    std::vector<FoundRelationship*> definition;
    cache.GetFoundRelationships(RefDefPair(seed.first, nullptr), definition);
    found.insert(found.end(), definition.begin(), definition.end());
  }
  MarkPureBlendRelationships(found);
  if (onlyDesiredTypes) return true;

  const bool redundantMember = IsSeedRedundantInPreFindEquivalenceClass(seed);
  bool hidden = false;
  // Walked by index because nested relationships are appended to found on the way and then opened
  // in their turn; an iterator would not survive that growth. Redundant relationships stay in the
  // list but are not opened.
  for (size_t i = 0; i < found.size() && !hidden; ++i) {
    FoundRelationship* relationship = found[i];
    if (relationship->IsRedundant()) continue;
    for (const FoundRelationshipMember& member : relationship->GetMembers()) {
      if (member.relationship != nullptr) found.push_back(member.relationship);
      // A seed that another identical entity stands for reports nothing.
      if (relationship->GetType() == ZEM::GeometricFindRelationshipTypeIdentical &&
          !redundantMember && member.tag == seed.first && !member.IsEffective())
        hidden = true;
    }
  }
  // The whole list goes, not just the identical relationship. If 10 is effective and 20 is not,
  // seed 10 reports everything and seed 20 nothing, unless 20 was already redundant before the
  // find.
  if (hidden) found.clear();
  return true;
}

// Finds from one seed, has the framework objects made and sorts them by type into the output
// lists, which are emptied first. An object is handed on at most once in a call, and not at all if
// the manager already lists it as found.
bool RelationshipFinder::FindRelationships(int level, const RefDefPair& seed,
                                           std::vector<RefDefPair>* targets, bool registerFound,
                                           std::vector<EquivalenceClass*>& classes,
                                           std::vector<Relation*>& relations,
                                           std::vector<CoplaxisPlane*>& coplaxisPlanes,
                                           std::vector<ConfigureRuleCluster>& clusters,
                                           ZEM::ResultType& result) {
  ModelStageTimer stage(m_interaction, kFindStage);
  classes.clear();
  relations.clear();
  coplaxisPlanes.clear();
  clusters.clear();
  result = ZEM::ResultTypeSuccess;
  std::vector<FoundRelationship*> found;
  if (!FindRelationshipsForSeed(seed, IsInitialSeed(seed), false, targets, found, result))
    return false;
  // Objects belong to a session: without one nothing can be made or handed on.
  if (found.empty() || m_interaction == nullptr) return true;
  if (!CreateOrGetFrameworkObjects(found, result)) return false;

  NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
  std::set<Object*> seen;
  std::vector<Reference*> members, sameEntity;
  for (FoundRelationship* relationship : found) {
    // A copy, because nested classes are appended to it during the walk and the relationship's own
    // list must not change. The index stays valid while the vector grows.
    std::vector<Object*> walk = relationship->GetFrameworkObjects();
    for (size_t i = 0; i < walk.size(); ++i) {
      Object* object = walk[i];
      // The seen set spans all relationships of the call and also ends the walk when classes
      // contain each other. Nulls are dropped here, so the class of a class reference can be
      // pushed below without a test.
      if (object == nullptr || !seen.insert(object).second) continue;
      // An object already listed as found is not opened either, so the classes inside it are not
      // reached through it.
      if (objects.GetFoundObjects().count(object) != 0) continue;
      switch (object->GetObjectType()) {
        case ZEM::ObjectTypeEquivalenceClass: {
          auto* equivalenceClass = static_cast<EquivalenceClass*>(object);
          classes.push_back(equivalenceClass);
          // Classes inside a class, directly or through an instance, are handed on too.
          for (Object* member : equivalenceClass->GetMembers()) {
            if (member == nullptr) continue;
            if (member->GetObjectType() == ZEM::ObjectTypeEquivalenceClass)
              walk.push_back(member);
            else if (member->GetObjectType() == ZEM::ObjectTypeEquivalenceClassReference)
              walk.push_back(
                  static_cast<EquivalenceClassReference*>(member)->GetEquivalenceClass());
          }
          break;
        }
        case ZEM::ObjectTypeRelation:
          relations.push_back(static_cast<Relation*>(object));
          break;
        case ZEM::ObjectTypeCoplaxisPlane: {
          auto* plane = static_cast<CoplaxisPlane*>(object);
          coplaxisPlanes.push_back(plane);
          plane->GetMemberReferences(members);
          for (Reference* reference : members) {
            if (reference == nullptr) continue;
            // A member seen through an instance stands for its entity's own reference; with
            // none in the session it brings nothing.
            if (reference->GetRefDefPair().second != nullptr) {
              m_interaction->FindInReferenceMap(reference->GetRefDefPair().first, nullptr,
                                                sameEntity);
              reference = sameEntity.empty() ? nullptr : sameEntity.front();
              if (reference == nullptr) continue;
            }
            // A plane's member may be the head that stands for a class, as GetMemberReference
            // arranges. The class is queued so that it is handed on along with the plane.
            EquivalenceClass* headed = nullptr;
            if (reference->IsEquivalenceClassHeadReference(&headed) && headed != nullptr)
              walk.push_back(headed);
          }
          break;
        }
        default:
          break;
      }
      // Recorded after the object is sorted, and also for types the switch passes over. With
      // registerFound false no level is set here.
      if (registerFound) objects.SetFoundLevel(object, level);
    }
    // Clusters do not depend on the object checks: a relationship whose objects were all skipped
    // still hands on its clusters.
    for (const ConfigureRuleCluster& cluster : relationship->GetConfigureRuleClusters())
      clusters.push_back(cluster);
  }
  return true;
}

// Forwards without targets and with registration on, so it leaves found levels behind. Clusters go
// to a local list when the caller passes null.
bool RelationshipFinder::TestFindRelationships(int level, const RefDefPair& seed, bool,
                                               std::vector<EquivalenceClass*>& classes,
                                               std::vector<Relation*>& relations,
                                               std::vector<CoplaxisPlane*>& coplaxisPlanes,
                                               ZEM::ResultType& result,
                                               std::vector<ConfigureRuleCluster>* clusters) {
  std::vector<ConfigureRuleCluster> local;
  return FindRelationships(level, seed, nullptr, true, classes, relations, coplaxisPlanes,
                           clusters != nullptr ? *clusters : local, result);
}

// Finds only and makes no framework objects. Without a geometric finder it returns false, where
// FindRelationshipsForSeed alone would return true, and a failure code is reduced to the returned
// false.
bool RelationshipFinder::FindGeometricRelationships(const RefDefPair& seed, bool initialSeed,
                                                    std::vector<FoundRelationship*>& found) {
  if (m_geometricFinder == nullptr) return false;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  return FindRelationshipsForSeed(seed, initialSeed, false, nullptr, found, result);
}

// Reads the cache and starts no find. An ignored seed counts as completed, since the find passes
// over it. Without a geometric finder the flag keeps the value the caller gave it.
void RelationshipFinder::GetFoundRelationships(const RefDefPair& seed,
                                               std::vector<FoundRelationship*>& found,
                                               bool* completed) {
  found.clear();
  if (m_geometricFinder == nullptr) return;
  m_geometricFinder->GetFoundData().GetFoundRelationships(seed, found);
  if (completed != nullptr)
    *completed = m_geometricFinder->IsRefDefPairCompleted(seed) || IgnoreSeed(seed);
}

}  // namespace ZEMUNIT015
