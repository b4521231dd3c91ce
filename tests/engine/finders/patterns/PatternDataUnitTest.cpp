// Found patterns: counting their positions, the face their occurrences sit on, their frames and
// how they turn to follow given directions (grids renumbered, lines reversed, circles reversed
// and restarted), their similarity, spacing and text, the orientation indices of clone
// occurrences, and the alignment of rows of holes on real bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "finders/patterns/RectangularPatternDataUnit.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Features = PatternDataUnit::Features;

// Holes standing at the points, with the unders given (one each by default).
struct HoleSet {
  // The holes live behind unique_ptr so that their addresses stay put when the vector grows;
  // features holds plain pointers to them. A HoleSet must therefore outlive every pattern call
  // that is given its features.
  std::vector<std::unique_ptr<HoleFeatureDataUnit>> owned;
  Features features;
  void Add(const Vec& origin, std::vector<int> unders = {5}) {
    owned.push_back(std::make_unique<HoleFeatureDataUnit>(
        ZEM::HoleFeatureTypeBlind, origin, Dir(0, 0, -1), Dir(1, 0, 0), unders,
        std::vector<int>{}, 0, HoleSignatureUnit(), 0.0, 0.0, Vec(), 0));
    features.push_back(owned.back().get());
  }
};

// Cells are numbered row by row with x running fastest, so position (i, j) is entry j * nx + i and
// at first names feature j * nx + i. Nothing is missing until a test calls SetIndices.
RectangularPatternDataUnit Grid(ZEM::PatternShape shape, int nx, int ny, const Dir& x, const Dir& y,
                                double sx = 10, double sy = 20, const Vec& origin = Vec()) {
  std::vector<int> indices;
  for (int k = 0; k < nx * ny; ++k) indices.push_back(k);
  return RectangularPatternDataUnit(shape, indices, nx, ny, x, y, sx, sy, origin);
}

// Position k names feature k and the centre is the world origin. The spacing is a full turn
// divided by n even for an open circle, so in these tests open and closed differ by the flag
// alone, not by their angles.
CircularPatternDataUnit Circle(int n, const Dir& axis = Dir(0, 0, 1), bool closed = true,
                               double radius = 5, ZEM::PatternShape shape = ZEM::PatternShapeCircular) {
  std::vector<int> indices;
  for (int k = 0; k < n; ++k) indices.push_back(k);
  return CircularPatternDataUnit(shape, indices, n, axis, 2 * M_PI / n, Vec(), radius,
                                 closed ? ZEM::CircularPatternSpacingTypeClosed
                                        : ZEM::CircularPatternSpacingTypeOpen);
}

TEST(PatternDataUnit, CountsPositionsAndFindsTheCommonUnder) {
  RectangularPatternDataUnit unit = Grid(ZEM::PatternShapeRectangular, 3, 2, Dir(1, 0, 0), Dir(0, 1, 0));
  EXPECT_EQ(unit.GetNumberOfMissingOccurrences(), 0u);
  EXPECT_EQ(unit.GetNumberOfNonMissingOccurrences(), 6u);
  // An entry of -1 marks a position with no feature. Of these six entries two are -1, so 2 are
  // missing and 4 present; the order of the other numbers has no effect on the counts.
  unit.SetIndices({-1, 4, -1, 2, 3, 1});
  EXPECT_EQ(unit.GetNumberOfMissingOccurrences(), 2u);
  EXPECT_EQ(unit.GetNumberOfNonMissingOccurrences(), 4u);
  unit.SetIndices({-1, -1, 7, 3});
  int position = -5;
  // The return value is the feature index stored there (7), while the out argument receives the
  // place in the list (2). The starting value -5 shows that the argument is really written.
  EXPECT_EQ(unit.GetFirstNonMissingOccurrence(&position), 7);
  EXPECT_EQ(position, 2);
  unit.SetIndices({-1, -1});
  // With every position empty there is no index to return, so the call throws instead of answering
  // -1. Callers have to know that at least one occurrence is present.
  EXPECT_THROW(unit.GetFirstNonMissingOccurrence(nullptr), std::out_of_range);

  struct Case {
    const char* what;
    std::vector<std::vector<int>> unders;
    // The answer and the face are checked apart: on failure the face can still hold the first
    // occurrence's under, as in the second and third cases, which answer false with face 5. A
    // caller must test the returned bool before using the face.
    bool common;
    int face;
  } cases[] = {
      {"one face under all", {{5}, {5}, {5}}, true, 5},
      {"a second under on one", {{5}, {5, 9}, {5}}, false, 5},
      {"another face", {{5}, {6}, {5}}, false, 5},
      {"no under on the first", {{}, {5}, {5}}, false, -1},
  };
  for (const Case& c : cases) {
    HoleSet holes;
    for (const auto& u : c.unders) holes.Add(Vec(), u);
    RectangularPatternDataUnit row = Grid(ZEM::PatternShapeLinear, 3, 1, Dir(1, 0, 0), Dir(1, 0, 0));
    // Set to -1 before the call, so the case whose first hole has no under expects to see -1 still
    // there afterwards.
    int face = -1;
    EXPECT_EQ(row.GetCommonUnderFace(holes.features, face), c.common) << c.what;
    EXPECT_EQ(face, c.face) << c.what;
  }
}

