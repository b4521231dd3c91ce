/*
 * Supplies the guard's marking, rollback, recording and clean-up steps around a model edit.
 * CreatePMarks stores one mark per partition; after the edit, HandleLXError and HandleKWMError
 * roll back to those marks on failure if the guard owns them, and RecordPartitionChanges asks each
 * marked partition what was created, modified or deleted. The marks must therefore exist before
 * the edit and outlast the recording. PostModelChange applies the reference updates and destroys
 * the objects they give up. The static data is shared by nested guards and emptied when the last
 * one goes.
 */
#include "edits/Model.h"

#include <algorithm>

#include "edits/ModelStageTimer.h"
#include "edits/ReferenceChangeRecord.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

std::vector<Model*> Model::s_guards;
// Keyed by entity tag; FileReferencesUnderCurrentTags restores that rule after references have
// moved to other entities.
std::map<int, std::vector<Reference*>> Model::s_referenceMap;
std::set<int> Model::s_trackedBodies;
std::set<int> Model::s_collectedBodies;
int Model::s_armed = 0;

namespace {

void SwitchCallbacks(int attdef, bool on) {
  const LX_LOGICAL_t flag = on ? 1 : 0;
  // The first four flags follow the argument; the last three stay off.
  const LX_ATTDEF_callback_flags_t flags{flag, flag, flag, flag, 0, 0, 0};
  LXUtils().AttdefSetCallbackFlags(attdef, flags);
}

UpdateManager* EnsureUpdateManager(Interaction* session) {
  if (session->GetUpdateManager() == nullptr) session->CreateUpdateManager();
  return session->GetUpdateManager();
}

}  // namespace

Model::Model(Interaction* session, bool ownsMarks, std::vector<FeatureBodyId>* features)
    : m_session(session), m_ownsMarks(ownsMarks), m_features(features) {
  s_guards.push_back(this);
  TrackingManager* tracking = session != nullptr ? session->GetTrackingManager() : nullptr;
  // Taken before this guard records anything; stays 0 without a session or a tracking manager.
  if (tracking != nullptr) m_trackingStart = tracking->GetLithocoreMapData().size();
}

Model::~Model() {
  m_callbackRecords.clear();
  m_referenceUpdates.clear();
  // Searched for instead of popped, because ResetStaticData can empty the stack while a guard is
  // still alive.
  auto self = std::find(s_guards.begin(), s_guards.end(), this);
  if (self != s_guards.end()) s_guards.erase(self);
  if (!s_guards.empty()) return;
  // The last guard switches the callbacks off whichever guard switched them on.
  if (s_armed != 0) SwitchCallbacks(s_armed, false);
  ResetStaticData();
}

void Model::ResetStaticData() {
  // Swapping with an empty vector also gives up the storage, which clear would keep.
  std::vector<Model*>().swap(s_guards);
  s_referenceMap.clear();
  s_trackedBodies.clear();
  s_collectedBodies.clear();
  s_armed = 0;
}

int Model::CreateReferenceTrackingAttdef() {
  static const char* const kName = "OBN/ZEM_REFERENCE_TRACKING";
  LXUtils lx;
  int attdef = lx.AttdefFind(kName);
  if (attdef == 0) {
    static const int owners[] = {5004, 5002, 5001};
    LX_ATTDEF_sf_t definition{};
    definition.name = kName;
    definition.attdef_class = 5806;
    definition.n_owner_types = 3;
    definition.owner_types = owners;
    attdef = lx.AttdefCreate(definition);
    if (attdef == 0) return 0;
  }
  // A definition that was found gets its callbacks registered too, not just a newly made one.
  LX_ATTDEF_callbacks_t callbacks{};
  callbacks.split_fn = &Model::ReferenceCallbackSplit;
  callbacks.merge_fn = &Model::ReferenceCallbackMerge;
  callbacks.delete_fn = &Model::ReferenceCallbackDelete;
  callbacks.copy_fn = &Model::ReferenceCallbackCopy;
  lx.AttdefRegisterCallbacks(attdef, callbacks, true);
  return attdef;
}

// ---- Marks ----

bool Model::CreatePMarks(int count, const int* entities) {
  LXUtils& lx = m_session->GetLXUtils();
  // A set, so entities sharing a partition yield one mark: partitions 7, 7 and 9 give two marks.
  // Every entity is looked up before the first mark is made.
  std::set<int> partitions;
  for (int i = 0; i < count; ++i) {
    const int partition = lx.EntityAskPartition(entities[i]);
    if (partition == 0) {
      // Marking is all or nothing: a failure drops every mark the guard holds, including those of
      // an earlier call.
      RemovePMarks(m_marks);
      m_partitionMarks.clear();
      return false;
    }
    partitions.insert(partition);
  }
  for (int partition : partitions) {
    const int mark = lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr, false, false, false);
    if (mark == 0) {
      RemovePMarks(m_marks);
      m_partitionMarks.clear();
      return false;
    }
    m_marks.push_back(mark);
    m_partitionMarks.emplace_back(partition, mark);
  }
  return true;
}

