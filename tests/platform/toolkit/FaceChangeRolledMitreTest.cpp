// A round rolled again along a cone it touches takes its mitre with a patch along. On Bottom, the
// plane facing -y at y = -121.70 meets the sloped wall (a cone) above it through a free-form round,
// which meets the round between the wall and the plane across the corner (x = -45.54) at a mitre,
// both rounds touching the wall where the mitre ends. Dragged out of the body, the plane takes
// its round with it: the round is rolled again, its ball sliding along the wall, and so is the
// mitre, a millimetre along -y at twice the drag's step. The round's new surface lies within 5e-4
// of its old points there (it slides along itself where it touches the wall), and the patch
// touches the wall there too, so neither surface's offset told where their crossing went: the
// mitre was refused as lost, 0.69 past a reach of 0.33.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

// The step, twice and four times it, each from the body as read: its faults as read, every tag
// live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge covering
// a gap past what it held, the two rounds still meeting at their mitre, and the body grown on the
// trend of the first two steps.
TEST_F(ToolkitTest, CorpusRoundRolledAlongAConeTakesItsMitreAlong)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // The plane by the drag's first motion as the solver gave it, its two rounds made again.
    FacesDrag drag;
    drag.movedClass = LX_CLASS_plane;
    drag.moved = {{{-62.543014847, -121.701385610, -43.225931657}, {3.2050976554624808e-09, -0.53941402659461346, 0}}};
    drag.solved = {{1, 0, 0, 3.2050976554624808e-09, 0, 1, 0, -0.53941402659461346, 0, 0, 1, 0}};
    drag.rounds = {{{-62.044917350, -121.438662892, -46.531468507}, LX_CLASS_cyl},
                   {{-80.252024281, -121.994278934, -42.916321829}, LX_CLASS_cyl}};
    drag.curvePoints = 2048;
    const int round = FaceNear(body, -53.885699847, -120.992724974, -42.269709768, LX_CLASS_bsurf);
    const int patch = FaceNear(body, -45.367136930, -133.155332515, -38.497014540, LX_CLASS_bsurf);
    ASSERT_NE(EdgeBetween(round, patch), 0);
    drag.onMade = [round, patch] { EXPECT_NE(EdgeBetween(round, patch), 0); };
    std::vector<double> grown;
    double swept = 0;
    RunFacesDrag(body, drag, {1, 2, 4}, &grown, &swept);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], swept);
    ExpectOnTrend(grown, 1e-2);
}
