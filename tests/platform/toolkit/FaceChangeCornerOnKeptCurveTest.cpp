// A patch's corner that ends an edge the change keeps between two faces tangent to each other
// stays on that edge's curve. On Bottom, the floor lowered as the solver moves it, ten rounds made
// again: at its second step a plain solve left a patch's corner beside the floor cone 1.6e-3 off
// the cone's edge with the wall it meets (no hold across the curve fitted), and taken as found by
// the second try, the patch's edge ended 1.16e-4 off its vertex against the 3.85e-5 it keeps.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusFloorLoweredKeepsThePatchCornerOnTheConeEdge)
{
    BottomDrag drag;
    drag.what = "floor lowered";
    drag.plane = {-113.967376320, -153.355965456, -15.018477965};
    drag.by = {1.2217387828170116e-07, 8.1449251990230499e-08, -0.53941402659458859}; // (the solver's)
    drag.rounds = BottomConeFloorRounds();
    // The drag's two steps. A round's edge is made again 3.9e-7 off its faces at the first step
    // (1.7e-9 as read, its tolerance raised to 1e-4 to cover it): no gap past what each edge held
    // is still asked, not the gaps as read.
    drag.steps = {1, 2};
    drag.gapsAsRead = false;
    ExpectBottomDragsKeepShape({drag});
}
