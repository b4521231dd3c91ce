#include "edits/ReplaceFaceDrivers.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int ReplaceFacesWithSheet(Interaction*, const std::vector<int32_t>&, int32_t,
                          const std::vector<int32_t>&, bool, bool, KWM_ENTITY_track_r_s*,
                          FaceChanger*, const int32_t*, std::map<int32_t, int32_t>*, int32_t) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