TEST(RectangularPatternDataUnit, TurnsToFollowTheDirections) {
  // A 3 by 2 grid made to run along -y and then +x: the axes swap and the new x is reversed.
  RectangularPatternDataUnit grid = Grid(ZEM::PatternShapeRectangular, 3, 2, Dir(1, 0, 0),
                                         Dir(0, 1, 0), 10, 20, Vec(1, 2, 3));
  // The wanted first direction, -y, lies along the grid's old y axis but against it. So old y
  // becomes new x, reversed, and old x becomes new y unreversed; counts and spacings travel with
  // their axes, 3x2 at 10 and 20 becoming 2x3 at 20 and 10.
  grid.AlignPatternWithDirections(Dir(0, -1, 0), Dir(1, 0, 0), Dir(0, 0, 1), {}, -1);
  EXPECT_EQ(grid.GetXCount(), 2);
  EXPECT_EQ(grid.GetYCount(), 3);
  EXPECT_TRUE(Vec::IsEqual(grid.GetXDirection(), Vec(0, -1, 0)));
  EXPECT_TRUE(Vec::IsEqual(grid.GetYDirection(), Vec(1, 0, 0)));
  EXPECT_EQ(grid.GetXSpacing(), 20);
  EXPECT_EQ(grid.GetYSpacing(), 10);
  EXPECT_TRUE(Vec::IsEqual(grid.GetOrigin(), Vec(1, 22, 3))) << "the old position (0, 1)";
  // Old (i, j) was entry 3 j + i at (1 + 10 i, 2 + 20 j); each new position still names it.
  EXPECT_EQ(grid.GetIndices(), (std::vector<int>{3, 0, 4, 1, 5, 2}));
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 2; ++i) {
      // Each entry gives back its old column (old % 3) and row (old / 3). For i = 1, j = 2 the
      // entry is 2, the old position (2, 0) at (21, 2, 3); from the new origin, (1, 22, 3) + (0,
      // -20, 0) + (20, 0, 0) is the same point.
      const int old = grid.GetIndices()[j * 2 + i];
      const Vec at = grid.GetOrigin() + grid.GetXDirection() * (i * 20.0) + grid.GetYDirection() * (j * 10.0);
      EXPECT_TRUE(Vec::IsEqual(at, Vec(1 + 10 * (old % 3), 2 + 20 * (old / 3), 3))) << i << " " << j;
    }

  // A row has one direction to turn, so the wanted direction more nearly parallel to it decides.
  // In the third case e1 makes a cosine of about 0.1 with the row and e2 makes -1, so e2 wins and
  // the row is reversed. Perpendicular to both, there is nothing to follow and the row stays.
  struct Line {
    const char* what;
    Dir e1, e2;
    std::vector<int> indices;
    Vec origin;
    Dir x;
  } lines[] = {
      {"along e1 already", Dir(1, 0, 0), Dir(0, 1, 0), {0, 1, 2, 3}, Vec(), Dir(1, 0, 0)},
      {"against e1", Dir(-1, 0.2, 0), Dir(0, 1, 0), {3, 2, 1, 0}, Vec(30, 0, 0), Dir(-1, 0, 0)},
      {"against e2, which leads", Dir(0.1, 1, 0), Dir(-1, 0, 0), {3, 2, 1, 0}, Vec(30, 0, 0), Dir(-1, 0, 0)},
      {"perpendicular to both", Dir(0, 1, 0), Dir(0, 0, 1), {0, 1, 2, 3}, Vec(), Dir(1, 0, 0)},
  };
  for (const Line& l : lines) {
    // A fresh row for each case, because aligning changes the pattern in place. Four positions at
    // 10 end at x = 30, which is why a reversed row has its origin at (30, 0, 0).
    RectangularPatternDataUnit line = Grid(ZEM::PatternShapeLinear, 4, 1, Dir(1, 0, 0), Dir(0, 1, 0));
    line.AlignPatternWithDirections(l.e1, l.e2, Dir(0, 0, 1), {}, -1);
    EXPECT_EQ(line.GetIndices(), l.indices) << l.what;
    EXPECT_TRUE(Vec::IsEqual(line.GetOrigin(), l.origin)) << l.what;
    EXPECT_TRUE(Vec::IsEqual(line.GetXDirection(), l.x)) << l.what;
  }
  // The axes stand 45 degrees apart and both wanted directions run against the grid, so a
  // right-angled grid would have been renumbered here. The skew shape is left alone and also
  // reports that it has no frame.
  RectangularPatternDataUnit skew = Grid(ZEM::PatternShapeRectangularSkew, 2, 2, Dir(1, 0, 0), Dir(1, 1, 0));
  skew.AlignPatternWithDirections(Dir(-1, 0, 0), Dir(0, -1, 0), Dir(0, 0, 1), {}, -1);
  EXPECT_EQ(skew.GetIndices(), (std::vector<int>{0, 1, 2, 3})) << "a skew grid is left";
  Dir e1, e2, e3;
  EXPECT_FALSE(skew.GetPatternDirections(e1, e2, e3, {}));
}

