#include "finders/identify/ChamferChainArray.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int ChamferChainArray::AddChain(const std::vector<ChamferDataUnit>&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
