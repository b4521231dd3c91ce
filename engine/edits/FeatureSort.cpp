/*
 * Orders features by walking dependency graphs. For removal, the requested features are spread
 * over graphs, and each graph is descended from its single root to collect groups of rigid
 * features. For recreation, one graph takes all requested features and is peeled layer by layer
 * from its orphans, with the session's priority deciding the order inside a layer. The two
 * dependency queries at the end use no graph: they work on a body's features and the toolkit's
 * answers.
 */
#include "edits/FeatureSort.h"

#include <kwm/kwm.h>
#include <zem/InterfaceManager.h>

#include <algorithm>

#include "edits/FeatureBodyId.h"
#include "edits/FeatureCycleSearch.h"
#include "session/Interaction.h"
#include "session/RecreateFeaturePriorityLessThan.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The host's priority may be inconsistent, so an insertion sort, which stays inside the list
// whatever the answers; equal features keep their order.
void SortByPriority(const RecreateFeaturePriorityLessThan& less, std::vector<int>& features) {
  // Features before i are already in order. Each larger one moves a slot right until the place for
  // the current feature is free, and the j > 0 test keeps the index in range even if the
  // comparison contradicts itself.
  for (size_t i = 1; i < features.size(); ++i) {
    const int feature = features[i];
    size_t j = i;
    while (j > 0 && less(feature, features[j - 1])) {
      features[j] = features[j - 1];
      --j;
    }
    features[j] = feature;
  }
}

bool Holds(const std::vector<int>& list, int feature) {
  return std::find(list.begin(), list.end(), feature) != list.end();
}

}  // namespace

size_t FeatureSort::CreateGraphsForFeatures(Interaction* session, const std::vector<int>& features,
                                            std::vector<FeatureGraph>& graphs) {
  // Graphs passed in are searched too, so a feature one of them already holds adds nothing, and a
  // repeated feature does not get a second graph.
  for (int feature : features) {
    const bool held = std::any_of(graphs.begin(), graphs.end(), [&](const FeatureGraph& graph) {
      return graph.IsFeaturePartOfGraph(feature);
    });
    if (held) continue;
    graphs.emplace_back();
    graphs.back().AddFeature(session, feature);
  }
  return graphs.size();
}

bool FeatureSort::GetSortedArrayOfFeaturesAndDependenciesInRemoveOrder(
    Interaction* session, const std::vector<int>& features, std::vector<std::vector<int>>& groups) {
  groups.clear();
  std::vector<FeatureGraph> graphs;
  CreateGraphsForFeatures(session, features, graphs);
  // Shared by all graphs: a feature leaves the set once its group is made, so reaching it by
  // another path does not make a second group.
  std::set<int> pending(features.begin(), features.end());
  for (const FeatureGraph& graph : graphs) {
    std::vector<int> roots;
    graph.GetOrphans(roots);
    if (roots.size() != 1) return false;
    if (!CheckFeatureForDependenciesInGraph(session, roots.front(), graph, pending, groups))
      return false;
  }
  return true;
}

bool FeatureSort::CheckFeatureForDependenciesInGraph(Interaction* session, int feature,
                                                     const FeatureGraph& graph,
                                                     std::set<int>& pending,
                                                     std::vector<std::vector<int>>& groups) {
  // The descent stops at a requested feature and hands its subtree to the group. With 2 requested
  // in a chain 1, 2, 3 of rigid features, 1 is passed over and the group is {2, 3}.
  if (pending.count(feature) != 0) {
    groups.emplace_back();
    std::vector<int> group;
    const bool answer = AddDependenciesToGroup(graph, session, feature, group);
    groups.back() = std::move(group);
    pending.erase(feature);
    return answer;
  }
  std::set<int> children;
  graph.GetAllChildren(feature, children);
  bool answer = true;
  for (int child : children) {
    answer = CheckFeatureForDependenciesInGraph(session, child, graph, pending, groups);
    if (!answer) break;
  }
  return answer;
}

bool FeatureSort::AddDependenciesToGroup(const FeatureGraph& graph, Interaction* session,
                                         int feature, std::vector<int>& group) {
  // Only rigid features enter the group, so only a second arrival at one of those fails. If 1 has
  // children 2 and 3 and both lead to rigid 4, the second visit to 4 returns false, and that ends
  // the whole walk.
  if (Holds(group, feature)) return false;
  if (KWMUtils::FeatIsOfType(session->GetInterfaceVersion(), feature, KWM_feat_rigid_c))
    group.push_back(feature);
  std::set<int> children;
  graph.GetAllChildren(feature, children);
  bool answer = true;
  for (int child : children) {
    answer = AddDependenciesToGroup(graph, session, child, group);
    if (!answer) break;
  }
  return answer;
}

