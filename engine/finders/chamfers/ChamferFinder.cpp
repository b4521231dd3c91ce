#include "finders/chamfers/ChamferFinder.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ChamferFinder::GetWithinSeedsForDependentSeeds(const std::vector<int>&, std::set<int>&,
                                                    std::vector<int>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
