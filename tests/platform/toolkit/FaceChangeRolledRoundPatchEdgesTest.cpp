// An edge between a free-form round rolled again and a patch reshaped to meet the round's new
// surface takes the patch's curve, which the reshape put on both faces. Here Bottom's floor is
// pulled with its rounds made again: the round rolled along it ends at a section arc that the
// corner patch beside it, reshaped against the rolled surface, meets 0.05 mm away along the
// round, so the arc lay off the patch and no vertex of that edge found a place on every curve
// there (the change was refused as needing a new edge).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

namespace {

const std::vector<BottomDrag> kFloorPulled = {
    {"the floor pulled with its rounds made again, a rolled round and a corner patch meeting beside it",
     {-63.043948817, -178.171297588, -0.018504906},
     {1.3211396886173553e-16, 0.53941402659461346, 8.144925199023431e-08},
     BottomFloorRounds(),
     // The drag's two steps. Its translation slides the floor 1.6e-7 along itself at the second,
     // and the edges the floor carries past faces that stay are off those faces by that much
     // (their tolerances grown to it): no gap as read is kept there.
     {1, 2},
     false},
};

} // namespace

TEST_F(ToolkitTest, CorpusRolledRoundAndReshapedPatchShareThePatchsCurve)
{
    ExpectBottomDragsKeepShape(kFloorPulled);
}
