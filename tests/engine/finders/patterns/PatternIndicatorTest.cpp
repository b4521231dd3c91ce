// Pattern indicators on the holes of real bodies: which kinds a feature and its nearest
// neighbours give (a row, an L, a ring, a triple about a bore), the merging of equivalent
// indicators, the patterns they build over a group (grids, closed circles, open arcs), and
// their four-line texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/CircularPatternIndicator.h"
#include "finders/patterns/CircularThreeOccWithCenterPatternIndicator.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "finders/patterns/RectangularPatternDataUnit.h"
#include "finders/patterns/RectangularPatternIndicator.h"
#include "fixtures/Fixtures.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Features = FeaturePatternFinder::Features;
using Indicators = FeaturePatternFinder::Indicators;
using DistanceClasses = FeaturePatternFinder::DistanceClasses;

// The group type matters to the circular searches: an L of three holes gives a quarter-turn circle
// in a general group and none in a planar one.
constexpr FeaturePatternFinder::PatternGroupType kPlanar =
    FeaturePatternFinder::PatternGroupTypePlanar;
constexpr FeaturePatternFinder::PatternGroupType kGeneral =
    FeaturePatternFinder::PatternGroupTypeGeneral;

// Deletes the indicators of a list.
struct IndicatorList {
  // Each entry pairs a count of filed exemplars with an owned indicator pointer. An indicator
  // filed here must not be deleted elsewhere; one that was displaced from the list is the test's
  // own to delete.
  Indicators list;
  ~IndicatorList() {
    for (auto& entry : list) delete entry.second;
  }
};

// Synthetic holes along z (for arcs no fixture has).
struct Holes {
  // Held by pointer so that the addresses handed out in features stay good when this vector grows.
  std::vector<std::unique_ptr<HoleFeatureDataUnit>> owned;
  // The same holes as raw pointers in the order they were added. That order is the input order
  // which the tests index by.
  Features features;
  HoleFeatureDataUnit* Add(const Vec& origin, const Vec& axis = Vec(0, 0, -1)) {
    owned.push_back(std::make_unique<HoleFeatureDataUnit>(
        ZEM::HoleFeatureTypeBlind, origin, Dir(axis), Dir::AnyPerpendicular(axis),
        std::vector<int>{1}, std::vector<int>{}, 0, HoleSignatureUnit(), 0.0, 0.0, origin, 2));
    features.push_back(owned.back().get());
    return owned.back().get();
  }
};

// Maps each feature to its place in the group; the numbers in a pattern's cells are these places.
// The key is the address, so a copied hole at the same spot gets a number of its own, while a
// pointer listed twice would keep its first number.
std::map<FeatureDataUnit*, int> IndexOf(const Features& group) {
  std::map<FeatureDataUnit*, int> index;
  for (size_t k = 0; k < group.size(); ++k) index.emplace(group[k], static_cast<int>(k));
  return index;
}

class PatternIndicatorTest : public SessionTest {
 protected:
  // The order matters: the pattern finder points at holes owned by the hole finders, so it goes
  // first. The bodies are deleted while the session is still up, hence before the base class tears
  // down. Each body must still be valid after the searches.
  void TearDown() override {
    m_finder.reset();
    m_holeFinders.clear();
    for (int32_t body : m_bodies) {
      EXPECT_TRUE(kwmtest::Valid(body));
      LX_ENTITY_delete(1, &body);
    }
    SessionTest::TearDown();
  }
  // The holes of the body off the z axis, sorted by y then x; the finder is made over them so
  // that they are its input features.
  Features HolesOf(int32_t body, double expectedVolume) {
    // Recorded before anything else so that TearDown deletes the body whatever the checks below
    // find.
    m_bodies.push_back(body);
    // Confirms that the fixture has the expected number and size of holes before results are drawn
    // from it.
    EXPECT_NEAR(kwmtest::Volume(body), expectedVolume, 1e-6);
    // Each call adds a hole finder and keeps the earlier ones, so holes from an earlier call in
    // the same test stay alive until TearDown.
    m_holeFinders.push_back(std::make_unique<FeatureFinder>(*m_session));
    FeatureFinder& holeFinder = *m_holeFinders.back();
    // Released with Destroy below, after the search has used it.
    auto* options = new FindGeometricHoleFeaturesOptions(m_session);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    std::vector<HoleFeatureDataUnit*> found;
    holeFinder.FindHoles({ZEMBody(body)}, options, found, result);
    options->Destroy();
    // A flange's bore is no member of its bolt circle.
    Features features;
    for (HoleFeatureDataUnit* hole : found)
      if (std::hypot(hole->GetOrigin().x, hole->GetOrigin().y) > 1e-6) features.push_back(hole);
    // The tests pick holes by number, so the order must not depend on the order in which the
    // finder reports them.
    std::sort(features.begin(), features.end(), [](FeatureDataUnit* a, FeatureDataUnit* b) {
      const Vec& p = a->GetOrigin();
      const Vec& q = b->GetOrigin();
      // Rounding noise in y must not split a row: two origins within 1e-6 in y count as the same
      // row and are ordered by x. A 2 by 2 grid thus sorts as lower left, lower right, upper left,
      // upper right.
      if (std::fabs(p.y - q.y) > 1e-6) return p.y < q.y;
      return p.x < q.x;
    });
    // Made anew on each call, so a test that calls this again works with a finder for the latest
    // body.
    m_finder = std::make_unique<FeaturePatternFinder>(m_session);
    m_finder->TestMakeFeatureIndex(features);
    return features;
  }
  // The distance classes of f among the others, nearest first.
  static DistanceClasses ClassesOf(FeatureDataUnit* f, const Features& others) {
    // For the middle of three holes 10 apart this gives one class, distance 10 with both
    // neighbours. For an end hole it gives two classes of one hole each, at 10 and 20.
    DistanceClasses classes;
    for (FeatureDataUnit* g : others) {
      if (g == f) continue;
      const double d = Vec::DistanceTo(f->GetOrigin(), g->GetOrigin());
      // Distances that differ by no more than 1e-8 share a class, which keeps the distance of its
      // first member. Without the tolerance, equal neighbours of a ring could fall into separate
      // classes through rounding.
      auto home = std::find_if(classes.begin(), classes.end(),
                               [d](const auto& c) { return std::fabs(c.first - d) <= 1e-8; });
      if (home != classes.end()) {
        home->second.push_back(g);
        continue;
      }
      // Inserting before the first larger distance keeps the classes ascending; with no larger one
      // the new class goes to the end.
      auto at =
          std::find_if(classes.begin(), classes.end(), [d](const auto& c) { return c.first > d; });
      classes.insert(at, {d, {g}});
    }
    return classes;
  }

