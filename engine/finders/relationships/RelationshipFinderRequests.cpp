// What the host asks of the finder directly: a find over seeds and targets given as tags, the
// relationships the last configure rejected, and the purity of one entity.
#include <lithocore/lx.h>

#include <map>
#include <set>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/GeometricRelationshipDataUnit.h"
#include "finders/support/RedundantDataManager.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/base/TagManager.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

using PairSet = std::set<RefDefPair, RefDefPairLessThan>;

// The set decides what is new while the vector keeps the order of first arrival. Passing one set
// for several sources also removes duplicates between them.
void AppendOnce(const RefDefPair& pair, PairSet& seen, std::vector<RefDefPair>& out) {
  if (seen.insert(pair).second) out.push_back(pair);
}

}  // namespace

// Sorts each item by its length and its first tag. One tag alone names a whole instance, body or
// part; in a longer item the first tag is the instance through which the rest are seen. If 7 is an
// instance, {7, 20, 21} gives the pairs (20, 7) and (21, 7), while {7} adds the instance itself.
// If 7 is not an instance, the same two pairs get a null one. A null session leaves the request
// empty.
RelationshipFinder::InputFromFindGeometricRelations::InputFromFindGeometricRelations(
    Interaction* session, const ZEM::Array<ZEM::Array<int>>& items) {
  if (session == nullptr) return;
  TagManager* tags = session->GetTagManager();
  LXUtils lx;
  for (int i = 0; i < items.GetSize(); ++i) {
    const ZEM::Array<int>& item = items[i];
    if (item.GetSize() == 0) continue;
    const int head = item[0];
    // Without a tag manager no instance or part is recognised, yet a body still is, because its
    // class is asked of the kernel further down.
    TaggedEntity* object = tags != nullptr ? tags->FindTaggedEntityFromTag(head) : nullptr;
    Instance* instance = object != nullptr && object->GetObjectType() == ZEM::ObjectTypeInstance
                             ? static_cast<Instance*>(object)
                             : nullptr;
    Part* part = object != nullptr && object->GetObjectType() == ZEM::ObjectTypePart
                     ? static_cast<Part*>(object)
                     : nullptr;
    if (instance != nullptr && item.GetSize() == 1) m_instances.insert(instance);
    for (int k = 1; k < item.GetSize(); ++k) m_pairs.insert(RefDefPair(item[k], instance));
    if (item.GetSize() != 1) continue;
    // A body counts as itself and a part as all of its parent bodies. A single tag that is neither
    // of these nor an instance, such as a face, adds nothing to the request.
    if (lx.EntityAskClass(head) == LX_CLASS_body) {
      m_bodies.insert(ZEMBody(head));
    } else if (part != nullptr) {
      for (const ZEMBody& body : part->GetParentBodies()) m_bodies.insert(body);
    }
  }
}

// Flattens a request into one list without duplicates: first the explicit pairs, then the
// candidates of bodies with a null instance, then the candidates of bodies seen through instances.
// The ignore test is made here for the explicit pairs only.
void RelationshipFinder::CollectRefDefPairsFromInput(
    const InputFromFindGeometricRelations& request, std::vector<RefDefPair>& out) {
  out.clear();
  // Both the ignore test and the candidate lookup belong to the geometric finder, so without it
  // the list stays empty.
  if (m_geometricFinder == nullptr) return;
  PairSet seen;
  for (const RefDefPair& pair : request.GetRefDefPairSet())
    if (!m_geometricFinder->IgnoreEntity(pair.first)) AppendOnce(pair, seen, out);
  // Candidates come from the find's options; without them a body offers none.
  if (m_options == nullptr) return;
  std::vector<int> entities;
  for (const ZEMBody& body : request.GetZEMBodySet()) {
    m_geometricFinder->GetCandidateEntitiesOfBody(body, entities, true);
    for (int entity : entities) AppendOnce(RefDefPair(entity, nullptr), seen, out);
  }
  // A body used by two instances gives its candidates once for each: face 20 under A and B becomes
  // (20, A) and (20, B), and neither is a duplicate of (20, null).
  for (Instance* instance : request.GetInstanceSet()) {
    for (const ZEMBody& body : instance->GetZEMPart().GetParentBodies()) {
      m_geometricFinder->GetCandidateEntitiesOfBody(body, entities, true);
      for (int entity : entities) AppendOnce(RefDefPair(entity, instance), seen, out);
    }
  }
}

