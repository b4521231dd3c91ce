// Vec: the point and free-vector value type of the engine, three doubles x, y, z. Its
// comparisons use the process-wide tolerances, each with the form (distance or squared
// distance) and bound (strict or inclusive) noted beside it.
#pragma once

namespace ZEMUNIT015 {

class Vec {
 public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr Vec() = default;
  constexpr Vec(double px, double py, double pz) : x(px), y(py), z(pz) {}

  // (0, 0, 0), made on first use.
  static const Vec& Zero();

  static double Dot(const Vec& a, const Vec& b);
  static Vec Cross(const Vec& a, const Vec& b);
  static double LengthSquared(const Vec& v);
  static double Length(const Vec& v);
  static double DistanceTo(const Vec& a, const Vec& b);
  static void Negate(const Vec& v, Vec& out);
  // Writes the unit vector of v into out and returns the length of v; a vector of length
  // exactly 0 gives (0, 0, 1) and 0.
  static double Normalise(const Vec& v, Vec& out);

  // |a - b|^2 <= LooseTolerance^2.
  static bool IsEqual(const Vec& a, const Vec& b);
  // |v|^2 <= LooseTolerance^2.
  static bool IsNearZero(const Vec& v);
  // |v|^2 < LooseTolerance^2 (strict).
  static bool IsZero(const Vec& v);
  // |a - b|^2 < TightTolerance^2 (strict).
  static bool IsCoincident(const Vec& a, const Vec& b);
  // |a - b|^2 < tolerance^2 (strict).
  static bool IsCoincident(const Vec& a, const Vec& b, double tolerance);
  // |a x b|^2 < |a|^2 |b|^2 TightTolerance^2, for any lengths; false when either is zero.
  static bool IsParallelTo(const Vec& a, const Vec& b);
  // (a . b)^2 < |a|^2 |b|^2 TightTolerance^2, for any lengths; false when either is zero.
  static bool IsPerpendicularTo(const Vec& a, const Vec& b);
  // | |v| - 1 | < TightTolerance (strict).
  static bool IsUnitLength(const Vec& v);
  // Equal lengths (within LooseTolerance) and unit vectors within TightTolerance; two vectors
  // both shorter than LooseTolerance count as the same.
  static bool HasSameLengthAndDirection(const Vec& a, const Vec& b);
};

Vec operator+(const Vec& a, const Vec& b);
Vec operator-(const Vec& a, const Vec& b);
Vec operator-(const Vec& v);
Vec operator*(const Vec& v, double s);
Vec operator*(double s, const Vec& v);
Vec operator/(const Vec& v, double s);
bool operator==(const Vec& a, const Vec& b);  // exact, coordinate by coordinate

}  // namespace ZEMUNIT015