  // Points at features it does not own, so it must be dropped before m_holeFinders.
  std::unique_ptr<FeaturePatternFinder> m_finder;
  // They own the holes they found.
  std::vector<std::unique_ptr<FeatureFinder>> m_holeFinders;
  std::vector<int32_t> m_bodies;
};

// What each kind of indicator search makes for one exemplar.
struct Made {
  // The order of the fields is that of the braces in the table: {0, 1, 1, 0} means one rectangular
  // and one circular indicator.
  size_t linear = 0, rectangular = 0, circular = 0, triple = 0;
};

TEST_F(PatternIndicatorTest, EachArrangementGivesItsKindOfIndicator) {
  // One cell of the block is 10 by 10 by 30 with a through hole of radius 2, so a grid of n holes
  // has n times this volume.
  const double pitchVolume = 10 * 10 * 30 - M_PI * 4 * 30;
  // A disc of radius 50 and thickness 10 less its bore of radius 20. The rows subtract their bolt
  // holes of radius 3, each 9 pi times 10.
  const double flangeDisc = M_PI * 50 * 50 * 10 - M_PI * 20 * 20 * 10;
  struct Row {
    const char* what;
    // A function rather than a body, so that each body is built when its own row is run.
    int32_t (*body)();
    double volume;
    // The L rows take holes 0, 1 and 2 of a 2 by 2 grid and leave out the fourth, which would
    // complete the square.
    std::vector<size_t> members;  // of the sorted holes
    size_t exemplar;              // of the members
    FeaturePatternFinder::PatternGroupType groupType;
    Made made;
  } rows[] = {
      {"three in a row",
       [] { return fx::BlockWithHoleGrid(3, 1); },
       3 * pitchVolume,
       {0, 1, 2},
       1,
       kPlanar,
       {1, 0, 0, 0}},
      {"row end: neighbours on one side",
       [] { return fx::BlockWithHoleGrid(3, 1); },
       3 * pitchVolume,
       {0, 1, 2},
       0,
       kPlanar,
       {0, 0, 0, 0}},
      {"an L of three, planar: no circle of a right angle",
       [] { return fx::BlockWithHoleGrid(2, 2); },
       4 * pitchVolume,
       {0, 1, 2},
       0,
       kPlanar,
       {0, 1, 0, 0}},
      {"an L of three, general",
       [] { return fx::BlockWithHoleGrid(2, 2); },
       4 * pitchVolume,
       {0, 1, 2},
       0,
       kGeneral,
       {0, 1, 1, 0}},
      {"three of a ring of six",
       [] { return fx::BoltCircleFlange(6); },
       flangeDisc - 6 * M_PI * 9 * 10,
       {0, 1, 2, 3, 4, 5},
       1,
       kPlanar,
       {0, 0, 1, 0}},
      {"three at 120 degrees about a bore",
       [] { return fx::BoltCircleFlange(3); },
       flangeDisc - 3 * M_PI * 9 * 10,
       {0, 1, 2},
       0,
       kPlanar,
       {0, 0, 0, 1}},
  };
  for (const Row& row : rows) {
    // This also replaces m_finder, so the searches below run on a finder whose input features are
    // this row's holes.
    const Features all = HolesOf(row.body(), row.volume);
    Features group;
    // The checked access throws if the body gave fewer holes than the row names.
    for (size_t k : row.members) group.push_back(all.at(k));
    FeatureDataUnit* f = group.at(row.exemplar);
    const DistanceClasses classes = ClassesOf(f, group);
    // One list per search, so that an indicator from one search cannot merge with or be counted
    // for another.
    IndicatorList linear, rectangular, circular, triple;
    m_finder->FindLinearPatternIndicators(f, classes, linear.list);
    m_finder->FindRectangularPatternIndicators(f, classes, rectangular.list);
    m_finder->FindCircularPatternIndicators(row.groupType, f, classes, circular.list);
    m_finder->FindCircularThreeOccWithCenterPatternIndicators(row.groupType, f, classes,
                                                              triple.list);
    EXPECT_EQ(linear.list.size(), row.made.linear) << row.what;
    EXPECT_EQ(rectangular.list.size(), row.made.rectangular) << row.what;
    EXPECT_EQ(circular.list.size(), row.made.circular) << row.what;
    EXPECT_EQ(triple.list.size(), row.made.triple) << row.what;
    for (Indicators* list : {&linear.list, &rectangular.list, &circular.list, &triple.list})
      for (auto& [count, indicator] : *list) {
        EXPECT_EQ(count, 1) << row.what;
        // The exemplar is the one held feature, at the arrangement's origin.
        ASSERT_EQ(indicator->GetFeaturePositions().size(), 1u) << row.what;
        EXPECT_EQ(indicator->GetFirstFeature(), f) << row.what;
        EXPECT_EQ(indicator->GetFeaturePositions().begin()->second, GridPosition(0, 0));
      }
    if (!linear.list.empty()) {
      // A row has no class of its own: it is a rectangular indicator whose y spacing is 0 and
      // whose y direction repeats x. The checks below pin down that form, which the hand-made rows
      // in later tests also use.
      auto* line = dynamic_cast<RectangularPatternIndicator*>(linear.list[0].second);
      ASSERT_NE(line, nullptr);
      EXPECT_DOUBLE_EQ(line->GetXSpacing(), 10) << row.what;
      EXPECT_EQ(line->GetYSpacing(), 0) << row.what;
      EXPECT_TRUE(Dir::IsParallel(line->GetXDirection(), Dir(1, 0, 0))) << row.what;
      EXPECT_TRUE(Vec::IsCoincident(line->GetXDirection(), line->GetYDirection()));
    }
    if (!rectangular.list.empty()) {
      auto* grid = dynamic_cast<RectangularPatternIndicator*>(rectangular.list[0].second);
      ASSERT_NE(grid, nullptr);
      EXPECT_DOUBLE_EQ(grid->GetXSpacing(), 10) << row.what;
      EXPECT_DOUBLE_EQ(grid->GetYSpacing(), 10) << row.what;
      EXPECT_TRUE(Dir::IsPerpendicular(grid->GetXDirection(), grid->GetYDirection()));
    }
    if (!circular.list.empty()) {
      auto* circle = dynamic_cast<CircularPatternIndicator*>(circular.list[0].second);
      ASSERT_NE(circle, nullptr);
      EXPECT_TRUE(circle->IsClosed()) << row.what;
      EXPECT_TRUE(Dir::IsParallel(circle->GetAxis(), Dir(0, 0, 1))) << row.what;
      // The group size tells the two circular cases apart: six members for the ring, three for the
      // L.
      if (row.members.size() == 6) {
        // Interior angle 120 degrees: a step of 60, six positions about the flange's axis.
        EXPECT_NEAR(circle->GetAngularSpacing(), M_PI / 3, 1e-12) << row.what;
        EXPECT_EQ(circle->GetPositionCount(), 6) << row.what;
        EXPECT_NEAR(circle->GetRadius(), 40, 1e-9);
        EXPECT_NEAR(std::hypot(circle->GetCentre().x, circle->GetCentre().y), 0, 1e-9);
      } else {
        // The square's corner: a quarter turn about its middle.
        EXPECT_NEAR(circle->GetAngularSpacing(), M_PI / 2, 1e-12) << row.what;
        EXPECT_EQ(circle->GetPositionCount(), 4) << row.what;
        EXPECT_NEAR(circle->GetCentre().x, 10, 1e-9);
        EXPECT_NEAR(circle->GetCentre().y, 10, 1e-9);
      }
    }
    if (!triple.list.empty()) {
      auto* three =
          dynamic_cast<CircularThreeOccWithCenterPatternIndicator*>(triple.list[0].second);
      ASSERT_NE(three, nullptr);
      EXPECT_NEAR(three->GetRadius(), 40, 1e-9);
      EXPECT_NEAR(std::hypot(three->GetCentre().x, three->GetCentre().y), 0, 1e-9);
      EXPECT_TRUE(Dir::IsParallel(three->GetAxis(), Dir(0, 0, 1)));
      EXPECT_EQ(three->GetPositionCount(), 3);
      // Compared exactly, unlike the other angles: the spacing of a triple is a third of a turn as
      // this very double, not a value measured from the holes.
      EXPECT_EQ(three->GetAngularSpacing(), 2.0943951023931953);
    }
  }
}