// An empty seed request stands for the current selection. An empty target request leaves targets
// empty, which the caller passes on as null. Only a missing session is reported as a failure; an
// empty seed list is a success.
void RelationshipFinder::PrepareSeedsAndTargets(const InputFromFindGeometricRelations& seedRequest,
                                                const InputFromFindGeometricRelations& targetRequest,
                                                std::vector<RefDefPair>& seeds,
                                                std::vector<RefDefPair>& targets,
                                                ZEM::ResultType& result) {
  seeds.clear();
  targets.clear();
  result = ZEM::ResultTypeSuccess;
  if (m_interaction == nullptr) {
    result = ZEM::ResultTypeFailure;
    return;
  }
  if (seedRequest.IsEmpty()) {
    // Selected references go through the same ignore test as explicit pairs, but only when there
    // is a geometric finder; without one each non-null reference becomes a seed.
    for (Reference* reference : m_interaction->GetSelectionManager().GetFilteredSelectedReferences())
      if (reference != nullptr &&
          (m_geometricFinder == nullptr ||
           !m_geometricFinder->IgnoreEntity(reference->GetRefDefPair().first)))
        seeds.push_back(reference->GetRefDefPair());
  } else {
    CollectRefDefPairsFromInput(seedRequest, seeds);
  }
  if (targetRequest.IsEmpty()) return;
  std::vector<RefDefPair> requested;
  CollectRefDefPairsFromInput(targetRequest, requested);
  PairSet seen;
  // The seeds are targets too and come first: seeds a, b with requested b, c give a, b, c. If the
  // request yields nothing, targets holds just the seeds.
  for (const RefDefPair& pair : seeds) AppendOnce(pair, seen, targets);
  for (const RefDefPair& pair : requested) AppendOnce(pair, seen, targets);
}

// Prepares the session's objects, turns both requests into lists and hands them to the overload
// that runs the find.
bool RelationshipFinder::FindGeometricRelationships(
    const InputFromFindGeometricRelations& seedRequest,
    const InputFromFindGeometricRelations& targetRequest, bool createRelations, bool clearAfter,
    ZEM::ResultType& result) {
  if (m_interaction != nullptr) {
    NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
    // The restore runs for any finder that has a session, but only the session's own finder clears
    // the levels and saves a state. Restoring comes first, so what is saved is the restored state
    // and not the leftovers of the last find.
    objects.RestorePreFindObjects();
    if (IsSessionFinder()) {
      objects.ClearFoundLevels();
      objects.SavePreFindState();
    }
  }
  std::vector<RefDefPair> seeds, targets;
  PrepareSeedsAndTargets(seedRequest, targetRequest, seeds, targets, result);
  if (result != ZEM::ResultTypeSuccess) return false;
  // The difference between null and a list matters further down: FindRelationshipsForSeed lets a
  // redundant seed stand in as its own target only when targets is null.
  return FindGeometricRelationships(seeds, targets.empty() ? nullptr : &targets, createRelations,
                                    clearAfter, result);
}

// Runs the find with seeds as a work queue. Members of identical relationships are appended to the
// caller's own vector, so it may come back longer than it went in. The first failure stops the
// loop.
bool RelationshipFinder::FindGeometricRelationships(std::vector<RefDefPair>& seeds,
                                                    std::vector<RefDefPair>* targets,
                                                    bool createRelations, bool clearAfter,
                                                    ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  // The related entities are this call's own; whatever happens they are restored.
  struct Restore {
    std::set<int32_t>& live;
    std::set<int32_t> saved;
    ~Restore() { live = std::move(saved); }
  } restore{m_relatedEntities, m_relatedEntities};
  // The session's finder marks the given seeds as related, which keeps IgnoreSeed and IgnoreEntity
  // from dropping them through the pure blend memo. Another finder works with the related set of
  // the session's finder instead.
  if (IsSessionFinder()) {
    for (const RefDefPair& seed : seeds) m_relatedEntities.insert(seed.first);
  } else if (m_interaction != nullptr) {
    m_relatedEntities = m_interaction->GetRelationshipFinder().TestGetRelatedEntities();
  }

  // Taken before the list grows, so only the caller's seeds count as initial. With two given and
  // three appended, indexes 0 and 1 pass true and 2 to 4 pass false.
  const size_t givenCount = seeds.size();
  bool ok = true;
  std::vector<FoundRelationship*> found;
  std::vector<RefDefPair> members;
  for (size_t i = 0; i < seeds.size() && ok; ++i) {
    const RefDefPair seed = seeds[i];  // the list grows below
    ok = FindRelationshipsForSeed(seed, i < givenCount, false, targets, found, result);
    if (ok && m_redundantDataManager != nullptr) m_redundantDataManager->UpdateRedundantData();
    if (ok && createRelations && m_interaction != nullptr) {
      ok = CreateOrGetFrameworkObjects(found, result);
      NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
      for (FoundRelationship* relationship : found)
        if (relationship != nullptr && !relationship->IsRedundant())
          for (Object* object : relationship->GetFrameworkObjects())
            if (object != nullptr) objects.SetFoundLevel(object, 0);
    }
    for (FoundRelationship* relationship : found) {
      if (!ok) break;
      if (relationship == nullptr) {
        result = ZEM::ResultTypeFailure;
        ok = false;
        break;
      }
      // This flag bounds the queue: a relationship met again from another of its members feeds
      // nothing in a second time. It is set before the kind is tested, so redundant and other
      // kinds carry it as well.
      if (relationship->IsIdenticalMembersExpanded()) continue;
      relationship->SetIdenticalMembersExpanded();
      // Identical entities are found from too.
      if (!relationship->IsRedundant() &&
          relationship->GetType() == ZEM::GeometricFindRelationshipTypeIdentical) {
        relationship->GetEffectiveMembers(members);
        seeds.insert(seeds.end(), members.begin(), members.end());
      }
    }
  }
  if (clearAfter) {
    m_geometricFinder->Clear();
    m_redundantDataManager->Clear();
  }
  return ok;
}

