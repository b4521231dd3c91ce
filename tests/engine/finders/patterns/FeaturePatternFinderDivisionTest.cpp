// Division of found grids and rows at their empty rows and columns: each piece is shrunk to the
// box its occurrences fill and keeps the frame of the whole; pieces of fewer than three cells
// are dropped; circles, skew grids and an option left off keep the pattern whole. Then the
// same on a real block of holes, and the pieces filed into candidate sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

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

namespace fx = zem::fixtures;
using Features = FeaturePatternFinder::Features;

// Cells 0 .. x y - 1 in row order, with the listed ones missing.
std::vector<int> Cells(int x, int y, const std::vector<int>& missing) {
  std::vector<int> cells;
  for (int k = 0; k < x * y; ++k)
    cells.push_back(std::find(missing.begin(), missing.end(), k) == missing.end() ? k : -1);
  return cells;
}

std::unique_ptr<RectangularPatternDataUnit> Grid(int x, int y, const std::vector<int>& cells,
                                                 ZEM::PatternShape shape) {
  return std::make_unique<RectangularPatternDataUnit>(shape, cells, x, y, Dir(1, 0, 0),
                                                      Dir(0, 1, 0), 10, 20, Vec(1, 2, 3));
}

struct Piece {
  int x, y;
  ZEM::PatternShape shape;
  std::vector<int> cells;
  Vec origin;
};

TEST(FeaturePatternDivision, GridsAreCutAtEmptyRowsAndColumns) {
  const auto rect = ZEM::PatternShapeRectangular;
  const auto line = ZEM::PatternShapeLinear;
  struct Row {
    const char* what;
    int x, y;
    std::vector<int> cells;
    ZEM::PatternShape shape;
    bool divide;
    bool divided;
    std::vector<Piece> pieces;  // when divided
  } rows[] = {
      {"4 by 4, third column empty",
       4,
       4,
       Cells(4, 4, {2, 6, 10, 14}),
       rect,
       true,
       true,
       {{2, 4, rect, {0, 1, 4, 5, 8, 9, 12, 13}, Vec(1, 2, 3)},
        {1, 4, line, {3, 7, 11, 15}, Vec(31, 2, 3)}}},
      {"1 by 5, middle missing: two pairs, nothing left",
       5,
       1,
       Cells(5, 1, {2}),
       line,
       true,
       true,
       {}},
      {"empty row; the last row shrinks to the two cells it holds",
       4,
       4,
       Cells(4, 4, {8, 9, 10, 11, 12, 13}),
       rect,
       true,
       true,
       {{4, 2, rect, {0, 1, 2, 3, 4, 5, 6, 7}, Vec(1, 2, 3)}}},
      {"an empty corner row and column shrink away",
       4,
       3,
       Cells(4, 3, {0, 1, 2, 3, 4, 8}),
       rect,
       true,
       true,
       {{3, 2, rect, {5, 6, 7, 9, 10, 11}, Vec(11, 22, 3)}}},
      {"no empty row or column", 3, 3, Cells(3, 3, {4}), rect, true, false, {}},
      {"option off", 4, 4, Cells(4, 4, {2, 6, 10, 14}), rect, false, false, {}},
      {"skew grid",
       4,
       4,
       Cells(4, 4, {2, 6, 10, 14}),
       ZEM::PatternShapeRectangularSkew,
       true,
       false,
       {}},
  };
  for (const Row& row : rows) {
    FeaturePatternFinder finder(nullptr);
    finder.SetDivideFoundPatternsOption(row.divide);
    auto whole = Grid(row.x, row.y, row.cells, row.shape);
    std::vector<PatternDataUnit*> pieces;
    ASSERT_EQ(finder.TestDivideFoundPattern(whole.get(), pieces), row.divided) << row.what;
    if (!row.divided) {
      EXPECT_EQ(pieces, std::vector<PatternDataUnit*>{whole.get()}) << row.what;
      continue;
    }
    ASSERT_EQ(pieces.size(), row.pieces.size()) << row.what;
    for (size_t k = 0; k < pieces.size(); ++k) {
      std::unique_ptr<PatternDataUnit> owned(pieces[k]);
      auto* piece = dynamic_cast<RectangularPatternDataUnit*>(pieces[k]);
      ASSERT_NE(piece, nullptr) << row.what;
      const Piece& want = row.pieces[k];
      EXPECT_EQ(piece->GetXCount(), want.x) << row.what;
      EXPECT_EQ(piece->GetYCount(), want.y) << row.what;
      EXPECT_EQ(piece->GetPatternShape(), want.shape) << row.what;
      EXPECT_EQ(piece->GetIndices(), want.cells) << row.what;
      EXPECT_TRUE(Vec::IsEqual(piece->GetOrigin(), want.origin)) << row.what;
      EXPECT_DOUBLE_EQ(piece->GetXSpacing(), 10);
      EXPECT_DOUBLE_EQ(piece->GetYSpacing(), 20);
    }
  }
  // A circle stays whole.
  FeaturePatternFinder finder(nullptr);
  finder.SetDivideFoundPatternsOption(true);
  CircularPatternDataUnit circle(ZEM::PatternShapeCircular, {0, -1, 2, -1}, 4, Dir(0, 0, 1),
                                 M_PI / 2, Vec(), 5, ZEM::CircularPatternSpacingTypeClosed);
  std::vector<PatternDataUnit*> pieces;
  EXPECT_FALSE(finder.TestDivideFoundPattern(&circle, pieces));
  EXPECT_EQ(pieces, std::vector<PatternDataUnit*>{&circle});
  EXPECT_TRUE(finder.TestDivideFoundPattern(nullptr, pieces));
  EXPECT_TRUE(pieces.empty());
  // A row divided into no pieces leaves no trace among the candidate sets.
  FeaturePatternFinder::PatternsInfos sets;
  finder.TestAddPatternDataUnit(Grid(5, 1, Cells(5, 1, {2}), ZEM::PatternShapeLinear).release(),
                                sets);
  EXPECT_TRUE(sets.empty());
}

