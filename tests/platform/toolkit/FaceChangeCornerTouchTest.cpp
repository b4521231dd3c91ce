// Where three faces tangent to each other meet at a group's corner, the point where they touch is
// judged against the file's own gaps there. Bottom's rib plane (x = -61.55, at z = 54.8) dragged
// 1.08 out of the rib, its three rounds made again: at the corner of the round patch below its top
// round, that patch's other round and the rib's cylinder lie 1.4e-6 apart as read (within the
// vertex's 1e-4); the point where the three touch was found there with their normals agreeing to
// 3.4e-6, but judged against 1e-7, and the corner slid 2e-3 along the faces and the change was
// refused at the half step. The other side's plane, the same drag mirrored, is
// FaceChangeGrownAtPolesTest's upper rib plane.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace kwmtest;

// The half, the whole and twice the step, each from the body as read (as RunCorpusSteps checks
// them), the body grown on the trend of its first two steps.
TEST_F(ToolkitTest, CorpusRibPlaneDraggedPutsTheCornerWhereItsFacesTouchWithinTheirGap)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int plane = FaceNear(body, -61.544910109, -153.764435072, 54.784492470, LX_CLASS_plane);
    ASSERT_NE(plane, 0);
    std::vector<int> rounds;
    for (const RoundAt &r : std::vector<RoundAt>{{{-61.252016060, -153.702806557, 44.229463515}, LX_CLASS_cyl},
                                                  {{-61.298946814, -165.771273295, 54.784492488}, LX_CLASS_cyl},
                                                  {{-61.837803215, -153.148050503, 56.178814274}, LX_CLASS_cyl}}) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    // The plane's motion at the whole step, as the solver gives it (a step scales it).
    const std::array<double, 12> out = {1, 0, 0, 0.53941402659461346, 0, 1, 0, 1.3211396886175486e-16,
                                        0, 0, 1, 4.0724626291466951e-08};
    const Reblend again;
    const std::vector<double> steps{0.5, 1, 2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            const int move = SolvedMotion(out, k);
            ASSERT_NE(move, 0);
            call.Add(plane, Transform(move));
            for (int r : rounds)
                call.Add(r, again.change);
        },
        &grown);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], 0);
    ExpectOnTrend(grown, 5e-3);
}
