#include "edits/FeatureBodyId.h"
#include "edits/FeatureSort.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool FeatureSort::FindCircularDependency(ZEM::Version, int32_t, int, FeatureMultipleBodyParameters&,
                                         std::vector<int32_t>&, std::vector<std::vector<int32_t>>&,
                                         ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

bool FeatureSort::FindRecreateFeatureCycle(Interaction*, const std::vector<int>&,
                                           FeatureMultipleBodyParameters*, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

void FeatureSort::SortFeaturesInRecreateOrder(Interaction*, std::vector<FeatureBodyId>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
