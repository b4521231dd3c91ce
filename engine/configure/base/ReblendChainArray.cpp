#include "configure/base/ReblendChainArray.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void ReblendChainArray::AddDependentChain(int32_t, const ReblendChain&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
