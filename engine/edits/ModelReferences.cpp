// The guard's reference tracking: the reference map, the tracking attributes and their
// callbacks, and the records that move references along a change.
#include <algorithm>

#include "edits/Model.h"
#include "edits/ModelStageTimer.h"
#include "edits/ReferenceChangeRecord.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "solver/apply/CutAndPaster.h"
#include "session/EngineTrackRecord.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {

namespace {

TrackingManager* Tracking(Interaction* session) {
  return session != nullptr ? session->GetTrackingManager() : nullptr;
}

}  // namespace

// Files references under the tag of the entity they point to, in a static map shared by all the
// nested guards. Body 0 stands for the whole session.
bool Model::CollectReferences(int body) {
  // Nested guards use the outermost guard's map.
  if (s_guards.empty() || s_guards.front() != this) return true;
  // Every body is collected once per outermost operation, not only the first one.
  if (s_collectedBodies.count(0) != 0 || !s_collectedBodies.insert(body).second) return true;
  // Once body 0 has been collected, no later body adds anything. Collecting 5, then 0, then 7 does
  // work for the first two calls only.
  std::vector<Reference*> references;
  if (body == 0) {
    std::set<Reference*, TaggedEntityPtrLessThan> all;
    m_session->GetAllReferences(all);
    references.assign(all.begin(), all.end());
  } else {
    Reference::FindInteractionReferencesForBody(m_session, ZEMBody(body), references);
  }
  for (Reference* reference : references) {
    std::vector<Reference*>& filed = s_referenceMap[reference->GetEntityTag()];
    // A reference filed for its body turns up again when the whole session is collected later, so
    // it is added only if absent.
    if (std::find(filed.begin(), filed.end(), reference) == filed.end())
      filed.push_back(reference);
  }
  return true;
}

// Can be called repeatedly, with different bodies: each call extends the map and then gives an
// attribute to the filed entities that lack one.
bool Model::AttachReferenceTracking(int body) {
  const bool collected = CollectReferences(body);
  const int attdef = m_session->GetReferenceTrackingAttdef();
  // Without an attribute definition no callbacks can be tracked, but the references are collected
  // all the same.
  if (attdef == 0) return collected;
  if (m_attdef == 0) {
    m_attdef = attdef;
    // The callback flags belong to the definition, not to a guard, so they are set once and
    // s_armed remembers it for the guards that follow.
    if (s_armed == 0) {
      const LX_ATTDEF_callback_flags_t flags{1, 1, 1, 1, 0, 0, 0};
      m_session->GetLXUtils().AttdefSetCallbackFlags(attdef, flags);
      s_armed = attdef;
    }
  }
  // Entities filed by a later body get their attributes too.
  LXUtils& lx = m_session->GetLXUtils();
  for (const auto& [entity, filed] : s_referenceMap) {
    // The map may hold tags of entities that have died since, or that are not topology and so get
    // no attribute here.
    if (!lx.EntityIs(entity) || !lx.EntityIsTopol(entity)) continue;
    std::vector<int32_t> held;
    lx.EntityAskAttribs(entity, attdef, held);
    // Stops a second attribute on the same entity, which would make the kernel report one change
    // twice.
    if (!held.empty()) continue;
    int32_t attribute = 0;
    if (!lx.AttribCreateEmpty(entity, attdef, attribute)) continue;
    const ZEMBody owner = ZEMBody::FromEntity(entity);
    // Attributes are later looked up body by body, so a body missing from this set would keep its
    // own.
    if (owner.IsValid()) s_trackedBodies.insert(owner.GetTag());
  }
  return collected;
}

// Works only when a single guard is open. A nested guard returns true and leaves the attributes in
// place, since the outer guard still depends on them.
bool Model::RemoveReferenceTrackingAttribs() {
  if (s_guards.size() != 1) return true;
  // A guard that never attached tracking itself falls back on the definition armed by another one.
  const int attdef = m_attdef != 0 ? m_attdef : s_armed;
  if (attdef == 0) return true;
  LXUtils& lx = m_session->GetLXUtils();
  for (int body : s_trackedBodies) {
    // A body can have been deleted or merged away during the edit, so its tag is tested before it
    // is used.
    if (!lx.EntityIs(body)) continue;
    std::vector<int32_t> attributes;
    ZEMBody(body).GetAttribsOfDefIncludingConstructions(m_session->GetVersion(), attdef,
                                                        attributes);
    for (int32_t attribute : attributes) lx.EntityDelete(attribute);
  }
  s_trackedBodies.clear();
  return true;
}

// When the tag is not filed, the output keeps its old content; otherwise it is replaced, not
// extended.
bool Model::GetEntityReferences(int tag, std::vector<Reference*>& out) const {
  auto entry = s_referenceMap.find(tag);
  if (entry == s_referenceMap.end()) return false;
  out = entry->second;
  return true;
}

