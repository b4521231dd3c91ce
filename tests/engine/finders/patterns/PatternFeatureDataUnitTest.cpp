// Found patterns as features of their own: records made from rows, grids and circles of real
// holes, which records may belong to one pattern of patterns, and whether a transform carries
// one record's grid onto another's.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/CircularPatternSignatureUnit.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "finders/patterns/LinearPatternSignatureUnit.h"
#include "finders/patterns/PatternFeatureDataUnit.h"
#include "finders/patterns/RectangularPatternDataUnit.h"
#include "finders/patterns/RectangularPatternSignatureUnit.h"
#include "finders/patterns/TestPatternFeatureDataUnit.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Features = PatternDataUnit::Features;
using Hooks = TestPatternFeatureDataUnit;

// A default Xform is the identity, so setting the three offsets gives a pure shift.
Xform Translation(const Vec& v) {
  Xform t;
  t.t[0] = v.x, t.t[1] = v.y, t.t[2] = v.z;
  return t;
}

// The axis passes through the world origin. To turn about another place a test sets the offsets t
// afterwards.
Xform Turn(const Dir& axis, double angle) {
  Xform r;
  Xform::SetRotationAngle(r, axis, angle);
  return r;
}

// The holes differ in their radius and nothing else, so a mismatch between two of them comes from
// the signature. They point down, along -z, which matters when a transform turns them over.
HoleFeatureDataUnit Hole(double radius) {
  std::vector<HoleSignatureComponentUnit> components{
      HoleSignatureComponentUnit(ZEM::HoleSignatureComponentType0, 10, radius, 0, 0, {}, 10, true)};
  HoleSignatureUnit signature;
  signature.SetHoleSignatureComponentArray(components);
  return HoleFeatureDataUnit(ZEM::HoleFeatureTypeBlind, Vec(), Dir(0, 0, -1), Dir(1, 0, 0), {},
                             {}, 0, signature, 0, 0, Vec(), 0);
}

// The z directions, maps and transforms get one entry for each x direction, as the constructor
// takes them side by side. An empty list makes a clone without any orientation.
std::unique_ptr<CloneFeatureDataUnit> Clone(const Vec& origin, std::vector<Dir> xDirections) {
  std::vector<Dir> z(xDirections.size(), Dir(0, 0, 1));
  std::vector<std::vector<int>> maps(xDirections.size());
  std::vector<Xform> transforms(xDirections.size());
  return std::make_unique<CloneFeatureDataUnit>(std::vector<CloneFeatureDataUnit::FacePair>{},
                                                origin, Dir(0, 0, 1), Dir(1, 0, 0), nullptr, z,
                                                xDirections, maps, transforms);
}

