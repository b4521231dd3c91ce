// The finder's candidate sets: filing a new pattern among similar ones, and choosing the best
// set of a pass.
#include "finders/patterns/FeaturePatternFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void FeaturePatternFinder::AddPatternDataUnit(PatternDataUnit*, PatternsInfos&) { ZEM_NOT_BUILT(); }

void FeaturePatternFinder::FindBestPatternsInfoArray(PatternsInfos&, PatternDataUnitsInfo&) const {
  ZEM_NOT_BUILT();
}

bool FeaturePatternFinder::CompareSimilarPatternArrays(const PatternDataUnitsInfo&,
                                                       const PatternDataUnitsInfo&) const {
  ZEM_NOT_BUILT();
}

int FeaturePatternFinder::GetSmallestFaceTag(const std::vector<int>& positions,
                                             const FaceTags& groupFaceTags) {
  int smallest = 0;
  for (int position : positions) {
    const auto found = groupFaceTags.find(position);
    if (found == groupFaceTags.end()) continue;
    if (smallest == 0 || found->second < smallest) smallest = found->second;
  }
  return smallest;
}

}  // namespace ZEMUNIT015
