// An asked blend is rolled again on its unders as they end. Where the followers carry one under and
// the two unders go different ways, carrying the blend with either is no answer: it is rolled again
// on their new surfaces. Here Bottom's floor and a plane at right angles to it move 0.38 along
// their normals as the solver moves them, fifteen rounds made again: a round whose unders went so
// stayed rolled on the one the followers carry as read, and the change was refused as tangency lost
// between the round and a face beside it at the first step.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

using namespace kwmtest;

// The drag's two steps, each from the body as read, as RunCorpusSteps has them.
TEST_F(ToolkitTest, CorpusRoundOnSupportsMovedDifferentlyIsRolledOnTheirNewSurfaces)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // The floor and the other plane with their motions at the first step, as the solver gave them.
    const std::vector<std::array<double, 3>> planesAt = {{-63.043948817, -178.171297588, -0.018504906},
                                                         {-74.195285287, -190.945530608, 22.500000842}};
    const std::vector<std::array<double, 12>> solved = {
        {1, 2.1655471776690015e-23, 3.1227871803857021e-30, 0, -2.1655471776690015e-23, 1, -6.0059332333846029e-16,
         -0.38142328727514041, -3.1227871933918342e-30, 6.0059332333846029e-16, 1, -5.7593207047207384e-08},
        {1, 7.9385226751707393e-24, -2.3688075974996391e-23, 2.8796655726637255e-08, -7.9385226751707422e-24, 1,
         -1.0514892023266356e-16, 0, 2.3688075974996391e-23, 1.0514892023266356e-16, 1, 0.38142328727556318}};
    // The floor's twelve rounds, and three about the other plane.
    std::vector<RoundAt> roundsAt = BottomFloorRounds();
    roundsAt.insert(roundsAt.end(), {{{-78.350766429, -194.106590332, 21.589643315}, LX_CLASS_torus},
                                     {{-77.212229980, -192.984133241, 23.307919517}, LX_CLASS_torus},
                                     {{-64.837805744, -201.973477387, 22.792893354}, LX_CLASS_cyl}});
    std::vector<int> planes, rounds;
    for (const auto &p : planesAt) {
        planes.push_back(FaceNear(body, p[0], p[1], p[2], LX_CLASS_plane));
        ASSERT_NE(planes.back(), 0);
    }
    for (const RoundAt &r : roundsAt) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    ASSERT_EQ(std::set<int>(rounds.begin(), rounds.end()).size(), rounds.size());
    double swept = 0;
    for (size_t i = 0; i < planes.size(); ++i)
        swept += gp_Vec(solved[i][3], solved[i][7], solved[i][11]).Dot(AreaVector(FaceShape(body, planes[i])));
    const Reblend again;
    const std::vector<double> steps{1, 2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            for (size_t i = 0; i < planes.size(); ++i)
                call.Add(planes[i], Transform(SolvedMotion(solved[i], k)));
            for (int r : rounds)
                call.Add(r, again.change);
        },
        &grown);
    // The planes move out of the body, the walls the followers carry going with them: it grows by
    // more than the planes sweep and less than twice that, and at the whole motion by twice as
    // much within 1%.
    ASSERT_GT(swept, 0);
    ASSERT_EQ(grown.size(), steps.size());
    for (size_t i = 0; i < grown.size(); ++i) {
        EXPECT_GT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
        EXPECT_LT(grown[i], 2 * steps[i] * swept) << grown[i] << " " << swept;
    }
    EXPECT_NEAR(grown[1], 2 * grown[0], 0.01 * 2 * grown[0]);
}
