#include "configure/base/CoincidentControlDataArray.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool CoincidentControlDataArray::ContainsFace(int32_t, const CoincidentControlData**) const {
  ZEM_NOT_BUILT();
}
void CoincidentControlDataArray::AddCoincidentControlData(const CoincidentControlData&,
                                                          ConfigureConnectionArray*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
