#include "model/base/TagComparison.h"

#include "foundation/EntityCompareOptions.h"

namespace ZEMUNIT015 {

// The entity ordering already answers this: the mode picks identifiers or geometry, and within
// one session ties fall back to the owning bodies and then the tags.
int CompareEntityTags(int32_t first, int32_t second, TaggedEntity::CompareMode mode,
                      bool sameSession) {
  const EntityCompareOptions options(mode == TaggedEntity::CompareModeByContent ? 1 : 0,
                                     sameSession ? 1 : 0);
  return CompareEntities(options, first, second);
}

}  // namespace ZEMUNIT015
