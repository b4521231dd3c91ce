/*
 * Makes unit directions and answers geometric questions about them: perpendiculars, reflections,
 * senses, parallelism and angles. The public constructors normalise their input, while negation
 * and the axes use a private one that takes coordinates as they are. Comparisons and angles work
 * from dot products and rely on unit length. The cross-product helpers take plain vectors; when
 * the product is too short to give a direction, UnitNormal falls back on AnyPerpendicular, which
 * keeps a second skew direction for the same case.
 */
#include "foundation/Dir.h"

#include <cmath>
#include <numbers>

#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

namespace {

Vec UnitOf(const Vec& v) {
  Vec out;
  Vec::Normalise(v, out);
  return out;
}

// The two skew directions of AnyPerpendicular, normalised once.
const Vec& SkewDirection1() {
  static const Vec s1 = UnitOf(Vec(1.1198765432198765, 0.22298765432198767, 0.33339876543219876));
  return s1;
}

const Vec& SkewDirection2() {
  static const Vec s2 = UnitOf(Vec(0.11987654321987655, -1.2229876543219877, -0.33339876543219876));
  return s2;
}

// cos 45 degrees as the lines-meet-at-45-degrees-or-less bound.
constexpr double Cos45 = 0.7071067811865476;

}  // namespace

Dir::Dir(double px, double py, double pz) : Dir(Vec(px, py, pz)) {}

Dir::Dir(const Vec& v) { Vec::Normalise(v, *this); }

Dir Dir::FromVec(const Vec& v) { return Dir(v); }

const Dir& Dir::XAxis() {
  static const Dir axis(Unit{}, 1.0, 0.0, 0.0);
  return axis;
}

const Dir& Dir::YAxis() {
  static const Dir axis(Unit{}, 0.0, 1.0, 0.0);
  return axis;
}

const Dir& Dir::ZAxis() {
  static const Dir axis(Unit{}, 0.0, 0.0, 1.0);
  return axis;
}

double Dir::UnitCrossAndSine(const Vec& a, const Vec& b, Dir& out) {
  // The product expands to 2 (a x b), hence the halving. For a = (1, 0, 0) and b = (0, 1, 0) it is
  // (1, 1, 0) x (-1, 1, 0) = (0, 0, 2), giving (0, 0, 1) and a sine of 1.
  const Vec cross = Vec::Cross(a + b, b - a) / 2.0;
  return Vec::Normalise(cross, out);
}

Dir Dir::UnitNormal(const Vec& a, const Vec& b) {
  Dir out;
  const double length = Vec::Normalise(Vec::Cross(a, b), out);
  if (length < TightTolerance) return AnyPerpendicular(a);
  return out;
}

Dir Dir::AnyPerpendicular(const Vec& d) {
  Dir u;
  const double length = Vec::Normalise(Vec::Cross(d, SkewDirection1()), u);
  if (length > TightTolerance) return u;
  // A d this close to the first skew direction cannot also be parallel to the second, as the two
  // point clearly different ways.
  return Dir(Vec::Cross(d, SkewDirection2()));
}

void Dir::AnyPerpendicularPair(const Vec& d, Dir& out1, Dir& out2) {
  out1 = AnyPerpendicular(d);
  UnitCrossAndSine(d, out1, out2);
}

Dir Dir::PerpendicularAxis(const Vec& d) {
  // The order of the tests settles ties: (0, 0, 1) is perpendicular to both X and Y and gets X.
  if (std::fabs(d.x) <= TightTolerance) return XAxis();
  if (std::fabs(d.y) <= TightTolerance) return YAxis();
  if (std::fabs(d.z) <= TightTolerance) return ZAxis();
  return AnyPerpendicular(d);
}

Dir Dir::Mirror(const Dir& d, const Dir& normal) {
  return Dir(d - 2.0 * Vec::Dot(d, normal) * normal);
}

AlignedDir Dir::AlignWith(const Dir& reference, const Dir& d) {
  AlignedDir aligned;
  const double c = Vec::Dot(reference, d);
  if (DoubleIsZero(c)) {
    aligned.cosine = 0.0;
    // Perpendicular to the reference: the sense comes from d's first clearly non-zero
    // coordinate, so that d and -d give the same answer.
    double sign = d.z;
    if (!DoubleIsZero(d.x)) {
      sign = d.x;
    } else if (!DoubleIsZero(d.y)) {
      sign = d.y;
    }
    aligned.dir = sign < 0 ? -d : d;
  } else {
    aligned.dir = c < 0 ? -d : d;
    aligned.cosine = std::fabs(c);
  }
  return aligned;
}

