/*
 * Defines the bend validity check with ZEM_NOT_BUILT() as its body; none of its output pointers is
 * written here.
 */
#include "foundation/NotBuilt.h"
#include "solver/constructions/BendConstruction.h"

namespace ZEMUNIT015 {

void CheckBendConstructionInvalidities(Interaction*, int32_t, FeatureMultipleBodyParameters&, int*,
                                       std::vector<int32_t>*, std::vector<ZEM::InvalidityType>*,
                                       void*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
