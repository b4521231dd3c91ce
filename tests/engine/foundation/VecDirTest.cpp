/*
 * Checks the vector and unit direction types: normalising, comparisons at their tolerances,
 * building perpendiculars, choosing a sense and measuring angles. Vec comparisons take vectors of
 * any length, while a Dir is brought to unit length when it is constructed, so its comparisons
 * depend on angle alone. Degenerate input such as a zero vector has a fixed answer, and the tests
 * pin it because other results build on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ExpectVec.h"
#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"

using namespace ZEMUNIT015;

TEST(Vec, NormaliseWritesUpForZeroAndKeepsTinyVectors) {
  Vec out;
  // The old length is returned and is 0 here, so a caller can tell this fallback from a vector
  // that really pointed along z.
  EXPECT_EQ(Vec::Normalise(Vec(0, 0, 0), out), 0.0);
  EXPECT_EQ(out, Vec(0, 0, 1));
  // No tolerance is applied: the square, 1e-200, still fits a double, so the direction survives.
  EXPECT_EQ(Vec::Normalise(Vec(1e-100, 0, 0), out), 1e-100);
  EXPECT_EQ(out, Vec(1, 0, 0));
  EXPECT_EQ(Dir(Vec(0, 0, 0)), Dir(0, 0, 1));
  // The length is 5, which gives -3 / 5 and 4 / 5.
  EXPECT_EQ(Dir::FromVec(Vec(0, -3, 4)), Vec(0, -0.6, 0.8));
}

// Each comparison at its bound: lengths and distances picked so the squared quantity equals
// the squared tolerance exactly, then just inside and just outside.
TEST(Vec, ComparisonsAtTheirBounds) {
  struct Case {
    const char* what;
    bool result;
    bool expected;
  };
  // IsZero and IsCoincident exclude their bound, while IsNearZero and IsEqual include it, so
  // swapping them changes the result exactly there. The parallel test depends on angle, not
  // length: 1e6 against -3e-3 passes, and a slope of 1e-10 fails where 1e-12 passes. A zero vector
  // is neither parallel nor perpendicular to anything tested. Two vectors of length 1e-9 match
  // although they point in different directions.
  const Case cases[] = {
      {"IsZero at 1e-8 (strict)", Vec::IsZero(Vec(1e-8, 0, 0)), false},
      {"IsNearZero at 1e-8 (inclusive)", Vec::IsNearZero(Vec(1e-8, 0, 0)), true},
      {"IsZero just inside", Vec::IsZero(Vec(0.99e-8, 0, 0)), true},
      {"IsNearZero just outside", Vec::IsNearZero(Vec(1.01e-8, 0, 0)), false},
      {"IsEqual at 1e-8", Vec::IsEqual(Vec(0, 1e-8, 0), Vec(0, 0, 0)), true},
      {"IsEqual just outside", Vec::IsEqual(Vec(0, 1.01e-8, 0), Vec(0, 0, 0)), false},
      {"IsCoincident at 1e-11 (strict)", Vec::IsCoincident(Vec(1e-11, 0, 0), Vec()), false},
      {"IsCoincident just inside", Vec::IsCoincident(Vec(0.99e-11, 0, 0), Vec()), true},
      {"IsCoincident own tolerance at it", Vec::IsCoincident(Vec(0.5, 0, 0), Vec(), 0.5), false},
      {"IsCoincident own tolerance inside", Vec::IsCoincident(Vec(0.4, 0, 0), Vec(), 0.5), true},
      {"IsParallelTo long vectors", Vec::IsParallelTo(Vec(1e6, 0, 0), Vec(-3e-3, 0, 0)), true},
      {"IsParallelTo with a zero vector", Vec::IsParallelTo(Vec(), Vec(1, 0, 0)), false},
      {"IsParallelTo off by 1e-10", Vec::IsParallelTo(Vec(1, 0, 0), Vec(1, 1e-10, 0)), false},
      {"IsParallelTo off by 1e-12", Vec::IsParallelTo(Vec(1, 0, 0), Vec(1, 1e-12, 0)), true},
      {"IsPerpendicularTo scaled", Vec::IsPerpendicularTo(Vec(0, 5, 0), Vec(7, 0, 0)), true},
      {"IsPerpendicularTo with zero", Vec::IsPerpendicularTo(Vec(), Vec(1, 0, 0)), false},
      {"IsUnitLength off by 0.5e-11", Vec::IsUnitLength(Vec(1 + 0.5e-11, 0, 0)), true},
      {"IsUnitLength off by 2e-11", Vec::IsUnitLength(Vec(1 + 2e-11, 0, 0)), false},
      {"same length and direction, both tiny",
       Vec::HasSameLengthAndDirection(Vec(1e-9, 0, 0), Vec(0, -1e-9, 0)), true},
      {"same length and direction, lengths differ",
       Vec::HasSameLengthAndDirection(Vec(2, 0, 0), Vec(2.1, 0, 0)), false},
      {"same length and direction, opposite",
       Vec::HasSameLengthAndDirection(Vec(2, 0, 0), Vec(-2, 0, 0)), false},
      {"same length and direction", Vec::HasSameLengthAndDirection(Vec(0, 3, 4), Vec(0, 3, 4)),
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(Dir, ParallelPerpendicularAndSense) {
  const Dir x = Dir::XAxis();
  const Dir y = Dir::YAxis();
  // For so small a slope the sine of the angle to x equals the y part, so these two lie on either
  // side of the tight tolerance of 1e-11.
  const Dir slightly(1, 0.5e-11, 0);
  const Dir further(1, 2e-11, 0);
  struct Case {
    const char* what;
    bool result;
    bool expected;
  };
  const Case cases[] = {
      {"opposite directions are parallel", Dir::IsParallel(x, -x), true},
      {"perpendicular ones are not", Dir::IsParallel(x, y), false},
      {"within the tight tolerance", Dir::IsParallel(x, slightly), true},
      {"beyond the tight tolerance", Dir::IsParallel(x, further), false},
      {"own tolerance", Dir::IsParallel(x, Dir(1, 1e-3, 0), 1e-2), true},
      {"perpendicular", Dir::IsPerpendicular(x, y), true},
      {"perpendicular beyond tolerance", Dir::IsPerpendicular(x, Dir(2e-11, 1, 0)), false},
      {"perpendicular own tolerance", Dir::IsPerpendicular(x, Dir(1e-3, 1, 0), 1e-2), true},
      {"perpendicular is the same sense", Dir::IsSameSense(x, y), true},
      {"opposite is not", Dir::IsSameSense(x, -x), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;

  // The 45 degree bound is inclusive, on the dot product.
  Dir at45;
  // The parts are set one by one because the constructor would normalise them and could change the
  // last digit.
  at45.x = 0.7071067811865476;
  at45.y = 0.7071067811865476;
  at45.z = 0;
  // The dot product with x is just at45.x, so the bound is the double 0.7071067811865476; the
  // slightly smaller value set next fails.
  EXPECT_TRUE(Dir::IsMostlyParallel(x, at45));
  at45.x = 0.7071067811865475;
  EXPECT_FALSE(Dir::IsMostlyParallel(x, at45));
}

TEST(Dir, PerpendicularsAndNormals) {
  const Dir z = Dir::ZAxis();
  // These two vectors have to match the skew directions used by AnyPerpendicular digit for digit,
  // as the expected results are computed from them.
  const Vec s1(1.1198765432198765, 0.22298765432198767, 0.33339876543219876);
  const Vec s2(0.11987654321987655, -1.2229876543219877, -0.33339876543219876);

  const Dir perpendicular = Dir::AnyPerpendicular(z);
  ExpectVec(perpendicular, Dir(Vec::Cross(z, Dir(s1))));
  EXPECT_TRUE(Dir::IsPerpendicular(perpendicular, z));
  // Along the first skew direction, the second one is used.
  const Dir alongS1(s1);
  // Crossing s1 with itself would give nearly zero and no usable direction, hence the second
  // vector.
  ExpectVec(Dir::AnyPerpendicular(alongS1), Dir(Vec::Cross(alongS1, Dir(s2))));
  // A zero direction falls through to (0, 0, 1).
  EXPECT_EQ(Dir::AnyPerpendicular(Vec()), Dir(0, 0, 1));

  // Parallel inputs have no normal of their own, so the result is the same as AnyPerpendicular of
  // the first.
  EXPECT_EQ(Dir::UnitNormal(z, z), Dir::AnyPerpendicular(z));
  EXPECT_EQ(Dir::UnitNormal(Dir::XAxis(), Dir::YAxis()), z);

  Dir out;
  // The second direction is at 45 degrees, so the returned sine is about 0.7071 while the written
  // normal still has unit length.
  EXPECT_NEAR(Dir::UnitCrossAndSine(Dir::XAxis(), Dir(1, 1, 0), out), std::sqrt(0.5), 1e-15);
  ExpectVec(out, z);

  Dir a;
  Dir b;
  const Dir d(1, 2, 3);
  Dir::AnyPerpendicularPair(d, a, b);
  // The second output is d crossed with the first, so the order of the pair matters.
  ExpectVec(Vec::Cross(d, a), b);  // right-handed
  EXPECT_TRUE(Dir::IsPerpendicular(a, b));

  EXPECT_EQ(Dir::PerpendicularAxis(Dir(0, 1, 1)), Dir::XAxis());
  EXPECT_EQ(Dir::PerpendicularAxis(Dir(1, 0, 1)), Dir::YAxis());
  EXPECT_EQ(Dir::PerpendicularAxis(Dir(1, 1, 0)), Dir::ZAxis());
  // With no zero part in d, none of the axes is perpendicular to it, and the general method takes
  // over.
  EXPECT_EQ(Dir::PerpendicularAxis(d), Dir::AnyPerpendicular(d));

  // The direction is mirrored in the plane whose normal is given, so y changes sign and x stays.
  ExpectVec(Dir::Mirror(Dir(1, 1, 0), Dir::YAxis()), Dir(1, -1, 0));
}

TEST(Dir, AlignWithAndNearestAxis) {
  const Dir z = Dir::ZAxis();
  struct Case {
    Dir d;
    Dir dir;
    double cosine;
  };
  // A negative cosine flips the direction: (0, 0.6, -0.8) has -0.8 with z and becomes (0, -0.6,
  // 0.8) with 0.8. At a cosine of 0 the first nonzero part, taken in the order x, y, z, is made
  // positive.
  const Case cases[] = {
      {Dir(0, -1, 0), Dir(0, 1, 0), 0.0},   // perpendicular: sense from y
      {Dir(-1, 1, 0), Dir(1, -1, 0), 0.0},  // sense from x first
      {Dir(0, 0.6, -0.8), Dir(0, -0.6, 0.8), 0.8},
      {Dir(0, 0.6, 0.8), Dir(0, 0.6, 0.8), 0.8},
  };
  for (const Case& c : cases) {
    const AlignedDir aligned = Dir::AlignWith(z, c.d);
    ExpectVec(aligned.dir, c.dir);
    EXPECT_NEAR(aligned.cosine, c.cosine, 1e-15);
  }
  // Opposite directions come out the same, which lets them be compared without regard to sense.
  EXPECT_TRUE(AlignedDir::IsEqual(Dir::AlignWith(z, Dir(0, 0.6, 0.8)),
                                  Dir::AlignWith(z, Dir(0, -0.6, -0.8))));

  // The y axis is nearest and its part is -0.9, so the whole direction is negated, which also
  // turns the positive z part negative.
  Dir d(-0.2, -0.9, 0.1);
  Dir::OrientToNearestAxis(d);
  EXPECT_EQ(d, Dir(0.2, 0.9, -0.1));
  Dir tie(-1, -1, 0);  // equal angles to x and y: x wins
  Dir::OrientToNearestAxis(tie);
  EXPECT_GT(tie.x, 0);
}

TEST(Dir, Angles) {
  const double pi = std::numbers::pi;
  const Dir x = Dir::XAxis();
  const Dir z = Dir::ZAxis();
  EXPECT_EQ(AngleBetweenDirs(x, -x), pi);
  EXPECT_EQ(AngleBetweenDirs(x, x), 0.0);
  EXPECT_NEAR(AngleBetweenDirs(x, Dir::YAxis()), pi / 2, 1e-15);
  // The sense is ignored: opposite directions give 0, and the 135 degrees in the next check come
  // back as 45.
  EXPECT_EQ(AcuteAngleBetweenDirs(x, -x), 0.0);
  EXPECT_NEAR(AcuteAngleBetweenDirs(x, Dir(-1, 1, 0)), pi / 4, 1e-15);
  // The angle is counted anticlockwise about the third argument from 0 upwards, so -y seen from x
  // is 270 degrees and not -90.
  EXPECT_NEAR(SignedAngleBetweenDirs(x, Dir(0, -1, 0), z), 3 * pi / 2, 1e-15);
  EXPECT_NEAR(SignedAngleBetweenDirs(x, Dir(0, 1, 0), z), pi / 2, 1e-15);
  // For opposite directions the cross product vanishes and cannot tell the sense; the result is
  // pi.
  EXPECT_EQ(SignedAngleBetweenDirs(x, -x, z), pi);
}
