// The two process-wide tolerances, the constants derived from them, and the tolerant scalar
// comparisons. Every comparison states its bound: which tolerance, and whether the bound is
// inclusive or strict, decides results at the edges and the rest of the engine relies on it.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

// Scalar equality, point equality, points on lines and planes, distances against radii.
inline constexpr double LooseTolerance = 1e-8;
// Directions (parallel, perpendicular), coincident points, degenerate products and denominators.
inline constexpr double TightTolerance = 1e-11;
// Squares are products, not literals: 1e-8 * 1e-8 is 1.0000000000000001e-16, and the tests that
// sit exactly at a tolerance depend on that last bit.
inline constexpr double LooseToleranceSquared = LooseTolerance * LooseTolerance;
inline constexpr double TightToleranceSquared = TightTolerance * TightTolerance;
// Angular margin a feature finder adds to a right angle (9.999999999999999e-06).
inline constexpr double RightAngleMargin = TightTolerance * 1e6;
// Strict limit of the rotation tests: ten times the double epsilon, written out on purpose.
inline constexpr double RotationLimit = 2.220446049250313e-15;

// -tolerance <= a - b <= tolerance, both bounds inclusive. NaN gives false.
bool DoubleEqual(double a, double b);
bool DoubleEqual(double a, double b, double tolerance);
bool DoubleEqualTight(double a, double b);
bool DoubleIsZero(double a);
bool DoubleIsZeroTight(double a);
// a - tolerance >= 0: a is at least the tolerance.
bool DoubleIsPositive(double a);
bool DoubleIsPositiveTight(double a);

// Whether value is a whole multiple of step within the tolerance; the multiple goes to count
// when one is given (0 when step is within the tolerance of 0 or the quotient is no number).
bool IsIntegerMultiple(double value, double step, int32_t* count = nullptr);
bool IsIntegerMultipleTight(double value, double step, int32_t* count = nullptr);
// The same tests under the names the pattern finders know them by.
inline bool IsMultipleOf(double value, double step, int32_t* count = nullptr) {
  return IsIntegerMultiple(value, step, count);
}
inline bool IsMultipleOfTight(double value, double step, int32_t* count = nullptr) {
  return IsIntegerMultipleTight(value, step, count);
}

}  // namespace ZEMUNIT015