// The same triple moved off the bore's line has no cylinder on its centre line.
TEST_F(PatternIndicatorTest, ATripleOffTheBoresLineGivesNoIndicator) {
  // The outer radius 50, the bore radius 20 and three holes of radius 3 give 2500 - 400 - 27,
  // times pi and the thickness 10.
  const Features found = HolesOf(fx::BoltCircleFlange(3), M_PI * (2500 - 400 - 27) * 10);
  std::vector<std::unique_ptr<HoleFeatureDataUnit>> moved;
  Features group;
  for (FeatureDataUnit* hole : found) {
    // Copies are moved, since the found holes belong to their finder and are still needed in place
    // for the other half of the test.
    moved.push_back(
        std::make_unique<HoleFeatureDataUnit>(*static_cast<HoleFeatureDataUnit*>(hole)));
    // The same shift for all three keeps their distances and angles. What changes is the centre,
    // which goes from the bore's axis to (5, 7).
    moved.back()->SetOrigin(hole->GetOrigin() + Vec(5, 7, 0));
    group.push_back(moved.back().get());
  }
  m_finder->TestMakeFeatureIndex(group);
  // The cast gives both entries the type const Features*, which the braced list needs to have a
  // single element type.
  for (const Features* triple : {&found, static_cast<const Features*>(&group)}) {
    IndicatorList list;
    FeatureDataUnit* f = triple->front();
    m_finder->FindCircularThreeOccWithCenterPatternIndicators(kPlanar, f, ClassesOf(f, *triple),
                                                              list.list);
    // The address tells which triple is being tried: one indicator for the found holes, none for
    // the moved ones.
    EXPECT_EQ(list.list.size(), triple == &found ? 1u : 0u);
    if (list.list.empty()) continue;
    // The triple about the bore makes a closed circle of three.
    std::unique_ptr<PatternDataUnit> made(
        list.list[0].second->CreatePatternDataUnit(kPlanar, found, {}, IndexOf(found), {}));
    auto* circle = dynamic_cast<CircularPatternDataUnit*>(made.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetCount(), 3);
    EXPECT_EQ(circle->GetPatternShape(), ZEM::PatternShapeCircular);
    EXPECT_EQ(circle->GetCircularPatternSpacingType(), ZEM::CircularPatternSpacingTypeClosed);
    EXPECT_EQ(circle->GetNumberOfMissingOccurrences(), 0u);
    // The exemplar is the front of the found holes, so its number in the index is 0 and it fills
    // the first cell.
    EXPECT_EQ(circle->GetIndices()[0], 0) << "the exemplar first";
    EXPECT_NEAR(circle->GetRadius(), 40, 1e-9);
  }
}

