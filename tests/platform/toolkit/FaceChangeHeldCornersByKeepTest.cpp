// A group worked out again by keep holds its corners on the curves the change keeps from its
// first round. Held only once the solve had met its aims, a corner where two tangent faces
// outside the group meet slid along their contact while the solve closed in (each sample held
// along its own neighbour's normal only, nearly the same normal on both), and the group then
// stalled or missed between its samples. Here a drag of Bottom's end face (the plane at z = -44.7)
// along its normal, its six rounds made again, was refused as losing the face's tangency to its
// round.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusGroupsByKeepHoldTheirCornersOnTheKeptCurvesFromTheFirstRound)
{
    BottomDrag drag;
    drag.what = "end face along its normal";
    drag.plane = {-63.049949224, -145.671290816, -44.675118522};
    drag.by = {1.2170835507769633e-07, -0.047012947632875848, -0.53736140058796911};
    // The face slides 1.2e-7 along itself (the solver's motion): edges along it stand that far off.
    drag.gapsAsRead = false;
    drag.rounds = {{{-63.044917184, -147.027196434, -44.232247429}, LX_CLASS_cyl},
                   {{-45.252024134, -133.263013823, -45.466684043}, LX_CLASS_cyl},
                   {{-80.837810566, -134.263014021, -45.379203737}, LX_CLASS_cyl},
                   {{-62.044917350, -121.438662892, -46.531468507}, LX_CLASS_cyl},
                   {{-63.049948933, -114.222180927, -48.481459124}, LX_CLASS_cyl},
                   {{-63.049542428, -177.120400764, -40.868777916}, LX_CLASS_cyl}};
    ExpectBottomDragsKeepShape({drag});
}
