#include "finders/identify/LaminarEdgeControlDataUnitArray.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void LaminarEdgeControlDataUnitArray::Add(const LaminarEdgeControlDataUnit&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
