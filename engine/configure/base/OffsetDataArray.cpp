#include "configure/base/OffsetDataArray.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool OffsetDataArray::GetOffsetDataConst(int32_t, const OffsetData**) const { ZEM_NOT_BUILT(); }
void OffsetDataArray::AddOffsetData(const OffsetData&, ConfigureConnectionArray*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
