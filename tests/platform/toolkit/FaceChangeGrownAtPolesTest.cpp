// A group that no try by keep fits, whose closest try missed along an edge with no unchanged
// patch across, draws in the patch across the edge another of its tries missed along, and solves
// the grown group at its poles where held first it stalls. Bottom's round between the floor
// under the rib (z = -22.5) and the rib's side (x = -64.54) dragged as the solver moves it: both
// planes go 0.38 at the whole step, twelve rounds about them made again. The thin strip beside the
// rib and the round patch between the two rounds along the rib's foot are reshaped with the corner
// patch at the strip's end drawn in; at twice the motion that grown group stalled on angle held
// first (at the round patch's edge to the second round, 1.48 x keep), and the change was refused.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kwmtest;

// The half, the whole and twice the step, each from the body as read: its faults as read, every
// tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge
// covering a gap past what it held, the faces beside the strip that nothing asks on their axes,
// and the body shrunk on the trend of its first two steps.
TEST_F(ToolkitTest, CorpusRibFootRoundDraggedSolvesTheGrownStripGroupAtItsPoles)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const FacesDrag drag = BottomRibFootRoundDrag();
    const int floor = FaceNear(body, drag.moved[0].at[0], drag.moved[0].at[1], drag.moved[0].at[2], LX_CLASS_plane);
    const int rib = FaceNear(body, drag.moved[1].at[0], drag.moved[1].at[1], drag.moved[1].at[2], LX_CLASS_plane);
    ASSERT_NE(floor, 0);
    ASSERT_NE(rib, 0);
    // The rounds made again, in the order the front lists them (the rib's side after the first
    // three).
    std::vector<int> rounds;
    for (const RoundAt &r : drag.rounds) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    // What the strip and its end's corner patch meet and nothing asks: the wall (r 20.8) and the
    // cylinder (r 10) the strip lies between, and the two rounds at the corner patch.
    std::vector<int> stay;
    for (const RoundAt &c : std::vector<RoundAt>{{{-79.876984919, -195.402700068, 3.500001271}, LX_CLASS_cyl},
                                                  {{-73.044082163, -209.578739770, -0.018509369}, LX_CLASS_cyl},
                                                  {{-64.798373422, -204.169048675, 16.096719875}, LX_CLASS_cyl},
                                                  {{-64.761539893, -211.002844334, 10.071887547}, LX_CLASS_cyl}}) {
        stay.push_back(FaceNear(body, c.at[0], c.at[1], c.at[2], c.cls));
        ASSERT_NE(stay.back(), 0);
    }
    const Reblend again;
    const std::vector<double> steps{0.5, 1, 2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            AddMovedAndRounds(call, floor, SolvedMotion(drag.solved[0], k), rib, SolvedMotion(drag.solved[1], k), rounds, 3,
                              again);
        },
        &grown, false, CylindersStayOnTheirAxes(stay));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_LT(grown[0], 0);
    ExpectOnTrend(grown, 5e-3);
}
