// The feature-pattern search on holes found in real bodies: grids, rows, squares that are also
// circles, bolt circles, too few holes; a second call forgets the first; the result does not
// depend on where the records sit in memory; the grouping steps on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "finders/patterns/RectangularPatternDataUnit.h"
#include "finders/patterns/RectangularPatternIndicator.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Features = FeaturePatternFinder::Features;
using Groups = FeaturePatternFinder::Groups;
using Finder = FeaturePatternFinder;

// Written as bits, 7 is 1 + 2 + 4 and 15 is 1 + 2 + 4 + 8. A type given a higher bit would stay
// out of these searches until the number here grows.
constexpr auto kAllGroups = static_cast<Finder::PatternGroupType>(7);
constexpr auto kAllIndicators = static_cast<Finder::PatternIndicatorType>(15);

// What a found pattern is, for comparing runs.
struct Found {
  ZEM::PatternShape shape;
  // Positions in the feature list given to FindPatterns, not pointers, which lets runs over
  // different copies of the records be compared.
  std::vector<int> indices;
  // Compares the indices in order, so the same holes walked from another corner count as a
  // different pattern. Spacings and origins take no part.
  bool operator==(const Found&) const = default;
};

// Keeps the finder's own order of patterns, so a run that finds the same ones in another order
// also compares unequal.
std::vector<Found> Describe(const Finder& finder) {
  std::vector<Found> out;
  for (const PatternDataUnit* p : finder.GetFoundPatterns())
    out.push_back({p->GetPatternShape(), p->GetIndices()});
  return out;
}

class FeaturePatternFinderTest : public SessionTest {
 protected:
  // The finder that made the records stays in a member after the return, and the tests do not
  // delete hole records. Each call replaces that finder, so use only the holes of the latest call.
  // Success is not checked here: every test asserts the number of holes before it goes on.
  Features FindHoles(int32_t body) {
    m_holeFinder = std::make_unique<FeatureFinder>(*m_session);
    auto* options = new FindGeometricHoleFeaturesOptions(m_session);
    std::vector<HoleFeatureDataUnit*> holes;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_holeFinder->FindHoles({ZEMBody(body)}, options, holes, result);
    // The options are released through Destroy, not delete, and only once the search that reads
    // them is over.
    options->Destroy();
    // The pattern search works on base-class pointers, so the hole pointers are converted one by
    // one; a test that needs the hole type casts back.
    return Features(holes.begin(), holes.end());
  }
  // Finds a hole by its centre in x and y, whatever its z, because the order in which holes are
  // found need not be the order in which they were made. Gives -1 when none lies within 1e-6, so
  // check the centre before using the result as a subscript.
  static int At(const Features& holes, double x, double y) {
    for (size_t i = 0; i < holes.size(); ++i)
      if (std::hypot(holes[i]->GetOrigin().x - x, holes[i]->GetOrigin().y - y) < 1e-6)
        return static_cast<int>(i);
    return -1;
  }
  std::unique_ptr<FeatureFinder> m_holeFinder;
};

