#include "finders/identify/BlendChainDataUnit.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void BlendChainDataUnit::MarkVirtualNotchUnder(int32_t, int32_t) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
