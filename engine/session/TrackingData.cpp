#include "session/TrackingData.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

TrackingData::~TrackingData() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
