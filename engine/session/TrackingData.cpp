/*
 * Builds the records that tell the host what a call did and ties them to kernel application items.
 * The four factories share Make, which tags a record and files it with the manager, and the
 * destructor later removes the item. Tags then come in singly, from a kernel or toolkit track
 * record, or from an engine record. Old tags added singly are also indexed in the manager, so that
 * HasMatchingRecord can find the record. Comparing and merging sort the stored lists in place.
 */
#include "session/TrackingData.h"

#include <algorithm>

#include "session/Interaction.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {

TrackingData::TrackingData(TrackingManager* manager, ZEM::TrackingDataType type)
    : m_manager(manager), m_type(type) {}

TrackingData* TrackingData::Make(TrackingManager* manager, ZEM::TrackingDataType type,
                                 std::vector<TrackingData*>& list) {
  if (manager == nullptr) return nullptr;
  auto* record = new TrackingData(manager, type);
  // Without a session the tag stays 0, which the destructor reads as no application item to
  // delete.
  if (Interaction* session = manager->GetInteraction()) record->m_tag = session->DefineObjectTag(record);
  list.push_back(record);
  // ClearData deletes through the registry and merely empties the lists, so a record left out here
  // would not be freed by it.
  manager->m_registry.insert(record);
  return record;
}

TrackingData* TrackingData::CreateLithocoreLabelData(TrackingManager* manager,
                                                     ZEM::TrackingDataType type) {
  return manager != nullptr ? Make(manager, type, manager->m_labelRecords) : nullptr;
}

TrackingData* TrackingData::CreateLithocoreMapData(TrackingManager* manager,
                                                   ZEM::TrackingDataType type) {
  return manager != nullptr ? Make(manager, type, manager->m_mapRecords) : nullptr;
}

TrackingData* TrackingData::CreateZEMData(TrackingManager* manager, ZEM::TrackingDataType type) {
  return manager != nullptr ? Make(manager, type, manager->m_engineRecords) : nullptr;
}

TrackingData* TrackingData::CreateZEMUpdateData(TrackingManager* manager,
                                                ZEM::TrackingDataType type) {
  return manager != nullptr ? Make(manager, type, manager->m_engineUpdateRecords) : nullptr;
}

TrackingData::~TrackingData() {
  if (m_tag == 0) return;
  Interaction* session = m_manager != nullptr ? m_manager->GetInteraction() : nullptr;
  if (session != nullptr) {
    session->GetLXUtils().AppitemDelete(m_tag);
  } else {
    LXUtils lx;
    lx.AppitemDelete(m_tag);
  }
}

// Needs a non-null manager, which Make guarantees. Adding the same tag twice stores and indexes it
// twice.
void TrackingData::AddOldTag(int32_t tag) {
  m_oldTags.push_back(tag);
  m_manager->IndexOldTag(tag, this);
}

void TrackingData::AddNewTag(int32_t tag) { m_newTags.push_back(tag); }

void TrackingData::AddDeletedTag(int32_t tag) {
  m_type = ZEM::TrackingDataTypeDeleted;
  AddOldTag(tag);
}

void TrackingData::AddCreatedTag(int32_t tag) {
  m_type = ZEM::TrackingDataTypeCreated;
  AddNewTag(tag);
}

// Fills the new list only; to show the tag on both sides the caller also calls AddOldTag, as
// ConvertChangesAfterMark does.
void TrackingData::AddModifiedTag(int32_t tag) {
  m_type = ZEM::TrackingDataTypeModified;
  AddNewTag(tag);
}

void TrackingData::AddTrackedTags(int n, const int* originals, int m, const int* products) {
  // A null array counts as empty whatever its count says, and the old tags go through AddOldTag so
  // that they are indexed.
  for (int i = 0; originals != nullptr && i < n; ++i) AddOldTag(originals[i]);
  for (int i = 0; products != nullptr && i < m; ++i) AddNewTag(products[i]);
}

void TrackingData::AddLXTrackRecord(const LX_TOPOL_track_record_r_s& record) {
  // Inside the range the offset gives the type, for example 21502 - 21500 + 1 = 3. Outside it the
  // type stays, but the tags are still added below.
  if (record.track >= LX_TOPOL_track_delete_c && record.track <= LX_TOPOL_track_replace_c)
    m_type = static_cast<ZEM::TrackingDataType>(record.track - LX_TOPOL_track_delete_c + 1);
  AddTrackedTags(record.n_originals, record.originals, record.n_products, record.products);
}

void TrackingData::AddKWMTrackRecord(const KWM_ENTITY_track_record_r_s& record) {
  if (record.track >= KWM_track_deleted_c && record.track <= KWM_track_reserved_c)
    m_type = static_cast<ZEM::TrackingDataType>(record.track - KWM_track_deleted_c + 1);
  AddTrackedTags(record.n_sources, record.sources, record.n_products, record.products);
}

void TrackingData::SetFromTrackRecord(const EngineTrackRecord& record) {
  CopyFromTrackRecord(record);
  // Runs after the copy because it walks the tags just stored.
  for (int32_t tag : m_oldTags) m_manager->IndexOldTag(tag, this);
}

void TrackingData::CopyFromTrackRecord(const EngineTrackRecord& record) {
  m_type = record.type;
  m_oldTags = record.oldTags;
  m_newTags = record.newTags;
}

bool TrackingData::MatchesTrackRecord(const EngineTrackRecord& record) {
  if (m_type != record.type) return false;
  // The argument's lists are sorted as copies, the record's own in place, so they lose their order
  // of arrival. Repeats count: {4, 4} does not equal {4}.
  std::vector<int32_t> oldTags = record.oldTags;
  std::vector<int32_t> newTags = record.newTags;
  std::sort(oldTags.begin(), oldTags.end());
  std::sort(newTags.begin(), newTags.end());
  std::sort(m_oldTags.begin(), m_oldTags.end());
  std::sort(m_newTags.begin(), m_newTags.end());
  return m_oldTags == oldTags && m_newTags == newTags;
}

void TrackingData::GetAllTags(std::vector<int32_t>& tags) {
  // set_union needs both inputs sorted.
  std::sort(m_oldTags.begin(), m_oldTags.end());
  std::sort(m_newTags.begin(), m_newTags.end());
  tags.clear();
  std::set_union(m_oldTags.begin(), m_oldTags.end(), m_newTags.begin(), m_newTags.end(),
                 std::back_inserter(tags));
  // set_union keeps repeats found within one list: old {5, 5} and new {5} give {5, 5}, which this
  // reduces to {5}.
  tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
  tags.erase(std::remove(tags.begin(), tags.end(), 0), tags.end());
}

}  // namespace ZEMUNIT015
