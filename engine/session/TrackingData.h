// One tracking record handed to the host: what a call did to which entities or objects. Each
// record is a kernel application item in the session's own partition, so the host reads it by
// tag; the record's manager owns it.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/Entity.h"
#include "session/EngineTrackRecord.h"

namespace ZEMUNIT015 {

class TrackingManager;

class TrackingData : public Entity {
 public:
  // Each makes the record with its tag, appends it to its list and files it in the registry.
  static TrackingData* CreateLithocoreLabelData(TrackingManager* manager,
                                                ZEM::TrackingDataType type);
  static TrackingData* CreateLithocoreMapData(TrackingManager* manager, ZEM::TrackingDataType type);
  static TrackingData* CreateZEMData(TrackingManager* manager, ZEM::TrackingDataType type);
  static TrackingData* CreateZEMUpdateData(TrackingManager* manager, ZEM::TrackingDataType type);

  // Deletes the record's application item at once.
  ~TrackingData() override;
  TrackingData(const TrackingData&) = delete;
  TrackingData& operator=(const TrackingData&) = delete;

  int32_t GetTag() const { return m_tag; }
  ZEM::TrackingDataType GetType() const { return m_type; }
  const std::vector<int32_t>& GetOldTags() const { return m_oldTags; }
  const std::vector<int32_t>& GetNewTags() const { return m_newTags; }

  // Appends and indexes the tag under the manager's old-tag index.
  void AddOldTag(int32_t tag);
  void AddNewTag(int32_t tag);
  void AddDeletedTag(int32_t tag);
  void AddCreatedTag(int32_t tag);
  void AddModifiedTag(int32_t tag);

  // Kernel track types 21500 to 21504 give types 1 to 5; others keep the type.
  void AddLXTrackRecord(const LX_TOPOL_track_record_r_s& record);
  // Toolkit track types 50000 to 50006 give types 1 to 7.
  void AddKWMTrackRecord(const KWM_ENTITY_track_record_r_s& record);
  void SetFromTrackRecord(const EngineTrackRecord& record);
  // As SetFromTrackRecord, without indexing.
  void CopyFromTrackRecord(const EngineTrackRecord& record);
  // Both sides compared as sorted lists; the record's own lists are left sorted.
  bool MatchesTrackRecord(const EngineTrackRecord& record);
  // The sorted union of old and new tags without zeros.
  void GetAllTags(std::vector<int32_t>& tags);

  bool IsProcessed() const { return m_processed; }
  void SetProcessed(bool processed) { m_processed = processed; }
  // Made from a partition's changes since a model operation's mark.
  bool IsPartitionChange() const { return m_partitionChange; }
  void SetPartitionChange(bool on) { m_partitionChange = on; }

 private:
  TrackingData(TrackingManager* manager, ZEM::TrackingDataType type);
  static TrackingData* Make(TrackingManager* manager, ZEM::TrackingDataType type,
                            std::vector<TrackingData*>& list);
  void AddTrackedTags(int n, const int* originals, int m, const int* products);

  TrackingManager* m_manager;
  int32_t m_tag = 0;
  ZEM::TrackingDataType m_type;
  std::vector<int32_t> m_oldTags;
  std::vector<int32_t> m_newTags;
  bool m_processed = false;
  bool m_partitionChange = false;
};

}  // namespace ZEMUNIT015
