// Orders toolkit features by their dependencies.
#pragma once

#include <zem/Enums.h>

#include <vector>

namespace ZEMUNIT015 {

class FeatureMultipleBodyParameters;
class Interaction;

class FeatureSort {
 public:
  // True when the features' dependencies form a cycle.
  static bool FindRecreateFeatureCycle(Interaction* session, const std::vector<int>& features,
                                       FeatureMultipleBodyParameters* parameters,
                                       ZEM::ResultType& result);
};

}  // namespace ZEMUNIT015