TEST_F(FeaturePatternFinderTest, GridsRowsSquaresAndCirclesOfRealHoles) {
  struct Case {
    const char* what;
    // A function rather than a body, so that each solid is built just before its own checks.
    std::function<int32_t()> make;
    // Worked out by hand from the solid less its holes. The flange is 10 thick with radius 50, a
    // bore of radius 20 and six holes of radius 3: 2500 - 400 - 6 * 9 = 2046, times 10 pi.
    double volume;
    size_t holes;
    // In the order the finder lists them: the square's grid must come before its circle.
    std::vector<ZEM::PatternShape> shapes;
  } cases[] = {
      {"3 x 3 grid", [] { return fx::BlockWithHoleGrid(3, 3); }, 900 * 30 - 9 * 4 * M_PI * 30, 9,
       {ZEM::PatternShapeRectangular}},
      {"row of 4", [] { return fx::BlockWithHoleGrid(4, 1); }, 400 * 30 - 4 * 4 * M_PI * 30, 4,
       {ZEM::PatternShapeLinear}},
      {"square of 4: a grid and a circle", [] { return fx::BlockWithHoleGrid(2, 2); },
       400 * 30 - 4 * 4 * M_PI * 30, 4, {ZEM::PatternShapeRectangular, ZEM::PatternShapeCircular}},
      {"two holes: none", [] { return fx::BlockWithHoleGrid(2, 1); }, 200 * 30 - 2 * 4 * M_PI * 30,
       2, {}},
      {"bolt circle of 6 about a bore", [] { return fx::BoltCircleFlange(6); },
       M_PI * 10 * (2500 - 400 - 6 * 9), 7, {ZEM::PatternShapeCircular}},
  };
  for (const Case& c : cases) {
    const int32_t body = c.make();
    ASSERT_NE(body, 0) << c.what;
    Features holes = FindHoles(body);
    ASSERT_EQ(holes.size(), c.holes) << c.what;
    Finder finder(m_session);
    EXPECT_EQ(finder.FindPatterns(holes, kAllGroups, kAllIndicators), c.shapes.size()) << c.what;
    std::vector<ZEM::PatternShape> shapes;
    for (const PatternDataUnit* p : finder.GetFoundPatterns()) shapes.push_back(p->GetPatternShape());
    EXPECT_EQ(shapes, c.shapes) << c.what;
    // The search only reads the body, so it must still be valid and have the volume it was built
    // with.
    EXPECT_TRUE(kwmtest::Valid(body)) << c.what;
    EXPECT_NEAR(kwmtest::Volume(body), c.volume, 1e-6 * c.volume) << c.what;
  }
}

TEST_F(FeaturePatternFinderTest, AGridNamesEveryHoleAndASquareIsACircleInTurningOrder) {
  const int32_t grid = fx::BlockWithHoleGrid(3, 3);
  Features holes = FindHoles(grid);
  ASSERT_EQ(holes.size(), 9u);
  Finder finder(m_session);
  ASSERT_EQ(finder.FindPatterns(holes, kAllGroups, kAllIndicators), 1u);
  const auto* found = dynamic_cast<const RectangularPatternDataUnit*>(finder.GetFoundPatterns()[0]);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetXCount(), 3);
  EXPECT_EQ(found->GetYCount(), 3);
  EXPECT_NEAR(found->GetXSpacing(), 10, 1e-9);
  // Sorted because the corner and direction the grid starts from are not the point here, only that
  // each of the nine holes appears exactly once.
  std::vector<int> indices = found->GetIndices();
  std::sort(indices.begin(), indices.end());
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "input positions";

  const int32_t square = fx::BlockWithHoleGrid(2, 2);
  holes = FindHoles(square);
  ASSERT_EQ(holes.size(), 4u);
  // The same finder is used again: had the first result been kept, the count would be 3. The
  // pattern behind found belongs to that first result and is not touched after this call.
  ASSERT_EQ(finder.FindPatterns(holes, kAllGroups, kAllIndicators), 2u) << "the grid is forgotten";
  const std::vector<int> corners = finder.GetFoundPatterns()[0]->GetIndices();
  ASSERT_EQ(corners.size(), 4u);
  const auto* circle = dynamic_cast<const CircularPatternDataUnit*>(finder.GetFoundPatterns()[1]);
  ASSERT_NE(circle, nullptr);
  // The grid lists its cells row by row, so corners 0 and 1 are one side and 2 and 3 the opposite
  // one. Going round the square means taking the last two in reverse: 0, 1, 3, 2.
  EXPECT_EQ(circle->GetIndices(), (std::vector<int>{corners[0], corners[1], corners[3], corners[2]}));
  EXPECT_EQ(circle->GetCount(), 4);
  EXPECT_NEAR(circle->GetSpacing(), M_PI / 2, 1e-12);
  // Half the diagonal of a square of side 10: 10 * sqrt(2) / 2, about 7.07.
  EXPECT_NEAR(circle->GetRadius(), 5 * std::sqrt(2.0), 1e-9);
  // The holes stand at 5 and 15 in both directions, so the middle is 10. The z is taken from the
  // circle itself, so only x and y are tested.
  EXPECT_TRUE(Vec::IsEqual(circle->GetCentre(), Vec(10, 10, circle->GetCentre().z)));
  EXPECT_EQ(circle->GetCircularPatternSpacingType(), ZEM::CircularPatternSpacingTypeClosed);
  for (int32_t body : {grid, square}) EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(square), 400 * 30 - 4 * 4 * M_PI * 30, 1e-6);
}