// Of two equivalent circles the finer stays, holding both exemplars.
TEST_F(PatternIndicatorTest, TheFinerOfTwoEquivalentCirclesStays) {
  // Eight bolt holes of radius 3 take 8 * 9 = 72 from the section.
  const Features ring = HolesOf(fx::BoltCircleFlange(8), M_PI * (2500 - 400 - 72) * 10);
  // Sorted by y then x: find the holes at 0, 90 and 45 degrees.
  auto at = [&](double degrees) {
    // The bolt circle has radius 40; height is left out of the comparison below.
    const Vec want(40 * std::cos(degrees * M_PI / 180), 40 * std::sin(degrees * M_PI / 180), 0);
    for (FeatureDataUnit* f : ring)
      if (std::hypot(f->GetOrigin().x - want.x, f->GetOrigin().y - want.y) < 1e-6) return f;
    // The cast makes both return statements give the same type, which the lambda's deduced return
    // type requires.
    return static_cast<FeatureDataUnit*>(nullptr);
  };
  FeatureDataUnit* h0 = at(0);
  FeatureDataUnit* h90 = at(90);
  ASSERT_NE(h0, nullptr);
  ASSERT_NE(h90, nullptr);
  // Takes the height of the holes' origins, so that the centre lies in their plane.
  const Vec centre(0, 0, h0->GetOrigin().z);
  IndicatorList list;
  PatternIndicator* coarse = new CircularPatternIndicator(
      h0->GetOrigin(), centre, Dir(0, 0, 1), M_PI / 2, 4, ZEM::CircularPatternSpacingTypeClosed);
  // True means the indicator was filed as a new entry, and the list owns it from here on.
  EXPECT_TRUE(m_finder->AddCircularPatternIndicator(coarse, h0, list.list));
  PatternIndicator* fine = new CircularPatternIndicator(
      h90->GetOrigin(), centre, Dir(0, 0, 1), M_PI / 4, 8, ZEM::CircularPatternSpacingTypeClosed);
  // The call may change the pointer it is given, so it gets a separate variable and fine keeps
  // naming the new indicator.
  PatternIndicator* held = fine;
  // False means no new entry was made: the finer circle has taken the place of the coarse one, and
  // the pointer comes back naming the indicator that is no longer in the list.
  EXPECT_FALSE(m_finder->AddCircularPatternIndicator(held, h90, list.list));
  EXPECT_EQ(held, coarse) << "the caller deletes the coarse one";
  // Deletes the displaced circle. Deleting fine here would leave the list with a dangling pointer
  // that its destructor deletes again.
  delete held;
  ASSERT_EQ(list.list.size(), 1u);
  // The count has gone from 1 to 2, one for each exemplar filed.
  EXPECT_EQ(list.list[0].first, 2);
  EXPECT_EQ(list.list[0].second, fine);
  // Both exemplars on the fine grid: h0 at 0, h90 two steps of 45 degrees on.
  const auto& positions = fine->GetFeaturePositions();
  ASSERT_EQ(positions.size(), 2u);
  // Steps are counted from the fine circle's own origin, the hole at 90 degrees. From there to the
  // hole at 0 is 270 degrees about +z, which is 270 / 45 = 6 steps.
  EXPECT_EQ(positions.at(h90), GridPosition(0, 0));
  EXPECT_EQ(positions.at(h0), GridPosition(6, 0));
}

