// The choice between candidate patterns over the same features: the preference rule and its
// single tests, the shape ranks, and the thinning of candidate sets (duplicates, rows inside
// grids); found patterns turned into records for the search of patterns of patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/PatternDataUnitsInfo.h"
#include "finders/patterns/RectangularPatternDataUnit.h"

namespace modeltest {
namespace {

using namespace ZEMUNIT015;
using Finder = FeaturePatternFinder;
using Indices = std::vector<int>;

const Dir kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// An empty list stands for a full grid and is filled in order, so a 2 x 4 grid gets positions 0 to
// 7. A list that is passed in needs nx * ny entries, with -1 at a missing position. The directions
// stay kX and kY whatever the shape, so a skew grid made here differs from a rectangular one only
// in its shape value.
std::unique_ptr<RectangularPatternDataUnit> Grid(int nx, int ny, double sx, double sy,
                                                 Indices indices = {},
                                                 ZEM::PatternShape shape =
                                                     ZEM::PatternShapeRectangular) {
  if (indices.empty())
    for (int i = 0; i < nx * ny; ++i) indices.push_back(i);
  return std::make_unique<RectangularPatternDataUnit>(shape, indices, nx, ny, kX, kY, sx, sy,
                                                      Vec());
}

// The count is the length of the list, so a -1 entry still takes up a position: {6, -1, 8} makes a
// row of three. The second direction has count 1 and spacing 0.
std::unique_ptr<RectangularPatternDataUnit> Row(Indices indices, double spacing) {
  const int n = static_cast<int>(indices.size());
  return std::make_unique<RectangularPatternDataUnit>(ZEM::PatternShapeLinear, indices, n, 1, kX,
                                                      kX, spacing, 0, Vec());
}

// The angle between neighbours is a full turn divided by the count, a quarter turn for four
// indices, in keeping with the closed spacing type.
std::unique_ptr<CircularPatternDataUnit> Circle(Indices indices, double radius,
                                                ZEM::PatternShape shape =
                                                    ZEM::PatternShapeCircular) {
  const int n = static_cast<int>(indices.size());
  return std::make_unique<CircularPatternDataUnit>(shape, indices, n, kZ, 2 * M_PI / n, Vec(),
                                                   radius, ZEM::CircularPatternSpacingTypeClosed);
}

// A true answer keeps the current pattern, a false one gives way to the other. Counts of
// occurrences come before the shape, the shape before the measure of patterns alike in shape, and
// the face tags come last. Several pairs are asked in both orders and the answer must flip; a row
// and its reverse hold the same features, so there the current one stays either way.
TEST(PatternPreference, TheRuleByCountShapeMeasureAndFaceTags) {
  // Group positions 0..9 with face tags 10 + position; position 9 has no faces.
  Finder::FaceTags tags;
  // Tags rise with the position, so between patterns otherwise alike the one with the lowest own
  // position wins. Position 9 gets tag 0 below, which beats the 11 of position 1.
  for (int k = 0; k < 9; ++k) tags[k] = 10 + k;
  tags[9] = 0;
  // In the grid cases on extent and spacing the current pattern holds positions 4 to 7 and the
  // other 0 to 3. The face tags alone would pick the other, so a true answer has to come from the
  // measure. Spacings 12 and sqrt(56) give the same squared diagonal as 10 and 10: 144 + 56 = 100
  // + 100.
  struct Case {
    const char* what;
    std::shared_ptr<PatternDataUnit> current, other;
    bool kept;
  } cases[] = {
      {"3 x 3 with one missing against a full 2 x 4: more positions",
       Grid(3, 3, 10, 10, {0, 1, 2, 3, -1, 5, 6, 7, 8}), Grid(2, 4, 10, 10), true},
      {"the full 2 x 4 against the 3 x 3 with one missing", Grid(2, 4, 10, 10),
       Grid(3, 3, 10, 10, {0, 1, 2, 3, -1, 5, 6, 7, 8}), false},
      {"more present occurrences win over a better shape", Row({0, 1, 2, 3, 4}, 10),
       Grid(2, 2, 10, 10), true},
      {"a grid against a circle of as many", Grid(2, 2, 10, 10), Circle({0, 1, 3, 2}, 7), true},
      {"a circle against a grid of as many", Circle({0, 1, 3, 2}, 7), Grid(2, 2, 10, 10), false},
      {"a radial circle against a plain one", Circle({0, 1, 2, 3}, 5, ZEM::PatternShapeCircularRadial),
       Circle({0, 1, 2, 3}, 5), false},
      {"a radial circle against a row", Circle({0, 1, 2, 3}, 5, ZEM::PatternShapeCircularRadial),
       Row({0, 1, 2, 3}, 10), true},
      {"a row of 4 at 10 against one at 20", Row({0, 1, 2, 3}, 10), Row({4, 5, 6, 7}, 20), true},
      {"a row of 4 at 20 against one at 10", Row({0, 1, 2, 3}, 20), Row({4, 5, 6, 7}, 10), false},
      {"a row and its reverse", Row({0, 1, 2}, 10), Row({2, 1, 0}, 10), true},
      {"the reverse and the row", Row({2, 1, 0}, 10), Row({0, 1, 2}, 10), true},
      {"rows alike: the smaller own face tag wins", Row({4, 5, 6}, 10), Row({1, 5, 6}, 10), false},
      {"a row whose own feature has no faces wins", Row({9, 5, 6}, 10), Row({1, 5, 6}, 10), true},
      {"circles of radii 5 and 5 + 1e-9: the face tags decide", Circle({3, 4, 5}, 5),
       Circle({2, 4, 5}, 5 + 1e-9), false},
      {"circles over the same features: the current stays", Circle({2, 4, 5}, 5 + 1e-9),
       Circle({4, 5, 2}, 5), true},
      {"a smaller circle wins", Circle({3, 4, 5}, 5), Circle({0, 1, 2}, 6), true},
      {"grids of equal positions: the smaller extent wins", Grid(2, 2, 10, 10, {4, 5, 6, 7}),
       Grid(2, 2, 10, 12), true},
      {"grids of equal extent: the squarer spacing wins", Grid(2, 2, 10, 10, {4, 5, 6, 7}),
       Grid(2, 2, 12, std::sqrt(56.0)), true},
      {"grids alike: the face tags decide", Grid(2, 2, 10, 10, {4, 5, 6, 7}),
       Grid(2, 2, 10, 10, {0, 5, 6, 7}), false},
      {"no current pattern", nullptr, Row({0, 1, 2}, 10), false},
  };
  // The case without a current pattern passes a null pointer here, and any found pattern is then
  // better than none.
  for (const Case& c : cases)
    EXPECT_EQ(Finder::IsCurrentPatternDataUnitPreferable(tags, c.current.get(), c.other.get()),
              c.kept)
        << c.what;
}

// Both flags are carried from call to call, so the order of the calls matters: a tie clears
// decided but leaves result as the call before set it.
TEST(PatternPreference, SingleTestsDecideOnlyOnADifference) {
  // Starting with decided true tells a call that does nothing from one that finds a tie, which
  // would clear the flag.
  bool decided = true, result = false;
  // A y spacing of 0 on either side: the ratio test does nothing at all.
  const auto square = Grid(2, 2, 10, 10), row = Grid(3, 1, 10, 0);
  Finder::IsPreferableRectSpacingRatio(square.get(), row.get(), decided, result);
  EXPECT_TRUE(decided);
  EXPECT_FALSE(result);
  Finder::IsPreferableRectSpacingRatio(row.get(), square.get(), decided, result);
  EXPECT_TRUE(decided);
  // Ratios 1.5 and 0.5 are as far from 1.
  const auto wide = Grid(2, 2, 15, 10), tall = Grid(2, 2, 5, 10);
  Finder::IsPreferableRectSpacingRatio(wide.get(), tall.get(), decided, result);
  EXPECT_FALSE(decided);
  EXPECT_FALSE(result) << "left alone";
  // The square's ratio is 1, at distance 0 from the ideal, against 0.5 for the tall grid.
  Finder::IsPreferableRectSpacingRatio(square.get(), tall.get(), decided, result);
  EXPECT_TRUE(decided);
  EXPECT_TRUE(result);

  // Cleared so that the true expected after the count test must have been written by that test.
  result = false;
  Finder::IsPreferableRectExtent(Grid(2, 2, 10, 10).get(), Grid(2, 2, 10, 10 + 1e-9).get(),
                                 decided, result);
  EXPECT_FALSE(decided) << "extents within 1e-8";
  Finder::IsPreferableOccurrenceCount(Grid(3, 3, 10, 10, {0, -1, 2, 3, 4, 5, 6, 7, 8}).get(),
                                      Grid(2, 4, 10, 10).get(), decided, result);
  EXPECT_TRUE(decided);
  EXPECT_TRUE(result) << "missing positions count";
  // Without the missing position the 3 x 3 has eight occurrences, as many as the 2 x 4, so the
  // same pair that the count test told apart is now a tie.
  Finder::IsPreferableNonMissingOccurrenceCount(
      Grid(3, 3, 10, 10, {0, -1, 2, 3, 4, 5, 6, 7, 8}).get(), Grid(2, 4, 10, 10).get(), decided,
      result);
  EXPECT_FALSE(decided);
  // Linear ranks 4 and skew 5, and the lower rank is preferred.
  Finder::IsPreferablePatternShape(ZEM::PatternShapeLinear, ZEM::PatternShapeRectangularSkew,
                                   decided, result);
  EXPECT_TRUE(decided);
  EXPECT_TRUE(result);

  // The face tags: the running minimum restarts at a feature without faces (tag 0).
  const Finder::FaceTags tags{{0, 7}, {1, 3}, {2, 0}, {3, 5}, {4, 4}};
  result = false;
  Finder::IsPreferableFaceTag(tags, Row({0, 1, 2, 4}, 1).get(), Row({3, 4}, 1).get(), decided,
                              result);
  // Own entries 0, 1, 2 give 7, then 3, then 0 (no faces); the other's own entry 3 gives 5.
  EXPECT_TRUE(decided);
  EXPECT_TRUE(result);
  // The result depends on the order of the list, because a 0 is replaced by the next tag. {0, 1,
  // 2} runs 7, 3, 0 and ends at 0, while {2, 0, 1} runs 0, 7, 3 and ends at 3.
  EXPECT_EQ(Finder::GetSmallestFaceTag({0, 1, 2}, tags), 0);
  EXPECT_EQ(Finder::GetSmallestFaceTag({2, 0, 1}, tags), 3);
  EXPECT_EQ(Finder::GetSmallestFaceTag({8, 3}, tags), 5) << "a position without a tag is passed";
  EXPECT_EQ(Finder::GetSmallestFaceTag({}, tags), 0);

  // The chains stop when already decided.
  decided = true;
  result = false;
  // The first circle has the smaller radius and would win, so a result still false shows that
  // nothing was compared.
  Finder::IsPreferableCircularPattern(tags, Circle({0, 1, 2}, 1).get(), Circle({0, 1}, 9).get(),
                                      decided, result);
  EXPECT_FALSE(result);
  decided = false;
  Finder::IsPreferableCircularPattern(tags, Circle({0, 1, 2}, 1).get(), Circle({2, 1, 0}, 1).get(),
                                      decided, result);
  EXPECT_TRUE(decided);
  EXPECT_TRUE(result) << "nothing tells them apart";
  decided = false;
  result = true;
  // The squared diagonals are 200 and 128, so the smaller other grid wins, and result has to be
  // changed from true to false.
  Finder::IsPreferableRectangularPattern(tags, Grid(2, 2, 10, 10).get(),
                                         Grid(2, 2, 8, 8, {0, 1, 2, 3}).get(), decided, result);
  EXPECT_TRUE(decided);
  EXPECT_FALSE(result);
}

// These ranks explain the shape cases of the rule: a radial circle at 3 beats a row at 4 but loses
// to a plain circle at 2.
TEST(PatternPreference, ShapeRanks) {
  EXPECT_EQ(Finder::PatternShapeToInt(ZEM::PatternShapeRectangular), 1);
  EXPECT_EQ(Finder::PatternShapeToInt(ZEM::PatternShapeCircular), 2);
  EXPECT_EQ(Finder::PatternShapeToInt(ZEM::PatternShapeCircularRadial), 3);
  EXPECT_EQ(Finder::PatternShapeToInt(ZEM::PatternShapeLinear), 4);
  EXPECT_EQ(Finder::PatternShapeToInt(ZEM::PatternShapeRectangularSkew), 5);
}

// The lists of a set's patterns, in order.
std::vector<Indices> Lists(const PatternDataUnitsInfo& info) {
  std::vector<Indices> out;
  for (const PatternDataUnit* p : info.patterns) out.push_back(p->GetIndices());
  return out;
}

// Two patterns are duplicates when they list the same features in whatever order, and the first
// one stays. A missing position counts as a difference, so {0, 1, 2, -1} is kept beside {0, 1, 2}.
TEST(PatternPreference, DuplicatesWithinASetGo) {
  Finder finder(nullptr);
  Finder::PatternsInfos infos(2);
  // The sets hold raw pointers, so ownership is released into them. The test deletes just the
  // patterns still listed at the end; a removed one can no longer be reached from here.
  infos[0].patterns = {Row({0, 1, 2}, 10).release(), Row({3, 4, 5}, 10).release(),
                       Row({2, 0, 1}, 10).release(), Row({0, 1, 2, -1}, 10).release()};
  // The same features in another set stay: sets are not compared with each other.
  infos[1].patterns = {Row({1, 2, 0}, 10).release()};
  finder.TestRemoveDuplicatePatterns(infos);
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(Lists(infos[0]), (std::vector<Indices>{{0, 1, 2}, {3, 4, 5}, {0, 1, 2, -1}}));
  EXPECT_EQ(Lists(infos[1]), (std::vector<Indices>{{1, 2, 0}}));
  for (auto& info : infos)
    for (PatternDataUnit* p : info.patterns) delete p;
}

TEST(PatternPreference, RowsInsideAGridOfAnotherSetGo) {
  Finder finder(nullptr);
  Finder::PatternsInfos infos(4);
  // Both rows lie inside the 3 x 3 grid of the next set. The -1 does not stop the second from
  // counting as contained, so this set ends up empty.
  infos[0].patterns = {Row({0, 1, 2}, 10).release(), Row({6, -1, 8}, 10).release()};
  infos[1].patterns = {Grid(3, 3, 10, 10).release()};
  // Feature 10 is outside the 3 x 3 grid but inside the skew grid over 0 to 11, so this row
  // survives only if skew grids are passed over.
  infos[2].patterns = {Row({7, 8, 10}, 10).release()};
  // A skew grid over every feature removes nothing.
  Indices all;
  for (int i = 0; i < 12; ++i) all.push_back(i);
  infos[3].patterns = {Grid(4, 3, 10, 10, all, ZEM::PatternShapeRectangularSkew).release()};
  // Values set here must move with their set when the empty set before it is removed, which is why
  // they are read back at index 1.
  infos[2].spacing = 10;
  infos[2].coverage = 3;
  finder.TestRemoveLinearPatternsContainedWithRectangularPatterns(infos);
  ASSERT_EQ(infos.size(), 3u) << "the set left empty is removed";
  // With the first set gone, index 0 is the former set 1 with its grid.
  ASSERT_EQ(infos[0].patterns.size(), 1u);
  EXPECT_EQ(infos[0].patterns.front()->GetPatternShape(), ZEM::PatternShapeRectangular);
  EXPECT_EQ(Lists(infos[1]), (std::vector<Indices>{{7, 8, 10}})) << "not inside the grid";
  EXPECT_EQ(infos[1].spacing, 10);
  EXPECT_EQ(infos[1].coverage, 3u);
  EXPECT_EQ(infos[2].patterns.front()->GetPatternShape(), ZEM::PatternShapeRectangularSkew);
  for (auto& info : infos)
    for (PatternDataUnit* p : info.patterns) delete p;
}

}  // namespace
}  // namespace modeltest
