#include "finders/patterns/PatternDataUnitsInfo.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/PatternDataUnit.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kMissing = -1;

// The pattern's present occurrences, sorted.
std::vector<int> SortedPresent(const PatternDataUnit& pattern) {
  std::vector<int> out;
  for (int index : pattern.GetIndices())
    if (index != kMissing) out.push_back(index);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int> Without(const std::vector<int>& sorted, const std::vector<int>& removed) {
  std::vector<int> out;
  std::set_difference(sorted.begin(), sorted.end(), removed.begin(), removed.end(),
                      std::back_inserter(out));
  return out;
}

}  // namespace

void PatternDataUnitsInfo::CalculatePatternsInfoCoverage() {
  std::set<int> features;
  for (const PatternDataUnit* pattern : patterns) {
    if (pattern == nullptr) continue;
    for (int index : pattern->GetIndices())
      if (index != kMissing) features.insert(index);
  }
  coverage = features.size();
  spacing = patterns.empty() || patterns.front() == nullptr
                ? 0.0
                : patterns.front()->GetCharacteristicSpacing();
}

void PatternDataUnitsInfo::EliminateFeatureSharing(const std::map<int, int>& groupFaceTags) {
  for (size_t i = 0; i < patterns.size(); ++i)
    for (size_t j = i + 1; j < patterns.size(); ++j)
      EliminateFeatureSharingBetween(patterns[i], patterns[j], groupFaceTags);
}

void PatternDataUnitsInfo::EliminateFeatureSharingBetween(PatternDataUnit* first,
                                                          PatternDataUnit* second,
                                                          const std::map<int, int>& groupFaceTags) {
  if (first == nullptr || second == nullptr) return;
  const std::vector<int> a = SortedPresent(*first);
  const std::vector<int> b = SortedPresent(*second);
  std::vector<int> shared;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
  if (shared.empty()) return;
  const int ka = FeaturePatternFinder::GetSmallestFaceTag(Without(a, shared), groupFaceTags);
  const int kb = FeaturePatternFinder::GetSmallestFaceTag(Without(b, shared), groupFaceTags);
  PatternDataUnit* loser = kb < ka ? first : second;
  std::vector<int> indices = loser->GetIndices();
  for (int& index : indices)
    if (std::binary_search(shared.begin(), shared.end(), index)) index = kMissing;
  loser->SetIndices(indices);
}

}  // namespace ZEMUNIT015
