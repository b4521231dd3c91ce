// The candidate sets of one pass: filing a new pattern (divided first when
// asked) into the set of patterns similar to it, choosing the best set, and the
// face tag that settles who keeps a shared feature.
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/PatternDataUnit.h"
#include "finders/patterns/PatternDataUnitsInfo.h"
#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

void FeaturePatternFinder::AddPatternDataUnit(PatternDataUnit* pattern, PatternsInfos& sets) {
  std::vector<PatternDataUnit*> pieces;
  if (DivideFoundPattern(pattern, pieces)) delete pattern;
  for (PatternDataUnit* piece : pieces) {
    bool filed = false;
    for (PatternDataUnitsInfo& set : sets) {
      if (set.patterns.empty() || set.patterns.front() == nullptr) continue;
      if (piece->IsSimilarTo(*set.patterns.front())) {
        set.patterns.push_back(piece);
        filed = true;
        break;
      }
    }
    if (!filed) {
      PatternDataUnitsInfo set;
      set.patterns.push_back(piece);
      sets.push_back(set);
    }
  }
}

void FeaturePatternFinder::FindBestPatternsInfoArray(PatternsInfos& sets,
                                                     PatternDataUnitsInfo& best) const {
  best = PatternDataUnitsInfo();
  for (PatternDataUnitsInfo& set : sets) set.CalculatePatternsInfoCoverage();
  RemoveLinearPatternsContainedWithRectangularPatterns(sets);
  for (const PatternDataUnitsInfo& set : sets)
    if (!CompareSimilarPatternArrays(best, set)) best = set;
}

bool FeaturePatternFinder::CompareSimilarPatternArrays(
    const PatternDataUnitsInfo& current, const PatternDataUnitsInfo& candidate) const {
  if (current.patterns.size() == 1 && candidate.patterns.size() == 1)
    return IsCurrentPatternDataUnitPreferable(m_groupFaceTags, current.patterns.front(),
                                              candidate.patterns.front());
  if (current.patterns.empty()) return false;
  if (current.coverage != candidate.coverage) return current.coverage > candidate.coverage;
  // An empty candidate (no coverage either) has no first pattern to weigh.
  if (candidate.patterns.empty()) return true;
  if (DoubleEqual(current.spacing, candidate.spacing))
    return IsCurrentPatternDataUnitPreferable(m_groupFaceTags, current.patterns.front(),
                                              candidate.patterns.front());
  return candidate.spacing > current.spacing;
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