// A 3 by 3 grid built from its middle hole: the grid runs -1 to 1 both ways and starts at the
// corner; a hole claimed twice leaves its cell missing.
TEST_F(PatternIndicatorTest, AGridFromItsMiddleHole) {
  const Features grid = HolesOf(fx::BlockWithHoleGrid(3, 3), 9 * (3000 - M_PI * 4 * 30));
  // Sorted by y then x, number 4 of nine is the second hole of the second row.
  FeatureDataUnit* middle = grid[4];
  const std::map<FeatureDataUnit*, int> index = IndexOf(grid);
  IndicatorList list;
  // Filing it below passes ownership to the list; the patterns made from it are separate objects
  // that the test owns.
  PatternIndicator* indicator =
      new RectangularPatternIndicator(middle->GetOrigin(), Dir(1, 0, 0), Dir(0, 1, 0), 10, 10);
  ASSERT_TRUE(m_finder->AddRectangularPatternIndicator(indicator, middle, list.list));
  std::unique_ptr<PatternDataUnit> made(
      indicator->CreatePatternDataUnit(kPlanar, grid, {}, index, {}));
  auto* pattern = dynamic_cast<RectangularPatternDataUnit*>(made.get());
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(pattern->GetPatternShape(), ZEM::PatternShapeRectangular);
  EXPECT_EQ(pattern->GetXCount(), 3);
  EXPECT_EQ(pattern->GetYCount(), 3);
  // Cells run along x first and then y, the same order as the sorted holes. The middle hole has
  // position (0, 0); with both ranges starting at -1 it falls in cell 1 + 1 * 3 = 4.
  EXPECT_EQ(pattern->GetIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // The pattern's origin is the first cell, position (-1, -1), not the exemplar's hole.
  EXPECT_TRUE(Vec::IsEqual(pattern->GetOrigin(), grid[0]->GetOrigin()));
  // Used holes stay out: the first row gone leaves a 3 by 2 grid.
  std::unique_ptr<PatternDataUnit> upper(
      indicator->CreatePatternDataUnit(kPlanar, grid, {grid[0], grid[1], grid[2]}, index, {}));
  auto* rest = dynamic_cast<RectangularPatternDataUnit*>(upper.get());
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->GetYCount(), 2);
  // The numbers still come from the index of the whole grid, so they begin at 3 although the
  // pattern has six cells.
  EXPECT_EQ(rest->GetIndices(), (std::vector<int>{3, 4, 5, 6, 7, 8}));

  // A row of three whose end hole is listed twice: two cells left, no pattern.
  HoleFeatureDataUnit twin(*static_cast<HoleFeatureDataUnit*>(grid[2]));
  const Features row{grid[0], grid[1], grid[2], &twin};
  IndicatorList rows;
  PatternIndicator* line =
      new RectangularPatternIndicator(grid[1]->GetOrigin(), Dir(1, 0, 0), Dir(1, 0, 0), 10, 0);
  ASSERT_TRUE(m_finder->AddRectangularPatternIndicator(line, grid[1], rows.list));
  // The twin and the end hole both claim position 1, which leaves that cell missing. Positions -1
  // and 0 hold the two remaining holes, too few for a pattern, so the result is null.
  EXPECT_EQ(line->CreatePatternDataUnit(kPlanar, row, {}, IndexOf(row), {}), nullptr);
  // Without the twin the row stands.
  std::unique_ptr<PatternDataUnit> three(
      line->CreatePatternDataUnit(kPlanar, {grid[0], grid[1], grid[2]}, {}, index, {}));
  ASSERT_NE(three, nullptr);
  // The same indicator class gives a linear shape here, since the y spacing is 0.
  EXPECT_EQ(three->GetPatternShape(), ZEM::PatternShapeLinear);
  EXPECT_EQ(three->GetIndices(), (std::vector<int>{0, 1, 2}));
}

