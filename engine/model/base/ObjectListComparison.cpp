/*
 * Here CompareObjectLists consists of the ZEM_NOT_BUILT macro alone and uses none of its
 * arguments.
 */
#include "model/base/ObjectListComparison.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool CompareObjectLists(std::vector<TaggedEntity*>&, std::vector<TaggedEntity*>&,
                        TaggedEntity::CompareMode) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
