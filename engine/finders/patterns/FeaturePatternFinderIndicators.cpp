// The finder's indicator search: from one feature and its nearest neighbours, the rows, grids
// and circles they may belong to, filed into the indicator list.
#include "finders/patterns/FeaturePatternFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void FeaturePatternFinder::FindLinearPatternIndicators(FeatureDataUnit*, const DistanceClasses&,
                                                       Indicators&) {
  ZEM_NOT_BUILT();
}

void FeaturePatternFinder::FindRectangularPatternIndicators(FeatureDataUnit*,
                                                            const DistanceClasses&, Indicators&) {
  ZEM_NOT_BUILT();
}

void FeaturePatternFinder::FindCircularPatternIndicators(PatternGroupType, FeatureDataUnit*,
                                                         const DistanceClasses&, Indicators&) {
  ZEM_NOT_BUILT();
}

void FeaturePatternFinder::FindCircularThreeOccWithCenterPatternIndicators(
    PatternGroupType, FeatureDataUnit*, const DistanceClasses&, Indicators&) {
  ZEM_NOT_BUILT();
}

RectangularPatternIndicator* FeaturePatternFinder::MakeRectangularPatternIndicator(
    FeatureDataUnit*, const std::pair<double, Features>&, const std::pair<double, Features>&) {
  ZEM_NOT_BUILT();
}

bool FeaturePatternFinder::AreFeaturesCollinear(const FeatureDataUnit*, const FeatureDataUnit*,
                                                const FeatureDataUnit*) {
  ZEM_NOT_BUILT();
}

bool FeaturePatternFinder::AddRectangularPatternIndicator(PatternIndicator*&, FeatureDataUnit*,
                                                          Indicators&) {
  ZEM_NOT_BUILT();
}

bool FeaturePatternFinder::AddCircularPatternIndicator(PatternIndicator*&, FeatureDataUnit*,
                                                       Indicators&) {
  ZEM_NOT_BUILT();
}

void FeaturePatternFinder::UpdateIndicatorFeaturePositions(PatternIndicator*) { ZEM_NOT_BUILT(); }

bool FeaturePatternFinder::AreSpacingsCompatible(double, double) { ZEM_NOT_BUILT(); }

void FeaturePatternFinder::CombineParallelLinearIndicators(
    const std::vector<RectangularPatternIndicator*>&, Indicators&) {
  ZEM_NOT_BUILT();
}

void FeaturePatternFinder::CollectBodyFaceAxes() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
