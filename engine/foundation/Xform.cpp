/*
 * Builds, combines, compares and takes apart placements, each a row-major 3x3 matrix r and a
 * translation t that send p to R p + t. The axis setters end in SetRotationMatrix, whose axis runs
 * against the right-hand rule, so the right-hand entry points negate theirs first;
 * RotationToAxisAngle returns its axis in that same reversed sense. The comparisons form a
 * difference transform and test how near it is to the identity, and the screw functions look for
 * the line a motion keeps in place. The last functions read their matrices from kernel transforms.
 */
#include "foundation/Xform.h"

#include <lithocore/lx.h>

#include <cmath>

#include "foundation/ProcessUtilities.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// R = M(u, s, c) = c I + (1 - c) u u^T - s [u]x, for (s, c) already of unit length.
void SetRotationMatrix(Xform& x, const Vec& u, double s, double c) {
  const double k = 1.0 - c;
  x.r[0] = u.x * u.x * k + c;
  x.r[1] = u.x * u.y * k + s * u.z;
  x.r[2] = u.x * u.z * k - s * u.y;
  x.r[3] = u.x * u.y * k - s * u.z;
  x.r[4] = u.y * u.y * k + c;
  x.r[5] = u.y * u.z * k + s * u.x;
  x.r[6] = u.x * u.z * k + s * u.y;
  x.r[7] = u.y * u.z * k - s * u.x;
  x.r[8] = u.z * u.z * k + c;
}

// The rigid inverse, as the clone finder utilities make it: transposed rotation, translation
// -R^T t. Equality within tolerances relies on this form, not on the general inverse.
void InvertTransform(const Xform& x, Xform& out) {
  Xform inverse;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) inverse.r[3 * i + j] = x.r[3 * j + i];
  }
  const Vec moved = Xform::RotateVec(inverse, Vec(x.t[0], x.t[1], x.t[2]));
  inverse.t[0] = -moved.x;
  inverse.t[1] = -moved.y;
  inverse.t[2] = -moved.z;
  out = inverse;
}

Vec Translation(const Xform& x) { return Vec(x.t[0], x.t[1], x.t[2]); }

}  // namespace

Xform Xform::GeneralInverse(const Xform& x) {
  Xform inverse;
  InverseRotation(x, inverse);
  // Solving q = R p + t for p gives R^-1 q - R^-1 t. As the matrix is really inverted, this also
  // holds for mirrored or scaled matrices, where a transpose may not.
  const Vec moved = RotateVec(inverse, Vec(x.t[0], x.t[1], x.t[2]));
  inverse.t[0] = -moved.x;
  inverse.t[1] = -moved.y;
  inverse.t[2] = -moved.z;
  return inverse;
}

Xform::Xform() : r{1, 0, 0, 0, 1, 0, 0, 0, 1}, t{0, 0, 0} {}

const Xform& Xform::Identity() {
  static const Xform identity;
  return identity;
}

Xform& Xform::InitRotation(Xform& x) {
  SetIdentityRotation(x);
  return x;
}

void Xform::SetIdentityRotation(Xform& x) {
  // Indices 0, 4 and 8 are the diagonal.
  for (int i = 0; i < 9; ++i) x.r[i] = (i % 4 == 0) ? 1.0 : 0.0;
}

void Xform::SetRotationAxisSinCos(Xform& x, const Vec& u, double s, double c) {
  // Only the ratio and signs of s and c matter: 3 and 4 become 0.6 and 0.8. The axis is not
  // normalised here, so u must already have unit length.
  const double length = std::sqrt(s * s + c * c);
  if (length == 0.0) {
    // No angle at all: keep the matrix a rotation rather than filling it with NaN.
    SetIdentityRotation(x);
    return;
  }
  SetRotationMatrix(x, u, s / length, c / length);
}

void Xform::SetRotationSinCos(Xform& x, const Vec& axis, double s, double c) {
  SetRotationAxisSinCos(x, -axis, s, c);
}