void FeatureSort::SortFeaturesInRecreateOrder(Interaction* session,
                                              std::vector<FeatureBodyId>& features) {
  if (features.size() < 2) return;
  std::vector<int> requested;
  for (const FeatureBodyId& id : features) requested.push_back(id.feature);
  FeatureGraph graph;
  for (int feature : requested) graph.AddFeature(session, feature);

  const RecreateFeaturePriorityLessThan less(*session);
  std::vector<int> order;
  std::set<int> placed;
  std::vector<int> ready;
  graph.GetOrphans(ready);
  while (true) {
    // Each pass places one layer, and removing its features from the graph yields the next. If 1
    // has children 2 and 3, and 4 hangs on 2, the layers are {1}, {2, 3}, {4}. Priority therefore
    // never lifts a feature above a layer it has to wait for.
    while (!ready.empty()) {
      SortByPriority(less, ready);
      std::vector<int> next;
      for (int feature : ready) {
        // A feature whose parent did not list it as a child is an orphan twice.
        if (!placed.insert(feature).second) continue;
        order.push_back(feature);
        graph.RemoveFeature(feature, next);
      }
      ready.swap(next);
    }
    // A requested feature that never became an orphan (its parent does not list it, or a
    // cycle) would be removed and never recreated: it goes next, in priority order, and
    // releases its children.
    std::vector<int> unplaced;
    for (int feature : requested)
      if (placed.count(feature) == 0 && !Holds(unplaced, feature)) unplaced.push_back(feature);
    if (unplaced.empty()) break;
    // Only the first is forced, because removing it may release the others in proper order. It is
    // not yet placed, so each outer round places at least one requested feature and the loop ends.
    SortByPriority(less, unplaced);
    ready.push_back(unplaced.front());
  }

  // Features the graph holds beyond the request shape the order but are left out here. Each
  // feature was placed once, so a request {5, 5} comes back as a single 5.
  std::vector<FeatureBodyId> sorted;
  for (int feature : order)
    if (Holds(requested, feature)) sorted.emplace_back(feature);
  features.swap(sorted);
}

void FeatureSort::SortFeaturesInRecreateOrder(Interaction* session, std::vector<int>& features) {
  std::vector<FeatureBodyId> records;
  for (int feature : features) records.emplace_back(feature);
  SortFeaturesInRecreateOrder(session, records);
  features.clear();
  for (const FeatureBodyId& id : records) features.push_back(id.feature);
}

bool FeatureSort::FindCircularDependency(ZEM::Version version, int feature, int kind,
                                         FeatureMultipleBodyParameters& parameters,
                                         std::vector<int>& features,
                                         std::vector<std::vector<int>>& cycles,
                                         ZEM::ResultType& result) {
  features.clear();
  cycles.clear();
  return FindFeatureCycleForFeature(version, feature, kind, parameters, features, cycles, result);
}

bool FeatureSort::FindAllFeatureDependencies(const std::vector<int>& features,
                                             FeatureMultipleBodyParameters& parameters,
                                             std::vector<int>& tags,
                                             std::vector<std::vector<int>>& groups,
                                             ZEM::ResultType* result) {
  const ZEM::Version version = ZEM::InterfaceManager::GetCurrentVersion();
  // The features asked: those of the list that are the body's, each once; all of them when
  // the list is empty.
  std::vector<int> asked;
  // With body features {3, 5, 8} and tags {5, 9, 5}, only {5} is asked.
  for (int feature : tags.empty() ? features : tags)
    if (Holds(features, feature) && !Holds(asked, feature)) asked.push_back(feature);
  // Results gather in locals and are moved out at the end, so a failed query leaves tags and
  // groups as the caller passed them. The result is written on failure only, and may be null.
  std::vector<std::vector<int>> found;
  for (int feature : asked) {
    std::vector<int32_t> dependants;
    if (!KWMUtils::FeatAskDependentFeats(version, feature, parameters, dependants)) {
      if (result != nullptr) *result = ZEM::ResultTypeFailure;
      return false;
    }
    // The toolkit's closure holds the feature itself.
    dependants.erase(std::remove(dependants.begin(), dependants.end(), feature),
                     dependants.end());
    std::sort(dependants.begin(), dependants.end());
    found.emplace_back(dependants.begin(), dependants.end());
  }
  tags = std::move(asked);
  groups = std::move(found);
  return true;
}

}  // namespace ZEMUNIT015
