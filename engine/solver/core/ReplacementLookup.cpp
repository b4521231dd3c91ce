#include "solver/core/ReplacementLookup.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ReplacementLookup::IsBeingReplaced(int32_t, int32_t*, ZEMBody*) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
