#include "edits/FeatureCycleSearch.h"

#include <kwm/kwm.h>

#include <algorithm>
#include <map>
#include <set>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kBothDirections = 0;
constexpr int kUnderDirection = 2;

enum SearchState { kOnPath = -1, kFinished = 0, kNotSearched = 1 };

using CycleRecord = std::vector<std::pair<int, std::set<int>>>;
using NextFeatures = std::map<int, std::set<int>, FeatureLessThanById>;

class CycleSearch {
 public:
  CycleSearch(ZEM::Version version, FeatureMultipleBodyParameters& parameters)
      : m_version(version), m_parameters(parameters) {}

  // Enters the feature as not yet searched unless it is known.
  void Enter(int feature) { m_states.emplace(feature, kNotSearched); }

  // Depth first from the feature; on a cycle, the record holds the path that closes it.
  ZEM::ResultType SearchFeatureCycle(int feature, bool under, bool& found, CycleRecord& record) {
    found = false;
    m_states[feature] = kOnPath;
    NextFeatures next;
    if (!CollectNext(feature, under, next)) {
      // A feature whose search failed is not on any path: leaving it there would close a
      // cycle that does not exist.
      m_states[feature] = kFinished;
      m_failed = true;
      return ZEM::ResultTypeFailure;
    }
    for (const auto& [nextFeature, topologies] : next) {
      Enter(nextFeature);
      const int state = m_states[nextFeature];
      bool closes = state == kOnPath;
      if (state == kNotSearched) {
        bool deeper = false;
        SearchFeatureCycle(nextFeature, under, deeper, record);
        closes = deeper;
      }
      if (closes) {
        record.emplace_back(nextFeature, topologies);
        found = true;
        return ZEM::ResultTypeSuccess;
      }
    }
    m_states[feature] = kFinished;
    return ZEM::ResultTypeSuccess;
  }

  bool Failed() const { return m_failed; }

 private:
  // The features one step away, each with the topologies that lead to it; false when the
  // toolkit cannot list them.
  bool CollectNext(int feature, bool under, NextFeatures& next) {
    std::vector<int32_t> topologies;
    const bool listed =
        under ? KWMUtils::FeatAskUndersCallback(m_version, feature, m_parameters, topologies)
              : KWMUtils::FeatAskTopolsOfRole(m_version, feature, KWM_role_fixed_c, m_parameters,
                                              topologies);
    if (!listed) return false;
    for (int32_t topology : topologies) {
      std::vector<int32_t> features;
      if (under) {
        if (!KWMUtils::TopolAskFeats(m_version, topology, m_parameters, features)) return false;
        // An under that stays variational in its owner ties nothing.
        features.erase(std::remove_if(features.begin(), features.end(),
                                      [&](int32_t owner) {
                                        return KWMUtils::TopolAskVariational(
                                                   m_version, topology, owner, m_parameters,
                                                   nullptr) == KWM_role_variational_c;
                                      }),
                       features.end());
      } else if (!KWMUtils::EntityAskDependentFeats(m_version, topology, m_parameters,
                                                    features)) {
        return false;
      }
      for (int32_t nextFeature : features) {
        // The toolkit lists a topology's own feature among its dependants.
        if (nextFeature == feature) continue;
        next[nextFeature].insert(topology);
      }
    }
    return true;
  }

  ZEM::Version m_version;
  FeatureMultipleBodyParameters& m_parameters;
  std::map<int, int, FeatureLessThanById> m_states;
  bool m_failed = false;
};

}  // namespace

bool FindFeatureCycle(ZEM::Version version, const std::vector<int>& features, int direction,
                      FeatureMultipleBodyParameters& parameters, std::vector<int>& cycleFeatures,
                      std::vector<std::vector<int>>& cycleTopologies, ZEM::ResultType& result) {
  cycleFeatures.clear();
  cycleTopologies.clear();
  result = ZEM::ResultTypeSuccess;

  std::vector<std::pair<int, int>> pairs;
  for (int feature : features) pairs.emplace_back(feature, KWMUtils::FeatAskIdentifier(feature));
  std::sort(pairs.begin(), pairs.end(), FeatureIdentifierPairLess());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  if (pairs.empty()) return false;

  CycleSearch search(version, parameters);
  CycleRecord record;
  bool found = false;
  ZEM::ResultType last = ZEM::ResultTypeSuccess;
  for (const auto& pair : pairs) {
    record.clear();
    search.Enter(pair.first);
    last = search.SearchFeatureCycle(pair.first, direction == kUnderDirection, found, record);
    if (last == ZEM::ResultTypeSuccess && !found && direction == kBothDirections)
      last = search.SearchFeatureCycle(pair.first, true, found, record);
    if (found) break;
  }
  if (!found) {
    // A query that failed is no proof that there is no cycle.
    if (search.Failed()) result = ZEM::ResultTypeFailure;
    return false;
  }
  for (const auto& [feature, topologies] : record) {
    cycleFeatures.push_back(feature);
    cycleTopologies.emplace_back(topologies.begin(), topologies.end());
  }
  result = last;
  return true;
}

bool FindFeatureCycleForFeature(ZEM::Version version, int feature, int direction,
                                FeatureMultipleBodyParameters& parameters,
                                std::vector<int>& cycleFeatures,
                                std::vector<std::vector<int>>& cycleTopologies,
                                ZEM::ResultType& result) {
  return FindFeatureCycle(version, {feature}, direction, parameters, cycleFeatures,
                          cycleTopologies, result);
}

bool FindFeatureCycleForBody(ZEM::Version version, const ZEMBody& body,
                             FeatureMultipleBodyParameters& parameters,
                             std::vector<int>& cycleFeatures,
                             std::vector<std::vector<int>>& cycleTopologies,
                             ZEM::ResultType& result) {
  std::vector<int32_t> features;
  if (!body.FindFeatures(version, parameters, features, 0)) {
    cycleFeatures.clear();
    cycleTopologies.clear();
    result = ZEM::ResultTypeFailure;
    return false;
  }
  constexpr int kDependentDirection = 1;
  return FindFeatureCycle(version, features, kDependentDirection, parameters, cycleFeatures,
                          cycleTopologies, result);
}

}  // namespace ZEMUNIT015
