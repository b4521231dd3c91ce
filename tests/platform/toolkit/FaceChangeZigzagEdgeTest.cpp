// The result check compares the angle two faces meet at along a reshaped patch's edge with the
// angle as read, sample by sample. An edge as read may zigzag within its tolerance, its patch's
// side with it: there the patch's normal turns over, and the faces read as meeting at pi. Here
// Top's round at the rim moves 0.86 across its axis as the solver moves it, its three rounds made
// again: the patch beside it is met by keep, but the 0.0187 long edge between the next patch and
// the rim plane runs back 6.8e-5 (its tolerance 8.7e-5) over 2% of its length, one sample read pi
// there against 1e-6 now, and the change was refused as a fold.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kwmtest;

// The drag's whole motion and half of it, each from the body as read, as RunCorpusSteps has them:
// the body's one fault as read is made again by the change, and it adds none.
TEST_F(ToolkitTest, CorpusRoundMovedPastAPatchEdgeThatZigzagsAsReadCompletes)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int moved = FaceNear(body, -31.257518387, -93.176297584, 38.036364120, LX_CLASS_cyl);
    ASSERT_NE(moved, 0);
    const std::vector<RoundAt> roundsAt = {{{-31.277166490, -88.447551603, 38.350126029}, LX_CLASS_torus},
                                           {{-32.520778637, -93.176297584, 38.100484024}, LX_CLASS_cyl},
                                           {{-31.332854081, -97.861431397, 37.772207051}, LX_CLASS_torus}};
    std::vector<int> rounds;
    for (const RoundAt &r : roundsAt) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    // The drag's motion, as the solver gives it, across the round's axis.
    const gp_Vec by(0.087090511835855963, 0, 0.85105246084793873);
    const double swept = by.Dot(AreaVector(FaceShape(body, moved)));
    const Reblend again;
    const std::vector<double> steps{1, 0.5};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            call.Add(moved, Transform(Translation(k * by.X(), k * by.Y(), k * by.Z())));
            for (int r : rounds)
                call.Add(r, again.change);
        },
        &grown, true);
    // The round moves into the body, the rib top's faces beside it following: it loses more than
    // the round sweeps, and half the motion half as much within 3%.
    ASSERT_LT(swept, 0);
    ASSERT_EQ(grown.size(), steps.size());
    for (size_t i = 0; i < grown.size(); ++i)
        EXPECT_LT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
    EXPECT_NEAR(grown[1], 0.5 * grown[0], 0.03 * 0.5 * std::abs(grown[0]));
}
