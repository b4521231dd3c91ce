#include "foundation/Tolerances.h"

#include <cmath>

namespace ZEMUNIT015 {

namespace {

// Each test is a conjunction of ordered comparisons, so a NaN is never equal, zero or positive.
bool WithinInclusive(double difference, double tolerance) {
  return -tolerance <= difference && difference <= tolerance;
}

bool IsIntegerMultipleWithin(double value, double step, int32_t* count, double tolerance) {
  int32_t local = 0;
  int32_t& n = count ? *count : local;
  n = 0;
  if (WithinInclusive(step, tolerance)) return false;
  const double quotient = std::floor(value / step);
  // The conversion to 32 bits is undefined for NaN or out-of-range quotients (and n + 1 must
  // still fit): such a value is no multiple.
  if (!(quotient >= -2147483648.0 && quotient < 2147483647.0)) return false;
  const int32_t whole = static_cast<int32_t>(quotient);
  n = whole;
  if (WithinInclusive(value - whole * step, tolerance)) return true;
  // The division may leave a quotient just below a whole number (0.3 / 0.1).
  if (WithinInclusive(value - (whole + 1) * step, tolerance)) {
    n = whole + 1;
    return true;
  }
  return false;
}

}  // namespace

bool DoubleEqual(double a, double b) { return WithinInclusive(a - b, LooseTolerance); }

bool DoubleEqual(double a, double b, double tolerance) { return WithinInclusive(a - b, tolerance); }

bool DoubleEqualTight(double a, double b) { return WithinInclusive(a - b, TightTolerance); }

bool DoubleIsZero(double a) { return WithinInclusive(a, LooseTolerance); }

bool DoubleIsZeroTight(double a) { return WithinInclusive(a, TightTolerance); }

bool DoubleIsPositive(double a) { return a - LooseTolerance >= 0; }

bool DoubleIsPositiveTight(double a) { return a - TightTolerance >= 0; }

bool IsIntegerMultiple(double value, double step, int32_t* count) {
  return IsIntegerMultipleWithin(value, step, count, LooseTolerance);
}

bool IsIntegerMultipleTight(double value, double step, int32_t* count) {
  return IsIntegerMultipleWithin(value, step, count, TightTolerance);
}

}  // namespace ZEMUNIT015
