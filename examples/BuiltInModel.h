// The example's own model: a block 100 x 60 x 40 with a through hole down its middle, its four
// top edges filleted and two bosses standing on its top, their tops coplanar.
#pragma once

#include <lithocore/lx.h>

namespace example {

struct BuiltInModel {
  static constexpr double Length = 100, Width = 60, Height = 40;
  static constexpr double HoleRadius = 8, FilletRadius = 5;
  static constexpr double BossRadius = 10, BossHeight = 10;
  // The bosses' centres on the top, either side of the hole.
  static constexpr double BossX[2] = {25, 75};

  // Makes the body in the current partition: its tag, 0 when a modelling step fails.
  static LX_TAG_t Build();
  // The top of the boss at BossX[boss] (0 when the body has no such face).
  static LX_TAG_t BossTop(LX_TAG_t body, int boss);
};

}  // namespace example