TEST(PatternSignatureUnit, WhichPatternsMayBelongToOnePatternOfPatterns) {
  const HoleFeatureDataUnit hole = Hole(2), wider = Hole(2.5);
  const auto clone = Clone(Vec(), {});
  const Dir x(1, 0, 0), y(0, 1, 0);
  // The signature is given the exemplar by pointer, so the holes and clones are declared before
  // the signatures and outlive them.
  auto line = [&](const FeatureDataUnit* e, double spacing, int count = 4) {
    return std::make_shared<LinearPatternSignatureUnit>(ZEM::PatternDataTypeRectangular,
                                                        ZEM::PatternShapeLinear, e, Vec(), spacing,
                                                        count, x);
  };
  auto grid = [&](int nx, int ny, double sx, double sy) {
    return std::make_shared<RectangularPatternSignatureUnit>(ZEM::PatternDataTypeRectangular,
                                                             ZEM::PatternShapeRectangular, &hole,
                                                             Vec(), sx, sy, nx, ny, x, y);
  };
  auto circle = [&](bool open, double radius, int count) {
    return std::make_shared<CircularPatternSignatureUnit>(ZEM::PatternDataTypeCircular,
                                                          ZEM::PatternShapeCircular, &hole, open,
                                                          Vec(), radius, count, 2 * M_PI / count,
                                                          Dir(0, 0, 1), x);
  };
  struct Case {
    const char* what;
    std::shared_ptr<PatternSignatureUnit> a, b;
    // Whether two patterns may be occurrences of one outer pattern: the kind, the counts, the
    // spacing and, between holes, the exemplar's own signature must agree. A grid may be read
    // crosswise if the spacings go with their counts: 2 at 10 and 3 at 20 is the same as 3 at 20
    // and 2 at 10.
    bool match;
  } cases[] = {
      {"rows of 4 at 10 and 10 + 1e-9", line(&hole, 10), line(&hole, 10 + 1e-9), true},
      {"rows of 4 at 10 and 10.1", line(&hole, 10), line(&hole, 10.1), false},
      {"rows of 4 and of 5", line(&hole, 10), line(&hole, 10, 5), false},
      {"holes of other radii", line(&hole, 10), line(&wider, 10), false},
      {"a row of holes and one of clones", line(&hole, 10), line(clone.get(), 10), true},
      {"2 x 3 and 3 x 2 with the spacings swapped", grid(2, 3, 10, 20), grid(3, 2, 20, 10), true},
      {"2 x 3 and 3 x 2 with the spacings kept", grid(2, 3, 10, 20), grid(3, 2, 10, 20), false},
      {"a row and a grid", line(&hole, 10), grid(4, 1, 10, 0), false},
      {"closed circles alike", circle(false, 5, 6), circle(false, 5, 6), true},
      {"an open and a closed circle", circle(false, 5, 6), circle(true, 5, 6), false},
      {"circles of other radii", circle(false, 5, 6), circle(false, 6, 6), false},
  };
  // The row of holes and the row of clones match here, so this test alone does not prove that the
  // exemplars are of one kind. The row and the 4 x 1 grid have equal counts and spacing and are
  // still told apart by their shape.
  for (const Case& c : cases) EXPECT_EQ(c.a->MatchForPatternRecognition(*c.b), c.match) << c.what;
}

