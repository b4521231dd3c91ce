// Coordinate-wise comparison of vectors in the foundation tests.
#pragma once

#include <gtest/gtest.h>

#include "foundation/Vec.h"

inline void ExpectVec(const ZEMUNIT015::Vec& actual, const ZEMUNIT015::Vec& expected,
                      double tolerance = 1e-14) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
