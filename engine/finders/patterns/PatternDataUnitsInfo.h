// A candidate set of similar patterns found in one pass over a signature group: the patterns
// in filing order (the finder owns them; copies of a set share them), the characteristic
// spacing of the first and the number of distinct features they cover.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace ZEMUNIT015 {

class PatternDataUnit;

class PatternDataUnitsInfo {
 public:
  std::vector<PatternDataUnit*> patterns;
  double spacing = 0.0;
  uint64_t coverage = 0;

  // Fills spacing and coverage.
  void CalculatePatternsInfoCoverage();
  // For every pair of the set's patterns in order, the features both claim go to one of them.
  void EliminateFeatureSharing(const std::map<int, int>& groupFaceTags);
  // The pattern whose own unshared features hold the smaller face tag keeps the shared
  // features (the first on a tie); the other gets missing occurrences in their place.
  static void EliminateFeatureSharingBetween(PatternDataUnit* first, PatternDataUnit* second,
                                             const std::map<int, int>& groupFaceTags);
};

}  // namespace ZEMUNIT015