// ---- The kernel's callbacks ----

void Model::AppendCallbackRecord(int kind, std::vector<int> oldTags, std::vector<int> newTags,
                                 int stage) {
  // A callback outside every guard has nowhere to go.
  Model* guard = Innermost();
  if (guard == nullptr) return;
  // Callbacks are recorded on the innermost guard, whereas the reference map is filled by the
  // outermost. Nothing is resolved here, in the middle of a kernel operation; the tags are only
  // stored for later.
  ModelStageTimer timer(guard->m_session, stage);
  auto record = std::make_unique<ReferenceChangeRecord>(kind, guard);
  record->SetOldEntities(std::move(oldTags));
  record->SetNewEntities(std::move(newTags));
  guard->m_callbackRecords.push_back(std::move(record));
}

// When 10 splits and 11 appears, the record holds old {10} and new {11}.
void Model::ReferenceCallbackSplit(int entity, int, int, int other, int, void*) {
  AppendCallbackRecord(4, {entity}, {other}, 262);
}

// The survivor stands on both sides: 12 merged into 10 gives old {12, 10} and new {10}.
void Model::ReferenceCallbackMerge(int entity, int, int, int other, int, void*) {
  AppendCallbackRecord(2, {other, entity}, {entity}, 263);
}

void Model::ReferenceCallbackDelete(int entity, int, int, int, int, void*) {
  AppendCallbackRecord(1, {entity}, {}, 264);
}

void Model::ReferenceCallbackCopy(int entity, int, int, int other, int, void*) {
  AppendCallbackRecord(3, {entity}, {other}, 265);
}

// ---- Reference updates ----

void Model::ReportUpdates(size_t from) {
  // The callers take the list size before they add records and pass it as the start, so records
  // from earlier updates are not reported again.
  TrackingManager* manager = Tracking(m_session);
  if (manager == nullptr || !manager->GetReportUpdateData()) return;
  for (size_t i = from; i < m_referenceUpdates.size(); ++i) {
    const ReferenceChangeRecord& record = *m_referenceUpdates[i];
    TrackingData* data = TrackingData::CreateZEMUpdateData(
        manager, static_cast<ZEM::TrackingDataType>(record.GetKind()));
    if (data == nullptr) continue;
    for (int32_t tag : record.GetOldEntities()) data->AddOldTag(tag);
    for (int32_t tag : record.GetNewEntities()) data->AddNewTag(tag);
  }
}

// Turns the tracking manager's records into reference updates, starting from the index where this
// guard's share begins.
bool Model::UpdateReferencesFromTracking() {
  TrackingManager* manager = Tracking(m_session);
  if (manager == nullptr) return true;
  const size_t from = m_referenceUpdates.size();
  const std::vector<TrackingData*>& records = manager->GetLithocoreMapData();
  for (size_t i = m_trackingStart; i < records.size(); ++i) {
    TrackingData* tracking = records[i];
    // Partition changes are left unmarked here, because UpdateReferencesForVertices picks them up.
    if (tracking->IsPartitionChange() || tracking->IsProcessed()) continue;
    // Marked even when no reference is found below, so a later pass does not go through the record
    // again.
    tracking->SetProcessed(true);
    // One reference can be filed under several of the old tags; the set keeps it once per record.
    std::set<Reference*, TaggedEntityPtrLessThan> found;
    for (int32_t tag : tracking->GetOldTags()) {
      auto entry = s_referenceMap.find(tag);
      if (entry != s_referenceMap.end()) found.insert(entry->second.begin(), entry->second.end());
    }
    if (found.empty()) continue;
    auto record = std::make_unique<ReferenceChangeRecord>(*tracking, this);
    for (Reference* reference : found) record->AddReference(reference);
    m_referenceUpdates.push_back(std::move(record));
  }
  ReportUpdates(from);
  return true;
}