void Xform::SetRotationAngle(Xform& x, const Vec& axis, double angle) {
  // The negated axis gives the right-hand turn: 90 degrees about z makes r[1] -1 and r[3] 1, which
  // takes x to y.
  SetRotationAxisSinCos(x, -axis, std::sin(angle), std::cos(angle));
}

void Xform::RotationBetweenDirs(Xform& x, const Dir& a, const Dir& b, const Dir* axis) {
  // n = unit (b x a), s its length, c = b . a.
  Dir n;
  const double s = Dir::UnitCrossAndSine(b, a, n);
  const double c = Vec::Dot(b, a);
  if (s < TightTolerance && c < 0) {
    // Opposite directions: a half turn, then whatever small turn is left.
    const Dir turnAxis = axis ? *axis : Dir::AnyPerpendicular(a);
    // A half turn about an axis perpendicular to a gives -a, which is b up to a tiny angle. The
    // recursive call then has nearly equal directions and ends in one of the other branches. Here
    // the cross product is too short to supply an axis, hence the separate choice.
    Xform halfTurn;
    SetRotationMatrix(halfTurn, turnAxis, 0.0, -1.0);
    const Dir turned = RotateDir(halfTurn, a);
    Xform rest;
    RotationBetweenDirs(rest, turned, b);
    // The right-hand factor acts first: the half turn, then the rest.
    MultiplyRotation(x, rest, halfTurn);
  } else if (s < RotationLimit && c > 0) {
    // The same direction.
    SetIdentityRotation(x);
  } else {
    // The right-hand rotation about a x b.
    SetRotationAxisSinCos(x, n, s, c);
  }
}

void Xform::RotationToAxisAngle(const Xform& rotation, Dir& axis, double& sine, double& cosine) {
  const double* r = rotation.r;
  // Cosine from the trace, axis and sine from the skew part.
  cosine = (r[0] + r[4] + r[8]) / 2.0 - 0.5;
  const Vec w(r[5] - r[7], r[6] - r[2], r[1] - r[3]);
  // The skew part is 2 s u, so half its length is the sine. It is never negative; a turn beyond
  // 180 degrees shows up as the opposite axis with a smaller angle.
  sine = Vec::Normalise(w, axis) / 2.0;
  // Near-zero and near-half-turn angles are taken apart.
  const bool small = sine < RotationLimit;
  if (sine < 0.001 && cosine < 0) {
    // Close to a half turn the skew part says little: rebuild the axis from the diagonal.
    const double k = 1.0 - cosine;
    // Rounding can push a diagonal term slightly below 0, which would make the square root NaN.
    const auto root = [](double q) { return q > 0 ? std::sqrt(q) : 0.0; };
    double ax = root((r[0] - cosine) / k);
    double ay = root((r[4] - cosine) / k);
    double az = root((r[8] - cosine) / k);
    double signReference;
    // The largest component becomes the divisor, which keeps it well away from 0; the other two
    // follow from the symmetric sums, such as r[1] + r[3] = 2 ax ay k. For a half turn about x the
    // diagonal is 1, -1, -1, so cosine is -1, k is 2 and ax is 1.
    if (ax - ay > TightTolerance && ax - az > TightTolerance) {
      ay = (r[1] + r[3]) / (2.0 * ax * k);
      az = (r[2] + r[6]) / (2.0 * ax * k);
      signReference = w.x;
    } else if (ay - az > TightTolerance) {
      ax = (r[1] + r[3]) / (2.0 * ay * k);
      az = (r[5] + r[7]) / (2.0 * ay * k);
      signReference = w.y;
    } else {
      ax = (r[2] + r[6]) / (2.0 * az * k);
      ay = (r[5] + r[7]) / (2.0 * az * k);
      signReference = w.z;
    }
    // At an exact half turn both axis signs describe the same rotation, so the sign is left alone.
    // Otherwise the roots have lost it, and the matching skew component restores it.
    if (small) {
      sine = 0.0;
      cosine = -1.0;
    } else if (signReference < 0) {
      ax = -ax;
      ay = -ay;
      az = -az;
    }
    axis = Dir(ax, ay, az);
  } else if (small && cosine > 0) {
    // No rotation.
    sine = 0.0;
    cosine = 1.0;
    // No axis exists here, and normalising rounding noise would give an arbitrary one, so a fixed
    // direction is returned.
    axis = Dir::ZAxis();
  }
}

