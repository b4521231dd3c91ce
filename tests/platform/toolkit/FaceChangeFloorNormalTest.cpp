// A plane the motion takes less than the working tolerance off itself is the same after it.
// Bottom's floor is tilted 1.5e-7 rad off the drawing's axes, some walls beside its rounds with
// it and some square to the axes. Pulled half a millimetre along the drawing's y, not quite its
// normal, the walls tilted with it were read as moved off themselves (by 8e-8 mm) where the drag
// along the normal read the others so: the rounds between took other paths, a corner ball went
// along off the axis of a rib's round that stayed, and the change was refused (two tangent faces
// coming apart) though the two requests differ by 8e-8 mm along the floor.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

namespace {

const std::vector<BottomDrag> kFloorPulledNormal = {
    {"the floor pulled along the y axis, 1.5e-7 rad off its normal, its rounds made again",
     {-63.043948817, -178.171297588, -0.018504906},
     {0, 0.53941402659461346, 0},
     BottomFloorRounds(),
     // The drag's two steps. An edge beside a rolled round (1798) is 1.5e-6 off its faces at the
     // first step (1.3e-7 as read), within what a change may add, its tolerance grown to it.
     {1, 2},
     false},
};

} // namespace

TEST_F(ToolkitTest, CorpusFloorPulledAlongItsNormal)
{
    ExpectBottomDragsKeepShape(kFloorPulledNormal);
}