TEST(CircularPatternDataUnit, ReversesAndRestartsAClosedCircle) {
  // Hole k stands at k * 60 degrees on the radius 5, the same place as position k of Circle(6), so
  // indices and angles can be read from one another.
  HoleSet holes;
  for (int k = 0; k < 6; ++k)
    holes.Add(Vec(5 * std::cos(k * M_PI / 3), 5 * std::sin(k * M_PI / 3), 0));
  struct Case {
    const char* what;
    Dir e2, e3;
    // The start is a position in the list as it was before any reversal; -1 leaves the choice to
    // e2. Reversing 0..5 gives 5, 4, 3, 2, 1, 0, where old position 1 is now at 4, and restarting
    // there reads 1, 0, 5, 4, 3, 2.
    int start;
    bool closed;
    std::vector<int> indices;
    double axisZ;
  } cases[] = {
      {"axis against e3, start 1 becomes 4", Dir(1, 0, 0), Dir(0, 0, -1), 1, true, {1, 0, 5, 4, 3, 2}, -1},
      {"the occurrence furthest along e2 starts", Dir(-1, 0.1, 0), Dir(0, 0, 1), -1, true, {3, 4, 5, 0, 1, 2}, 1},
      {"an open circle keeps its start", Dir(-1, 0, 0), Dir(0, 0, 1), -1, false, {0, 1, 2, 3, 4, 5}, 1},
  };
  // In the second case hole 3 at (-5, 0) reaches about 5 along e2 and hole 2 at (-2.5, 4.33) about
  // 2.9, so hole 3 starts. An open circle has real ends, and restarting it would join them, so the
  // same kind of e2 leaves it as it was.
  for (const Case& c : cases) {
    CircularPatternDataUnit circle = Circle(6, Dir(0, 0, 1), c.closed);
    circle.AlignPatternWithDirections(Dir(1, 0, 0), c.e2, c.e3, holes.features, c.start);
    EXPECT_EQ(circle.GetIndices(), c.indices) << c.what;
    EXPECT_EQ(circle.GetAxisDirection().z, c.axisZ) << c.what;
  }
  // Its frame: the axis, the radial direction of position 0 and their cross product.
  CircularPatternDataUnit circle = Circle(6);
  // Position 0 is empty, so its radial direction has to follow from an occurrence that is present:
  // hole 1 at 60 degrees, turned back by one spacing, gives +x. The frame then is e2 = +x, e3 =
  // the axis, and e1 = e2 x e3 = -y.
  circle.SetIndices({-1, 1, 2, 3, 4, 5});
  Dir e1, e2, e3;
  ASSERT_TRUE(circle.GetPatternDirections(e1, e2, e3, holes.features));
  EXPECT_TRUE(Vec::IsEqual(e2, Vec(1, 0, 0)));
  EXPECT_TRUE(Vec::IsEqual(e3, Vec(0, 0, 1)));
  EXPECT_TRUE(Vec::IsEqual(e1, Vec(0, -1, 0)));
  // Restarting at b: half a spacing away counts one step, the way a points.
  struct Start {
    const char* what;
    // The angle at which b points, measured from position 0; one step is 60 degrees. At 29.4
    // degrees the start stays at 0 and at 30.6 it moves to 1. In the case with a along -x, b is
    // two steps off and the count runs backwards from 0, so position 4 becomes the start.
    double angle;
    Dir a;
    std::vector<int> indices;
  } starts[] = {
      {"b on position 0", 0, Dir(0, 1, 0), {0, 1, 2, 3, 4, 5}},
      {"just under half a step", 0.49 * M_PI / 3, Dir(0, 1, 0), {0, 1, 2, 3, 4, 5}},
      {"just over half a step", 0.51 * M_PI / 3, Dir(0, 1, 0), {1, 2, 3, 4, 5, 0}},
      {"two steps, a against position 0", 2 * M_PI / 3, Dir(-1, 0, 0), {4, 5, 0, 1, 2, 3}},
      {"opposite", M_PI, Dir(0, 1, 0), {3, 4, 5, 0, 1, 2}},
  };
  for (const Start& s : starts) {
    // The restart rewrites the circle it is given, so each case begins from the unturned order 0
    // to 5.
    CircularPatternDataUnit c = Circle(6);
    CircularPatternDataUnit::AlignClosedCircularStart(
        &c, s.a, Dir(std::cos(s.angle), std::sin(s.angle), 0), holes.features);
    EXPECT_EQ(c.GetIndices(), s.indices) << s.what;
  }
}