// Circles: a closed ring with gaps keeps them as missing cells; an open arc starts at its
// first occurrence whichever exemplar made it.
TEST_F(PatternIndicatorTest, CirclesAndArcs) {
  const Features ring = HolesOf(fx::BoltCircleFlange(6), M_PI * (2500 - 400 - 54) * 10);
  auto at = [&](int k) {
    for (FeatureDataUnit* f : ring)
      if (std::hypot(f->GetOrigin().x - 40 * std::cos(k * M_PI / 3),
                     f->GetOrigin().y - 40 * std::sin(k * M_PI / 3)) < 1e-6)
        return f;
    return static_cast<FeatureDataUnit*>(nullptr);
  };
  // Holes 3 and 5, at 180 and 300 degrees, are left out to make the gaps.
  const Features group{at(0), at(1), at(2), at(4)};
  // Stops the test before a hole that was not found is dereferenced for the centre.
  for (FeatureDataUnit* f : group) ASSERT_NE(f, nullptr);
  const Vec centre(0, 0, group[0]->GetOrigin().z);
  IndicatorList list;
  PatternIndicator* circle =
      new CircularPatternIndicator(group[0]->GetOrigin(), centre, Dir(0, 0, 1), M_PI / 3, 6,
                                   ZEM::CircularPatternSpacingTypeClosed);
  ASSERT_TRUE(m_finder->AddCircularPatternIndicator(circle, group[0], list.list));
  std::unique_ptr<PatternDataUnit> made(
      circle->CreatePatternDataUnit(kPlanar, group, {}, IndexOf(group), {}));
  auto* pattern = dynamic_cast<CircularPatternDataUnit*>(made.get());
  ASSERT_NE(pattern, nullptr);
  // Cell k stands at 60 * k degrees, and its number is the hole's place in the group. The hole at
  // 240 degrees is the fourth in the group, so cell 4 holds 3, and cells 3 and 5 are missing.
  EXPECT_EQ(pattern->GetIndices(), (std::vector<int>{0, 1, 2, -1, 3, -1}));
  EXPECT_EQ(pattern->GetPatternShape(), ZEM::PatternShapeCircular);
  // The count is of positions, gaps included, not of the four holes present.
  EXPECT_EQ(pattern->GetCount(), 6);
  EXPECT_NEAR(pattern->GetRadius(), 40, 1e-9);

  // Four holes 50 degrees apart from 10 degrees on; the exemplar is the second.
  Holes arc;
  for (int k = 0; k < 4; ++k) {
    // The holes stand at 10, 60, 110 and 160 degrees on radius 20.
    const double a = (10 + 50 * k) * M_PI / 180;
    arc.Add(Vec(20 * std::cos(a), 20 * std::sin(a), 0));
  }
  // An end hole would not do as exemplar: this one has neighbours on both sides at the same
  // distance, 2 * 20 * sin 25, about 16.9. The angle between them is 130 degrees, which gives the
  // step of 180 - 130 = 50.
  FeatureDataUnit* second = arc.features[1];
  IndicatorList found;
  // The finder was made over the flange's holes, so the synthetic ones must be indexed before they
  // are searched.
  m_finder->TestMakeFeatureIndex(arc.features);
  m_finder->FindCircularPatternIndicators(kPlanar, second, ClassesOf(second, arc.features),
                                          found.list);
  ASSERT_EQ(found.list.size(), 1u);
  auto* open = dynamic_cast<CircularPatternIndicator*>(found.list[0].second);
  ASSERT_NE(open, nullptr);
  // 360 / 50 is 7.2, not a whole number of steps, so the circle cannot close.
  EXPECT_FALSE(open->IsClosed());
  EXPECT_EQ(open->GetPositionCount(), 8) << "seven whole steps and one more";
  EXPECT_NEAR(open->GetAngularSpacing(), 50 * M_PI / 180, 1e-12);
  std::unique_ptr<PatternDataUnit> arcPattern(
      open->CreatePatternDataUnit(kPlanar, arc.features, {}, IndexOf(arc.features), {}));
  ASSERT_NE(arcPattern, nullptr);
  const std::vector<int>& cells = arcPattern->GetIndices();
  ASSERT_EQ(cells.size(), 8u);
  // The arc's cells run from its first occurrence, in one sense or the other about the axis.
  const std::vector<int> forward{0, 1, 2, 3, -1, -1, -1, -1};
  // The exemplar is the second hole, yet the cells must not start there. With the axis turned the
  // other way the first occurrence is hole 3, and the numbers fall.
  const std::vector<int> backward{3, 2, 1, 0, -1, -1, -1, -1};
  EXPECT_TRUE(cells == forward || cells == backward) << ::testing::PrintToString(cells);
}