TEST(PatternSignatureUnit, WhetherATransformCarriesOneGridOntoAnother) {
  const HoleFeatureDataUnit hole = Hole(2);
  const Dir z(0, 0, 1);
  // Six positions 60 degrees apart. A turn of 120 carries each onto another, and one of 30 leaves
  // them all between places.
  const CircularPatternSignatureUnit closed(ZEM::PatternDataTypeCircular, ZEM::PatternShapeCircular,
                                            &hole, false, Vec(), 5, 6, M_PI / 3, z, Dir(1, 0, 0));
  struct Turned {
    const char* what;
    double angle;
    bool match;
  } turns[] = {{"by two spacings", 2 * M_PI / 3, true},
               {"by half a spacing", M_PI / 6, false},
               {"not at all", 0, true}};
  for (const Turned& t : turns)
    EXPECT_EQ(closed.MatchTransformedPatternGrid(closed, Turn(z, t.angle)), t.match) << t.what;
  // Three positions at 0, 60 and 120 degrees. Turned by one spacing they stand at 60, 120 and 180,
  // so the ends no longer coincide although two of the places do.
  const CircularPatternSignatureUnit open(ZEM::PatternDataTypeCircular, ZEM::PatternShapeCircular,
                                          &hole, true, Vec(), 5, 3, M_PI / 3, z, Dir(1, 0, 0));
  EXPECT_FALSE(open.MatchTransformedPatternGrid(open, Turn(z, M_PI / 3))) << "its ends move";
  EXPECT_TRUE(open.MatchTransformedPatternGrid(open, Xform()));

  // The row runs from (0, 0, 0) to (30, 0, 0), and the next one is the same row at y = 10. Half a
  // unit too far is enough to refuse the match.
  const LinearPatternSignatureUnit row(ZEM::PatternDataTypeRectangular, ZEM::PatternShapeLinear,
                                       &hole, Vec(), 10, 4, Dir(1, 0, 0));
  const LinearPatternSignatureUnit next(ZEM::PatternDataTypeRectangular, ZEM::PatternShapeLinear,
                                        &hole, Vec(0, 10, 0), 10, 4, Dir(1, 0, 0));
  EXPECT_TRUE(row.MatchTransformedPatternGrid(next, Translation(Vec(0, 10, 0))));
  EXPECT_FALSE(row.MatchTransformedPatternGrid(next, Translation(Vec(0, 10.5, 0))));
  // Turned end for end about the row's middle: its ends swap and the holes still point down.
  Xform half = Turn(Dir(0, 0, 1), M_PI);
  // The half turn about z sends (30, 0, 0) to (-30, 0, 0), and the offset (30, 10) brings it to
  // (0, 10, 0). The first end goes to (30, 10, 0), so the ends of the next row are met in
  // exchanged order.
  half.t[0] = 30;
  half.t[1] = 10;
  EXPECT_TRUE(row.MatchTransformedPatternGrid(next, half));
  // The half turn about y puts the ends on the same two points as before, so the positions alone
  // would match. It also turns -z into +z, and the direction of the holes is what refuses it.
  Xform over = Turn(Dir(0, 1, 0), M_PI);
  over.t[0] = 30;
  over.t[1] = 10;
  EXPECT_FALSE(row.MatchTransformedPatternGrid(next, over)) << "the holes would point up";

  // The sizes are compared first: both points of the first list would find a partner in the
  // second, yet the answer is false.
  EXPECT_FALSE(PatternSignatureUnit::MatchAllPositions({Vec(), Vec()}, {Vec()}, Xform()))
      << "lists of different sizes";
  // Each point of the first list needs some point of the second within the tolerance. Both find
  // the origin here, and (5, 0, 0) is left without a partner.
  EXPECT_TRUE(PatternSignatureUnit::MatchAllPositions({Vec(), Vec(1e-9, 0, 0)}, {Vec(), Vec(5, 0, 0)}, Xform()))
      << "a point may serve twice";

  // The order is by x, then y, then z, and coordinates that differ by 1e-9 count as equal. In the
  // first case x is therefore equal and 5 against 1 decides; in the second x and y are equal and z
  // = -1 is the smaller.
  struct Less {
    Vec a, b;
    bool less;
  } order[] = {{Vec(0, 5, 0), Vec(1e-9, 1, -1), false},
               {Vec(1e-9, 1, -1), Vec(0, 1, 0), true},
               {Vec(0, 1, 0), Vec(3, 0, 0), true},
               {Vec(2e-8, 9, 9), Vec(0, 0, 0), false}};
  for (const Less& l : order) EXPECT_EQ(VecLexicographicLess(l.a, l.b), l.less);
  // Two positions 10 apart towards -x and three 20 apart along y, so the far corner is at 5 - 10 =
  // -5 and 2 * 20 = 40. The corners are listed with x running fastest.
  const RectangularPatternSignatureUnit grid(ZEM::PatternDataTypeRectangular,
                                             ZEM::PatternShapeRectangular, &hole, Vec(5, 0, 0), 10,
                                             20, 2, 3, Dir(-1, 0, 0), Dir(0, 1, 0));
  EXPECT_EQ(grid.GetRectCornerGridPositions(),
            (std::vector<Vec>{Vec(5, 0, 0), Vec(-5, 0, 0), Vec(5, 40, 0), Vec(-5, 40, 0)}));
  // The lowest corner is the least in the order of x, then y, then z, and need not be the grid's
  // origin, which here is (5, 0, 0).
  EXPECT_TRUE(Vec::IsEqual(grid.GetLowestValueGridCornerPosition(), Vec(-5, 0, 0)));
}

