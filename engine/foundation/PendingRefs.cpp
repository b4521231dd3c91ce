/*
 * Defines the entity tag comparison as a stub that aborts when called.
 */
#include "foundation/NotBuilt.h"
#include "foundation/TagComparison.h"

namespace ZEMUNIT015 {

int CompareEntityTags(int32_t, int32_t, TaggedEntity::CompareMode, bool) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
