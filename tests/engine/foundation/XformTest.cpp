/*
 * Tests the rigid transform, whose rotation sits row by row in r[9] and whose translation sits in
 * t[3]. The two helpers build inputs through the angle setter, so the right-hand rule checked in
 * the first test underlies the cases that follow. Later tests compose, invert, convert and compare
 * such transforms, and take them apart again into axis, angle and slide. Expected values are
 * worked out by hand or come from a second route through the class, such as applying two
 * transforms one after the other. Tolerances are pinned by pairs of inputs just inside and just
 * outside the limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ExpectVec.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"

using namespace ZEMUNIT015;

namespace {

const double pi = std::numbers::pi;

// Sets the rotation first and then writes all three translation entries, so the result does not
// depend on what the angle setter does to t.
Xform Rotation(const Vec& axis, double angle, const Vec& translation = Vec()) {
  Xform x;
  Xform::SetRotationAngle(x, axis, angle);
  x.t[0] = translation.x;
  x.t[1] = translation.y;
  x.t[2] = translation.z;
  return x;
}

// At angle 0 the axis has no effect, so z is an arbitrary choice.
Xform Translation(const Vec& v) { return Rotation(Vec(0, 0, 1), 0, v); }

}  // namespace

TEST(Xform, AppliesRotationsByTheRightHandRule) {
  const Xform quarter = Rotation(Vec(0, 0, 1), pi / 2, Vec(1, 2, 3));
  ExpectVec(Xform::RotateVec(quarter, Vec(1, 0, 0)), Vec(0, 1, 0));
  // The rotation acts before the translation: (1, 0, 0) turns to (0, 1, 0), and adding (1, 2, 3)
  // gives (1, 3, 3).
  ExpectVec(Xform::TransformedPoint(quarter, Vec(1, 0, 0)), Vec(1, 3, 3));
  Vec p(0, 1, 0);
  // The in-place form overwrites its argument: (0, 1, 0) turns to (-1, 0, 0) and is shifted to (0,
  // 2, 3).
  Xform::TransformPoint(quarter, p);
  ExpectVec(p, Vec(0, 2, 3));
  // RotateDir renormalises.
  Xform scaled = quarter;
  // Doubling the matrix makes a plainly rotated unit vector 2 long, so a unit result can only come
  // from renormalising.
  for (double& v : scaled.r) v *= 2;
  EXPECT_TRUE(Vec::IsUnitLength(Xform::RotateDir(scaled, Dir::XAxis())));

  // The sine-cosine setter scales (s, c) to unit length and turns about the axis.
  Xform x;
  // The pair (2, 0) scales to (1, 0), which is a quarter turn.
  Xform::SetRotationSinCos(x, Dir::ZAxis(), 2, 0);
  ExpectVec(Xform::RotateVec(x, Vec(1, 0, 0)), Vec(0, 1, 0));
  // The raw setter turns about the negated axis.
  Xform::SetRotationAxisSinCos(x, Dir::ZAxis(), 1, 0);
  ExpectVec(Xform::RotateVec(x, Vec(1, 0, 0)), Vec(0, -1, 0));
  // InitRotation leaves the translation alone.
  Xform moved = quarter;
  EXPECT_EQ(&Xform::InitRotation(moved), &moved);
  EXPECT_TRUE(Xform::IsIdentityRotation(moved, true));
  EXPECT_EQ(moved.t[1], 2.0);
}

TEST(Xform, ComposesInvertsAndConvertsToMatrices) {
  const Xform a = Rotation(Dir(1, 2, 3), 0.7, Vec(1, -2, 5));
  const Xform b = Rotation(Dir(-2, 0, 1), 1.9, Vec(0.5, 4, -1));
  Xform ab;
  Xform::Compose(ab, a, b);
  const Vec p(0.3, -7, 2);
  // Compose (ab, a, b) applies b first and a second, which the nested calls spell out.
  ExpectVec(Xform::TransformedPoint(ab, p),
            Xform::TransformedPoint(a, Xform::TransformedPoint(b, p)));
  Xform aliased = a;
  // The output is also an input here, so Compose must not overwrite entries it still has to read.
  Xform::Compose(aliased, aliased, b);
  EXPECT_TRUE(Xform::IsEqual(aliased, ab));

  Xform inverse;
  // The argument order differs from Compose and MultiplyRotation: the input comes first and the
  // output last.
  Xform::InverseRotation(a, inverse);
  Xform product;
  Xform::MultiplyRotation(product, inverse, a);
  EXPECT_TRUE(Xform::IsIdentityRotation(product, false));

  double m[16];
  Xform::ToMatrix4x4(a, m);
  // The translation goes into the last column, entries 3, 7 and 11, and r[3 * i + j] goes to m[4 *
  // i + j], so r[3] lands in m[4].
  EXPECT_EQ(m[3], 1.0);
  EXPECT_EQ(m[7], -2.0);
  EXPECT_EQ(m[11], 5.0);
  EXPECT_EQ(m[12], 0.0);
  EXPECT_EQ(m[15], 1.0);
  EXPECT_EQ(m[1], a.r[1]);
  EXPECT_EQ(m[4], a.r[3]);
  m[12] = 7;  // the bottom row is ignored when reading
  m[15] = 3;
  const Xform back = Xform::FromMatrix4x4(m);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(back.r[i], a.r[i]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back.t[i], a.t[i]);

  // The arguments are the origin and the images of x, y and z. Local (1, 0, 0) becomes world y,
  // and (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
  const Xform frame = Xform::FromFrame(Vec(1, 2, 3), Dir::YAxis(), Dir::ZAxis(), Dir::XAxis());
  ExpectVec(Xform::TransformedPoint(frame, Vec(1, 0, 0)), Vec(1, 3, 3));

  // The text puts the translation in the last group of four, unlike ToMatrix4x4, which puts it in
  // the last column.
  EXPECT_EQ(Xform::ToString(Xform::Identity()), "1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1  ");
  EXPECT_EQ(Xform::ToString(Translation(Vec(1.5, -2, 0.25))),
            "1 0 0 0  0 1 0 0  0 0 1 0  1.5 -2 0.25 1  ");
}

TEST(Xform, RotationBetweenDirs) {
  Xform x;
  // Equal directions have a zero cross product and so no axis; the result must still pass the
  // strict identity check.
  Xform::RotationBetweenDirs(x, Dir(1, 2, 3), Dir(1, 2, 3));
  EXPECT_TRUE(Xform::IsIdentityRotation(x, true));

  const Dir a(1, 2, -1);
  const Dir b(0, -3, 1);
  Xform::RotationBetweenDirs(x, a, b);
  ExpectVec(Xform::RotateVec(x, a), b);
  // About a x b: the common normal stays where it is.
  const Dir normal(Vec::Cross(a, b));
  ExpectVec(Xform::RotateVec(x, normal), normal);

  // Opposite directions: a half turn about AnyPerpendicular (a), or about the given axis.
  const Dir ex = Dir::XAxis();
  Xform::RotationBetweenDirs(x, ex, -ex);
  ExpectVec(Xform::RotateVec(x, ex), -ex);
  const Dir perpendicular = Dir::AnyPerpendicular(ex);
  ExpectVec(Xform::RotateVec(x, perpendicular), perpendicular);
  // The fixed z and the flipped y together show that the given axis was used.
  Xform::RotationBetweenDirs(x, ex, -ex, &Dir::ZAxis());
  ExpectVec(Xform::RotateVec(x, Dir::ZAxis()), Dir::ZAxis());
  ExpectVec(Xform::RotateVec(x, Dir::YAxis()), -Dir::YAxis());
}

// The axis comes out in the sense of the raw setter, which turns about the negated axis: a
// right-handed quarter turn about z is reported as -z with sine 1. Half turns have a symmetric
// matrix, so the off-diagonal differences that normally give the axis vanish, and the diagonal has
// to supply it.
TEST(Xform, RotationToAxisAngle) {
  struct Case {
    const char* what;
    Xform x;
    Vec axis;
    double sine;
    double cosine;
  };
  Xform halfX;
  halfX.r[4] = -1;
  halfX.r[8] = -1;
  Xform halfZ;
  halfZ.r[0] = -1;
  halfZ.r[4] = -1;
  const Case cases[] = {
      {"identity", Xform(), Vec(0, 0, 1), 0, 1},
      {"half turn about x", halfX, Vec(1, 0, 0), 0, -1},
      {"half turn about z", halfZ, Vec(0, 0, 1), 0, -1},
      {"quarter turn about z gives -z", Rotation(Dir::ZAxis(), pi / 2), Vec(0, 0, -1), 1, 0},
      {"near half turn keeps the sense", Rotation(Dir(1, 1, 0), pi - 1e-4), -Dir(1, 1, 0),
       std::sin(1e-4), std::cos(pi - 1e-4)},
  };
  for (const Case& c : cases) {
    Dir axis;
    double sine = 0;
    double cosine = 0;
    Xform::RotationToAxisAngle(c.x, axis, sine, cosine);
    SCOPED_TRACE(c.what);
    ExpectVec(axis, c.axis, 1e-12);
    EXPECT_NEAR(sine, c.sine, 1e-12);
    EXPECT_NEAR(cosine, c.cosine, 1e-12);
  }
}

TEST(Xform, IdentityAndEqualityLimits) {
  EXPECT_TRUE(Xform::IsIdentityRotation(Rotation(Dir::ZAxis(), 1e-12), false));
  // The cosine of 1e-12 rounds to 1, so only the off-diagonal sine can make the strict check fail.
  EXPECT_FALSE(Xform::IsIdentityRotation(Rotation(Dir::ZAxis(), 1e-12), true));
  EXPECT_TRUE(Xform::IsIdentityRotation(Rotation(Dir::ZAxis(), 1e-16), true));
  Xform half;
  half.r[0] = -1;
  half.r[4] = -1;
  EXPECT_FALSE(Xform::IsIdentityRotation(half, false));  // no off-diagonal terms, yet no identity

  // The limit itself already counts as a translation: 1e-8 fails and 0.99e-8 passes.
  EXPECT_FALSE(Xform::HasNoTranslation(Translation(Vec(1e-8, 0, 0))));
  EXPECT_TRUE(Xform::HasNoTranslation(Translation(Vec(0.99e-8, 0, 0))));
  EXPECT_TRUE(Xform::IsIdentity(Translation(Vec(0, 0.99e-8, 0))));
  EXPECT_FALSE(Xform::IsIdentity(half));

  const Xform a = Rotation(Dir(1, 1, 1), 0.4, Vec(3, 0, 0));
  EXPECT_TRUE(Xform::IsEqual(a, a));
  EXPECT_TRUE(Xform::IsEqual(a, Rotation(Dir(1, 1, 1), 0.4, Vec(3, 0.9e-8, 0))));
  EXPECT_FALSE(Xform::IsEqual(a, Rotation(Dir(1, 1, 1), 0.4, Vec(3, 1.1e-8, 0))));
  EXPECT_FALSE(Xform::IsEqual(a, Rotation(Dir(1, 1, 1), 0.4 + 1e-9, Vec(3, 0, 0))));

  // Differs from a by 1e-4 in angle and 0.05 in translation; the checks below move one tolerance
  // at a time across these values.
  const Xform turned = Rotation(Dir(1, 1, 1), 0.4 + 1e-4, Vec(3, 0.05, 0));
  EXPECT_TRUE(Xform::IsRotationEqualWithin(a, turned, 2e-4));
  EXPECT_FALSE(Xform::IsRotationEqualWithin(a, turned, 0.5e-4));
  EXPECT_FALSE(Xform::IsRotationEqualWithin(Xform(), half, 1.0));  // the cosine must be positive
  EXPECT_TRUE(Xform::IsEqualWithin(a, turned, 0.06, 2e-4));
  EXPECT_FALSE(Xform::IsEqualWithin(a, turned, 0.04, 2e-4));
  EXPECT_FALSE(Xform::IsEqualWithin(a, turned, 0.06, 0.5e-4));
}

// IsEqual undoes a with the general inverse, IsEqualWithin with the rigid one (transpose);
// a matrix that is no rotation tells them apart.
TEST(Xform, EqualityUsesItsOwnInverse) {
  Xform a;
  for (int i : {0, 4, 8}) a.r[i] = 2;
  a.t[0] = 1;
  Xform b = a;
  b.t[0] = 1.5;
  EXPECT_TRUE(Xform::IsEqual(a, a));  // the transpose would leave 4 I
  // General inverse: a translation of 0.5 is left; rigid: 2 * 1.5 - 2 = 1.
  EXPECT_FALSE(Xform::IsEqualWithin(a, b, 0.75, 1e-6));
  EXPECT_TRUE(Xform::IsEqualWithin(a, b, 1.25, 1e-6));
}

TEST(Xform, AxisPointAndScrew) {
  Vec point;
  EXPECT_FALSE(Xform::AxisPoint(Translation(Vec(1, 2, 3)), point));

  // A quarter turn about the line through (0, 5, 0) along z.
  const Xform quarter = Rotation(Dir::ZAxis(), pi / 2);
  const Vec centre(0, 5, 0);
  // With the shift c - R c the point c maps to itself. Here R c is (-5, 0, 0), so the shift is (5,
  // 5, 0).
  const Vec shift = centre - Xform::RotateVec(quarter, centre);
  Xform aboutLine = Rotation(Dir::ZAxis(), pi / 2, shift);
  ASSERT_TRUE(Xform::AxisPoint(aboutLine, point));
  ExpectVec(point, centre);

  // A half turn has no sine, but still an axis.
  Xform half = Rotation(Dir::XAxis(), pi, Vec(0, 2, 4));
  ASSERT_TRUE(Xform::AxisPoint(half, point));
  // The half turn sends (0, y, z) to (0, 2 - y, 4 - z), which is fixed at y = 1, z = 2.
  ExpectVec(point, Vec(0, 1, 2));

  Xform screw = Rotation(Dir::ZAxis(), pi / 2, Vec(0, 0, 3));
  Dir axis;
  double angle = 0;
  Vec slide;
  ASSERT_TRUE(Xform::ToScrew(screw, point, axis, angle, slide));
  ExpectVec(slide, Vec(0, 0, 3));
  EXPECT_NEAR(angle, pi / 2, 1e-15);
  // The axis has the sense of RotationToAxisAngle, hence -z with a positive angle, while the slide
  // stays a plain vector along +z.
  ExpectVec(axis, Vec(0, 0, -1));
  ExpectVec(point, Vec(0, 0, 0));

  const Xform slideOnly = Translation(Vec(1, 2, 3));
  // Without a rotation the call returns false but still fills the slide with the whole
  // translation.
  EXPECT_FALSE(Xform::ToScrew(slideOnly, point, axis, angle, slide));
  ExpectVec(slide, Vec(1, 2, 3));
}
