// The finder's choice among candidate patterns over the same features: which of two patterns is
// preferred (more occurrences, then the shape's rank, then shape-specific measures, the face
// tags last), and the thinning of the candidate sets before the best set is chosen.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>

#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/PatternDataUnitsInfo.h"
#include "finders/patterns/RectangularPatternDataUnit.h"
#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

namespace {

// Extents and radii equal within the linear tolerance decide nothing.
constexpr double kExtentTolerance = LooseTolerance;
// Spacing ratios equal within the tight tolerance decide nothing.
constexpr double kRatioTolerance = TightTolerance;

// A smaller measure wins; equal within the tolerance decides nothing.
void PreferSmaller(double current, double other, double tolerance, bool& decided, bool& result) {
  // Reset before the test, so a true left over from an earlier measure cannot pass for this one's
  // answer. On a tie result keeps the value the caller gave it.
  decided = false;
  if (DoubleEqual(current, other, tolerance)) return;
  decided = true;
  result = current < other;
}

// A larger count wins.
void PreferLarger(uint64_t current, uint64_t other, bool& decided, bool& result) {
  // The same contract as PreferSmaller, but counts are exact, so no tolerance enters.
  decided = false;
  if (current == other) return;
  decided = true;
  result = current > other;
}

// Adds the filled and the missing positions of the pattern: 6 present and 2 missing give 8.
uint64_t PositionCount(const PatternDataUnit* pattern) {
  return pattern->GetNumberOfNonMissingOccurrences() + pattern->GetNumberOfMissingOccurrences();
}

// Sorts a local copy, so the order in which the pattern holds its occurrences is not disturbed.
// Missing positions stay in the list as -1.
std::vector<int> SortedIndices(const PatternDataUnit* pattern) {
  std::vector<int> indices = pattern->GetIndices();
  std::sort(indices.begin(), indices.end());
  return indices;
}

// Null when the pattern is of another class, so callers test the result before they measure
// extents or spacings.
const RectangularPatternDataUnit* AsGrid(const PatternDataUnit* pattern) {
  return dynamic_cast<const RectangularPatternDataUnit*>(pattern);
}

// Null when the pattern is not a circular unit, which callers take as having no radius to compare.
const CircularPatternDataUnit* AsCircle(const PatternDataUnit* pattern) {
  return dynamic_cast<const CircularPatternDataUnit*>(pattern);
}

// The smallest face tag of the entries of own that others lacks; both sorted.
int SmallestTagOfOwnEntries(const std::vector<int>& own, const std::vector<int>& others,
                            const FeaturePatternFinder::FaceTags& faceTags) {
  // The binary search relies on others being sorted; callers pass lists from SortedIndices.
  std::vector<int> unshared;
  for (int entry : own)
    if (!std::binary_search(others.begin(), others.end(), entry)) unshared.push_back(entry);
  // Gives 0 when nothing is unshared or none of the unshared entries has a tag.
  return FeaturePatternFinder::GetSmallestFaceTag(unshared, faceTags);
}

// The occurrence entries of a pattern, missing positions left out.
std::set<int> PresentEntries(const PatternDataUnit* pattern) {
  // A set gives the ascending order that std::includes needs. Dropping -1 lets a row with gaps
  // still count as contained in a grid that has no gaps.
  std::set<int> entries;
  for (int index : pattern->GetIndices())
    if (index != -1) entries.insert(index);
  return entries;
}

}  // namespace