TEST(FeaturePatternDivision, RegionsBetweenEmptyRowsAndColumns) {
  FeaturePatternFinder finder(nullptr);
  std::vector<std::vector<int>> regions;
  // Empty rows 1 and 2 (adjacent) and column 0: the band between the rows is enumerated empty.
  EXPECT_EQ(finder.TestEnumerateAllRegions(3, 4, {1, 2}, {0}, regions), 6u);
  EXPECT_EQ(
      regions,
      (std::vector<std::vector<int>>{
          {0, 0, 0, -1}, {2, 0, 1, -1}, {3, 0, 3, -1}, {0, 1, 0, 2}, {2, 1, 1, 2}, {3, 1, 3, 2}}));
  // An x count of 0: every row is empty.
  RectangularPatternDataUnit none(ZEM::PatternShapeRectangular, {}, 0, 2, Dir(1, 0, 0),
                                  Dir(0, 1, 0), 1, 1, Vec());
  std::vector<int> rows;
  finder.TestFindEmptyRows(&none, rows);
  EXPECT_EQ(rows, (std::vector<int>{0, 1}));
}

class FeaturePatternDivisionOnABody : public SessionTest {};

// A real 4 by 4 block of holes whose third column is left out of the group: the grid made from
// a corner hole has that column empty, and divides into a 2 by 4 grid and a column of four,
// which go to two candidate sets.
TEST_F(FeaturePatternDivisionOnABody, AGridWithAnEmptyColumnBecomesTwoPieces) {
  const int32_t block = fx::BlockWithHoleGrid(4, 4);
  ASSERT_NE(block, 0);
  FeatureFinder holeFinder(*m_session);
  auto* options = new FindGeometricHoleFeaturesOptions(m_session);
  std::vector<HoleFeatureDataUnit*> holes;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_EQ(holeFinder.FindHoles({ZEMBody(block)}, options, holes, result), 16);
  options->Destroy();
  Features group;
  FeatureDataUnit* corner = nullptr;
  for (HoleFeatureDataUnit* hole : holes) {
    const Vec& p = hole->GetOrigin();
    if (std::fabs(p.x - 25) < 1e-6) continue;  // the third column
    group.push_back(hole);
    if (std::fabs(p.x - 5) < 1e-6 && std::fabs(p.y - 5) < 1e-6) corner = hole;
  }
  ASSERT_EQ(group.size(), 12u);
  ASSERT_NE(corner, nullptr);
  std::map<FeatureDataUnit*, int> index;
  for (size_t k = 0; k < group.size(); ++k) index.emplace(group[k], static_cast<int>(k));

  FeaturePatternFinder finder(m_session);
  finder.TestMakeFeatureIndex(group);
  finder.SetDivideFoundPatternsOption(true);
  FeaturePatternFinder::Indicators list;
  PatternIndicator* indicator =
      new RectangularPatternIndicator(corner->GetOrigin(), Dir(1, 0, 0), Dir(0, 1, 0), 10, 10);
  ASSERT_TRUE(finder.AddRectangularPatternIndicator(indicator, corner, list));
  PatternDataUnit* whole = indicator->CreatePatternDataUnit(
      FeaturePatternFinder::PatternGroupTypePlanar, group, {}, index, {});
  delete indicator;
  ASSERT_NE(whole, nullptr);
  auto* grid = dynamic_cast<RectangularPatternDataUnit*>(whole);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetXCount(), 4);
  EXPECT_EQ(grid->GetYCount(), 4);
  EXPECT_EQ(grid->GetNumberOfMissingOccurrences(), 4u);

  // Filing divides it (the whole is deleted) and puts the two pieces in sets of their own.
  FeaturePatternFinder::PatternsInfos sets;
  finder.TestAddPatternDataUnit(whole, sets);
  ASSERT_EQ(sets.size(), 2u);
  std::vector<int> covered;
  for (const PatternDataUnitsInfo& set : sets) {
    ASSERT_EQ(set.patterns.size(), 1u);
    const auto* piece = dynamic_cast<const RectangularPatternDataUnit*>(set.patterns[0]);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetNumberOfMissingOccurrences(), 0u);
    for (int k : piece->GetIndices()) covered.push_back(k);
    // Every cell holds the hole that stands where the cell does.
    for (int j = 0; j < piece->GetYCount(); ++j)
      for (int i = 0; i < piece->GetXCount(); ++i) {
        const Vec at = piece->GetOrigin() + piece->GetXDirection() * (i * piece->GetXSpacing()) +
                       piece->GetYDirection() * (j * piece->GetYSpacing());
        const int k = piece->GetIndices()[static_cast<size_t>(j * piece->GetXCount() + i)];
        EXPECT_TRUE(Vec::IsEqual(group[static_cast<size_t>(k)]->GetOrigin(), at));
      }
  }
  const auto* first = dynamic_cast<const RectangularPatternDataUnit*>(sets[0].patterns[0]);
  EXPECT_EQ(first->GetPatternShape(), ZEM::PatternShapeRectangular);
  EXPECT_EQ(first->GetXCount() * first->GetYCount(), 8);
  EXPECT_EQ(sets[1].patterns[0]->GetPatternShape(), ZEM::PatternShapeLinear);
  std::sort(covered.begin(), covered.end());
  std::vector<int> all(12);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(covered, all);
  for (PatternDataUnitsInfo& set : sets)
    for (PatternDataUnit* p : set.patterns) delete p;
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 16 * (3000 - 120 * M_PI), 1e-6);
}

}  // namespace
}  // namespace modeltest
