#include "foundation/TaggedEntityPtrLessThan.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool TaggedEntityPtrLessThan::operator()(const TaggedEntity*, const TaggedEntity*) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