void Xform::MultiplyRotation(Xform& out, const Xform& a, const Xform& b) {
  // Collecting the product first lets out be a or b. The translation of out is not touched.
  double product[9];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      product[3 * i + j] =
          a.r[3 * i] * b.r[j] + a.r[3 * i + 1] * b.r[3 + j] + a.r[3 * i + 2] * b.r[6 + j];
    }
  }
  for (int i = 0; i < 9; ++i) out.r[i] = product[i];
}

void Xform::InverseRotation(const Xform& rotation, Xform& out) {
  const double* m = rotation.r;
  const double adjugate[9] = {
      m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
      m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
      m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
  // The determinant must not be 0, as the adjugate is divided by it. The adjugate is complete
  // before out is written, so out may be the input.
  const double determinant = m[0] * adjugate[0] + m[1] * adjugate[3] + m[2] * adjugate[6];
  for (int i = 0; i < 9; ++i) out.r[i] = adjugate[i] / determinant;
}

void Xform::CopyRotationToMatrix4x4(const Xform& x, double m[16]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[4 * i + j] = x.r[3 * i + j];
  }
}

void Xform::CopyRotationFromMatrix4x4(Xform& x, const double m[16]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) x.r[3 * i + j] = m[4 * i + j];
  }
}

Vec Xform::RotateVec(const Xform& x, const Vec& v) {
  return Vec(x.r[0] * v.x + x.r[1] * v.y + x.r[2] * v.z, x.r[3] * v.x + x.r[4] * v.y + x.r[5] * v.z,
             x.r[6] * v.x + x.r[7] * v.y + x.r[8] * v.z);
}

Dir Xform::RotateDir(const Xform& x, const Vec& d) { return Dir(RotateVec(x, d)); }

Vec Xform::TransformedPoint(const Xform& x, const Vec& p) {
  return RotateVec(x, p) + Translation(x);
}

void Xform::TransformPoint(const Xform& x, Vec& p) { p = TransformedPoint(x, p); }

void Xform::Compose(Xform& out, const Xform& a, const Xform& b) {
  Xform result;
  MultiplyRotation(result, a, b);
  // The result applies b first and then a. With a a right-hand quarter turn about z and b a shift
  // by (1, 0, 0), the translation becomes (0, 1, 0).
  const Vec moved = TransformedPoint(a, Translation(b));
  result.t[0] = moved.x;
  result.t[1] = moved.y;
  result.t[2] = moved.z;
  out = result;
}

void Xform::ToMatrix4x4(const Xform& x, double m[16]) {
  CopyRotationToMatrix4x4(x, m);
  // The translation sits in the last column of a row-major matrix, at 3, 7 and 11.
  m[3] = x.t[0];
  m[7] = x.t[1];
  m[11] = x.t[2];
  m[12] = 0.0;
  m[13] = 0.0;
  m[14] = 0.0;
  m[15] = 1.0;
}

void Xform::SetFromMatrix4x4(Xform& x, const double m[16]) {
  // The bottom row is not read, so a scale kept there is ignored.
  CopyRotationFromMatrix4x4(x, m);
  x.t[0] = m[3];
  x.t[1] = m[7];
  x.t[2] = m[11];
}

Xform Xform::FromMatrix4x4(const double m[16]) {
  Xform x;
  SetFromMatrix4x4(x, m);
  return x;
}

