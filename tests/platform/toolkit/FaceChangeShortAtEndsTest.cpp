// A group solved by keep that slides a corner along an edge past the end of a free-form face's
// surface grows that face, as a face found short of a new curve grows. Here Top's rib side
// (z = -4) between the boss and the outer wall moves out as the solver moves it, its three rounds
// made again. Past a quarter of the step the corner patches at the rib's end by the outer wall,
// solved by keep, took the corner of their edge with the patch below them (which stays) past the
// end of that patch's surface (4.3e-6 at half the step, 4.3e-5 at the whole), and the change was
// refused as losing the tangency there.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

using namespace kwmtest;

// The half and the whole step, each as RunCorpusSteps has it (the faults as read, every tag live,
// every free-form pair as smooth as read at 512 and at 2048 points an edge and along the faces,
// no edge covering a gap past what it held, the body as read again after each): a grown face only
// among the two patches below the corner, the body gaining more than the side sweeps (its rounds
// run out with it), and at the whole step twice what it gains at the half.
TEST_F(ToolkitTest, CorpusRibSideMovedOutGrowsThePatchItsCornerSlidPast)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int side = FaceNear(body, -81.345283411, -49.304850700, -3.999998618, LX_CLASS_plane);
    ASSERT_NE(side, 0);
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
    // The patches below the corner patches, which stay: the corner slides past one's end or the
    // other's, as the step goes.
    const int below = FaceNear(body, -79.4642, -66.1726, -9.6605, LX_CLASS_bsurf);
    const int beside = FaceNear(body, -78.2500, -65.6474, -8.9569, LX_CLASS_bsurf);
    ASSERT_NE(below, 0);
    ASSERT_NE(beside, 0);
    // The side faces down (-z), and moves down.
    const double swept = Area(FaceShape(body, side)) * -solved[11];
    const Reblend again;
    const std::map<std::pair<int, int>, double> smoothAsRead = SmoothFreeFormPairs(body);
    const std::vector<double> steps{0.5, 1};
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
        &grown, false, [&] {
            ExpectAsSmooth(body, smoothAsRead);
            const std::vector<ExtensionEntry> entries = ReportedExtensions();
            EXPECT_FALSE(entries.empty());
            for (const ExtensionEntry &x : entries)
                for (size_t i = 1; i < x.group.size(); ++i)
                    EXPECT_TRUE(x.group[i] == below || x.group[i] == beside) << x.group[i];
        });
    ASSERT_EQ(grown.size(), steps.size());
    EXPECT_GT(grown[1], swept);
    EXPECT_NEAR(grown[1], 2 * grown[0], 1e-3 * std::abs(grown[1]));
}
