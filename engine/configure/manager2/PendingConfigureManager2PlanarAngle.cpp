// Services the planar-angle rules call that are not written yet: the entity pairs of an offset
// relation.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {


void ConfigureManager2::GetOffsetRelationEntityPairs(Relation*, std::vector<RefDefPair>&,
                                                     std::vector<RefDefPair>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