Xform Xform::FromFrame(const Vec& origin, const Dir& xDir, const Dir& yDir, const Dir& zDir) {
  Xform x;
  // The directions become the columns, so the result takes local coordinates of the frame to outer
  // ones. They are not checked for being perpendicular.
  const Dir* columns[3] = {&xDir, &yDir, &zDir};
  for (int j = 0; j < 3; ++j) {
    x.r[j] = columns[j]->x;
    x.r[3 + j] = columns[j]->y;
    x.r[6 + j] = columns[j]->z;
  }
  x.t[0] = origin.x;
  x.t[1] = origin.y;
  x.t[2] = origin.z;
  return x;
}

std::string Xform::ToString(const Xform& x) {
  double m[16];
  ToMatrix4x4(x, m);
  std::string text;
  for (int column = 0; column < 4; ++column) {
    // Written column by column, so the translation comes last, with an extra space after each
    // column.
    for (int row = 0; row < 4; ++row) text += FormatString("%g ", m[4 * row + column]);
    text += ' ';
  }
  return text;
}

bool Xform::IsIdentityRotation(const Xform& x, bool strict) {
  const double tolerance = strict ? RotationLimit : TightTolerance;
  const double bound = tolerance * tolerance;
  const double* r = x.r;
  // Each sum takes one entry from every mirrored off-diagonal pair, so for a small turn it is
  // about the squared sine. The diagonal signs rule out half turns, such as 1, -1, -1, whose other
  // entries are all 0.
  return r[1] * r[1] + r[5] * r[5] + r[6] * r[6] <= bound &&
         r[2] * r[2] + r[3] * r[3] + r[7] * r[7] <= bound && r[0] >= 0 && r[4] >= 0 && r[8] >= 0;
}

bool Xform::HasNoTranslation(const Xform& x) {
  return Vec::LengthSquared(Translation(x)) < LooseToleranceSquared;
}

bool Xform::IsIdentity(const Xform& x) {
  return IsIdentityRotation(x, false) && HasNoTranslation(x);
}

bool Xform::IsEqual(const Xform& a, const Xform& b) {
  Xform difference;
  // This is b after the inverse of a, the identity when the two agree.
  Compose(difference, b, Xform::GeneralInverse(a));
  return IsIdentityRotation(difference, false) && HasNoTranslation(difference);
}

bool Xform::IsRotationEqualWithin(const Xform& a, const Xform& b, double sineTolerance) {
  Xform inverse;
  InverseRotation(a, inverse);
  Xform difference;
  MultiplyRotation(difference, inverse, b);
  Dir axis;
  double sine = 0.0;
  double cosine = 0.0;
  RotationToAxisAngle(difference, axis, sine, cosine);
  // The sine is also small near a half turn, so the cosine must be positive as well.
  return sine < sineTolerance && cosine > 0;
}

bool Xform::IsEqualWithin(const Xform& a, const Xform& b, double distanceTolerance,
                          double sineTolerance) {
  if (!IsRotationEqualWithin(a, b, sineTolerance)) return false;
  Xform inverse;
  InvertTransform(a, inverse);
  Xform difference;
  Compose(difference, inverse, b);
  // The difference's translation is the gap between the two translations, merely rotated, so its
  // length is their distance.
  return Vec::Length(Translation(difference)) < distanceTolerance;
}