// Runs a chain of tests in falling order of weight, and the first that finds a difference answers.
// A full tie answers true, so swapping the arguments of two tied patterns gives true both ways: do
// not use this as a strict ordering for a sort.
bool FeaturePatternFinder::IsCurrentPatternDataUnitPreferable(const FaceTags& faceTags,
                                                              const PatternDataUnit* current,
                                                              const PatternDataUnit* other) {
  // Tested before other, so two nulls give false.
  if (current == nullptr) return false;
  if (other == nullptr) return true;
  // Present occurrences first.
  const uint64_t present = current->GetNumberOfNonMissingOccurrences();
  const uint64_t otherPresent = other->GetNumberOfNonMissingOccurrences();
  // Present counts outweigh the shape: a row with 6 present beats a grid with 5, although the grid
  // has the better rank.
  if (otherPresent > present) return false;
  if (otherPresent < present) return true;
  // Then the shapes' ranks.
  const int rank = PatternShapeToInt(current->GetPatternShape());
  const int otherRank = PatternShapeToInt(other->GetPatternShape());
  // The lower rank wins: with equal present counts a rectangular grid (1) beats a row (4). The
  // listed shapes have distinct ranks, so past this line the other pattern has the current one's
  // shape and one switch serves both.
  if (rank != otherRank) return rank < otherRank;
  // Then by shape; the current pattern stays when nothing decides.
  bool result = true;
  // Must start false, because the linear and circular comparisons return at once when it is true.
  bool decided = false;
  switch (current->GetPatternShape()) {
    case ZEM::PatternShapeRectangular: {
      const uint64_t positions = PositionCount(current);
      const uint64_t otherPositions = PositionCount(other);
      // The present counts are equal by now, so a larger sum means more missing positions: 6
      // present with 2 missing (8) is preferred to 6 with none.
      if (otherPositions > positions) return false;
      if (otherPositions < positions) return true;
      const RectangularPatternDataUnit* grid = AsGrid(current);
      const RectangularPatternDataUnit* otherGrid = AsGrid(other);
      // If either cast gave null, the measures that need counts and spacings are left out and the
      // face tags decide.
      if (grid != nullptr && otherGrid != nullptr) {
        IsPreferableRectExtent(grid, otherGrid, decided, result);
        if (!decided) IsPreferableRectSpacingRatio(grid, otherGrid, decided, result);
      }
      // When the tags tie as well, result keeps its initial true.
      if (!decided) IsPreferableFaceTag(faceTags, current, other, decided, result);
      break;
    }
    case ZEM::PatternShapeLinear:
      IsPreferableLinearPattern(faceTags, current, other, decided, result);
      break;
    case ZEM::PatternShapeCircular:
    case ZEM::PatternShapeCircularRadial:
      IsPreferableCircularPattern(faceTags, current, other, decided, result);
      break;
    default:
      // Skew grids are not compared further.
      assert(!"skew grids are not compared by shape");
      // Reached only where asserts are compiled out; the current pattern then stays.
      result = true;
      break;
  }
  return result;
}

// Compares the filled positions alone; a tie leaves result untouched.
void FeaturePatternFinder::IsPreferableNonMissingOccurrenceCount(const PatternDataUnit* current,
                                                                 const PatternDataUnit* other,
                                                                 bool& decided, bool& result) {
  PreferLarger(current->GetNumberOfNonMissingOccurrences(),
               other->GetNumberOfNonMissingOccurrences(), decided, result);
}

// Compares filled and missing positions together. Where the present counts already tie, this
// favours the pattern with more gaps.
void FeaturePatternFinder::IsPreferableOccurrenceCount(const PatternDataUnit* current,
                                                       const PatternDataUnit* other,
                                                       bool& decided, bool& result) {
  PreferLarger(PositionCount(current), PositionCount(other), decided, result);
}

// The smaller rank wins, so changing a number in PatternShapeToInt changes the preference here
// too.
void FeaturePatternFinder::IsPreferablePatternShape(ZEM::PatternShape current,
                                                    ZEM::PatternShape other, bool& decided,
                                                    bool& result) {
  decided = false;
  const int rank = PatternShapeToInt(current);
  const int otherRank = PatternShapeToInt(other);
  if (rank == otherRank) return;
  decided = true;
  result = rank < otherRank;
}