TEST(PatternDataUnit, SimilarityAndSpacing) {
  const Dir x(1, 0, 0), y(0, 1, 0);
  const auto rect = [&](int nx, int ny, double sx, double sy) {
    return Grid(ZEM::PatternShapeRectangular, nx, ny, x, y, sx, sy);
  };
  // What the cases pin down: the shape and the number of positions must agree. When the two counts
  // are a different pair, as 2 x 6 against 3 x 4, the spacings are not compared. When they are the
  // same pair, the spacing belonging to each count must agree within a tolerance, whichever axis
  // it is on.
  struct Case {
    const char* what;
    RectangularPatternDataUnit a, b;
    bool similar;
  } cases[] = {
      {"2 x 6 and 3 x 4", rect(2, 6, 10, 20), rect(3, 4, 1, 2), true},
      {"2 x 6 and 6 x 2, spacings crosswise", rect(2, 6, 10, 20), rect(6, 2, 20, 10), true},
      {"2 x 6 and 6 x 2, spacings in order", rect(2, 6, 10, 20), rect(6, 2, 10, 20), false},
      {"3 x 3 either way", rect(3, 3, 10, 20), rect(3, 3, 20, 10 + 1e-9), true},
      {"3 x 3 another spacing", rect(3, 3, 10, 20), rect(3, 3, 10, 20.1), false},
      {"another count", rect(2, 3, 10, 20), rect(2, 4, 10, 20), false},
      {"another shape", rect(2, 3, 10, 20), Grid(ZEM::PatternShapeRectangularSkew, 2, 3, x, Dir(1, 1, 0), 10, 20), false},
  };
  // With 2 x 6 at 10 and 20, the count 2 goes with 10. In 6 x 2 at 20 and 10 it does so too, but
  // in 6 x 2 at 10 and 20 it goes with 20, and the grids are not similar.
  for (const Case& c : cases) EXPECT_EQ(c.a.IsSimilarTo(c.b), c.similar) << c.what;
  EXPECT_FALSE(rect(2, 3, 10, 20).IsSimilarTo(Circle(6))) << "another kind";
  // The direction of the axis plays no part in the similarity of circles; being closed or open,
  // the radius and the count do.
  EXPECT_TRUE(Circle(6).IsSimilarTo(Circle(6, Dir(1, 0, 0))));
  EXPECT_FALSE(Circle(6).IsSimilarTo(Circle(6, Dir(0, 0, 1), false)));
  EXPECT_FALSE(Circle(6).IsSimilarTo(Circle(6, Dir(0, 0, 1), true, 5.1)));
  EXPECT_FALSE(Circle(6).IsSimilarTo(Circle(5)));

  // Four positions answer with twice the radius, 10, and not with the arc 5 * pi / 2, about 7.85.
  // At six positions the arc between neighbours is used, 5 * pi / 3, about 5.24.
  EXPECT_DOUBLE_EQ(Circle(4).GetCharacteristicSpacing(), 10) << "a quarter turn: the diameter";
  EXPECT_DOUBLE_EQ(Circle(6).GetCharacteristicSpacing(), 5 * M_PI / 3);
  // A grid answers with the diagonal of one cell, sqrt(9 + 16) = 5. For a row the y spacing is 0,
  // so the same reckoning leaves its own spacing, 7.
  EXPECT_DOUBLE_EQ(rect(3, 4, 3, 4).GetCharacteristicSpacing(), 5);
  EXPECT_DOUBLE_EQ(Grid(ZEM::PatternShapeLinear, 4, 1, x, x, 7, 0).GetCharacteristicSpacing(), 7);
}