// A grid and a bolt circle off the grid's lattice on one plate: both found, the grid first.
TEST_F(FeaturePatternFinderTest, AHoleGridAndABoltCircleOnOnePlate) {
  // The nine grid centres must go in before the six of the circle: the expected indices are split
  // after the ninth further down.
  std::vector<std::pair<double, double>> centres;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) centres.emplace_back(20 + 10 * i, 20 + 10 * j);
  // Centred at (143, 57), while the grid's coordinates are multiples of 10, so the circle's centre
  // is off the lattice. The first two holes are at (163, 57) and about (153, 74.32).
  for (int k = 0; k < 6; ++k)
    centres.emplace_back(143 + 20 * std::cos(k * M_PI / 3), 57 + 20 * std::sin(k * M_PI / 3));
  const int32_t plate = fx::PlateWithHoles(centres, 200, 100);
  ASSERT_NE(plate, 0);
  Features holes = FindHoles(plate);
  ASSERT_EQ(holes.size(), 15u);
  Finder finder(m_session);
  EXPECT_EQ(finder.FindPatterns(holes, kAllGroups, kAllIndicators), 2u);
  ASSERT_EQ(finder.GetFoundPatterns().size(), 2u);
  const PatternDataUnit* grid = finder.GetFoundPatterns()[0];
  const auto* circle = dynamic_cast<const CircularPatternDataUnit*>(finder.GetFoundPatterns()[1]);
  EXPECT_EQ(grid->GetPatternShape(), ZEM::PatternShapeRectangular);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetCount(), 6);
  std::vector<int> inGrid = grid->GetIndices(), onCircle = circle->GetIndices(), expected;
  std::sort(inGrid.begin(), inGrid.end());
  std::sort(onCircle.begin(), onCircle.end());
  // Turns each centre into the place of its hole in the input, which is what the patterns name. A
  // hole that was not found would give -1 and fail the comparison.
  for (const auto& [x, y] : centres) expected.push_back(At(holes, x, y));
  std::vector<int> gridHoles(expected.begin(), expected.begin() + 9);
  std::vector<int> circleHoles(expected.begin() + 9, expected.end());
  std::sort(gridHoles.begin(), gridHoles.end());
  std::sort(circleHoles.begin(), circleHoles.end());
  EXPECT_EQ(inGrid, gridHoles);
  EXPECT_EQ(onCircle, circleHoles);
  EXPECT_TRUE(Vec::IsEqual(circle->GetCentre(), Vec(143, 57, circle->GetCentre().z)));
  EXPECT_TRUE(kwmtest::Valid(plate));
  EXPECT_NEAR(kwmtest::Volume(plate), 200 * 100 * 10 - 15 * 4 * M_PI * 10, 1e-6);
}

