// Measures how far the geometry of the entities a face change touched moved: it records their
// geometry before the change, links them to what the change produced, and compares the two
// against thresholds. Declared ahead of its own part: the face step records and links.
#pragma once

#include <cstdint>
#include <map>
#include <set>

namespace ZEMUNIT015 {

class ProfileMappingData;
class TrackingManager;

class SmallChangeDetector {
 public:
  // profileMapping: the update pipeline's profile mapping, may be null.
  void RecordEntityData(std::set<int32_t> entities,
                        const ProfileMappingData* profileMapping);
  void ProcessTrackingData(TrackingManager& tracking);
  std::set<int32_t> GetChangedEntities() const;
  void Clear();
};

}  // namespace ZEMUNIT015
