// The small-change detector comes with its own part; the face step only records and links.
#include "foundation/NotBuilt.h"
#include "solver/apply/SmallChangeDetector.h"

namespace ZEMUNIT015 {

void SmallChangeDetector::RecordEntityData(std::set<int32_t>, const ProfileMappingData*) {
  ZEM_NOT_BUILT();
}
void SmallChangeDetector::ProcessTrackingData(TrackingManager&) { ZEM_NOT_BUILT(); }
std::set<int32_t> SmallChangeDetector::GetChangedEntities() const { ZEM_NOT_BUILT(); }
void SmallChangeDetector::Clear() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