// The callback records serve only to find which filed entities were touched. What happened to each
// is asked from its first reference, and the answer goes to all the references filed there.
bool Model::UpdateReferencesFromCallbacks(const std::set<int>* deletedEdges,
                                          CutAndPaster* cutAndPaster) {
  std::set<int32_t> tags;
  for (const auto& raw : m_callbackRecords) {
    const std::vector<int32_t> all = raw->GetAllTags();
    tags.insert(all.begin(), all.end());
  }
  std::map<int, std::vector<Reference*>> touched;
  for (int32_t tag : tags) {
    auto entry = s_referenceMap.find(tag);
    // The entry is copied, so the loop below does not iterate over the shared map itself.
    if (entry != s_referenceMap.end()) touched.insert(*entry);
  }
  const size_t from = m_referenceUpdates.size();
  bool result = true;
  for (const auto& [entity, filed] : touched) {
    if (filed.empty()) continue;
    auto record = std::make_unique<ReferenceChangeRecord>(0, this);
    // A failure ends the loop, but the records made so far remain and are still reported.
    if (!filed.front()->FillTrackingChange(*record)) {
      result = false;
      break;
    }
    // A merge whose lost edges were all deleted on purpose is turned into a deletion. With old
    // {21, 22}, new {21} and 22 among the deleted edges, it becomes kind 1 with old {22} and no
    // new tags.
    if (deletedEdges != nullptr && record->GetKind() == 2) {
      const std::vector<int32_t>& newTags = record->GetNewEntities();
      const int32_t kept = newTags.empty() ? 0 : newTags.front();
      std::vector<int32_t> lost;
      for (int32_t tag : record->GetOldEntities())
        if (tag != kept) lost.push_back(tag);
      const bool allDeleted = std::all_of(lost.begin(), lost.end(), [&](int32_t tag) {
        return deletedEdges->count(tag) != 0;
      });
      if (allDeleted) {
        record->SetKind(1);
        record->SetOldEntities(lost);
        record->SetNewEntities({});
      }
    }
    // Kind 0 carries no change, so no update is made for it.
    if (record->GetKind() == 0) continue;
    for (Reference* reference : filed) record->AddReference(reference);
    m_referenceUpdates.push_back(std::move(record));
  }
  ReportUpdates(from);
  // Comes last because it erases and replaces records that the loop above has added.
  if (result && cutAndPaster != nullptr) {
    result = ReplaceRecordsForMovedReferences(cutAndPaster->GetReboundReferences());
    // The entities references were re-bound to are the faces the cut and paste gave back.
    std::set<int32_t> rebound;
    cutAndPaster->GetReboundEntities(rebound);
    m_session->SetCutAndPasteFaces(rebound);
  }
  return result;
}

bool Model::UpdateReferencesForVertices() {
  // Copies, so adding the tags of the partition changes leaves the guard's own lists as they are.
  std::vector<int32_t> created = m_createdVertices;
  std::vector<int32_t> deleted = m_deletedVertices;
  if (TrackingManager* manager = Tracking(m_session)) {
    const std::vector<TrackingData*>& records = manager->GetLithocoreMapData();
    for (size_t i = m_trackingStart; i < records.size(); ++i) {
      const TrackingData* tracking = records[i];
      if (!tracking->IsPartitionChange()) continue;
      if (tracking->GetType() == 3)
        created.insert(created.end(), tracking->GetNewTags().begin(), tracking->GetNewTags().end());
      else if (tracking->GetType() == 1)
        deleted.insert(deleted.end(), tracking->GetOldTags().begin(), tracking->GetOldTags().end());
    }
  }
  const size_t from = m_referenceUpdates.size();
  // A created entity has no references yet, so its record carries none. A deleted one gets a
  // record only if something refers to it.
  for (int32_t entity : created) {
    auto record = std::make_unique<ReferenceChangeRecord>(3, this);
    record->AddNewTag(entity);
    m_referenceUpdates.push_back(std::move(record));
  }
  for (int32_t entity : deleted) {
    auto entry = s_referenceMap.find(entity);
    if (entry == s_referenceMap.end() || entry->second.empty()) continue;
    auto record = std::make_unique<ReferenceChangeRecord>(1, this);
    record->AddOldTag(entity);
    for (Reference* reference : entry->second) record->AddReference(reference);
    m_referenceUpdates.push_back(std::move(record));
  }
  ReportUpdates(from);
  return true;
}

// Replaces a separate deletion and creation by one move. For a reference going from 30 to 31, the
// records deleting {30} and creating {31} are erased and a kind 5 record from 30 to 31 is added.
// The references must still answer with their old entity when this runs.
bool Model::ReplaceRecordsForMovedReferences(const std::map<Reference*, int>& moved) {
  for (const auto& [reference, newTag] : moved) {
    // No new entity means that the reference did not move, so its deletion record has to stay.
    if (newTag == 0) continue;
    const int32_t current = reference->GetEntityTag();
    m_referenceUpdates.erase(
        std::remove_if(m_referenceUpdates.begin(), m_referenceUpdates.end(),
                       [&, newTag = newTag](const std::unique_ptr<ReferenceChangeRecord>& record) {
                         // Whole lists are compared, so a record that deletes {30, 32} is kept: it
                         // also speaks for an entity that did not move.
                         if (record->GetKind() == 1)
                           return record->GetOldEntities() == std::vector<int32_t>{current};
                         if (record->GetKind() == 3)
                           return record->GetNewEntities() == std::vector<int32_t>{newTag};
                         return false;
                       }),
        m_referenceUpdates.end());
    auto record = std::make_unique<ReferenceChangeRecord>(5, this);
    record->AddOldTag(current);
    record->AddNewTag(newTag);
    record->AddReference(reference);
    m_referenceUpdates.push_back(std::move(record));
  }
  return true;
}

