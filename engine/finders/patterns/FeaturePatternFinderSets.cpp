// The finder's candidate sets: filing a new pattern among similar ones, and choosing the best
// set of a pass.
#include "finders/patterns/FeaturePatternFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void FeaturePatternFinder::AddPatternDataUnit(PatternDataUnit*, PatternsInfos&) {
  ZEM_NOT_BUILT();
}

void FeaturePatternFinder::FindBestPatternsInfoArray(PatternsInfos&,
                                                     PatternDataUnitsInfo&) const {
  ZEM_NOT_BUILT();
}

bool FeaturePatternFinder::CompareSimilarPatternArrays(const PatternDataUnitsInfo&,
                                                       const PatternDataUnitsInfo&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
