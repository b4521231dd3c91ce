// The body check on faces of many loops, which it checks in parts: the same answer as the
// check of the whole shape, for a plate of 32 holes swept from its bottom face with one loop
// more, after the holes, that is sound, crosses a hole, lies in a hole, lies outside the
// plate, or runs the wrong way. With 33 loops inside the outer one, the last lies in a part
// of its own unless its box meets another loop's.
#include <fixtures/LoopFixtures.h>
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <cmath>
#include <vector>

namespace {

using zem::fixtures::CircleLoop;

// An 80 x 40 x 10 plate with an 8 x 4 grid of holes of radius 2 and the loops given after
// them, all swept up from its bottom face.
LX_TAG_t Plate(const std::vector<CircleLoop>& more) {
  std::vector<CircleLoop> loops;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 4; ++j) loops.push_back({5 + 10.0 * i, 5 + 10.0 * j, 2});
  loops.insert(loops.end(), more.begin(), more.end());
  return zem::fixtures::SweptLoops(80, 40, 10, loops);
}

class ManyLoopsCheck : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(LX_SESSION_start(nullptr), 0); }
  void TearDown() override { LX_SESSION_stop(); }
};

TEST_F(ManyLoopsCheck, AnswersAsTheWholeShapesCheck) {
  const double hole = M_PI * 4 * 10;
  struct Case {
    const char* name;
    std::vector<CircleLoop> more;
    bool valid;
    double volume;
  } cases[] = {
      {"32 holes", {}, true, 32000 - 32 * hole},
      {"a hole more between four", {{30, 30, 2, true}}, true, 32000 - 33 * hole},
      {"a loop crossing a hole", {{6.5, 5, 2, true}}, false, 0},
      {"a loop inside a hole", {{25, 25, 1, true}}, false, 0},
      {"a loop outside the outer loop", {{100, 30, 2, true}}, false, 0},
      {"a hole the wrong way round", {{30, 30, 2, false}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LX_TAG_t body = Plate(c.more);
    ASSERT_NE(body, 0);
    LX_LOGICAL_t whole = 0;  // the analyzer on the whole shape
    ASSERT_EQ(LXT_mirror_is_valid(body, &whole), 0);
    EXPECT_EQ(bool(whole), c.valid);
    LX_BODY_check_o_t options;
    int n = -1;
    LX_check_fault_t* faults = nullptr;
    ASSERT_EQ(LX_BODY_check(body, &options, &n, &faults), 0);
    if (c.valid) {
      EXPECT_EQ(n, 0);
      double volume = 0;
      ASSERT_EQ(LX_TOPOL_eval_mass_props(1, &body, 1.0, nullptr, &volume, nullptr, nullptr, nullptr, nullptr), 0);
      EXPECT_NEAR(volume, c.volume, 1e-6 * c.volume);
    } else {
      ASSERT_EQ(n, 1);
      EXPECT_EQ(faults[0].state, LX_state_invalid_shape_c);
      EXPECT_EQ(faults[0].entity_1, body);
    }
    LX_MEMORY_free(faults);
  }
}

}  // namespace
