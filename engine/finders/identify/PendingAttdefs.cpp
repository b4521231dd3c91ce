#include <zem/BlendData.h>

#include "finders/identify/BlendDataUnit.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void BlendDataUnit::PopulateBlendData(const BlendDataUnit&, ZEM::BlendData&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
