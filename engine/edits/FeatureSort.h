// Orders toolkit features by their dependencies: groups of rigid features in remove order, and
// one list in recreate order, each feature after the features it is built on.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "edits/FeatureGraph.h"

namespace ZEMUNIT015 {

struct FeatureBodyId;
class Interaction;
}  // namespace ZEMUNIT015
class FeatureMultipleBodyParameters;
namespace ZEMUNIT015 {

class FeatureSort {
 public:
  // One group per requested feature met on the way down from each graph's root, holding the
  // rigid features of its subtree in depth-first pre-order. False when a graph has not exactly
  // one root or a rigid feature is reached twice within one group.
  static bool GetSortedArrayOfFeaturesAndDependenciesInRemoveOrder(
      Interaction* session, const std::vector<int>& features, std::vector<std::vector<int>>& groups);
  // Each feature after the features it depends on; records are made anew from the tags.
  static void SortFeaturesInRecreateOrder(Interaction* session,
                                          std::vector<FeatureBodyId>& features);
  static void SortFeaturesInRecreateOrder(Interaction* session, std::vector<int>& features);
  // Whether the feature lies on a dependency cycle, searched in the kind's direction (0 both,
  // 1 dependents, 2 unders); the cycle's features and, per feature, the topologies it was
  // reached through. Result 5 when a toolkit query failed on the way.
  static bool FindCircularDependency(ZEM::Version version, int feature, int kind,
                                     FeatureMultipleBodyParameters& parameters,
                                     std::vector<int>& features,
                                     std::vector<std::vector<int>>& cycles,
                                     ZEM::ResultType& result);
  // The features that depend on each asked feature of a body, directly or through others: the
  // asked ones are those of the tag list that are among the body's features (all of them when
  // the list is empty), written back each once; per asked feature a group of its dependants in
  // ascending tag order. False with 5 in the result when the toolkit cannot read them.
  static bool FindAllFeatureDependencies(const std::vector<int>& features,
                                         FeatureMultipleBodyParameters& parameters,
                                         std::vector<int>& tags,
                                         std::vector<std::vector<int>>& groups,
                                         ZEM::ResultType* result);

  static size_t TestCreateGraphsForFeatures(Interaction* session, const std::vector<int>& features,
                                            std::vector<FeatureGraph>& graphs) {
    return CreateGraphsForFeatures(session, features, graphs);
  }

 private:
  // Appends a graph for each feature that no graph holds yet; the number of graphs.
  static size_t CreateGraphsForFeatures(Interaction* session, const std::vector<int>& features,
                                        std::vector<FeatureGraph>& graphs);
  static bool CheckFeatureForDependenciesInGraph(Interaction* session, int feature,
                                                 const FeatureGraph& graph, std::set<int>& pending,
                                                 std::vector<std::vector<int>>& groups);
  static bool AddDependenciesToGroup(const FeatureGraph& graph, Interaction* session, int feature,
                                     std::vector<int>& group);
};

}  // namespace ZEMUNIT015