// Prefers the more compact grid, measured by the diagonal of its counts times its spacings. At
// spacing 10, 4 by 3 gives hypot(40, 30) = 50 and 6 by 2 gives about 63.2, so the 4 by 3 grid
// wins.
void FeaturePatternFinder::IsPreferableRectExtent(const RectangularPatternDataUnit* current,
                                                  const RectangularPatternDataUnit* other,
                                                  bool& decided, bool& result) {
  auto extent = [](const RectangularPatternDataUnit* grid) {
    // The full count is multiplied, not the number of gaps, so a single line of positions still
    // adds one spacing to the diagonal.
    return std::hypot(grid->GetXCount() * grid->GetXSpacing(),
                      grid->GetYCount() * grid->GetYSpacing());
  };
  PreferSmaller(extent(current), extent(other), kExtentTolerance, decided, result);
}

// Prefers the grid whose two spacings are closer to equal. Without a positive Y spacing on both
// sides it returns with decided and result as passed in, so callers come here with decided false.
void FeaturePatternFinder::IsPreferableRectSpacingRatio(const RectangularPatternDataUnit* current,
                                                        const RectangularPatternDataUnit* other,
                                                        bool& decided, bool& result) {
  // Only grids with a second spacing have a ratio.
  if (!(current->GetYSpacing() > 0.0 && other->GetYSpacing() > 0.0)) return;
  // Zero for a square grid. Spacings 10 and 20 give |1 - 0.5| = 0.5, while 20 and 10 give |1 - 2|
  // = 1, so the measure depends on which spacing is X.
  auto skew = [](const RectangularPatternDataUnit* grid) {
    return std::fabs(1.0 - grid->GetXSpacing() / grid->GetYSpacing());
  };
  PreferSmaller(skew(current), skew(other), kRatioTolerance, decided, result);
}

// A row is measured along X alone: 5 positions at spacing 10 give 50 and win over 5 at spacing 12,
// which give 60.
void FeaturePatternFinder::IsPreferableLinearExtent(const RectangularPatternDataUnit* current,
                                                    const RectangularPatternDataUnit* other,
                                                    bool& decided, bool& result) {
  PreferSmaller(current->GetXCount() * current->GetXSpacing(),
                other->GetXCount() * other->GetXSpacing(), kExtentTolerance, decided, result);
}

// The circle with the smaller radius wins; radii within the extent tolerance leave the choice to
// the next test.
void FeaturePatternFinder::IsPreferableCircularExtent(const CircularPatternDataUnit* current,
                                                      const CircularPatternDataUnit* other,
                                                      bool& decided, bool& result) {
  PreferSmaller(current->GetRadius(), other->GetRadius(), kExtentTolerance, decided, result);
}

// Entries found in both patterns cancel out, and the smallest tag among the remaining ones
// decides. With entries 1, 2, 3 against 2, 3, 4 and tags 50 for entry 1 and 40 for entry 4, the
// minima are 50 and 40, so the other pattern wins.
void FeaturePatternFinder::IsPreferableFaceTag(const FaceTags& faceTags,
                                               const PatternDataUnit* current,
                                               const PatternDataUnit* other, bool& decided,
                                               bool& result) {
  // Both lists are sorted because each is searched by bisection for the entries of the other.
  const std::vector<int> a = SortedIndices(current);
  const std::vector<int> b = SortedIndices(other);
  const int minA = SmallestTagOfOwnEntries(a, b, faceTags);
  const int minB = SmallestTagOfOwnEntries(b, a, faceTags);
  decided = false;
  // Patterns over the same entries have nothing unshared, so both minima are 0 and nothing is
  // decided.
  if (minA == minB) return;
  decided = true;
  result = minA < minB;
}

