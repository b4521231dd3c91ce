// Candidate sets of patterns: coverage and spacing, the comparison that picks the best set
// (coverage, then the smaller characteristic spacing, then the pattern preference), and shared
// features given to the pattern whose own features hold the smaller face tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "finders/patterns/PatternDataUnitsInfo.h"
#include "finders/patterns/RectangularPatternDataUnit.h"
#include "finders/patterns/RectangularPatternIndicator.h"
#include "fixtures/Fixtures.h"

namespace modeltest {
namespace {

// A row of the cells at the spacing.
std::unique_ptr<PatternDataUnit> Row(const std::vector<int>& cells, double spacing = 10) {
  // The number of positions is the length of the list, so a -1 in it still takes up a place in the
  // row.
  return std::make_unique<RectangularPatternDataUnit>(
      ZEM::PatternShapeLinear, cells, static_cast<int>(cells.size()), 1, Dir(1, 0, 0), Dir(1, 0, 0),
      spacing, 0, Vec());
}

TEST(PatternDataUnitsInfo, CoverageCountsDistinctPresentFeatures) {
  // Feature 3 stands in both rows and one place is empty: of seven entries the distinct present
  // ones are 0, 1, 3, 4 and 5, which gives a coverage of 5.
  auto a = Row({0, 1, -1, 3}, 12);
  auto b = Row({3, 4, 5}, 10);
  PatternDataUnitsInfo set;
  // The set holds plain pointers and the unique_ptrs keep the ownership, so the rows must outlive
  // the set.
  set.patterns = {a.get(), b.get()};
  set.CalculatePatternsInfoCoverage();
  EXPECT_EQ(set.coverage, 5u);
  EXPECT_DOUBLE_EQ(set.spacing, 12) << "the first pattern's";
  PatternDataUnitsInfo empty;
  // A leftover spacing is put in first to show that the calculation overwrites it, with 0 when
  // there is no pattern to take it from.
  empty.spacing = 3;
  empty.CalculatePatternsInfoCoverage();
  EXPECT_EQ(empty.coverage, 0u);
  EXPECT_EQ(empty.spacing, 0.0);
}

TEST(PatternDataUnitsInfo, SharedFeaturesGoToOnePattern) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> patterns;
    // Maps a feature index to its face tag. For each pair of patterns the smallest tag is taken
    // over the features they do not share. In the second case that is 50 for the first row
    // (features 0 and 1) and 40 for the second (3 and 4), so the first gives up feature 2.
    std::map<int, int> tags;
    // A feature given up becomes -1 at its place, so the row keeps its length and its other
    // positions do not move.
    std::vector<std::vector<int>> after;
  } cases[] = {
      {"no sharing", {{0, 1, 2}, {3, 4, 5}}, {{0, 9}, {3, 1}}, {{0, 1, 2}, {3, 4, 5}}},
      {"the second's own features hold the smaller tag: the first loses the shared one",
       {{0, 1, 2}, {2, 3, 4}},
       {{0, 50}, {1, 51}, {2, 52}, {3, 40}, {4, 41}},
       {{0, 1, -1}, {2, 3, 4}}},
      {"the first's own hold the smaller tag: the second loses",
       {{0, 1, 2}, {2, 3, 4}},
       {{0, 30}, {1, 51}, {2, 52}, {3, 40}, {4, 41}},
       {{0, 1, 2}, {-1, 3, 4}}},
      {"equal tags: the first keeps",
       {{0, 2}, {2, 1}},
       {{0, 7}, {1, 7}, {2, 1}},
       {{0, 2}, {-1, 1}}},
      {"all of the second shared: no own features, tag 0, the first loses",
       {{0, 1, 2, 3}, {3, -1, 1}},
       {{0, 5}, {1, 6}, {2, 7}, {3, 8}},
       {{0, -1, 2, -1}, {3, -1, 1}}},
      {"later pairs see earlier changes",
       {{0, 1}, {1, 2}, {1, 3}},
       {{0, 9}, {1, 5}, {2, 4}, {3, 8}},
       // (0,1) loses 1 to (1,2); then (0) shares nothing with (1,3); (1,2) keeps 1 against (1,3).
       {{0, -1}, {1, 2}, {-1, 3}}},
      {"a position without a tag is passed over: the first's own minimum stays 0, below 6",
       {{0, 1}, {1, 2}},
       {{1, 3}, {2, 6}},
       {{0, 1}, {-1, 2}}},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<PatternDataUnit>> owned;
    PatternDataUnitsInfo set;
    for (const auto& cells : c.patterns) {
      owned.push_back(Row(cells));
      set.patterns.push_back(owned.back().get());
    }
    // The pairs are settled in order on the changed lists. In the case of three rows, the first
    // loses 1 because 9 is above 4; the second then holds 1 against the third because 4 is below
    // 8.
    set.EliminateFeatureSharing(c.tags);
    for (size_t k = 0; k < owned.size(); ++k)
      EXPECT_EQ(owned[k]->GetIndices(), c.after[k]) << c.what << ", pattern " << k;
  }
}

