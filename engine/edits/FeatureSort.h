// Orders toolkit features by their dependencies.
#pragma once

#include <zem/Enums.h>

#include <vector>

// The toolkit layer's records live outside the engine's namespace.
class FeatureMultipleBodyParameters;

namespace ZEMUNIT015 {

struct FeatureBodyId;
class Interaction;

class FeatureSort {
 public:
  // True when the features' dependencies form a cycle.
  static bool FindRecreateFeatureCycle(Interaction* session, const std::vector<int>& features,
                                       FeatureMultipleBodyParameters* parameters,
                                       ZEM::ResultType& result);
  // True when the feature's dependencies of the kind (0, 1 or 2) form a cycle; the features met
  // and the cycles found in the lists. May store a code.
  static bool FindCircularDependency(ZEM::Version version, int32_t feature, int kind,
                                     FeatureMultipleBodyParameters& parameters,
                                     std::vector<int32_t>& features,
                                     std::vector<std::vector<int32_t>>& cycles,
                                     ZEM::ResultType& result);
  // Each feature after the features it depends on.
  static void SortFeaturesInRecreateOrder(Interaction* session,
                                          std::vector<FeatureBodyId>& features);
};

}  // namespace ZEMUNIT015
