// The search for features that depend on one another in a circle: depth first from given
// features, along the features built on each feature's fixed topology (the dependent
// direction) or along the owners of its unders (the under direction). The first cycle met is
// reported as the features along the path that closes it, each with the topologies it was
// reached through, from the closing entry back to the first step.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <utility>
#include <vector>

class FeatureMultipleBodyParameters;

namespace ZEMUNIT015 {

class ZEMBody;

// Direction 0: the dependent direction and, when it finds no cycle, the under direction;
// 2: only the under direction; any other value: only the dependent direction.
// True when a cycle was found; result 5 when a toolkit query failed on the way.
bool FindFeatureCycle(ZEM::Version version, const std::vector<int>& features, int direction,
                      FeatureMultipleBodyParameters& parameters, std::vector<int>& cycleFeatures,
                      std::vector<std::vector<int>>& cycleTopologies, ZEM::ResultType& result);
bool FindFeatureCycleForFeature(ZEM::Version version, int feature, int direction,
                                FeatureMultipleBodyParameters& parameters,
                                std::vector<int>& cycleFeatures,
                                std::vector<std::vector<int>>& cycleTopologies,
                                ZEM::ResultType& result);
// Every feature of the body, in the dependent direction.
bool FindFeatureCycleForBody(ZEM::Version version, const ZEMBody& body,
                             FeatureMultipleBodyParameters& parameters,
                             std::vector<int>& cycleFeatures,
                             std::vector<std::vector<int>>& cycleTopologies,
                             ZEM::ResultType& result);

// (tag, identifier) pairs: the smaller identifier first, then the smaller tag.
struct FeatureIdentifierPairLess {
  bool operator()(const std::pair<int, int>& a, const std::pair<int, int>& b) const {
    if (a.second != b.second) return a.second < b.second;
    return a.first < b.first;
  }
};

}  // namespace ZEMUNIT015