// Copies of the holes made in a shuffled order, among other allocations, listed in the same
// order: the same patterns with the same indices.
TEST_F(FeaturePatternFinderTest, TheResultDoesNotDependOnAddresses) {
  std::vector<std::pair<double, double>> centres;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      if (i != 2 || j != 1) centres.emplace_back(10 + 10 * i, 10 + 10 * j);
  for (int k = 0; k < 5; ++k) centres.emplace_back(33 + 40 * k, 83);
  const int32_t plate = fx::PlateWithHoles(centres, 220, 100);
  ASSERT_NE(plate, 0);
  const Features holes = FindHoles(plate);
  ASSERT_EQ(holes.size(), centres.size());
  // Copies the pointers only: the reference search works on the very records that are copied for
  // the runs below.
  Features first = holes;
  Finder reference(m_session);
  reference.FindPatterns(first, kAllGroups, kAllIndicators);
  const std::vector<Found> expected = Describe(reference);
  // Without this, runs that all found nothing would agree and prove nothing.
  EXPECT_GE(expected.size(), 2u);
  // A fixed seed, so that a failing run can be repeated.
  std::mt19937 random(7);
  for (int run = 0; run < 4; ++run) {
    std::vector<size_t> order(holes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<std::unique_ptr<HoleFeatureDataUnit>> copies(holes.size());
    std::vector<std::unique_ptr<char[]>> spacers;
    for (size_t i : order) {
      // Blocks of 1 to 449 bytes, held until the run ends, so that the copies do not simply land
      // one after another.
      spacers.emplace_back(new char[1 + 64 * (random() % 8)]);
      // Made in shuffled order but stored at the hole's own place, so the input list keeps its
      // order and only the addresses change between runs.
      copies[i] = std::make_unique<HoleFeatureDataUnit>(*static_cast<HoleFeatureDataUnit*>(holes[i]));
    }
    Features input;
    for (const auto& copy : copies) input.push_back(copy.get());
    Finder finder(m_session);
    finder.FindPatterns(input, kAllGroups, kAllIndicators);
    EXPECT_EQ(Describe(finder), expected) << "run " << run;
  }
  EXPECT_TRUE(kwmtest::Valid(plate));
}

// Three rows of a grid and a skew grid before them: records only for the rows, so record i
// stands for row i; the rows' pattern found over the records names the rows' places in the list.
TEST_F(FeaturePatternFinderTest, PatternsOfPatternsWithASkewGridPresent) {
  const int32_t block = fx::BlockWithHoleGrid(3, 3);
  const Features holes = FindHoles(block);
  ASSERT_EQ(holes.size(), 9u);
  const Dir x(1, 0, 0);
  std::vector<std::unique_ptr<PatternDataUnit>> owned;
  std::vector<PatternDataUnit*> found;
  // The second row is shifted by one column: a step of 10 * sqrt(2) along (1, 1) / sqrt(2) is (10,
  // 10), which leads from (5, 5) to (15, 15) and from (15, 5) to (25, 15).
  owned.push_back(std::make_unique<RectangularPatternDataUnit>(
      ZEM::PatternShapeRectangularSkew, std::vector<int>{At(holes, 5, 5), At(holes, 15, 5),
                                                         At(holes, 15, 15), At(holes, 25, 15)},
      2, 2, x, Dir(Vec(1, 1, 0) / std::sqrt(2.0)), 10, 10 * std::sqrt(2.0), holes[0]->GetOrigin()));
  // Each row is a 3 by 1 pattern starting at its leftmost hole. With a single cell across, the
  // second direction and its spacing of 0 have no effect on where the cells lie.
  for (int j = 0; j < 3; ++j) {
    std::vector<int> row;
    for (int i = 0; i < 3; ++i) row.push_back(At(holes, 5 + 10 * i, 5 + 10 * j));
    owned.push_back(std::make_unique<RectangularPatternDataUnit>(
        ZEM::PatternShapeLinear, row, 3, 1, x, x, 10, 0, holes[row[0]]->GetOrigin()));
  }
  // Borrowed pointers, owned by the list above: the skew grid is at place 0 and the rows at 1, 2
  // and 3.
  for (const auto& p : owned) found.push_back(p.get());
  Features skewOnly;
  EXPECT_FALSE(Finder::PatternDataUnitToFeatureDataUnit({found[0]}, holes, skewOnly))
      << "a skew grid last gives no record";
  EXPECT_TRUE(skewOnly.empty());

  // Filtering first keeps records and patterns in step, so that record i comes from recorded[i].
  // Over the unfiltered list, place 0 would be the skew grid, which has no record.
  std::vector<PatternDataUnit*> recorded = Finder::PatternsGivingRecords(found);
  ASSERT_EQ(recorded, (std::vector<PatternDataUnit*>{found[1], found[2], found[3]}));
  Features records;
  ASSERT_TRUE(Finder::PatternDataUnitToFeatureDataUnit(recorded, holes, records));
  ASSERT_EQ(records.size(), 3u);
  Finder second(m_session);
  ASSERT_EQ(second.FindPatterns(records, kAllGroups, kAllIndicators), 1u);
  std::vector<PatternDataUnit*> ofPatterns = second.GetFoundPatterns();
  // Must come before the renumbering, since it is handed recorded and records and so needs indices
  // that still count in those lists.
  PatternDataUnit::AlignPatterns(ofPatterns, recorded, records, holes);
  // Carries an index from the filtered list to the full one: record 0 is recorded[0], which is
  // found[1], so 0, 1, 2 become 1, 2, 3.
  Finder::RenumberPatternOfPatterns(ofPatterns[0], recorded, found);
  std::vector<int> rows = ofPatterns[0]->GetIndices();
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3})) << "the rows' places among the found patterns";
  // The conversion made these records for the caller, who has to delete them, unlike the hole
  // records.
  for (FeatureDataUnit* r : records) delete r;
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 900 * 30 - 9 * 4 * M_PI * 30, 1e-6);
}

