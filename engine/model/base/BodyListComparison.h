// Comparison of two lists of bodies, possibly of two sessions, body by body.
#pragma once

#include <vector>

#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class Interaction;

// 0 when the lists match body by body; the difference of the counts when their lengths differ;
// else 1. With sort both lists are compared in ascending tag order.
int CompareBodyLists(Interaction* first, const std::vector<ZEMBody>& firstBodies,
                     Interaction* second, const std::vector<ZEMBody>& secondBodies, bool sort,
                     TaggedEntity::CompareMode mode);

}  // namespace ZEMUNIT015