// Grid positions: along perpendicular and skew directions, along a row, off the grid; on a
// circle in both senses, through the complementary angle of an arc, and off the radius.
TEST(PatternIndicatorPositions, GridAndCirclePositions) {
  // Not at zero, so a position worked out from the point alone, without subtracting the origin,
  // would fail.
  const Vec o(1, 2, 3);
  const RectangularPatternIndicator grid(o, Dir(1, 0, 0), Dir(0, 1, 0), 10, 5);
  const RectangularPatternIndicator row(o, Dir(1, 0, 0), Dir(1, 0, 0), 10, 0);
  // The directions are 45 degrees apart, and a y step of 5 * sqrt(2) along the diagonal is the
  // vector (5, 5). The offset (30, 10) is therefore two y steps, (10, 10), plus two x steps, (20,
  // 0), hence position (2, 2).
  const RectangularPatternIndicator skew(o, Dir(1, 0, 0), Dir(1, 1, 0), 10, 5 * std::sqrt(2.0));
  const CircularPatternIndicator circle(Vec(10, 0, 0), Vec(), Dir(0, 0, 1), M_PI / 4, 8,
                                        ZEM::CircularPatternSpacingTypeClosed);
  // 50 degrees: seven whole steps and an eighth position 10 degrees short of the start.
  const CircularPatternIndicator arc(Vec(10, 0, 0), Vec(), Dir(0, 0, 1), 50 * M_PI / 180, 8,
                                     ZEM::CircularPatternSpacingTypeOpen);
  auto polar = [](double degrees, double r = 10) {
    return Vec(r * std::cos(degrees * M_PI / 180), r * std::sin(degrees * M_PI / 180), 0);
  };
  struct Case {
    const char* what;
    // A reference, so that the derived indicators above are used themselves through their base
    // class.
    const PatternIndicator& indicator;
    Vec point;
    bool on;
    // A filler where the point is off the grid; it is not compared then.
    GridPosition position;
  } cases[] = {
      {"the origin", grid, o, true, {0, 0}},
      {"two along, one down", grid, o + Vec(20, -5, 0), true, {2, -1}},
      {"between columns", grid, o + Vec(15, 5, 0), false, {0, 0}},
      {"row: three back", row, o + Vec(-30, 0, 0), true, {-3, 0}},
      {"row: beside the line", row, o + Vec(20, 1, 0), false, {0, 0}},
      {"skew: two along x, two along the diagonal", skew, o + Vec(30, 10, 0), true, {2, 2}},
      {"skew: back along the diagonal", skew, o + Vec(-5, -5, 0), true, {0, -1}},
      {"circle: three steps on", circle, polar(135), true, {3, 0}},
      {"circle: one step back", circle, polar(-45), true, {7, 0}},
      {"circle: half a turn", circle, polar(180), true, {4, 0}},
      {"circle: off the radius", circle, polar(45, 11), false, {0, 0}},
      {"circle: between positions", circle, polar(60), false, {0, 0}},
      {"arc: two steps on", arc, polar(100), true, {2, 0}},
      {"arc: two steps back", arc, polar(-100), true, {6, 0}},
      {"arc: 10 degrees back is the eighth position", arc, polar(-10), true, {7, 0}},
  };
  // On the arc an angle may fit in either sense. The point at -100 degrees is 260 forward, no
  // multiple of 50, but two steps back, so its position is 8 - 2 = 6. The point at -10 is 350
  // forward, seven whole steps, hence position 7.
  for (const Case& c : cases) {
    GridPosition position(0, 0);
    EXPECT_EQ(c.indicator.GetGridPosition(c.point, position), c.on) << c.what;
    if (c.on) { EXPECT_EQ(position, c.position) << c.what; }
  }
}

// Rows of the same line at two spacings: the finer replaces the coarser and holds both
// exemplars on its own grid.
TEST(PatternIndicatorFiling, TheFinerRowReplacesTheCoarser) {
  Holes holes;
  for (int k = 0; k < 5; ++k) holes.Add(Vec(10 * k, 0, 0));
  // No session is needed, as the holes are built by hand and no body is searched.
  FeaturePatternFinder finder(nullptr);
  finder.TestMakeFeatureIndex(holes.features);
  IndicatorList list;
  FeatureDataUnit* a = holes.features[0];
  // The two exemplars stand at x = 0 and x = 30. The distance of 30 is one and a half steps of the
  // coarse row but three of the fine one, so the fine grid can hold both.
  FeatureDataUnit* b = holes.features[3];
  PatternIndicator* coarse =
      new RectangularPatternIndicator(a->GetOrigin(), Dir(1, 0, 0), Dir(1, 0, 0), 20, 0);
  ASSERT_TRUE(finder.AddRectangularPatternIndicator(coarse, a, list.list));
  // Runs along -x, opposite to the coarse row; the two are still equivalent because they lie on
  // the same line.
  PatternIndicator* fine =
      new RectangularPatternIndicator(b->GetOrigin(), Dir(-1, 0, 0), Dir(-1, 0, 0), 10, 0);
  PatternIndicator* held = fine;
  EXPECT_FALSE(finder.AddRectangularPatternIndicator(held, b, list.list));
  EXPECT_EQ(held, coarse);
  // The coarse row is out of the list and belongs to the test now, as with the circles.
  delete held;
  ASSERT_EQ(list.list.size(), 1u);
  EXPECT_EQ(list.list[0].first, 2);
  ASSERT_EQ(list.list[0].second, fine);
  EXPECT_EQ(fine->GetFeaturePositions().at(b), GridPosition(0, 0));
  EXPECT_EQ(fine->GetFeaturePositions().at(a), GridPosition(3, 0)) << "three steps of -x";
  EXPECT_EQ(fine->GetFirstFeature(), a) << "input order, not address order";
  // A row crossing it is no equivalent.
  PatternIndicator* across =
      new RectangularPatternIndicator(a->GetOrigin(), Dir(0, 1, 0), Dir(0, 1, 0), 10, 0);
  // It shares the exemplar's origin but not the line, so it is filed as an entry of its own and
  // the list takes ownership.
  EXPECT_TRUE(finder.AddRectangularPatternIndicator(across, a, list.list));
  EXPECT_EQ(list.list.size(), 2u);
}

