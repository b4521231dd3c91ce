/*
 * Pins the tolerance constants to exact doubles and checks the scalar comparisons at, just inside
 * and just outside their bounds. The integer multiple tests then combine a value, a step and a
 * tolerance choice, and check the reported count as well as the answer. NaN, infinity and
 * quotients too large for the count are covered, since a comparison that mishandles them would
 * pass the ordinary rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/Tolerances.h"

using namespace ZEMUNIT015;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(Tolerances, SquaresAreProductsNotLiterals) {
  // Multiplying 1e-8 by itself rounds to a double just above the literal 1e-16. Replacing the
  // product by the literal would change the result for values lying exactly on the bound.
  EXPECT_EQ(LooseToleranceSquared, 1.0000000000000001e-16);
  EXPECT_NE(LooseToleranceSquared, 1e-16);
  EXPECT_EQ(TightToleranceSquared, 9.999999999999999e-23);
  EXPECT_EQ(RightAngleMargin, 9.999999999999999e-06);
  EXPECT_EQ(RotationLimit, 2.220446049250313e-15);
}

// Differences chosen to be exactly representable, so each row sits where its bound says.
TEST(Tolerances, ScalarComparisonsAtTheirBounds) {
  struct Case {
    const char* what;
    bool result;
    bool expected;
  };
  // Equality and zero include the bound itself. DoubleIsPositive also starts at the tolerance, so
  // 9e-9 is greater than 0 yet not positive here. NaN fails all three kinds of test, so a false
  // result does not prove that a value is different or nonzero.
  const Case cases[] = {
      {"DoubleEqual at exactly the tolerance", DoubleEqual(1e-8, 0), true},
      {"DoubleEqual at minus the tolerance", DoubleEqual(0, 1e-8), true},
      {"DoubleEqual just outside", DoubleEqual(1.0000001e-8, 0), false},
      {"DoubleEqual with own tolerance, inclusive", DoubleEqual(0.5, 0, 0.5), true},
      {"DoubleEqual with own tolerance, outside", DoubleEqual(0.5, 0, 0.25), false},
      {"DoubleEqualTight at the tight tolerance", DoubleEqualTight(1e-11, 0), true},
      {"DoubleEqualTight just outside", DoubleEqualTight(1.01e-11, 0), false},
      {"DoubleIsZero at the tolerance", DoubleIsZero(1e-8), true},
      {"DoubleIsZero at minus the tolerance", DoubleIsZero(-1e-8), true},
      {"DoubleIsZero just outside", DoubleIsZero(1.01e-8), false},
      {"DoubleIsZeroTight at the tolerance", DoubleIsZeroTight(-1e-11), true},
      {"DoubleIsZeroTight just outside", DoubleIsZeroTight(2e-11), false},
      {"DoubleIsPositive at the tolerance", DoubleIsPositive(1e-8), true},
      {"DoubleIsPositive just inside", DoubleIsPositive(9e-9), false},
      {"DoubleIsPositiveTight at the tolerance", DoubleIsPositiveTight(1e-11), true},
      {"DoubleIsPositiveTight below", DoubleIsPositiveTight(9e-12), false},
      {"NaN is never equal", DoubleEqual(NaN, NaN), false},
      {"NaN is never zero", DoubleIsZero(NaN), false},
      {"NaN is never positive", DoubleIsPositive(NaN), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(Tolerances, IntegerMultiples) {
  struct Case {
    double value;
    double step;
    bool tight;
    bool expected;
    int32_t count;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // In doubles 0.3 / 0.1 is 2.9999999999999996, so flooring alone would report 2. The value 1 +
  // 5e-10 is 5e-10 away from 2 * 0.5, inside the 1e-8 tolerance but outside the tight 1e-11. A
  // false answer can still carry a count: 7 / 2 reports 3.
  const Case cases[] = {
      {0.3, 0.1, false, true, 3},  // the quotient's floor is 2
      {6.0, 2.0, false, true, 3},
      {-6.0, -2.0, false, true, 3},
      {7.0, 2.0, false, false, 3},
      {1.0, 0.0, false, false, 0},
      {1.0, 5e-9, false, false, 0},
      {1.0, 1e-8, false, false, 0},  // a step at exactly the tolerance counts as none
      {1.0 + 5e-10, 0.5, false, true, 2},
      {1.0 + 5e-10, 0.5, true, false, 2},
      {NaN, 1.0, false, false, 0},
      {inf, 1.0, false, false, 0},
      {1e300, 1.0, false, false, 0},  // the multiple does not fit 32 bits
  };
  for (const Case& c : cases) {
    // Starts at a value no row expects, which shows that the count is written on failure too, as 0
    // for a step that counts as none.
    int32_t count = -99;
    const bool result = c.tight ? IsIntegerMultipleTight(c.value, c.step, &count)
                                : IsIntegerMultiple(c.value, c.step, &count);
    EXPECT_EQ(result, c.expected) << c.value << " / " << c.step << (c.tight ? " tight" : "");
    EXPECT_EQ(count, c.count) << c.value << " / " << c.step << (c.tight ? " tight" : "");
  }
  EXPECT_TRUE(IsIntegerMultiple(0.3, 0.1));  // the count is optional
}
