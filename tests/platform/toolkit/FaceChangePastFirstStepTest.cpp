// A group solved by keep from its patches as read gave up at its first aimed step, which missed by
// a hair past a tenth of the motion, though gone on from there it settles. Here Top's rib side
// (z = -4) between the boss and the outer wall moves out the whole way the solver moves it (0.855),
// its three rounds made again: the corner group at the rib's end by the outer wall missed the
// side's round by 0.0934 after its first step (0.0916 allowed), no other try by keep fitted, and
// the change was refused as losing the tangency along the outer wall.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

using namespace kwmtest;

// A quarter, half and the whole of the way, each as RunCorpusSteps has it (the faults as read,
// every tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge and
// along the faces, no edge covering a gap past what it held, the body as read again after each):
// the body gaining more than the side sweeps (its rounds run out with it), on the trend of the
// first two steps.
TEST_F(ToolkitTest, CorpusRibSideMovedOutTheWholeWayGoesOnPastItsFirstStep)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int side = FaceNear(body, -81.345283411, -49.304850700, -3.999998618, LX_CLASS_plane);
    ASSERT_NE(side, 0);
    // Half the way, as the solver moves it.
    const std::array<double, 12> solved = {1, 0, 0, -3.2294111792081801e-08, 0, 1, 0, 7.909515111349453e-24,
                                           0, 0, 1, -0.42774847994094412};
    // Along the boss, along the outer wall, and across the rib's far end, as the front lists them.
    const std::vector<RoundAt> roundsAt = {{{-80.279788596, -49.304850700, -4.203166491}, LX_CLASS_cyl},
                                           {{-82.455463253, -49.304850666, -3.760884445}, LX_CLASS_cyl},
                                           {{-81.345283389, -32.731296919, -3.707105400}, LX_CLASS_cyl}};
    std::vector<int> rounds;
    for (const RoundAt &r : roundsAt) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    const Reblend again;
    const std::map<std::pair<int, int>, double> smoothAsRead = SmoothFreeFormPairs(body);
    const std::vector<double> steps{0.5, 1, 2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            const int t = SolvedMotion(solved, k);
            ASSERT_NE(t, 0);
            call.Add(side, Transform(t));
            for (int r : rounds)
                call.Add(r, again.change);
        },
        &grown, false, [&] { ExpectAsSmooth(body, smoothAsRead); });
    ASSERT_EQ(grown.size(), steps.size());
    // The side faces down (-z), and moves down.
    EXPECT_GT(grown[2], Area(FaceShape(body, side)) * -2 * solved[11]);
    ExpectOnTrend(grown, 5e-3);
}