void Dir::OrientToNearestAxis(Dir& d) {
  const double ax = AcuteAngleBetweenDirs(d, XAxis());
  const double ay = AcuteAngleBetweenDirs(d, YAxis());
  const double az = AcuteAngleBetweenDirs(d, ZAxis());
  const Dir* axis = &ZAxis();
  // Ties go to X before Y before Z. For (-0.8, 0.6, 0) the nearest axis is X and the dot product
  // is -0.8, so d becomes (0.8, -0.6, 0).
  if (ax <= ay && ax <= az) {
    axis = &XAxis();
  } else if (ay <= ax && ay <= az) {
    axis = &YAxis();
  }
  if (Vec::Dot(d, *axis) < 0) d = -d;
}

bool Dir::IsParallel(const Dir& a, const Dir& b) { return IsParallel(a, b, TightTolerance); }

bool Dir::IsParallel(const Dir& a, const Dir& b, double tolerance) {
  const double c = Vec::Dot(a, b);
  const double bound = 1.0 - tolerance;
  // This only rejects clear cases, because near 1 the cosine hardly changes with the angle. With
  // tolerance 0.001, directions 0.01 radians apart have a cosine of 0.99995 and get past it, but
  // their squared distance of about 0.0001 exceeds 0.000001.
  if (-bound < c && c < bound) return false;
  const double squared = c > 0 ? Vec::LengthSquared(a - b) : Vec::LengthSquared(a + b);
  return squared < tolerance * tolerance;
}

bool Dir::IsPerpendicular(const Dir& a, const Dir& b) {
  return IsPerpendicular(a, b, TightTolerance);
}

bool Dir::IsPerpendicular(const Dir& a, const Dir& b, double tolerance) {
  return std::fabs(Vec::Dot(a, b)) < tolerance;
}

bool Dir::IsSameSense(const Dir& a, const Dir& b) { return Vec::Dot(a, b) >= 0; }

bool Dir::IsMostlyParallel(const Dir& a, const Dir& b) {
  return std::fabs(Vec::Dot(a, b)) >= Cos45;
}

Dir operator-(const Dir& d) { return Dir(Dir::Unit{}, -d.x, -d.y, -d.z); }

bool AlignedDir::IsEqual(const AlignedDir& a, const AlignedDir& b) {
  // IsParallel accepts opposite directions, so dir and -dir with the same cosine count as equal.
  return DoubleIsZero(a.cosine - b.cosine) && Dir::IsParallel(a.dir, b.dir);
}

double AngleBetweenDirs(const Dir& a, const Dir& b) {
  const double c = Vec::Dot(a, b);
  // The tests near 1 and -1 also catch a dot product that rounding has pushed slightly outside the
  // domain of acos.
  if (DoubleEqual(1.0, c)) return 0.0;
  if (DoubleEqual(-1.0, c)) return std::numbers::pi;
  return std::fabs(std::acos(c));
}

double AcuteAngleBetweenDirs(const Dir& a, const Dir& b) {
  const double c = Vec::Dot(a, b);
  if (!(c >= -1.0 && c <= 1.0)) return 0.0;
  const double theta = std::acos(c);
  return theta > std::numbers::pi / 2 ? std::fabs(std::numbers::pi - theta) : theta;
}

double SignedAngleBetweenDirs(const Dir& a, const Dir& b, const Dir& reference) {
  const double c = Vec::Dot(a, b);
  if (DoubleEqual(c, 1.0)) return 0.0;
  if (DoubleEqual(c, -1.0)) return std::numbers::pi;
  double theta = std::acos(c);
  // acos cannot tell the two turning senses apart, so the normal decides. From X to Y about Z the
  // angle is pi/2; about -Z it is 2 pi - pi/2 = 3 pi/2.
  if (theta != 0.0 && theta != std::numbers::pi && Vec::Dot(Dir::UnitNormal(a, b), reference) < 0) {
    theta = 2.0 * std::numbers::pi - theta;
  }
  return theta;
}

}  // namespace ZEMUNIT015
