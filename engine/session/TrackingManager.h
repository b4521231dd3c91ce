// The per-call tracking of one session. The call frame brackets every facade call with
// StartCall and StopCall; at the outermost tracked call the bracket holds a rollback mark and
// afterwards turns the journal's net changes since it into records, in tag order.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "model/base/Entity.h"
#include "session/EngineTrackRecord.h"

namespace ZEMUNIT015 {

class Interaction;
class TrackingData;

class TrackingManager : public Entity {
 public:
  static TrackingManager* Create(Interaction* session);
  // ClearData, then deletes the manager.
  void Destroy();
  // Deletes every record and empties the lists and the old-tag index.
  void ClearData();

  void StartCall(bool clear, bool track);
  void StopCall();
  // Deletes the held mark and makes a new one; nothing without a held mark.
  void RestartMark();

  // Null unless the tag's application item holds a record of this manager; nothing is
  // dereferenced before the registry says it is a record.
  TrackingData* FindTrackingDataFromTag(int32_t tag) const;
  TrackingData* GetTrackingDataFromTag(int32_t tag) const { return FindTrackingDataFromTag(tag); }
  // Compares addresses only.
  bool ContainsRecord(const void* record) const;
  void IndexOldTag(int32_t tag, TrackingData* record);
  bool HasMatchingRecord(const EngineTrackRecord& record) const;
  int GetMapRecordOldTagsOfType1(std::set<int32_t>& tags) const;
  int GetMapRecordTagPairsOfType2(
      std::vector<std::pair<std::set<int32_t>, std::set<int32_t>>>& pairs) const;

  const std::vector<TrackingData*>& GetLithocoreLabelData() const { return m_labelRecords; }
  const std::vector<TrackingData*>& GetLithocoreMapData() const { return m_mapRecords; }
  const std::vector<TrackingData*>& GetZEMData() const { return m_engineRecords; }
  const std::vector<TrackingData*>& GetZEMUpdateData() const { return m_engineUpdateRecords; }

  Interaction* GetInteraction() const { return m_session; }
  bool GetTrackChanges() const { return m_trackChanges; }
  void SetTrackChanges(bool on) { m_trackChanges = on; }
  bool GetMergeCallbackData() const { return m_mergeCallbackData; }
  void SetMergeCallbackData(bool on) { m_mergeCallbackData = on; }
  bool GetReportUpdateData() const { return m_reportUpdateData; }
  void SetReportUpdateData(bool on) { m_reportUpdateData = on; }
  bool GetTrackThisCall() const { return m_trackThisCall; }
  int32_t GetMarkTag() const { return m_markTag; }
  int32_t GetCallDepth() const { return m_callDepth; }

 private:
  friend class TrackingData;

  explicit TrackingManager(Interaction* session) : m_session(session) {}
  ~TrackingManager() override;
  void ConvertChangesAfterMark();

  Interaction* m_session;
  std::set<TrackingData*> m_registry;
  std::vector<TrackingData*> m_labelRecords;
  std::vector<TrackingData*> m_mapRecords;
  std::vector<TrackingData*> m_engineRecords;
  std::vector<TrackingData*> m_engineUpdateRecords;
  std::map<int32_t, std::vector<TrackingData*>> m_oldTagIndex;
  bool m_trackChanges = true;
  bool m_mergeCallbackData = false;
  bool m_reportUpdateData = false;
  bool m_trackThisCall = false;
  int32_t m_markTag = 0;
  int32_t m_callDepth = 0;
};

}  // namespace ZEMUNIT015
