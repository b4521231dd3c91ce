// Groups of reshaped patches whose plain solve stalls past its first step are worked out again
// with their rows weighed by what they keep. That second solve starts from where the plain one
// stalled, not from the patches as read (whose first aimed step, weighed by keep, misses by a
// good share of the motion), and where the whole group missed its first step but the group
// without its members that may stay stalled past it, the second solve is that smaller group's.
// Here a rib's top on Bottom is pulled up with its rounds made again: at twice the first step
// the patches between the rounds and the cone stalled 1.6e-7 mm off an edge that keeps 1e-7, and
// the change was refused as losing the cone's tangency.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

namespace {

const std::vector<BottomDrag> kRibTop = {
    {"a rib's top pulled up between the cone and its rounds",
     {-111.696121495, -153.378413036, 29.981522546},
     {-1.2217387828170116e-07, -8.1449251990230499e-08, 0.53941402659458859},
     {{{-111.778096353, -164.845378442, 29.703249543}, LX_CLASS_cyl},
      {{-112.995329116, -141.730374582, 29.720302468}, LX_CLASS_cyl},
      {{-114.046091486, -153.171306648, 29.731522113}, LX_CLASS_torus},
      {{-122.752024062, -153.171306604, 29.688626854}, LX_CLASS_cyl}}},
};

} // namespace

TEST_F(ToolkitTest, CorpusStalledGroupsAreWorkedOutAgainFromWhereTheyStalled)
{
    ExpectBottomDragsKeepShape(kRibTop);
}
