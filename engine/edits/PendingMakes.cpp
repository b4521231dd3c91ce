// The plate maker the facade calls; the roles of its inputs belong to the sheet-metal edits, which
// are not written yet.
#include "edits/PlateOptions.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int32_t PlateOptions::DoMakePlate(Interaction*, int32_t, std::vector<int32_t>&,
                                  std::vector<int32_t>&, int64_t, std::vector<int32_t>&,
                                  PlateOptions*, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