// Applies the measures of a rectangular grid in turn, each only while the earlier ones tie. If the
// tags tie too, decided is still false on return and the caller has to settle it.
void FeaturePatternFinder::IsPreferableRectangularPattern(const FaceTags& faceTags,
                                                          const PatternDataUnit* current,
                                                          const PatternDataUnit* other,
                                                          bool& decided, bool& result) {
  // An answer already reached must be kept; the count test below would reset decided and lose it.
  if (decided) return;
  IsPreferableOccurrenceCount(current, other, decided, result);
  const RectangularPatternDataUnit* grid = AsGrid(current);
  const RectangularPatternDataUnit* otherGrid = AsGrid(other);
  if (grid != nullptr && otherGrid != nullptr) {
    if (!decided) IsPreferableRectExtent(grid, otherGrid, decided, result);
    if (!decided) IsPreferableRectSpacingRatio(grid, otherGrid, decided, result);
  }
  if (!decided) IsPreferableFaceTag(faceTags, current, other, decided, result);
}

// Position count first, then the length of the row, then the face tags. Result must hold the
// caller's default on entry, because a tie leaves it as it was.
void FeaturePatternFinder::IsPreferableLinearPattern(const FaceTags& faceTags,
                                                     const PatternDataUnit* current,
                                                     const PatternDataUnit* other, bool& decided,
                                                     bool& result) {
  if (decided) return;
  IsPreferableOccurrenceCount(current, other, decided, result);
  const RectangularPatternDataUnit* row = AsGrid(current);
  const RectangularPatternDataUnit* otherRow = AsGrid(other);
  if (!decided && row != nullptr && otherRow != nullptr)
    IsPreferableLinearExtent(row, otherRow, decided, result);
  if (decided) return;
  // A row and its reverse: the current one stays.
  if (SortedIndices(current) == SortedIndices(other)) {
    // Only decided is set; result keeps the caller's value, which is true when the call comes from
    // IsCurrentPatternDataUnitPreferable.
    decided = true;
    return;
  }
  IsPreferableFaceTag(faceTags, current, other, decided, result);
}

// Serves both circular shapes. Unlike the linear comparison it ends with decided true in every
// case and writes the tie result itself.
void FeaturePatternFinder::IsPreferableCircularPattern(const FaceTags& faceTags,
                                                       const PatternDataUnit* current,
                                                       const PatternDataUnit* other,
                                                       bool& decided, bool& result) {
  if (decided) return;
  IsPreferableOccurrenceCount(current, other, decided, result);
  const CircularPatternDataUnit* circle = AsCircle(current);
  const CircularPatternDataUnit* otherCircle = AsCircle(other);
  if (!decided && circle != nullptr && otherCircle != nullptr)
    IsPreferableCircularExtent(circle, otherCircle, decided, result);
  if (!decided) IsPreferableFaceTag(faceTags, current, other, decided, result);
  if (!decided) {
    // Circles over the same features: the current one stays.
    decided = true;
    // Needed because the tests above leave result untouched on a tie, and the caller's value need
    // not be true.
    result = true;
  }
}

// The number is an order of preference, smallest first, and the shape comparisons rely on the
// values being distinct.
int FeaturePatternFinder::PatternShapeToInt(ZEM::PatternShape shape) {
  switch (shape) {
    case ZEM::PatternShapeRectangular:
      return 1;
    case ZEM::PatternShapeCircular:
      return 2;
    case ZEM::PatternShapeCircularRadial:
      return 3;
    case ZEM::PatternShapeLinear:
      return 4;
    case ZEM::PatternShapeRectangularSkew:
      return 5;
  }
  assert(!"a pattern shape without a rank");
  // Where asserts are compiled out, a shape without a rank sorts behind the listed ones.
  return 999;
}