// Trims the record it is given and tells whether it is worth writing, so callers pass a copy.
bool Model::PrepareRecordForTracking(ReferenceChangeRecord& record) {
  const int32_t kind = record.GetKind();
  // For these kinds, old tags that no reference was filed under are dropped before the record is
  // compared.
  if (kind == 1 || kind == 2 || kind == 5) {
    std::vector<int32_t> filed;
    for (int32_t tag : record.GetOldEntities())
      if (s_referenceMap.count(tag) != 0) filed.push_back(tag);
    record.SetOldEntities(filed);
  }
  record.Normalize();
  // The kind is read again because Normalize has worked on the record since the first read.
  if (record.GetKind() == 0) return false;
  TrackingManager* manager = Tracking(m_session);
  if (manager == nullptr) return false;
  EngineTrackRecord candidate;
  candidate.type = static_cast<ZEM::TrackingDataType>(record.GetKind());
  candidate.oldTags = record.GetOldEntities();
  candidate.newTags = record.GetNewEntities();
  // A change the manager already holds is not written a second time.
  return !manager->HasMatchingRecord(candidate);
}

bool Model::RecordKernelMapRecord(const ReferenceChangeRecord& record) {
  // Relies on a manager being present: both callers get here only after PrepareRecordForTracking
  // returned true, which it does not do without one.
  TrackingData* data = TrackingData::CreateLithocoreMapData(
      m_session->GetTrackingManager(), static_cast<ZEM::TrackingDataType>(record.GetKind()));
  if (data == nullptr) return false;
  for (int32_t tag : record.GetOldEntities()) data->AddOldTag(tag);
  for (int32_t tag : record.GetNewEntities()) data->AddNewTag(tag);
  return true;
}

bool Model::RecordReferenceUpdates() {
  TrackingManager* manager = Tracking(m_session);
  if (manager == nullptr || !manager->GetTrackChanges()) return true;
  for (const auto& record : m_referenceUpdates) {
    // The trimmed copy only decides whether to write; what is written is the full record.
    ReferenceChangeRecord copy = *record;
    if (PrepareRecordForTracking(copy)) RecordKernelMapRecord(*record);
  }
  return true;
}

// Joins a callback record to the chain that shares a tag with it, so several steps on one entity
// end as one change. The map points from each tag to its current chain and does not own the
// records.
bool Model::ChainCallbackRecord(ReferenceChangeRecord* record,
                                std::map<int, ReferenceChangeRecord*>& chains) {
  const std::vector<int32_t> tags = record->GetAllTags();
  ReferenceChangeRecord* chain = nullptr;
  // The first tag that has a chain decides, even if other tags belong to different chains.
  for (int32_t tag : tags) {
    auto found = chains.find(tag);
    if (found != chains.end()) {
      chain = found->second;
      break;
    }
  }
  if (chain == nullptr) {
    for (int32_t tag : tags) chains[tag] = record;
    return true;
  }
  // The tags are taken before and after the merge: those that dropped out lose their entry, and
  // the rest are pointed at the chain. The binary search needs GetAllTags to return sorted tags.
  const std::vector<int32_t> before = chain->GetAllTags();
  const bool merged = chain->Merge(*record);
  const std::vector<int32_t> after = chain->GetAllTags();
  for (int32_t tag : before)
    if (!std::binary_search(after.begin(), after.end(), tag)) chains.erase(tag);
  for (int32_t tag : after) chains[tag] = chain;
  // After a merged deletion its tags lead to the deletion record itself. If 11 is deleted after 10
  // split into 10 and 11, a later record naming 11 first meets the deletion, not the split.
  if (merged && record->GetKind() == 1)
    for (int32_t tag : tags) chains[tag] = record;
  return merged;
}

bool Model::RecordCallbackChains() {
  TrackingManager* manager = Tracking(m_session);
  if (manager == nullptr || !manager->GetTrackChanges()) return true;
  // Raw pointers into m_callbackRecords, so that list must not be emptied while the chains are in
  // use. Merging also changes those records in place.
  std::map<int, ReferenceChangeRecord*> chains;
  for (const auto& raw : m_callbackRecords)
    if (!ChainCallbackRecord(raw.get(), chains)) return false;
  // Several tags usually lead to one chain; without this list it would be written once per tag.
  std::vector<ReferenceChangeRecord*> distinct;
  for (const auto& [tag, chain] : chains)
    if (std::find(distinct.begin(), distinct.end(), chain) == distinct.end())
      distinct.push_back(chain);
  for (ReferenceChangeRecord* chain : distinct) {
    ReferenceChangeRecord copy = *chain;
    if (PrepareRecordForTracking(copy)) RecordKernelMapRecord(*chain);
  }
  return true;
}

}  // namespace ZEMUNIT015
