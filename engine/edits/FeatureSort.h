// Orders toolkit features by their dependencies.
#pragma once

#include <zem/Enums.h>

#include <vector>

namespace ZEMUNIT015 {

struct FeatureBodyId;
class FeatureMultipleBodyParameters;
class Interaction;

class FeatureSort {
 public:
  // True when the features' dependencies form a cycle.
  static bool FindRecreateFeatureCycle(Interaction* session, const std::vector<int>& features,
                                       FeatureMultipleBodyParameters* parameters,
                                       ZEM::ResultType& result);
  // Each feature after the features it depends on.
  static void SortFeaturesInRecreateOrder(Interaction* session,
                                          std::vector<FeatureBodyId>& features);
};

}  // namespace ZEMUNIT015