bool Xform::AxisPoint(const Xform& x, Vec& out) {
  // No rotation, no axis.
  Dir u;
  double s = 0.0;
  double c = 0.0;
  RotationToAxisAngle(x, u, s, c);
  // A half turn has sine 0 too, but its negative cosine lets it through.
  if (std::fabs(s) < TightTolerance && c > TightTolerance) return false;
  // The translation without its part along the axis.
  const Vec t = Translation(x);
  // A shift along the axis moves every point, so with it no fixed point would exist.
  const Vec tp = t - u * Vec::Dot(u, t);
  // The point lies in the plane where the axis's largest coordinate is 0; ties go later.
  int k = 2;
  // The axis surely crosses the plane of its largest coordinate, while it could run parallel to
  // another one.
  if (std::fabs(u.x) > std::fabs(u.y) && std::fabs(u.x) > std::fabs(u.z)) {
    k = 0;
  } else if (std::fabs(u.y) > std::fabs(u.z)) {
    k = 1;
  }
  const int i = k == 0 ? 1 : 0;
  const int j = k == 2 ? 1 : 2;
  // Solve the fixed point of p -> R p + tp in that plane.
  const double tpc[3] = {tp.x, tp.y, tp.z};
  const double aii = x.r[3 * i + i] - 1.0;
  const double aij = x.r[3 * i + j];
  const double aji = x.r[3 * j + i];
  const double ajj = x.r[3 * j + j] - 1.0;
  // Cramer's rule on (R - I) p = -tp for the two free coordinates. A right-hand quarter turn about
  // z with translation (2, 0, 0) has determinant 2 and gives the point (1, 1, 0).
  const double det = aii * ajj - aji * aij;
  if (std::fabs(det) < TightToleranceSquared) return false;
  double p[3] = {0.0, 0.0, 0.0};
  p[i] = (-tpc[i] * ajj + aij * tpc[j]) / det;
  p[j] = (-tpc[j] * aii + aji * tpc[i]) / det;
  out = Vec(p[0], p[1], p[2]);
  return true;
}

bool Xform::ToScrew(const Xform& x, Vec& axisPoint, Dir& axisDir, double& angle, Vec& slide) {
  double s = 0.0;
  double c = 0.0;
  RotationToAxisAngle(x, axisDir, s, c);
  angle = std::atan2(s, c);
  const Vec t = Translation(x);
  // With the reversed axis both this length and the direction change sign, so the slide comes out
  // right: a right-hand quarter turn about z with translation (2, 0, 5) gives -5 along (0, 0, -1),
  // a slide of (0, 0, 5).
  const double along = Vec::Dot(axisDir, t);
  const Vec tp = t - axisDir * along;
  Xform withoutSlide = x;
  withoutSlide.t[0] = tp.x;
  withoutSlide.t[1] = tp.y;
  withoutSlide.t[2] = tp.z;
  if (AxisPoint(withoutSlide, axisPoint)) {
    slide = axisDir * along;
    return true;
  }
  // Without an axis the motion is a plain shift, and axisPoint keeps its old value.
  slide = t;
  return false;
}

}  // namespace ZEMUNIT015

// ---- Transforms made through the kernel ----

namespace ZEMUNIT015 {

Xform Xform::FromTransfTag(int32_t tag) {
  Xform x;
  LXUtils lx;
  LX_TRANSF_sf_t matrix;
  // When the kernel cannot read the tag, the identity is returned.
  if (lx.TransfAsk(tag, matrix)) SetFromMatrix4x4(x, &matrix.matrix[0][0]);
  return x;
}

bool Xform::MakeReflection(Xform& out, const Vec& planePoint, const Vec& normal) {
  LXUtils lx;
  const int32_t reflection = lx.TransfCreateReflection(planePoint, normal);
  if (reflection == 0) return false;
  Xform f;
  LX_TRANSF_sf_t matrix;
  if (lx.TransfAsk(reflection, matrix)) SetFromMatrix4x4(f, &matrix.matrix[0][0]);
  out = f;
  // The kernel transform is only a means to get the matrix, so it is deleted once copied.
  lx.EntityDelete(reflection);
  return true;
}

void Xform::ReflectInPlane(const Xform& x, Xform& out, const Vec& planePoint, const Vec& normal) {
  Xform f;
  MakeReflection(f, planePoint, normal);
  Xform inner;
  // Mirroring back, moving by x and mirroring again gives the mirrored motion. The two reflections
  // cancel in the determinant, so a rotation stays a rotation.
  Compose(inner, x, Xform::GeneralInverse(f));
  Compose(out, f, inner);
}

}  // namespace ZEMUNIT015
