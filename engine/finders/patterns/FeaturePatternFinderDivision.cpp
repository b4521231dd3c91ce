// The finder's division of a found grid or row into compact pieces at its empty rows and
// columns.
#include "finders/patterns/FeaturePatternFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool FeaturePatternFinder::DivideFoundPattern(PatternDataUnit*, std::vector<PatternDataUnit*>&) {
  ZEM_NOT_BUILT();
}

void FeaturePatternFinder::FindEmptyRows(const RectangularPatternDataUnit*, std::vector<int>&) {
  ZEM_NOT_BUILT();
}

void FeaturePatternFinder::FindEmptyColumns(const RectangularPatternDataUnit*,
                                            std::vector<int>&) {
  ZEM_NOT_BUILT();
}

uint64_t FeaturePatternFinder::EnumerateAllRegions(int, int, std::vector<int>, std::vector<int>,
                                                   std::vector<std::vector<int>>&) {
  ZEM_NOT_BUILT();
}

void FeaturePatternFinder::FindOccupiedBoundaryWithinRegion(const std::vector<int>&, int, int&,
                                                            int&, int&, int&) {
  ZEM_NOT_BUILT();
}

PatternDataUnit* FeaturePatternFinder::AttemptMakePatternForRegion(
    const RectangularPatternDataUnit*, int, int, int, int) {
  ZEM_NOT_BUILT();
}

void FeaturePatternFinder::GetRegionOccurrenceIndicesForPattern(const RectangularPatternDataUnit*,
                                                                int, int, int, int,
                                                                std::vector<int>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