TEST_F(FeaturePatternFinderTest, GroupingSteps) {
  // A row of three: one planar group; two holes make none, and parallel axes no radial group.
  const int32_t grid = fx::BlockWithHoleGrid(3, 1);
  Features holes = FindHoles(grid);
  ASSERT_EQ(holes.size(), 3u);
  Finder finder(m_session);
  Groups signatures, planar, general;
  // The three holes are alike, so they fall under one signature; grouping then works within that
  // set.
  finder.TestDivideFeaturesBySignature(holes, signatures);
  ASSERT_EQ(signatures.size(), 1u);
  EXPECT_EQ(finder.TestGroupFeatures(signatures[0], planar, Finder::PatternGroupTypePlanar), 1u);
  EXPECT_EQ(planar[0], holes);
  Features two(holes.begin(), holes.begin() + 2);
  EXPECT_EQ(finder.TestGroupFeatures(two, planar, Finder::PatternGroupTypePlanar), 0u);
  EXPECT_EQ(finder.TestGroupFeatures(holes, planar, Finder::PatternGroupTypeRadial), 0u)
      << "parallel axes do not meet";
  // General groups: the planes x = const (one hole each) fail; y = const holds all three.
  EXPECT_EQ(finder.TestGenerateGeneralGroups(holes, general), 1u);
  ASSERT_EQ(general.size(), 1u);
  // A copy, because the elimination edits the list it is given and general[0] is needed again
  // below.
  Groups withPlanar = general;
  // The last list holds groups already known; a group with the same members as one of them is
  // dropped.
  finder.TestEliminateDuplicateGroups(withPlanar, {}, {holes});
  EXPECT_TRUE(withPlanar.empty()) << "the general group is the planar one";
  Groups twice = {general[0], Features(general[0].rbegin(), general[0].rend())};
  finder.TestEliminateDuplicateGroups(twice, {}, {});
  EXPECT_EQ(twice.size(), 1u) << "the same members in another order";
  EXPECT_TRUE(kwmtest::Valid(grid));
}

