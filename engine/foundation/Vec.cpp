/*
 * Does the vector arithmetic and the tolerance tests on plain doubles. The distance and angle
 * tests compare squares with squared tolerances and need no square root, while the unit-length and
 * same-vector tests measure real lengths. HasSameLengthAndDirection builds on Normalise, including
 * its fallback direction for a zero vector.
 */
#include "foundation/Vec.h"

#include <cmath>

#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

const Vec& Vec::Zero() {
  static const Vec zero(0.0, 0.0, 0.0);
  return zero;
}

double Vec::Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec Vec::Cross(const Vec& a, const Vec& b) {
  return Vec(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double Vec::LengthSquared(const Vec& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

double Vec::Length(const Vec& v) { return std::sqrt(LengthSquared(v)); }

double Vec::DistanceTo(const Vec& a, const Vec& b) { return Length(a - b); }

void Vec::Negate(const Vec& v, Vec& out) { out = Vec(-v.x, -v.y, -v.z); }

double Vec::Normalise(const Vec& v, Vec& out) {
  const double length = Length(v);
  // Only an exact 0 is caught, to avoid the division: (1e-12, 0, 0) still gives the direction (1,
  // 0, 0).
  if (length == 0.0) {
    out = Vec(0.0, 0.0, 1.0);
    return 0.0;
  }
  out = Vec(v.x / length, v.y / length, v.z / length);
  return length;
}

bool Vec::IsEqual(const Vec& a, const Vec& b) {
  return LengthSquared(a - b) <= LooseToleranceSquared;
}

bool Vec::IsNearZero(const Vec& v) { return LengthSquared(v) <= LooseToleranceSquared; }

bool Vec::IsZero(const Vec& v) { return LengthSquared(v) < LooseToleranceSquared; }

bool Vec::IsCoincident(const Vec& a, const Vec& b) {
  return LengthSquared(a - b) < TightToleranceSquared;
}

bool Vec::IsCoincident(const Vec& a, const Vec& b, double tolerance) {
  return LengthSquared(a - b) < tolerance * tolerance;
}

bool Vec::IsParallelTo(const Vec& a, const Vec& b) {
  // The cross product's length is |a| |b| times the sine of the angle, so this bounds the sine
  // whatever the lengths. Opposite directions count as parallel too.
  return LengthSquared(Cross(a, b)) < LengthSquared(a) * LengthSquared(b) * TightToleranceSquared;
}

bool Vec::IsPerpendicularTo(const Vec& a, const Vec& b) {
  const double dot = Dot(a, b);
  // The same scheme with the cosine, squared so that its sign does not matter.
  return dot * dot < LengthSquared(a) * LengthSquared(b) * TightToleranceSquared;
}

bool Vec::IsUnitLength(const Vec& v) { return std::fabs(Length(v) - 1.0) < TightTolerance; }

bool Vec::HasSameLengthAndDirection(const Vec& a, const Vec& b) {
  Vec ua;
  Vec ub;
  const double la = Normalise(a, ua);
  const double lb = Normalise(b, ub);
  // Directions of vanishing vectors mean nothing, so this case is settled before the unit vectors
  // are compared.
  if (DoubleIsZero(la) && DoubleIsZero(lb)) return true;
  if (!DoubleEqual(la, lb)) return false;
  return LengthSquared(ua - ub) < TightToleranceSquared;
}

Vec operator+(const Vec& a, const Vec& b) { return Vec(a.x + b.x, a.y + b.y, a.z + b.z); }

Vec operator-(const Vec& a, const Vec& b) { return Vec(a.x - b.x, a.y - b.y, a.z - b.z); }

Vec operator-(const Vec& v) { return Vec(-v.x, -v.y, -v.z); }

Vec operator*(const Vec& v, double s) { return Vec(v.x * s, v.y * s, v.z * s); }

Vec operator*(double s, const Vec& v) { return Vec(s * v.x, s * v.y, s * v.z); }

Vec operator/(const Vec& v, double s) { return Vec(v.x / s, v.y / s, v.z / s); }

bool operator==(const Vec& a, const Vec& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace ZEMUNIT015
