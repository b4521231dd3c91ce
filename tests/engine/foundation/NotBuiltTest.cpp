#include "foundation/NotBuilt.h"

#include <gtest/gtest.h>

namespace {

int PlaceholderNotYetWritten(int) { ZEM_NOT_BUILT(); }

}  // namespace

TEST(NotBuiltDeathTest, AbortsAndNamesTheFunction) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(PlaceholderNotYetWritten(1), "not built yet: .*PlaceholderNotYetWritten");
}