// Within one set, patterns over the same entries in whatever order are duplicates, and the
// earliest is kept: 3, 1, 2 and 2, 3, 1 both sort to 1, 2, 3, so the second goes. Different sets
// are not compared. The duplicates are deleted here, so callers must not hold on to pointers from
// the sets.
void FeaturePatternFinder::RemoveDuplicatePatterns(PatternsInfos& infos) {
  for (PatternDataUnitsInfo& info : infos) {
    std::vector<PatternDataUnit*>& patterns = info.patterns;
    std::vector<PatternDataUnit*> duplicates;
    for (size_t i = 0; i < patterns.size(); ++i) {
      // A slot emptied as a duplicate of an earlier pattern.
      if (patterns[i] == nullptr) continue;
      const std::vector<int> own = SortedIndices(patterns[i]);
      for (size_t j = i + 1; j < patterns.size(); ++j) {
        if (patterns[j] == nullptr || SortedIndices(patterns[j]) != own) continue;
        duplicates.push_back(patterns[j]);
        // Emptying the slot keeps the pattern from being compared or collected again, which would
        // delete it twice.
        patterns[j] = nullptr;
      }
    }
    // The slots are closed up before the patterns are freed, so the list holds no dangling pointer
    // at any point.
    std::erase(patterns, nullptr);
    for (PatternDataUnit* duplicate : duplicates) delete duplicate;
  }
}

// Pairs each set of grids with each set of rows and lets the pairwise method delete the contained
// rows. The first pattern speaks for the shape of its whole set, so sets must not mix shapes.
void FeaturePatternFinder::RemoveLinearPatternsContainedWithRectangularPatterns(
    PatternsInfos& infos) {
  auto firstShapeIs = [](const PatternDataUnitsInfo& info, ZEM::PatternShape shape) {
    return !info.patterns.empty() && info.patterns.front() != nullptr &&
           info.patterns.front()->GetPatternShape() == shape;
  };
  // These point into infos, so infos must not grow or shrink until the loops are done; emptied
  // sets are therefore erased last.
  std::vector<PatternDataUnitsInfo*> grids;
  std::vector<PatternDataUnitsInfo*> rows;
  for (PatternDataUnitsInfo& info : infos) {
    if (firstShapeIs(info, ZEM::PatternShapeRectangular)) grids.push_back(&info);
    if (firstShapeIs(info, ZEM::PatternShapeLinear)) rows.push_back(&info);
  }
  for (PatternDataUnitsInfo* grid : grids)
    for (PatternDataUnitsInfo* row : rows)
      if (!grid->patterns.empty() && !row->patterns.empty())
        RemoveLinearPatternsContainedInRectangularInfo(*grid, *row);
  // Also drops sets that were already empty on entry.
  std::erase_if(infos, [](const PatternDataUnitsInfo& info) { return info.patterns.empty(); });
}

// Deletes the rows whose present entries all occur in one grid. With a grid over 1 to 6, the row
// 1, 2, 3 goes and the row 3, 7, 8 stays. Entries spread over two grids do not count as contained,
// since grids are tested one at a time.
void FeaturePatternFinder::RemoveLinearPatternsContainedInRectangularInfo(
    const PatternDataUnitsInfo& grids, PatternDataUnitsInfo& rows) {
  for (const PatternDataUnit* g : grids.patterns) {
    if (g == nullptr) continue;
    const std::set<int> covered = PresentEntries(g);
    // A reference to the slot, so that the null written after the delete reaches the list.
    for (PatternDataUnit*& h : rows.patterns) {
      if (h == nullptr) continue;
      const std::set<int> own = PresentEntries(h);
      // A row without present entries passes this test too, as an empty set is contained in every
      // set.
      if (!std::includes(covered.begin(), covered.end(), own.begin(), own.end())) continue;
      delete h;
      h = nullptr;
    }
    // Closing the gaps after each grid leaves the next one only the surviving rows to test.
    std::erase(rows.patterns, nullptr);
  }
}

void FeaturePatternFinder::TestRemoveDuplicatePatterns(PatternsInfos& infos) {
  RemoveDuplicatePatterns(infos);
}

void FeaturePatternFinder::TestRemoveLinearPatternsContainedWithRectangularPatterns(
    PatternsInfos& infos) {
  RemoveLinearPatternsContainedWithRectangularPatterns(infos);
}

}  // namespace ZEMUNIT015
