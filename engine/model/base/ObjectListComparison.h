// Comparison of two object lists for the session comparison and the option records.
#pragma once

#include <vector>

#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

// Drops null entries, sorts both lists under the mode and compares them by object type; true
// when no difference was found. The lists are changed in place.
bool CompareObjectLists(std::vector<TaggedEntity*>& first, std::vector<TaggedEntity*>& second,
                        TaggedEntity::CompareMode mode);

}  // namespace ZEMUNIT015
