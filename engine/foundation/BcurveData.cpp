#include "foundation/BcurveData.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

BcurveData::BcurveData(int32_t) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