TEST(PatternDataUnit, DescribesItselfOnOneLine) {
  RectangularPatternDataUnit grid = Grid(ZEM::PatternShapeRectangular, 3, 2, Dir(1, 0, 0),
                                         Dir(0, 1, 0), 10, 2.5, Vec(1, -2, 0.125));
  // One of the six positions is emptied, so the text shows 5/6: present occurrences over
  // positions, not over features.
  grid.SetIndices({0, 1, -1, 3, 4, 5});
  std::string text;
  EXPECT_EQ(grid.Describe(text),
            "PatternShapeRectangular 3x2 (5/6) x.sp=10 y.sp=2.5 xdir=[1,0,0] ydir=[0,1,0] "
            "origin=[1,-2,0.125]");
  // The angular spacing is held in radians and printed in degrees with three decimals, pi / 2 as
  // 90.000, while lengths are printed without trailing zeros. The text is both returned and left
  // in the caller's string.
  CircularPatternDataUnit circle(ZEM::PatternShapeCircularRadial, {-1, 1, 2, 3}, 4, Dir(0, 0, 1),
                                 M_PI / 2, Vec(0, 0, 7), 10, ZEM::CircularPatternSpacingTypeClosed);
  EXPECT_EQ(circle.Describe(text), "PatternShapeCircularRadial (3/4) spacing=90.000 center=[0,0,7]");
  EXPECT_EQ(text, "PatternShapeCircularRadial (3/4) spacing=90.000 center=[0,0,7]");
}

// Clones about a circle, each with two x directions a half turn apart; the occurrence where
// they are listed the other way round answers 1.
TEST(PatternDataUnit, OrientationIndicesOfCloneOccurrences) {
  std::vector<std::unique_ptr<CloneFeatureDataUnit>> owned;
  Features clones;
  for (int k = 0; k < 4; ++k) {
    const double a = k * M_PI / 2;
    const Dir radial(std::cos(a), std::sin(a), 0);
    std::vector<Dir> z{Dir(0, 0, 1)}, xs{radial, Dir(-radial)};
    // At position 2 the radial direction is listed second. A reference that follows the circle
    // then finds its match at entry 1 there and at entry 0 elsewhere.
    if (k == 2) std::swap(xs[0], xs[1]);
    std::vector<std::vector<int>> maps{{}, {}};
    std::vector<Xform> transforms{Xform(), Xform()};
    // The maps and transforms are lists beside the x directions and must have the same length as
    // xs, here two. They are left empty or identity because this test looks at directions alone.
    owned.push_back(std::make_unique<CloneFeatureDataUnit>(
        std::vector<CloneFeatureDataUnit::FacePair>{}, radial * 5.0, Dir(0, 0, 1), radial, nullptr,
        z, xs, maps, transforms));
    clones.push_back(owned.back().get());
  }
  CircularPatternDataUnit circle = Circle(4);
  // With no reference given, the one used fits entry 0 of the first clone and turns with the
  // circle: at position 2 it has become -x, which that clone lists second, hence 1.
  circle.CalculateAndSetOrientationIndexArray(clones, nullptr);
  EXPECT_EQ(circle.GetOrientationIndices(), (std::vector<int>{0, 0, 1, 0}));
  circle.SetIndices({-1, 1, 2, 3});
  const Dir back(-1, 0, 0);
  // The reference -x is turned by a quarter for each position. At 1 it is -y, the second entry
  // there; at 2 it is +x, listed first because of the swap; at 3 it is +y, the second entry. The
  // empty position 0 gets -1.
  circle.CalculateAndSetOrientationIndexArray(clones, &back);
  EXPECT_EQ(circle.GetOrientationIndices(), (std::vector<int>{-1, 1, 0, 1}))
      << "a reference for position 0, turned to each position";
  // A row keeps one reference for all positions: the clones across the circle face it too.
  RectangularPatternDataUnit row = Grid(ZEM::PatternShapeLinear, 4, 1, Dir(1, 0, 0), Dir(1, 0, 0));
  const Dir plusX(1, 0, 0);
  // The clones at 1 and 3 have only +y and -y to offer, and neither fits +x. They answer 2, the
  // number of directions listed, so a value equal to that count means no match and must not be
  // used to look one up.
  row.CalculateAndSetOrientationIndexArray(clones, &plusX);
  EXPECT_EQ(row.GetOrientationIndices(), (std::vector<int>{0, 2, 0, 2}));
  // Holes get no array.
  HoleSet holes;
  for (int k = 0; k < 4; ++k) holes.Add(Vec(k, 0, 0));
  RectangularPatternDataUnit holeRow = Grid(ZEM::PatternShapeLinear, 4, 1, Dir(1, 0, 0), Dir(1, 0, 0));
  // The reference is given here too, yet the array stays empty, so code reading orientation
  // indices must allow for a pattern that has none.
  holeRow.CalculateAndSetOrientationIndexArray(holes.features, &plusX);
  EXPECT_TRUE(holeRow.GetOrientationIndices().empty());
}

