// The joint and plate makers the facade calls; their toolkit sides are not written yet.
#include "edits/ConnectorOptions.h"
#include "edits/PlateOptions.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int32_t ConnectorOptions::DoMakeConnector(Interaction*, int32_t, int32_t, int32_t,
                                          ConnectorOptions&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

int32_t PlateOptions::DoMakePlate(Interaction*, int32_t, std::vector<int32_t>&,
                                  std::vector<int32_t>&, int64_t, std::vector<int32_t>&,
                                  PlateOptions*, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
