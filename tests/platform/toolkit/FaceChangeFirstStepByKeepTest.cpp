// A group of several patches whose plain first step missed is retried by keep with the rest.
// Bottom's rib side (x = -64.54) dragged 0.54 out at the step, as the solver moves it, its eleven
// rounds made again: at twice the step the group of the thin strip (74 pole rows along it) between
// the rib's side and the cylinder under it (r 10, which stays), the round patch and the corner
// patch at the strip's ends missed its plain first step along the round at the strip's lower end
// by 0.164 (against 0.112), so no group was retried by keep and the change was refused.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

// The half, the whole and twice the step, each from the body as read: its faults as read, every
// tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge
// covering a gap past what it held, the cylinder under the strip on its axis, and the body grown
// on the trend of the first two steps.
TEST_F(ToolkitTest, CorpusRibSideDraggedRetriesTheStripGroupByKeepPastItsMissedFirstStep)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const FacesDrag foot = BottomRibFootRoundDrag();
    FacesDrag drag;
    drag.movedClass = LX_CLASS_plane;
    drag.moved = {{{-64.544915952, -199.671294987, -22.601650482}, {-0.53941402659461346, 0, 4.0724626291466951e-08}}};
    drag.solved = {{1, 0, 0, -0.53941402659461346, 0, 1, 0, 1.3211396886175486e-16, 0, 0, 1, 4.0724626291466951e-08}};
    // The rib side's rounds, in the order the front lists them.
    for (size_t i : {3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12})
        drag.rounds.push_back(foot.rounds[i]);
    drag.curvePoints = 2048;
    const int under = FaceNear(body, -73.044082163, -209.578739770, -0.018509369, LX_CLASS_cyl);
    ASSERT_NE(under, 0);
    drag.onMade = CylindersStayOnTheirAxes({under});
    std::vector<double> grown;
    double swept = 0;
    RunFacesDrag(body, drag, {0.5, 1, 2}, &grown, &swept);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], 0);
    ExpectOnTrend(grown, 5e-3);
}