class PatternAlignmentTest : public SessionTest {
 protected:
  // The finder stays in m_finder after the call, so it is alive while a test works with the hole
  // pointers; a second call in one test replaces it. A failed search is recorded but does not stop
  // the test, which is why the callers assert the number of holes.
  Features FindHoles(int32_t body) {
    m_finder = std::make_unique<FeatureFinder>(*m_session);
    auto* options = new FindGeometricHoleFeaturesOptions(m_session);
    std::vector<HoleFeatureDataUnit*> holes;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_finder->FindHoles({ZEMBody(body)}, options, holes, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    options->Destroy();
    // A vector of hole pointers does not convert to a vector of base pointers, so the list is
    // built anew, in the same order. Pattern indices refer to this order.
    return Features(holes.begin(), holes.end());
  }
  // The hole found at the point (within 0.5: a hole's entry on a round face is where its axis
  // first meets it).
  static int At(const Features& holes, const Vec& p) {
    for (size_t i = 0; i < holes.size(); ++i)
      if (Vec::DistanceTo(holes[i]->GetOrigin(), p) < 0.5) return static_cast<int>(i);
    // The -1 is also the mark of an empty position, so a hole that was not found goes into a
    // pattern as missing.
    return -1;
  }
  std::unique_ptr<FeatureFinder> m_finder;
  LXUtils m_lx;
};

// A 3 by 3 grid of holes on a block's top: whatever way the grid is first read, it turns to the
// top face's own directions and each position still names the hole standing there.
TEST_F(PatternAlignmentTest, AGridOfHolesTurnsToItsFacesDirections) {
  const int32_t block = fx::BlockWithHoleGrid(3, 3);
  ASSERT_NE(block, 0);
  const double volume = kwmtest::Volume(block);
  const Features holes = FindHoles(block);
  ASSERT_EQ(holes.size(), 9u);
  const int32_t top = static_cast<const HoleFeatureDataUnit*>(holes[0])->GetUnder();
  std::vector<int> indices;
  // The grid is read from the corner x = 25 towards smaller x, in step with the direction (-1, 0,
  // 0) and the origin (25, 5, 30) given below. The three must agree, or the indices would not name
  // the holes at their positions.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) indices.push_back(At(holes, Vec(25 - 10 * i, 5 + 10 * j, 30)));
  RectangularPatternDataUnit grid(ZEM::PatternShapeRectangular, indices, 3, 3, Dir(-1, 0, 0),
                                  Dir(0, 1, 0), 10, 10, Vec(25, 5, 30));
  ASSERT_TRUE(grid.DetermineAndSetPatternDirections(holes));
  Vec p;
  Dir normal, d1, d2;
  // The expected directions are asked from the face itself, at its own base point, so the test
  // doesn't depend on how the block's top happens to be parametrised.
  m_lx.GetAnalyticData(top, nullptr, nullptr, &p, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  m_lx.FaceEvalNormalAtPoint(top, p, &normal, &d1, &d2, nullptr, nullptr);
  bool sense = true;
  m_lx.TopolAskOrientedGeometry(top, sense);
  // Reversing one of two directions turns over the normal they span. When the face runs against
  // its surface, d1 alone is reversed, so that the pair fits the outward side of the face.
  if (!sense) d1 = Dir(-d1);
  EXPECT_GT(Vec::Dot(grid.GetXDirection(), d1), 0.99);
  EXPECT_GT(Vec::Dot(grid.GetYDirection(), d2), 0.99);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Position (i, j) is computed again from the turned origin and directions and compared with
      // the hole its index names. This would catch a grid whose directions were turned without its
      // indices or its origin.
      const Vec at = grid.GetOrigin() + grid.GetXDirection() * (10.0 * i) + grid.GetYDirection() * (10.0 * j);
      EXPECT_LT(Vec::DistanceTo(holes[grid.GetIndices()[j * 3 + i]]->GetOrigin(), at), 1e-9)
          << i << " " << j;
    }
  // A radial shape does not fit a plane.
  CircularPatternDataUnit radial(ZEM::PatternShapeCircularRadial, {0, 1, 2}, 3, Dir(0, 0, 1),
                                 2 * M_PI / 3, Vec(), 5, ZEM::CircularPatternSpacingTypeClosed);
  // A refusal answers false and leaves the indices as they were, so the caller still has a usable
  // pattern.
  EXPECT_FALSE(radial.DetermineAndSetPatternDirections(holes));
  EXPECT_EQ(radial.GetIndices(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(kwmtest::Valid(block));
  // Finding holes and turning patterns must only read the body; the volume is compared relative to
  // its size.
  EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume);
}

// Holes drilled into a round bar: a row of them along the bar turns to the bar's axis, and a
// ring of them starts at the hole of the smallest angle on the bar's face.
TEST_F(PatternAlignmentTest, HolesInARoundBarFollowItsAxisAndItsAngle) {
  const int32_t bar = fx::RadialHoleBar(8, 3);
  ASSERT_NE(bar, 0);
  const double volume = kwmtest::Volume(bar);
  const Features holes = FindHoles(bar);
  ASSERT_EQ(holes.size(), 11u);
  // All the holes are drilled from the round face, so the under of any of them gives the bar's
  // cylinder; the class is checked before its axis is asked.
  const int32_t face = static_cast<const HoleFeatureDataUnit*>(holes[0])->GetUnder();
  ASSERT_EQ(m_lx.EntityAskGeometryClass(face), LX_CLASS_cyl);
  Vec p;
  Dir axis;
  m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &axis, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The row lies at 112.5 degrees, midway between the ring's holes at 90 and 135, so no point of
  // the row can be taken for one of the ring.
  const double rowAngle = M_PI / 2 + M_PI / 8;
  const Vec rowAt(10 * std::cos(rowAngle), 10 * std::sin(rowAngle), 0);
  // Read running against the bar's axis, from the hole 10 past the middle one.
  const Vec middle = rowAt + Vec(0, 0, 35);
  std::vector<int> row;
  // The row is listed from axis * 10 past the middle down to axis * 10 before it, which is the
  // direction -axis passed below. Turning it must swap row[0] and row[2] and move the origin to
  // the other end, 20 away.
  for (int i = 0; i < 3; ++i) row.push_back(At(holes, middle + axis * (10.0 - 10.0 * i)));
  RectangularPatternDataUnit line(ZEM::PatternShapeLinear, row, 3, 1, Dir(-axis), Dir(-axis), 10,
                                  0, middle + axis * 10.0);
  ASSERT_TRUE(line.DetermineAndSetPatternDirections(holes));
  EXPECT_TRUE(Vec::IsEqual(line.GetXDirection(), axis));
  EXPECT_TRUE(Vec::IsEqual(line.GetOrigin(), middle - axis * 10.0));
  EXPECT_EQ(line.GetIndices(), (std::vector<int>{row[2], row[1], row[0]}));

  std::vector<int> ring;
  double smallest = 1e300;
  int first = -1;
  // The expected start is worked out from the face: the surface parameter u is asked at each of
  // the eight places, and the hole with the smallest is remembered. Where u = 0 lies on the bar is
  // thus not assumed.
  for (int k = 0; k < 8; ++k) {
    const Vec at(10 * std::cos(k * M_PI / 4), 10 * std::sin(k * M_PI / 4), 10);
    ring.push_back(At(holes, at));
    double u = 0;
    m_lx.FaceEvalNormalAtPoint(face, at, nullptr, nullptr, nullptr, &u, nullptr);
    if (u < smallest) smallest = u, first = ring.back();
  }
  // A hole that was not found would stand in the ring as an empty position and could also be taken
  // as the expected start, so this is settled before the circle is built.
  ASSERT_EQ(std::count(ring.begin(), ring.end(), -1), 0);
  CircularPatternDataUnit circle(ZEM::PatternShapeCircularRadial, ring, 8, axis, M_PI / 4,
                                 Vec(0, 0, 10), 10, ZEM::CircularPatternSpacingTypeClosed);
  ASSERT_TRUE(circle.DetermineAndSetPatternDirections(holes));
  EXPECT_EQ(circle.GetIndices()[0], first);
  // Restarting turns the list round without dropping an entry, so all eight are still present.
  EXPECT_EQ(circle.GetNumberOfNonMissingOccurrences(), 8u);
  RectangularPatternDataUnit grid(ZEM::PatternShapeRectangular, {0, 1, 2, 3}, 2, 2, Dir(1, 0, 0),
                                  Dir(0, 1, 0), 1, 1, Vec());
  EXPECT_FALSE(grid.DetermineAndSetPatternDirections(holes)) << "a grid does not fit a cylinder";
  EXPECT_TRUE(kwmtest::Valid(bar));
  EXPECT_NEAR(kwmtest::Volume(bar), volume, 1e-9 * volume);
}

// Two rows of holes in a row of rows: the first row takes the face's directions and the other
// row, read the other way, is turned to run the same way.
TEST_F(PatternAlignmentTest, APatternOfPatternsAlignsItsRows) {
  const int32_t block = fx::BlockWithHoleGrid(3, 2);
  ASSERT_NE(block, 0);
  const Features holes = FindHoles(block);
  ASSERT_EQ(holes.size(), 6u);
  // Both readings name the same kind of row: forwards from x = 5 along +x, or backwards from x =
  // 25 along -x. The caller owns the pattern returned.
  auto rowOf = [&](double y, bool reversed) {
    std::vector<int> indices;
    for (int i = 0; i < 3; ++i) indices.push_back(At(holes, Vec(reversed ? 25 - 10 * i : 5 + 10 * i, y, 30)));
    return new RectangularPatternDataUnit(ZEM::PatternShapeLinear, indices, 3, 1,
                                          Dir(reversed ? -1 : 1, 0, 0), Dir(reversed ? -1 : 1, 0, 0),
                                          10, 0, Vec(reversed ? 25 : 5, y, 30));
  };
  std::vector<PatternDataUnit*> rows{rowOf(5, false), rowOf(15, true)};
  // The rows stand for themselves as the outer pattern's occurrences.
  Features rowFeatures{holes[0], holes[1]};
  // The outer indices 0 and 1 refer to the entries of rows, 10 apart in y, not to holes.
  std::vector<PatternDataUnit*> outer{new RectangularPatternDataUnit(
      ZEM::PatternShapeLinear, {0, 1}, 2, 1, Dir(0, 1, 0), Dir(0, 1, 0), 10, 0, Vec(5, 5, 30))};
  PatternDataUnit::AlignPatterns(outer, rows, rowFeatures, holes);
  const auto* a = static_cast<RectangularPatternDataUnit*>(rows[0]);
  const auto* b = static_cast<RectangularPatternDataUnit*>(rows[1]);
  // The rows are compared with each other and not with a fixed direction, since the face decides
  // which way they run. Before the call their directions were opposite and their origins at x = 5
  // and x = 25.
  EXPECT_TRUE(Vec::IsEqual(a->GetXDirection(), b->GetXDirection()));
  EXPECT_NEAR(a->GetOrigin().x, b->GetOrigin().x, 1e-9);
  // The same position in both rows must name holes at the same x, which shows that the indices
  // were reversed together with the direction.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(holes[a->GetIndices()[i]]->GetOrigin().x, holes[b->GetIndices()[i]]->GetOrigin().x, 1e-9);
  EXPECT_TRUE(a->GetOrientationIndices().empty()) << "holes";
  // The alignment changes the patterns in place and leaves them with the caller, so the rows and
  // the outer pattern are deleted here.
  for (PatternDataUnit* p : rows) delete p;
  delete outer[0];
  EXPECT_TRUE(kwmtest::Valid(block));
}

}  // namespace
}  // namespace modeltest
