// A group solved by keep whose edge, read by the fold check between the solve's samples, lands a
// hair outside what the edge kept as read is worked out once more aimed inside its keep. Here a
// plane of Bottom's moves 0.54 out of the body as the solver moves it, its ten rounds made again:
// two patches between them met 1.16884e-6 apart against the 1.16627e-6 their edge kept as read,
// their angles kept, and the change was refused as losing that tangency, while 0.95 and 1.05 of
// the drag complete.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace kwmtest;

// The drag's whole motion and half of it, each as RunCorpusSteps has it (validity, tags,
// smoothness at 512 and 2048 points an edge, gaps, the body as read again after each): the body
// gains more than the plane sweeps (its rounds run out with it) and less than twice that, and at
// half the motion half as much.
TEST_F(ToolkitTest, CorpusPlaneMovedOutMeetsItsPatchesWithinWhatTheirEdgesKept)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int plane = FaceNear(body, -113.967419318, -153.355969645, 14.981522035, LX_CLASS_plane);
    ASSERT_NE(plane, 0);
    const std::array<double, 12> solved = {1, 0, 0, 1.2217387828170116e-07, 0, 1, 0, 8.1449251990230499e-08,
                                           0, 0, 1, -0.53941402659458859};
    const std::vector<RoundAt> roundsAt = {{{-113.653454657, -164.529860532, 15.274413638}, LX_CLASS_cyl},
                                           {{-114.974203539, -142.035047710, 15.284996182}, LX_CLASS_cyl},
                                           {{-110.063972549, -162.711326267, 14.688628290}, LX_CLASS_cyl},
                                           {{-115.337807124, -146.764170070, 14.688629523}, LX_CLASS_cyl},
                                           {{-115.682136213, -144.123833971, 14.953384763}, LX_CLASS_torus},
                                           {{-118.367558924, -153.171304398, 15.919719785}, LX_CLASS_torus},
                                           {{-111.021304859, -143.800085928, 14.688630927}, LX_CLASS_cyl},
                                           {{-115.337807102, -159.578438683, 14.688627566}, LX_CLASS_cyl},
                                           {{-114.824748790, -161.407498659, 14.309382472}, LX_CLASS_torus},
                                           {{-122.752020797, -153.171304427, 15.274413292}, LX_CLASS_cyl}};
    std::vector<int> rounds;
    for (const RoundAt &r : roundsAt) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    const double swept = solved[11] * AreaVector(FaceShape(body, plane)).Z();
    const Reblend again;
    const std::vector<double> steps{1, 0.5};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            const int t = SolvedMotion(solved, k);
            ASSERT_NE(t, 0);
            call.Add(plane, Transform(t));
            for (int r : rounds)
                call.Add(r, again.change);
        },
        &grown);
    ASSERT_GT(swept, 0);
    ASSERT_EQ(grown.size(), steps.size());
    ExpectBetweenOnceAndTwiceSwept(grown, steps, swept);
    EXPECT_NEAR(grown[1], 0.5 * grown[0], 0.01 * 0.5 * std::abs(grown[0]));
}