TEST(PatternSignatureUnit, CloneExemplarsMatchByTheirXDirections) {
  // The origins matter as well as the directions: along and across stand a quarter turn apart
  // about the world z axis, and so do their x directions.
  const auto none = Clone(Vec(5, 0, 0), {});
  const auto along = Clone(Vec(5, 0, 0), {Dir(1, 0, 0)});
  const auto across = Clone(Vec(0, 5, 0), {Dir(0, 1, 0)});
  auto row = [](const FeatureDataUnit* e) {
    return LinearPatternSignatureUnit(ZEM::PatternDataTypeRectangular, ZEM::PatternShapeLinear, e,
                                      Vec(), 10, 2, Dir(1, 0, 0));
  };
  EXPECT_TRUE(row(none.get()).TestMatchCloneExemplarOrientations(row(none.get()), Xform()));
  // A clone with an x direction never matches one without, and this holds both ways round.
  EXPECT_FALSE(row(along.get()).TestMatchCloneExemplarOrientations(row(none.get()), Xform()));
  EXPECT_FALSE(row(none.get()).TestMatchCloneExemplarOrientations(row(along.get()), Xform()));
  // The transform is applied to the first exemplar's x direction: a quarter turn takes +x to +y,
  // which across lists. Without the turn the two are perpendicular and do not match.
  EXPECT_TRUE(row(along.get()).TestMatchCloneExemplarOrientations(row(across.get()), Turn(Dir(0, 0, 1), M_PI / 2)));
  EXPECT_FALSE(row(along.get()).TestMatchCloneExemplarOrientations(row(across.get()), Xform()));
  // About a circle the other exemplar's place decides: a quarter turn about the axis is implied.
  auto circle = [](const FeatureDataUnit* e) {
    return CircularPatternSignatureUnit(ZEM::PatternDataTypeCircular, ZEM::PatternShapeCircular,
                                        e, false, Vec(), 5, 4, M_PI / 2, Dir(0, 0, 1), Dir(1, 0, 0));
  };
  // The exemplars sit at (5, 0, 0) and (0, 5, 0) on the circle. Moving from one place to the other
  // already turns +x to +y, so the identity is enough here, though it was not for a row.
  EXPECT_TRUE(circle(along.get()).TestMatchCloneExemplarOrientations(circle(across.get()), Xform()));
  const HoleFeatureDataUnit hole = Hole(2);
  EXPECT_TRUE(row(&hole).TestMatchCloneExemplarOrientations(row(along.get()), Xform()))
      << "holes have no orientation";
}

class PatternRecordTest : public SessionTest {
 protected:
  // The finder is kept in the fixture while the test uses the holes. The result is not checked
  // here; the tests assert the number of holes instead.
  Features FindHoles(int32_t body) {
    m_finder = std::make_unique<FeatureFinder>(*m_session);
    auto* options = new FindGeometricHoleFeaturesOptions(m_session);
    std::vector<HoleFeatureDataUnit*> holes;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_finder->FindHoles({ZEMBody(body)}, options, holes, result);
    options->Destroy();
    return Features(holes.begin(), holes.end());
  }
  // The tolerance is tight because these holes enter a flat face, where the entry point is exact.
  // A hole that is not found answers -1, an empty position.
  static int At(const Features& holes, const Vec& p) {
    for (size_t i = 0; i < holes.size(); ++i)
      if (Vec::DistanceTo(holes[i]->GetOrigin(), p) < 1e-6) return static_cast<int>(i);
    return -1;
  }
  std::unique_ptr<FeatureFinder> m_finder;
};

