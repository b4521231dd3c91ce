// Services the planar-angle rules call that are not written yet: the significance of an
// intersection axis and the entity pairs of an offset relation.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ConfigureManager2::IsIntersectionSignificantForGlobalAxis(Relation*, const Vec&, const Dir&) {
  ZEM_NOT_BUILT();
}

void ConfigureManager2::GetOffsetRelationEntityPairs(Relation*, std::vector<RefDefPair>&,
                                                     std::vector<RefDefPair>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
