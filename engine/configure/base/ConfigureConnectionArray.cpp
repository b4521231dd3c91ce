#include "configure/base/ConfigureConnectionArray.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void ConfigureConnectionArray::GetAllPureEntities(std::set<RefDefPair, RefDefPairLessThan>&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
