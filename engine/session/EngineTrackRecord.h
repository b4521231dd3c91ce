// A change as the direct model edits keep it before it becomes a tracking record: what happened,
// the entities it started from and the entities it produced.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

struct EngineTrackRecord {
  ZEM::TrackingDataType type = ZEM::TrackingDataTypeNone;
  std::vector<int32_t> oldTags;
  std::vector<int32_t> newTags;
};

}  // namespace ZEMUNIT015
