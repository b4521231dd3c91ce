#include "edits/FeatureBodyId.h"
#include "edits/FeatureSort.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool FeatureSort::FindRecreateFeatureCycle(Interaction*, const std::vector<int>&,
                                           FeatureMultipleBodyParameters*, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

void FeatureSort::SortFeaturesInRecreateOrder(Interaction*, std::vector<FeatureBodyId>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
