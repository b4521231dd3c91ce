/*
 * Brackets a session's calls and turns what they changed into records. StartCall sets a mark at
 * the outermost call, and the matching StopCall reads the changes since that mark, makes records
 * of them and drops it. The registry owns the records; the lists and the old-tag index hold plain
 * pointers to them, so all are emptied together in ClearData. Lookups go by tag through the
 * application item or the old-tag index, and the map-record queries scan their list.
 */
#include "session/TrackingManager.h"

#include <algorithm>

#include "model/base/RollbackAction.h"
#include "model/base/TaggedEntity.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"

namespace ZEMUNIT015 {
namespace {

// Type codes below 30 that never become records: the session, unknown objects, option blocks,
// mapping and feature-procedure data.
constexpr uint32_t kSkippedTypeMask = 0x3E043FC3u;

// The bound is tested first because shifting a 32-bit value by 32 or more is undefined. Type 6 is
// skipped as bit 6 of the mask is set; type 2 is kept, and so is 30 or above.
bool IsSkippedType(uint32_t type) { return type < 30 && ((kSkippedTypeMask >> type) & 1u) != 0; }

}  // namespace

TrackingManager* TrackingManager::Create(Interaction* session) {
  return new TrackingManager(session);
}

TrackingManager::~TrackingManager() { ClearData(); }

void TrackingManager::Destroy() {
  ClearData();
  delete this;
}

void TrackingManager::ClearData() {
  std::set<TrackingData*> registry;
  // The registry is emptied before the deletes, so a lookup made while records are being destroyed
  // cannot return one of them.
  registry.swap(m_registry);
  for (TrackingData* record : registry) delete record;
  m_labelRecords.clear();
  m_mapRecords.clear();
  m_engineRecords.clear();
  m_engineUpdateRecords.clear();
  m_oldTagIndex.clear();
}

void TrackingManager::StartCall(bool clear, bool track) {
  // A nested call only raises the depth: its clear and track arguments are ignored, and its
  // changes fall under the outermost call's mark.
  if (++m_callDepth != 1) return;
  if (clear) ClearData();
  m_trackThisCall = track;
  if (m_trackChanges && track && m_session != nullptr) m_markTag = m_session->CreateMark();
}

void TrackingManager::StopCall() {
  // A stop without a start is ignored, which keeps the depth from going negative and the next
  // StartCall from missing its 0 to 1 step.
  if (m_callDepth <= 0) return;
  if (m_callDepth-- != 1 || m_markTag == 0) return;
  // Must come before DeleteMark, since the changes are read relative to the mark.
  ConvertChangesAfterMark();
  const int32_t mark = m_markTag;
  m_markTag = 0;
  if (m_session != nullptr) m_session->DeleteMark(mark);
}

void TrackingManager::ConvertChangesAfterMark() {
  if (m_session == nullptr) return;
  std::map<RollableEntity*, RollbackAction*> changes;
  m_session->GetChangesAfterMark(m_markTag, changes);
  // The journal keys its changes by address; records follow the objects' tags instead, so the
  // host sees the same order in every run.
  std::vector<std::pair<TaggedEntity*, ActionType>> reported;
  for (const auto& [object, action] : changes) {
    auto* tagged = dynamic_cast<TaggedEntity*>(object);
    // Objects without a tag cannot be reported, and the cast yields null for them.
    if (tagged == nullptr || action == nullptr || IsSkippedType(tagged->GetObjectType())) continue;
    reported.emplace_back(tagged, action->GetActionType());
  }
  std::stable_sort(reported.begin(), reported.end(), [](const auto& a, const auto& b) {
    return a.first->GetTag() < b.first->GetTag();
  });
  for (const auto& [object, type] : reported) {
    TrackingData* record = TrackingData::CreateZEMData(this, ZEM::TrackingDataTypeNone);
    switch (type) {
      case ActionTypeCreated:
        record->AddCreatedTag(object->GetTag());
        break;
      case ActionTypeModified:
        // A modified object goes on both sides: tag 7 gives old {7} and new {7}, and GetAllTags
        // still returns it once.
        record->AddOldTag(object->GetTag());
        record->AddModifiedTag(object->GetTag());
        break;
      case ActionTypeDeleted:
        record->AddDeletedTag(object->GetTag());
        break;
    }
  }
}

void TrackingManager::RestartMark() {
  if (m_markTag == 0 || m_session == nullptr) return;
  // Changes made before this point are no longer measured by the new mark, so StopCall will not
  // report them.
  m_session->DeleteMark(m_markTag);
  m_markTag = m_session->CreateMark();
}

TrackingData* TrackingManager::FindTrackingDataFromTag(int32_t tag) const {
  if (tag == 0 || m_session == nullptr) return nullptr;
  void* held = m_session->GetLXUtils().AppitemAsk(tag);
  if (held == nullptr) return nullptr;
  auto found = m_registry.find(static_cast<TrackingData*>(held));
  return found != m_registry.end() ? *found : nullptr;
}

bool TrackingManager::ContainsRecord(const void* record) const {
  if (record == nullptr) return false;
  return m_registry.count(static_cast<TrackingData*>(const_cast<void*>(record))) != 0;
}

void TrackingManager::IndexOldTag(int32_t tag, TrackingData* record) {
  m_oldTagIndex[tag].push_back(record);
}

bool TrackingManager::HasMatchingRecord(const EngineTrackRecord& record) const {
  // Candidates come from the old tags alone, so a record without old tags never matches, even if
  // its new tags equal those of a held one. The full comparison may reorder the held record's
  // lists.
  for (int32_t tag : record.oldTags) {
    auto entry = m_oldTagIndex.find(tag);
    if (entry == m_oldTagIndex.end()) continue;
    for (TrackingData* held : entry->second)
      if (held->MatchesTrackRecord(record)) return true;
  }
  return false;
}

int TrackingManager::GetMapRecordOldTagsOfType1(std::set<int32_t>& tags) const {
  tags.clear();
  for (TrackingData* record : m_mapRecords)
    if (record->GetType() == ZEM::TrackingDataTypeDeleted)
      tags.insert(record->GetOldTags().begin(), record->GetOldTags().end());
  // Counts distinct tags: records with {4, 9} and {9} give 2.
  return static_cast<int>(tags.size());
}

int TrackingManager::GetMapRecordTagPairsOfType2(
    std::vector<std::pair<std::set<int32_t>, std::set<int32_t>>>& pairs) const {
  pairs.clear();
  for (TrackingData* record : m_mapRecords) {
    if (record->GetType() != ZEM::TrackingDataTypeMapped) continue;
    // Each record keeps its own pair, in list order, and repeated tags within one side collapse.
    pairs.emplace_back(std::set<int32_t>(record->GetOldTags().begin(), record->GetOldTags().end()),
                       std::set<int32_t>(record->GetNewTags().begin(), record->GetNewTags().end()));
  }
  return static_cast<int>(pairs.size());
}

}  // namespace ZEMUNIT015
