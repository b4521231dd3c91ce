// Comparison of entity tags, within one session or across two.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class Interaction;

// Three-way: 0 for equal tags; a live tag after a dead one; mode 0 by kernel identifiers, mode 1
// by class and geometry; the same-session flag breaks ties by owning body, then by tag.
int CompareEntityTags(int32_t first, int32_t second, TaggedEntity::CompareMode mode,
                      bool sameSession);

}  // namespace ZEMUNIT015