TEST_F(PatternRecordTest, RecordsOfRowsAndGridsOfHoles) {
  const int32_t block = fx::BlockWithHoleGrid(3, 2);
  ASSERT_NE(block, 0);
  const Features holes = FindHoles(block);
  ASSERT_EQ(holes.size(), 6u);
  // The holes come back in the finder's order, so they are looked up by their places. The list all
  // runs row by row with x fastest, and its two halves are also the two rows.
  std::vector<int> all, lower, upper;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      all.push_back(At(holes, Vec(5 + 10 * i, 5 + 10 * j, 30)));
      (j == 0 ? lower : upper).push_back(all.back());
    }
  const RectangularPatternDataUnit grid(ZEM::PatternShapeRectangular, all, 3, 2, Dir(1, 0, 0),
                                        Dir(0, 1, 0), 10, 10, Vec(5, 5, 30));
  // The Make functions hand over a new record, which the unique_ptr takes.
  std::unique_ptr<PatternFeatureDataUnit> record(
      PatternFeatureDataUnit::MakeRectangularPatternFeatureRecord(grid, holes));
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(Hooks::TestSigIsRect(record.get()));
  EXPECT_FALSE(Hooks::TestSigIsLinear(record.get()));
  // The hooks ask for the kind of signature first: on a grid the linear ones answer null or 0 and
  // do not read the wrong type.
  EXPECT_EQ(Hooks::TestGetLinSig(record.get()), nullptr);
  EXPECT_EQ(Hooks::TestSignatureGetRectXCount(record.get()), 3);
  EXPECT_EQ(Hooks::TestSignatureGetRectYCount(record.get()), 2);
  EXPECT_EQ(Hooks::TestSignatureGetRectYSpacing(record.get()), 10);
  EXPECT_EQ(Hooks::TestSignatureGetLinearCount(record.get()), 0);
  // The centre is half the extent from the first hole: 5 + 20 / 2 = 15 in x and 5 + 10 / 2 = 10 in
  // y.
  EXPECT_TRUE(Vec::IsEqual(record->GetOrigin(), Vec(15, 10, 30))) << "the grid's centre";
  EXPECT_TRUE(Vec::IsEqual(record->GetZAxis(), Vec(0, 0, 1)));
  EXPECT_EQ(record->GetType(), ZEM::FindGeometricFeatureTypePattern);
  EXPECT_EQ(record->GetFaces().size(), 6u) << "every hole's face";
  EXPECT_EQ(record->GetUnder(), 0);

  const RectangularPatternDataUnit first(ZEM::PatternShapeLinear, lower, 3, 1, Dir(1, 0, 0),
                                         Dir(1, 0, 0), 10, 0, Vec(5, 5, 30));
  const RectangularPatternDataUnit second(ZEM::PatternShapeLinear, upper, 3, 1, Dir(1, 0, 0),
                                          Dir(1, 0, 0), 10, 0, Vec(5, 15, 30));
  std::unique_ptr<PatternFeatureDataUnit> a(PatternFeatureDataUnit::MakeLinearPatternFeatureRecord(first, holes));
  std::unique_ptr<PatternFeatureDataUnit> b(PatternFeatureDataUnit::MakeLinearPatternFeatureRecord(second, holes));
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(Vec::IsEqual(a->GetOrigin(), Vec(15, 5, 30)));
  EXPECT_TRUE(Vec::IsEqual(a->GetZAxis(), Vec(0, 0, 1))) << "the top face's normal";
  EXPECT_EQ(Hooks::TestSignatureGetLinearCount(a.get()), 3);
  EXPECT_EQ(Hooks::TestSignatureGetLinearSpacing(a.get()), 10);
  // A row is represented by its two ends only, not by all three holes; that suffices because the
  // count and the spacing are compared separately.
  EXPECT_EQ(Hooks::TestSignatureGetLinearGridPositions(a.get()),
            (std::vector<Vec>{Vec(5, 5, 30), Vec(25, 5, 30)}));
  EXPECT_TRUE(a->GetPatternSignature()->MatchForPatternRecognition(*b->GetPatternSignature()));
  // The shift from one row to the other, 10 in y, carries the first record onto the second. At
  // 10.5 the ends miss, and a hole is refused whatever the transform.
  EXPECT_TRUE(a->ConfirmOrientation(Translation(Vec(0, 10, 0)), b.get()));
  EXPECT_FALSE(a->ConfirmOrientation(Translation(Vec(0, 10.5, 0)), b.get()));
  EXPECT_FALSE(a->ConfirmOrientation(Xform(), holes[0])) << "a hole is no pattern";
  // Matching for recognition is not equality: the two rows are alike but stand in different
  // places, so the records differ.
  EXPECT_FALSE(*a == *b);
  EXPECT_TRUE(*a == *a);

  // Without a present occurrence there is no exemplar to describe the pattern by, so no record is
  // made and callers must allow for null.
  const RectangularPatternDataUnit empty(ZEM::PatternShapeLinear, {-1, -1}, 2, 1, Dir(1, 0, 0),
                                         Dir(1, 0, 0), 10, 0, Vec());
  EXPECT_EQ(PatternFeatureDataUnit::MakeLinearPatternFeatureRecord(empty, holes), nullptr);
  // The hooks accept a null record and answer false or an empty list.
  EXPECT_FALSE(Hooks::TestSigIsNotNull(nullptr));
  EXPECT_TRUE(Hooks::TestSignatureGetRectCornerGridPositions(nullptr).empty());
  EXPECT_TRUE(kwmtest::Valid(block));
  // The block is 30 x 20 x 30 with six through holes of radius 2; making records must not change
  // it.
  EXPECT_NEAR(kwmtest::Volume(block), 30.0 * 20 * 30 - 6 * M_PI * 4 * 30, 1e-6);
}