TEST(PatternDataUnitsInfo, SmallestFaceTag) {
  // Features 3 and 5 have no entry at all, while feature 1 has an entry of 0.
  const std::map<int, int> tags{{0, 30}, {1, 0}, {2, 12}, {4, 20}};
  struct Case {
    std::vector<int> positions;
    int smallest;
  } cases[] = {{{}, 0}, {{0, 2, 4}, 12}, {{4, 0}, 20}, {{3, 5}, 0}, {{1, 4}, 20}, {{4, 1, 0}, 30}};
  // An empty list and a list of features without tags both answer 0, so 0 means that no tag was
  // found. The order of the list counts when a stored tag is 0: {4, 1, 0} reads 20, 0 and 30 and
  // answers 30.
  for (const Case& c : cases)
    EXPECT_EQ(FeaturePatternFinder::GetSmallestFaceTag(c.positions, tags), c.smallest)
        << ::testing::PrintToString(c.positions);
}

// The comparison where coverage or spacing decides; the preference between two patterns is
// asked only when both sets hold one pattern or their spacings are equal.
TEST(PatternDataUnitsInfo, CoverageThenTheSmallerSpacingWins) {
  // No session is needed here, because coverage or spacing settles each comparison before anything
  // about the holes themselves has to be asked.
  FeaturePatternFinder finder(nullptr);
  auto a = Row({0, 1, 2}, 10);
  auto b = Row({3, 4, 5}, 10);
  auto c = Row({0, 1, 2, 6}, 12);
  auto d = Row({3, 4, 5, 7}, 12);
  // The comparison goes by the coverage and spacing stored in the set, so they are calculated
  // before the set is handed out.
  auto make = [](std::vector<PatternDataUnit*> patterns) {
    PatternDataUnitsInfo set;
    set.patterns = std::move(patterns);
    set.CalculatePatternsInfoCoverage();
    return set;
  };
  const PatternDataUnitsInfo empty;
  const PatternDataUnitsInfo fine = make({a.get(), b.get()});        // coverage 6, spacing 10
  const PatternDataUnitsInfo coarse = make({c.get(), d.get()});      // coverage 8, spacing 12
  const PatternDataUnitsInfo coarseLess = make({c.get(), b.get()});  // coverage 7, spacing 12
  const PatternDataUnitsInfo fineSeven = make({a.get(), d.get()});   // coverage 7, spacing 10
  // True means that the first argument is the better set. Each pair is asked both ways round, so a
  // comparison that favoured its first argument would be caught.
  EXPECT_FALSE(finder.TestCompareSimilarPatternArrays(empty, fine));
  EXPECT_TRUE(finder.TestCompareSimilarPatternArrays(fine, empty));
  EXPECT_FALSE(finder.TestCompareSimilarPatternArrays(fine, coarse)) << "more coverage";
  EXPECT_TRUE(finder.TestCompareSimilarPatternArrays(coarse, fine));
  // Both sets cover seven features, so the spacing of their first patterns decides, 10 against 12.
  EXPECT_TRUE(finder.TestCompareSimilarPatternArrays(fineSeven, coarseLess)) << "smaller spacing";
  EXPECT_FALSE(finder.TestCompareSimilarPatternArrays(coarseLess, fineSeven));
}

// Two sets of two rows each, of equal coverage: the set of the finer spacing is the best
// whichever comes first; the other set's patterns are deleted.
TEST(PatternDataUnitsInfo, TheBestOfTwoEqualSetsHasTheSmallerSpacing) {
  for (bool fineFirst : {true, false}) {
    FeaturePatternFinder finder(nullptr);
    PatternDataUnitsInfo fine, coarse, best;
    // The rows are released from their unique_ptrs because the finder deletes the patterns of the
    // set that loses; an owner kept here would delete them a second time.
    fine.patterns = {Row({0, 1, 2}, 10).release(), Row({3, 4, 5}, 10).release()};
    coarse.patterns = {Row({6, 7, 8}, 12).release(), Row({9, 10, 11}, 12).release()};
    // The winner is recognised by its pointers, so they are copied before the sets go to the
    // finder.
    const std::vector<PatternDataUnit*> finePatterns = fine.patterns;
    FeaturePatternFinder::PatternsInfos sets;
    sets.push_back(fineFirst ? fine : coarse);
    sets.push_back(fineFirst ? coarse : fine);
    finder.TestFindBestPatternsInfoArray(sets, best);
    EXPECT_EQ(best.patterns, finePatterns) << fineFirst;
    // The sets were passed in without calculated figures, so the coverage of 6 and the spacing of
    // 10 were filled in by the search for the best.
    EXPECT_EQ(best.coverage, 6u);
    EXPECT_DOUBLE_EQ(best.spacing, 10);
    for (PatternDataUnit* p : best.patterns) delete p;
  }
}