// The seeds come from what the session's finder visited, while the rejections are read from this
// finder's geometric finder. With no session or geometric finder the answer is an empty list and
// true.
bool RelationshipFinder::GetOriginalFoundRelationships(
    std::vector<GeometricRelationshipDataUnit>& out, ZEM::ResultType& result) const {
  result = ZEM::ResultTypeSuccess;
  out.clear();
  if (m_interaction == nullptr || m_geometricFinder == nullptr) return true;
  const std::vector<RefDefPair> visited =
      m_interaction->GetRelationshipFinder().TestGetVisitedRDPs();
  // Several members can lead to the same rejected relationship. If seeds a and b both list R, its
  // pointer enters the set once and one unit goes out.
  std::set<FoundRelationship*> taken;
  std::vector<FoundRelationship*> rejected;
  std::vector<RefDefPair> members;
  for (const RefDefPair& seed : visited) {
    rejected.clear();
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    m_geometricFinder->GetRejectedFoundRelationships(seed, rejected, code);
    for (FoundRelationship* relationship : rejected) {
      if (relationship == nullptr || !taken.insert(relationship).second) continue;
      GeometricRelationshipDataUnit unit;
      unit.SetType(relationship->GetType());
      relationship->GetMembers(members);
      unit.SetMemberRefDefPairs(members);
      unit.SetAuxiliaryRefDefPairs(relationship->GetAuxiliarRefDefPairArray());
      out.push_back(std::move(unit));
    }
  }
  return true;
}

// A seed is impure when a non-redundant identical relationship is found from it. Asking for
// desired types only has two effects: a seed of another geometry type finds nothing and counts as
// pure, and FindRelationshipsForSeed returns before its hiding step, which could otherwise empty
// the list that is tested here.
bool RelationshipFinder::CheckGeometricPurity(int, const RefDefPair& seed, bool initialSeed,
                                              ZEM::ResultType& result) {
  if (m_geometricFinder == nullptr) {
    result = ZEM::ResultTypeFailure;
    return false;
  }
  std::vector<FoundRelationship*> found;
  // A completion that fails keeps its code and counts as pure.
  if (!FindRelationshipsForSeed(seed, initialSeed, true, nullptr, found, result)) return true;
  for (const FoundRelationship* relationship : found)
    if (relationship->GetType() == ZEM::GeometricFindRelationshipTypeIdentical &&
        !relationship->IsRedundant())
      return false;
  return true;
}

// Starts with the unfixed references the configure manager processed, then adds the same entities
// as seen through each instance of their body. If (20, null) lies on a body used by instances A
// and C, then (20, A) and (20, C) follow it.
void RelationshipFinder::CollectSeedsForMissedRelationshipsFinding(
    std::vector<RefDefPair>& seeds) const {
  seeds.clear();
  if (m_interaction == nullptr) return;
  // The update manager is made on demand and then read again; if there is still none, seeds stays
  // empty.
  if (m_interaction->GetUpdateManager() == nullptr) m_interaction->CreateUpdateManager();
  const UpdateManager* update = m_interaction->GetUpdateManager();
  if (update == nullptr) return;
  const PairSet processed = update->GetNotFixedReferencesProcessedByConfigureManager();
  seeds.assign(processed.begin(), processed.end());
  // Built once, so each processed pair needs one lookup by body instead of a pass over all
  // instances.
  std::map<ZEMBody, std::vector<Instance*>> instancesOfBody;
  for (Instance* instance : m_interaction->GetInstances())
    if (instance != nullptr)
      for (const ZEMBody& body : instance->GetZEMPart().GetParentBodies())
        instancesOfBody[body].push_back(instance);
  // Starting from the processed pairs keeps a pair such as (20, A) from being added again when it
  // was itself processed.
  PairSet seen(processed);
  for (const RefDefPair& pair : processed) {
    // A pair that already has an instance stays as it is; only definitions are spread over the
    // instances.
    if (pair.second != nullptr) continue;
    const ZEMBody body = m_interaction->EntityGetParentBody(pair.first);
    if (!body.IsValid()) continue;
    const auto listed = instancesOfBody.find(body);
    if (listed == instancesOfBody.end()) continue;
    for (Instance* instance : listed->second)
      AppendOnce(RefDefPair(pair.first, instance), seen, seeds);
  }
}

}  // namespace ZEMUNIT015