TEST_F(PatternRecordTest, RecordsOfABoltCircle) {
  const int32_t flange = fx::BoltCircleFlange(6);
  ASSERT_NE(flange, 0);
  const double volume = kwmtest::Volume(flange);
  const Features holes = FindHoles(flange);
  ASSERT_EQ(holes.size(), 7u) << "six bolt holes and the bore";
  std::vector<int> ring;
  for (int k = 0; k < 6; ++k) {
    // Each place starts as empty and is filled when a hole lies within 1e-6 of it in x and y. The
    // height is left out, as the test does not know at which z the holes are entered, and the bore
    // in the middle is 40 away from every place.
    ring.push_back(-1);
    for (size_t i = 0; i < holes.size(); ++i) {
      const Vec o = holes[i]->GetOrigin();
      if (std::hypot(o.x - 40 * std::cos(k * M_PI / 3), o.y - 40 * std::sin(k * M_PI / 3)) < 1e-6)
        ring.back() = static_cast<int>(i);
    }
  }
  ASSERT_EQ(std::count(ring.begin(), ring.end(), -1), 0);
  // The height is read from the first bolt hole before its place is emptied in the next line,
  // since ring[0] is no index afterwards.
  const double z = holes[ring[0]]->GetOrigin().z;
  ring[0] = -1;  // the first place left empty: the record starts at the next hole
  const CircularPatternDataUnit circle(ZEM::PatternShapeCircular, ring, 6, Dir(0, 0, 1), M_PI / 3,
                                       Vec(0, 0, z), 40, ZEM::CircularPatternSpacingTypeClosed);
  // The same circle is recorded both ways. Its own type says closed, so whether the record is open
  // comes from the function that is called.
  for (bool open : {false, true}) {
    std::unique_ptr<PatternFeatureDataUnit> record(
        open ? PatternFeatureDataUnit::MakeOpenCircularPatternFeatureRecord(circle, holes)
             : PatternFeatureDataUnit::MakeCircularPatternFeatureRecord(circle, holes));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(Hooks::TestSigIsCircle(record.get()));
    EXPECT_EQ(Hooks::TestGetCirSig(record.get())->GetIsOpen(), open);
    EXPECT_TRUE(Vec::IsEqual(record->GetOrigin(), Vec(0, 0, z)));
    // The record's x axis points at its first present hole, position 1, at 60 degrees and not at
    // the empty position 0.
    EXPECT_TRUE(Vec::IsEqual(record->GetXAxis(), Vec(std::cos(M_PI / 3), std::sin(M_PI / 3), 0)));
    EXPECT_TRUE(Vec::IsEqual(Hooks::TestSignatureGetClosedCircularFirstGridPosition(record.get()),
                             holes[ring[1]]->GetOrigin()));
    // Five faces, one for each hole present; the empty place adds none.
    EXPECT_EQ(record->GetFaces().size(), 5u);
    const std::vector<Vec> ends = Hooks::TestSignatureGetOpenCircularFirstAndLastGridPositions(record.get());
    ASSERT_EQ(ends.size(), 2u);
    // The record still counts six positions, now from hole 1 on: 60 + 5 * 60 = 360 degrees, which
    // is the emptied place at (40, 0).
    EXPECT_TRUE(Vec::IsEqual(ends[1], Vec(40, 0, z))) << "five steps on";
    // Turned by a spacing the closed circle lies on itself; the open one does not.
    EXPECT_EQ(record->ConfirmOrientation(Turn(Dir(0, 0, 1), M_PI / 3), record.get()), !open);
  }
  EXPECT_TRUE(kwmtest::Valid(flange));
  EXPECT_NEAR(kwmtest::Volume(flange), volume, 1e-9 * volume);
}

}  // namespace
}  // namespace modeltest
