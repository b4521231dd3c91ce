// Bottom's rib side planes (x = -64.54 and its mirror x = -61.54, at z = 54.8) each dragged 1.08
// out of the rib, its three rounds made again. Below each plane's top round, the round patch that
// closes to a point meets the patch's other round and the rib's cylinder at a corner where the
// three lie 1.4e-6 apart as read (within the vertex's 1e-4): the point where they touch was found
// with their normals agreeing to 3.4e-6, but judged against 1e-7, and the corner slid 2e-3 along
// the faces (one plane's change refused at the half step, the other's met only with the patch
// beside drawn in). Placed where they touch, the patch is solved as it is; its row at the point
// turned with it, its normal there no longer turns against the round's beside (7.5e-4 a
// hundredth of a unit along the round's edge, against 3e-4 as read).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace kwmtest;

// The half, the whole and twice the step, each from the body as read (as RunCorpusSteps checks
// them), the body grown on the trend of its first two steps.
TEST_F(ToolkitTest, CorpusRibPlanesDraggedPutTheCornerWhereItsFacesTouchWithinTheirGap)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    struct Case {
        std::string name;
        std::array<double, 3> plane;
        std::vector<RoundAt> rounds;
        double along; // the plane's motion along x at the whole step, as the solver gives it
    };
    const std::vector<Case> cases = {
        {"the rib's side at x = -64.54",
         {-64.544910109, -153.764435072, 54.784492470},
         {{{-64.837803940, -153.702806557, 44.229463515}, LX_CLASS_cyl},
          {{-64.790873186, -165.771273295, 54.784492488}, LX_CLASS_cyl},
          {{-64.252016785, -153.148050503, 56.178814274}, LX_CLASS_cyl}},
         -0.53941402659461346},
        {"its mirror at x = -61.54",
         {-61.544910109, -153.764435072, 54.784492470},
         {{{-61.252016060, -153.702806557, 44.229463515}, LX_CLASS_cyl},
          {{-61.298946814, -165.771273295, 54.784492488}, LX_CLASS_cyl},
          {{-61.837803215, -153.148050503, 56.178814274}, LX_CLASS_cyl}},
         0.53941402659461346},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int plane = FaceNear(body, c.plane[0], c.plane[1], c.plane[2], LX_CLASS_plane);
        ASSERT_NE(plane, 0);
        std::vector<int> rounds;
        for (const RoundAt &r : c.rounds) {
            rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
            ASSERT_NE(rounds.back(), 0);
        }
        // A step scales the motion.
        const std::array<double, 12> out = {1, 0, 0, c.along, 0, 1, 0, 1.3211396886175486e-16,
                                            0, 0, 1, 4.0724626291466951e-08};
        const Reblend again;
        std::vector<double> grown;
        RunCorpusSteps(
            body, {0.5, 1, 2},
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
}