// Parallel rows combine into one grid, the finer spacing along x; the rows are then absorbed.
TEST(PatternIndicatorFiling, ParallelRowsCombineIntoAGrid) {
  struct Case {
    const char* what;
    double pitch, separation;
    int rows;
    double xSpacing, ySpacing;
    // Whether the grid's x direction follows the rows. It turns across them when the separation is
    // smaller than the pitch, since x takes the finer spacing: pitch 20 and separation 10 give x
    // spacing 10 and y spacing 20.
    bool xAlongRows;
  } cases[] = {
      {"three rows, pitch 10, 10 apart", 10, 10, 3, 10, 10, true},
      {"rows 20 apart, pitch 10", 10, 20, 2, 10, 20, true},
      {"rows 10 apart, pitch 20: x turns across the rows", 20, 10, 2, 10, 20, false},
  };
  for (const Case& c : cases) {
    Holes holes;
    // Holes are numbered row by row, three to a row, which the search for each middle hole below
    // relies on.
    for (int r = 0; r < c.rows; ++r)
      for (int k = 0; k < 3; ++k) holes.Add(Vec(c.pitch * k, c.separation * r, 0));
    FeaturePatternFinder finder(nullptr);
    finder.TestMakeFeatureIndex(holes.features);
    IndicatorList list;
    std::vector<RectangularPatternIndicator*> rows;
    for (int r = 0; r < c.rows; ++r) {
      // Row r has the holes 3r to 3r + 2, so its middle one is 3r + 1: holes 1, 4 and 7 for three
      // rows.
      FeatureDataUnit* middle = holes.features[static_cast<size_t>(3 * r + 1)];
      auto* line = new RectangularPatternIndicator(middle->GetOrigin(), Dir(1, 0, 0), Dir(1, 0, 0),
                                                   c.pitch, 0);
      // The call takes a reference to a base class pointer, which the derived pointer cannot bind
      // to, so a base pointer is passed and line is kept for the typed list.
      PatternIndicator* filed = line;
      ASSERT_TRUE(finder.AddRectangularPatternIndicator(filed, middle, list.list)) << c.what;
      // A second, non-owning pointer; the list already owns the row.
      rows.push_back(line);
    }
    // The grid is added at the end of the list while the rows stay in it, marked as absorbed. That
    // is why the size below is the number of rows plus one and the grid is read from the back.
    finder.CombineParallelLinearIndicators(rows, list.list);
    ASSERT_EQ(list.list.size(), rows.size() + 1) << c.what;
    for (RectangularPatternIndicator* line : rows) EXPECT_TRUE(line->IsAbsorbed()) << c.what;
    auto* grid = dynamic_cast<RectangularPatternIndicator*>(list.list.back().second);
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->IsAbsorbed());
    EXPECT_DOUBLE_EQ(grid->GetXSpacing(), c.xSpacing) << c.what;
    EXPECT_DOUBLE_EQ(grid->GetYSpacing(), c.ySpacing) << c.what;
    EXPECT_TRUE(Dir::IsParallel(grid->GetXDirection(), c.xAlongRows ? Dir(1, 0, 0) : Dir(0, 1, 0)))
        << c.what;
    // The grid makes one pattern of all the holes.
    std::unique_ptr<PatternDataUnit> pattern(
        grid->CreatePatternDataUnit(kPlanar, holes.features, {}, IndexOf(holes.features), {}));
    ASSERT_NE(pattern, nullptr) << c.what;
    EXPECT_EQ(pattern->GetNumberOfNonMissingOccurrences(), holes.features.size()) << c.what;
    EXPECT_EQ(pattern->GetNumberOfMissingOccurrences(), 0u) << c.what;
  }
}

TEST(PatternIndicatorText, FourLinesInTheShortestForm) {
  // The y direction already has unit length, 0.36 + 0.64 = 1, so its components print as given.
  RectangularPatternIndicator grid(Vec(1, 2.5, -3), Dir(1, 0, 0), Dir(0, 0.6, 0.8), 10, 0.5);
  EXPECT_EQ(grid.ToString(),
            "Indicator Type: Rectangular\n"
            "Origin: [1, 2.5, -3]\n"
            "X Direction: [1, 0, 0], X Spacing: 10\n"
            "Y Direction: [0, 0.6, 0.8], Y Spacing: 0.5\n");
  // The text names the centre as the circle's origin; the first argument, the occurrence at (10,
  // 0, 0), does not appear, nor does the number of positions.
  CircularPatternIndicator circle(Vec(10, 0, 0), Vec(0, 0, 0), Dir(0, 0, 1), 0.25, 25,
                                  ZEM::CircularPatternSpacingTypeOpen);
  EXPECT_EQ(circle.ToString(),
            "Indicator Type: Circular\n"
            "Circle Origin: [0, 0, 0]\n"
            "Circle Direction: [0, 0, 1]\n"
            "Angular Spacing: 0.25\n");
  // No spacing is passed, since three occurrences about a centre fix it at a third of a turn. The
  // text gives it as 2.0944, that is 2.0943951 rounded to six significant digits with the trailing
  // zero dropped.
  CircularThreeOccWithCenterPatternIndicator triple(Vec(10, 0, 5), Vec(0, 0, 5), Dir(0, 0, -1));
  EXPECT_EQ(triple.ToString(),
            "Indicator Type: CircularThreeOccWithCenter\n"
            "Origin: [0, 0, 5]\n"
            "Circle Direction: [0, 0, -1]\n"
            "Angular Spacing: 2.0944\n");
}

}  // namespace
}  // namespace modeltest