// Counterbored through holes, one of them turned end for end: it matches the first only turned
// back, joins the row so, and stays turned after the search.
TEST_F(FeaturePatternFinderTest, AHoleThatMatchesOnlyTurnedStaysTurned) {
  const int32_t plate = fx::PlateWithMixedHoles("tttt");
  ASSERT_NE(plate, 0);
  Features holes = FindHoles(plate);
  ASSERT_EQ(holes.size(), 4u);
  auto* odd = static_cast<HoleFeatureDataUnit*>(holes[2]);
  ASSERT_TRUE(odd->Flip());
  // Makes sure the turn took effect; otherwise the check after the search would pass even if the
  // search had turned nothing.
  ASSERT_FALSE(Vec::IsCoincident(odd->GetZAxis(), holes[0]->GetZAxis()));
  Finder finder(m_session);
  ASSERT_EQ(finder.FindPatterns(holes, kAllGroups, kAllIndicators), 1u);
  EXPECT_EQ(finder.GetFoundPatterns()[0]->GetPatternShape(), ZEM::PatternShapeLinear);
  // The shape alone is not enough, since a row with a gap at the odd hole would be linear too; all
  // four must be filled.
  EXPECT_EQ(finder.GetFoundPatterns()[0]->GetNumberOfNonMissingOccurrences(), 4u);
  EXPECT_TRUE(Vec::IsCoincident(odd->GetZAxis(), holes[0]->GetZAxis())) << "turned back";
  EXPECT_TRUE(Vec::IsEqual(odd->GetOrigin(), Vec(25, 10, 10)));
  EXPECT_TRUE(kwmtest::Valid(plate));
  EXPECT_NEAR(kwmtest::Volume(plate), fx::PlateWithMixedHolesVolume("tttt"), 1e-6);
}

// A feature keeps its eight nearest distances: a perpendicular neighbour at the ninth takes no
// part in its grids, and does once a nearer distance goes; one at the feature's own place is no
// neighbour at all.
TEST(FeaturePatternFinderIndicators, OnlyTheEightNearestDistancesCount) {
  // The holes differ in origin alone, so nothing but their distances decides which neighbours
  // count.
  auto hole = [](const Vec& origin) {
    return std::make_unique<HoleFeatureDataUnit>(
        ZEM::HoleFeatureTypeBlind, origin, Dir(0, 0, -1), Dir(1, 0, 0), std::vector<int>{1},
        std::vector<int>{}, 0, HoleSignatureUnit(), 0.0, 0.0, origin + Vec(0, 0, -5), 2);
  };
  const Vec diagonal = Vec(1, 1, 0) / std::sqrt(2.0);
  // With 7 fillers the distances from the first hole are 1, then 2 to 8, which makes eight, so 9
  // is the ninth and drops out. With 6 they end at 7, and 9 is the eighth. Were the hole at the
  // same place counted as distance 0, 9 would drop out here too.
  for (int fillers : {7, 6}) {
    std::vector<std::unique_ptr<HoleFeatureDataUnit>> owned;
    owned.push_back(hole(Vec()));
    owned.push_back(hole(Vec()));  // at the same place
    owned.push_back(hole(Vec(1, 0, 0)));
    // Placed on the diagonal, at distance t from the first hole and perpendicular to neither the
    // neighbour in x nor the one in y, so they use up distances without making a right angle with
    // either.
    for (int t = 2; t < 2 + fillers; ++t) owned.push_back(hole(diagonal * t));
    owned.push_back(hole(Vec(0, 9, 0)));
    Features group;
    for (const auto& h : owned) group.push_back(h.get());
    Finder finder(nullptr);
    // The indicator step is called on its own here, not through FindPatterns, so the feature index
    // has to be made by hand first.
    finder.TestMakeFeatureIndex(group);
    Finder::Indicators indicators;
    finder.TestFindPatternIndicatorsInGroup(Finder::PatternGroupTypePlanar, group,
                                            Finder::PatternIndicatorTypeRectangular, indicators);
    int crossing = 0;
    for (const auto& [count, indicator] : indicators) {
      const auto* grid = dynamic_cast<const RectangularPatternIndicator*>(indicator);
      // Looks for the grid with steps 1 and 9. The product is 1 * 9 = 9 whichever of the two
      // directions comes first.
      if (grid != nullptr && std::fabs(grid->GetXSpacing() * grid->GetYSpacing() - 9) < 1e-9)
        ++crossing;
      // The step hands its indicators over to the caller, so every one is deleted, including those
      // that are not counted.
      delete indicator;
    }
    EXPECT_EQ(crossing, fillers == 7 ? 0 : 1) << fillers << " distances between";
  }
}

}  // namespace
}  // namespace modeltest
