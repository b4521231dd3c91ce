/*
 * Gives the offset data accessor a body of just ZEM_NOT_BUILT.
 */
#include "foundation/NotBuilt.h"
#include "solver/operations/OffsetFacesOp.h"

namespace ZEMUNIT015 {

OffsetDataArray& OffsetFacesOp::GetOffsetData() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
