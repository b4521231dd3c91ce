// Dir: a unit direction, laid out as a Vec. Every way of making one from arbitrary coordinates
// normalises them with Vec::Normalise, so a Dir made from a zero vector is (0, 0, 1).
// AlignedDir and the angles between directions live here too.
#pragma once

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

struct AlignedDir;

class Dir : public Vec {
 public:
  // (0, 0, 1).
  constexpr Dir() : Vec(0.0, 0.0, 1.0) {}
  // Normalised.
  Dir(double px, double py, double pz);
  explicit Dir(const Vec& v);

  static Dir FromVec(const Vec& v);

  // The coordinate axes, made on first use.
  static const Dir& XAxis();
  static const Dir& YAxis();
  static const Dir& ZAxis();

  // out = unit vector of a x b, computed as ((a + b) x (b - a)) / 2 for less cancellation;
  // returns the length of that product (the sine of the angle for unit inputs).
  static double UnitCrossAndSine(const Vec& a, const Vec& b, Dir& out);
  // Unit vector of a x b; AnyPerpendicular (a) when its length is below TightTolerance.
  static Dir UnitNormal(const Vec& a, const Vec& b);
  // A unit direction perpendicular to d, from the cross product with a fixed skew direction.
  static Dir AnyPerpendicular(const Vec& d);
  // out1 = AnyPerpendicular (d), out2 = d x out1: (d, out1, out2) is right-handed.
  static void AnyPerpendicularPair(const Vec& d, Dir& out1, Dir& out2);
  // The first coordinate axis that d is perpendicular to (within TightTolerance), else
  // AnyPerpendicular (d).
  static Dir PerpendicularAxis(const Vec& d);
  // d reflected in a plane with the given normal.
  static Dir Mirror(const Dir& d, const Dir& normal);
  static AlignedDir AlignWith(const Dir& reference, const Dir& d);
  // Turns d to the sense of its nearest coordinate axis.
  static void OrientToNearestAxis(Dir& d);

  // Same or opposite direction: the dot product outside the open interval +-(1 - tolerance),
  // then |a - b|^2 or |a + b|^2 < tolerance^2 (strict).
  static bool IsParallel(const Dir& a, const Dir& b);
  static bool IsParallel(const Dir& a, const Dir& b, double tolerance);
  // |a . b| < tolerance (strict), TightTolerance when none is given.
  static bool IsPerpendicular(const Dir& a, const Dir& b);
  static bool IsPerpendicular(const Dir& a, const Dir& b, double tolerance);
  // a . b >= 0: perpendicular directions count as the same sense.
  static bool IsSameSense(const Dir& a, const Dir& b);
  // |a . b| >= cos 45 degrees.
  static bool IsMostlyParallel(const Dir& a, const Dir& b);

 private:
  struct Unit {};
  // Coordinates already of unit length (negation, the axes).
  constexpr Dir(Unit, double px, double py, double pz) : Vec(px, py, pz) {}
  friend Dir operator-(const Dir& d);
};

// Exact negation: stays a Dir without renormalising.
Dir operator-(const Dir& d);

// A direction turned to the sense of a reference, with its absolute cosine to that reference.
struct AlignedDir {
  Dir dir;
  double cosine = 0.0;

  // DoubleIsZero of the cosine difference and Dir::IsParallel of the directions.
  static bool IsEqual(const AlignedDir& a, const AlignedDir& b);
};

// In [0, pi]: 0 and pi exactly when a . b is within LooseTolerance of 1 or -1.
double AngleBetweenDirs(const Dir& a, const Dir& b);
// The angle between the lines, in [0, pi/2].
double AcuteAngleBetweenDirs(const Dir& a, const Dir& b);
// In [0, 2 pi), counted by the right-hand rule about reference.
double SignedAngleBetweenDirs(const Dir& a, const Dir& b, const Dir& reference);

}  // namespace ZEMUNIT015