// An empty list also returns false. The list is cleared even when the deletion fails, so a mark is
// never deleted twice through it.
bool Model::RemovePMarks(std::vector<int>& marks) {
  if (marks.empty()) return false;
  const bool deleted = LXUtils().PmarkDeleteAll(marks);
  marks.clear();
  return deleted;
}

bool Model::RollPartitions(std::vector<int>& marks) {
  LXUtils lx;
  bool rolled = true;
  // A mark that fails does not stop the others. The marks stay in the list, so deleting them is a
  // separate step.
  for (int mark : marks)
    if (lx.PmarkGoto(mark, nullptr, nullptr, nullptr) == 0) rolled = false;
  return rolled;
}

bool Model::HandleLXError(int error) {
  // A guard that does not own its marks leaves both the partitions and the marks alone and just
  // reports the error.
  if (!m_ownsMarks) return error == 0;
  // The roll must precede the removal, since a deleted mark cannot be returned to.
  if (error != 0) RollPartitions(m_marks);
  RemovePMarks(m_marks);
  m_partitionMarks.clear();
  return error == 0;
}

bool Model::HandleKWMError(int error) {
  if (m_ownsMarks && error != 0) RollPartitions(m_marks);
  // Recording walks m_partitionMarks, so it has to run before the list is cleared below. After an
  // error nothing is recorded and the result is false.
  const bool recorded = error == 0 && RecordPartitionChanges(false, false);
  if (m_ownsMarks) {
    RemovePMarks(m_marks);
    m_partitionMarks.clear();
  }
  return recorded;
}

int Model::TestCreatePMarks(int count, int* entities) {
  CreatePMarks(count, entities);
  return static_cast<int>(m_marks.size());
}

// ---- Recording ----

bool Model::RecordPartitionChanges(bool collectVertices, bool vertexTracking) {
  LXUtils& lx = m_session->GetLXUtils();
  TrackingManager* tracking = m_session->GetTrackingManager();
  UpdateManager* update = EnsureUpdateManager(m_session);
  const bool vertices = collectVertices || vertexTracking;
  // Deleted tags are filed as old ones, created and modified tags as new ones.
  auto record = [&](ZEM::TrackingDataType type, int tag, bool old) {
    TrackingData* data = TrackingData::CreateLithocoreMapData(tracking, type);
    if (data == nullptr) return;
    if (old)
      data->AddOldTag(tag);
    else
      data->AddNewTag(tag);
    data->SetPartitionChange(true);
  };
  bool result = true;
  for (const auto& [partition, mark] : m_partitionMarks) {
    std::vector<int> created, modified, deleted;
    // This mark is made for its change lists alone and deleted straight away. If it cannot be
    // made, the partition is skipped and the result becomes false, but the remaining partitions
    // are still recorded.
    const int probe =
        lx.PartitionMakePmark(partition, &created, &modified, &deleted, true, true, false);
    if (probe == 0) {
      result = false;
      continue;
    }
    lx.PmarkDelete(probe);
    if (update != nullptr)
      update->ProcessTrackingDataEntitiesForProfileEdit(created, modified, deleted, vertices);
    const bool track = tracking != nullptr && tracking->GetTrackChanges();
    if (track) {
      for (int tag : deleted) record(ZEM::TrackingDataTypeDeleted, tag, true);
      for (int tag : created) record(ZEM::TrackingDataTypeCreated, tag, false);
      for (int tag : modified) record(ZEM::TrackingDataTypeModified, tag, false);
    }
    if (vertices) {
      // The lists are reused, so the tags of the first pass must go or they would be taken for
      // vertices.
      created.clear();
      deleted.clear();
      const int vertexProbe =
          lx.PartitionMakePmark(partition, &created, nullptr, &deleted, false, false, true);
      if (vertexProbe == 0) {
        result = false;
      } else {
        lx.PmarkDelete(vertexProbe);
        // The vertex pass asks for no modified list, so an empty one stands in for it.
        std::vector<int> none;
        if (update != nullptr)
          update->ProcessTrackingDataEntitiesForProfileEdit(created, none, deleted, vertices);
        for (int tag : deleted) {
          if (collectVertices) m_deletedVertices.push_back(tag);
          if (vertexTracking && track) record(ZEM::TrackingDataTypeDeleted, tag, true);
        }
        for (int tag : created) {
          m_createdVertices.push_back(tag);
          if (vertexTracking && track) record(ZEM::TrackingDataTypeCreated, tag, false);
        }
      }
    }
    // Runs only after SetChangedFlag was given a pointer. The flag is raised here but never
    // lowered, so its starting value is up to the caller.
    if (m_changed != nullptr) {
      std::vector<int> newFaces, lostFaces;
      const int faceProbe =
          lx.PartitionMakePmark(partition, &newFaces, nullptr, &lostFaces, true, false, false);
      if (faceProbe == 0) {
        result = false;
      } else {
        lx.PmarkDelete(faceProbe);
        if (!newFaces.empty() || !lostFaces.empty()) *m_changed = true;
      }
    }
  }
  return result;
}