namespace fx = zem::fixtures;

class PatternDataUnitsInfoOnABody : public SessionTest {};

// Two rows of three real holes compete as single-pattern sets: equal in every count and extent,
// the row holding the smaller face tag wins, in either order.
TEST_F(PatternDataUnitsInfoOnABody, TwoCompetingRowsAreSettledByFaceTags) {
  const int32_t block = fx::BlockWithHoleGrid(3, 2);
  ASSERT_NE(block, 0);
  FeatureFinder holeFinder(*m_session);
  auto* options = new FindGeometricHoleFeaturesOptions(m_session);
  std::vector<HoleFeatureDataUnit*> holes;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_EQ(holeFinder.FindHoles({ZEMBody(block)}, options, holes, result), 6);
  options->Destroy();
  const FeaturePatternFinder::Features group(holes.begin(), holes.end());
  std::map<FeatureDataUnit*, int> index;
  // Gives each hole its place in the group; the patterns made below name their holes by these
  // numbers.
  for (size_t k = 0; k < group.size(); ++k) index.emplace(group[k], static_cast<int>(k));
  // The middle hole of each row, and the row holding the smallest face tag.
  FeatureDataUnit* middles[2] = {nullptr, nullptr};
  int smallest = 0;
  // A row of -1 means that no face has been seen yet, so the first tag is taken whatever its
  // value. The expected winner is found from the tags themselves, as their order depends on how
  // the body was built.
  int smallestRow = -1;
  for (FeatureDataUnit* hole : group) {
    const int row = hole->GetOrigin().y < 10 ? 0 : 1;
    if (std::fabs(hole->GetOrigin().x - 15) < 1e-6) middles[row] = hole;
    for (int face : hole->GetFaces())
      if (smallestRow < 0 || face < smallest) {
        smallest = face;
        smallestRow = row;
      }
  }
  ASSERT_NE(middles[0], nullptr);
  ASSERT_NE(middles[1], nullptr);
  // The finder and both rows are made anew for each order, because the search deletes the losing
  // row.
  for (bool winnerFirst : {true, false}) {
    FeaturePatternFinder finder(m_session);
    // The finder's own indices of the features and the group are set up before an indicator is
    // added and before the group's face tags are read from it.
    finder.TestMakeFeatureIndex(group);
    finder.TestMakeGroupIndex(group);
    PatternDataUnit* rows[2];
    for (int r = 0; r < 2; ++r) {
      FeaturePatternFinder::Indicators list;
      // The indicator says where a row may run: through the middle hole, along x, in steps of 10.
      // Creating the pattern from it must then pick up the neighbours at x = 5 and x = 25, which
      // the count of three confirms.
      PatternIndicator* line = new RectangularPatternIndicator(middles[r]->GetOrigin(),
                                                               Dir(1, 0, 0), Dir(1, 0, 0), 10, 0);
      ASSERT_TRUE(finder.AddRectangularPatternIndicator(line, middles[r], list));
      rows[r] = line->CreatePatternDataUnit(FeaturePatternFinder::PatternGroupTypePlanar, group, {},
                                            index, finder.TestGetGroupFaceTags());
      // The pattern stands on its own once created, so the indicator can go.
      delete line;
      ASSERT_NE(rows[r], nullptr);
      ASSERT_EQ(rows[r]->GetNumberOfNonMissingOccurrences(), 3u);
    }
    // Both sets hold one row with three holes at the spacing 10, so neither coverage nor spacing
    // can separate them and the preference between the two patterns is asked.
    PatternDataUnit* winner = rows[smallestRow];
    PatternDataUnit* loser = rows[1 - smallestRow];
    FeaturePatternFinder::PatternsInfos sets(2);
    sets[winnerFirst ? 0 : 1].patterns = {winner};
    sets[winnerFirst ? 1 : 0].patterns = {loser};
    PatternDataUnitsInfo best;
    finder.TestFindBestPatternsInfoArray(sets, best);
    ASSERT_EQ(best.patterns.size(), 1u);
    EXPECT_EQ(best.patterns[0], winner) << winnerFirst;
    // The loser was deleted by the search; the winner comes back in best and is left to the
    // caller.
    delete winner;
  }
  EXPECT_TRUE(kwmtest::Valid(block));
  // Each of the six cells is 10 x 10 x 30 = 3000, less a through hole of radius 2, which is pi * 4
  // * 30 = 120 pi.
  EXPECT_NEAR(kwmtest::Volume(block), 6 * (3000 - 120 * M_PI), 1e-6);
}

}  // namespace
}  // namespace modeltest
