#include "foundation/NotBuilt.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"

namespace ZEMUNIT015 {

void CheckPlateConstructionInvalidities(Interaction*, int32_t, int*, std::vector<int32_t>*,
                                        std::vector<ZEM::InvalidityType>*) {
  ZEM_NOT_BUILT();
}

void CheckBendConstructionInvalidities(Interaction*, int32_t, FeatureMultipleBodyParameters&, int*,
                                       std::vector<int32_t>*, std::vector<ZEM::InvalidityType>*,
                                       void*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