bool Model::RecordToolkitTracking(KWM_ENTITY_track_r_s* tracking) {
  TrackingManager* manager = m_session->GetTrackingManager();
  // Having nothing to record counts as success.
  if (manager == nullptr || !manager->GetTrackChanges() || tracking == nullptr) return true;
  UpdateManager* update = EnsureUpdateManager(m_session);
  for (int i = 0; i < tracking->n_track_records; ++i) {
    KWM_ENTITY_track_record_r_s& record = tracking->track_records[i];
    // A false answer from the update manager drops this record only; the loop goes on with the
    // next.
    if (update != nullptr && !update->ProcessTrackingDataEntitiesForProfileEdit(record)) continue;
    TrackingData* data = nullptr;
    // Class 50020 becomes label data and 50021 map data; a record of another class leaves data
    // null and is not stored.
    if (record.record_class == 50020)
      data = TrackingData::CreateLithocoreLabelData(manager, ZEM::TrackingDataTypeNone);
    else if (record.record_class == 50021)
      data = TrackingData::CreateLithocoreMapData(manager, ZEM::TrackingDataTypeNone);
    if (data != nullptr) data->AddKWMTrackRecord(record);
  }
  return true;
}

bool Model::RecordKernelTracking(LX_TOPOL_track_r_s* tracking) {
  TrackingManager* manager = m_session->GetTrackingManager();
  if (manager == nullptr || !manager->GetTrackChanges() || tracking == nullptr) return true;
  EnsureUpdateManager(m_session);
  for (int i = 0; i < tracking->n_track_records; ++i) {
    TrackingData* data = TrackingData::CreateLithocoreMapData(manager, ZEM::TrackingDataTypeNone);
    if (data != nullptr) data->AddLXTrackRecord(tracking->track_records[i]);
  }
  return true;
}

// ---- The post step ----

bool Model::PostModelChange() {
  std::set<TaggedEntity*> destroy;
  bool result = true;
  // Updates run in list order and stop at the first failure; objects gathered up to then are still
  // destroyed below.
  for (const auto& record : m_referenceUpdates) {
    result = record->Apply(destroy);
    if (!result) break;
  }
  // A lone guard's destructor empties the map anyway, but with two or more the map outlives this
  // guard and must match the moved references. Filing has to come before DestroyObjects because it
  // reads the tags of the references about to go.
  if (s_guards.size() >= 2) {
    std::set<Reference*> destroyed;
    for (TaggedEntity* object : destroy)
      if (auto* reference = dynamic_cast<Reference*>(object)) destroyed.insert(reference);
    FileReferencesUnderCurrentTags(destroyed);
  }
  if (!destroy.empty()) m_session->DestroyObjects(destroy);
  // Stale objects are left in place while an operation is open.
  if (!m_session->OperationStarted()) m_session->DestroyStaleObjects(nullptr);
  return result;
}

void Model::FileReferencesUnderCurrentTags(const std::set<Reference*>& destroyed) {
  // Moved references are gathered during the walk and filed after it, so the walk never meets one
  // again. A reference listed under 10 whose tag is now 20 leaves list 10 and is appended to list
  // 20.
  std::vector<Reference*> moved;
  for (auto entry = s_referenceMap.begin(); entry != s_referenceMap.end();) {
    std::vector<Reference*>& filed = entry->second;
    const int key = entry->first;
    filed.erase(std::remove_if(filed.begin(), filed.end(),
                               [&](Reference* reference) {
                                 if (reference->GetEntityTag() == key) return false;
                                 moved.push_back(reference);
                                 return true;
                               }),
                filed.end());
    // Erasing returns the following entry, which keeps the walk valid; keys with no references
    // left are dropped.
    entry = filed.empty() ? s_referenceMap.erase(entry) : std::next(entry);
  }
  for (Reference* reference : moved) s_referenceMap[reference->GetEntityTag()].push_back(reference);
  for (Reference* reference : destroyed) {
    // Each filed reference is under its current tag by now, so one lookup finds it.
    auto entry = s_referenceMap.find(reference->GetEntityTag());
    if (entry == s_referenceMap.end()) continue;
    std::vector<Reference*>& filed = entry->second;
    filed.erase(std::remove(filed.begin(), filed.end(), reference), filed.end());
    if (filed.empty()) s_referenceMap.erase(entry);
  }
}

}  // namespace ZEMUNIT015
