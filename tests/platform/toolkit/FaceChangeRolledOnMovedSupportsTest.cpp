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
    ExpectBetweenOnceAndTwiceSwept(grown, steps, swept);
    EXPECT_NEAR(grown[1], 2 * grown[0], 0.01 * 2 * grown[0]);
}

// A support moved as solved may keep a rotation part a hair off the identity (1.05e-14, under what
// the solver reads as no change): it is a translation still, and a round between it and a face the
// followers carry by the same translation goes with both. Here Bottom's plane at x = -61.5 moves
// 0.42 along its normal and a cylinder near it 0.43 across, as the solver moves them for a drag of
// a round, thirteen rounds made again: the round between the plane and a cylinder the followers
// carry with it stayed rolled on that cylinder as read, 0.053 off where both go, and the change was
// refused as tangency lost with the round beside it at the first step.
TEST_F(ToolkitTest, CorpusRoundOnSupportsMovedAsSolvedGoesWithTheirTranslation)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // The plane (the wall) and the cylinder (the side) with their motions at the drag's two steps,
    // as the front gives them, and the rounds in the order it asks them.
    const std::array<double, 3> wallAt{-61.544915952, -199.671294987, -22.601844900};
    const std::array<double, 3> sideAt{-53.044082163, -209.575655395, -0.018509928};
    const std::array<std::array<double, 12>, 2> wallSolved = {
        {{1, -1.0051484419971178e-14, -3.0403653400316961e-16, 0.42253665971820453, 1.0051484419971178e-14, 1,
          -7.5886596803224176e-22, 6.2527760746888816e-13, 3.0403653400316961e-16, 7.5886596497622333e-22, 1,
          -3.1900611682909177e-08},
         {1, -1.052110147923399e-14, -6.2649626741789724e-16, 0.84507331943879649, 1.052110147923399e-14, 1,
          -7.943210715456564e-22, 6.6791017161449417e-13, 6.2649626741789724e-16, 7.9432106495422568e-22, 1,
          -6.3801221959642614e-08}}};
    const std::array<std::array<double, 12>, 2> sideSolved = {
        {{1, 1.348381417951416e-15, 2.0359992813052276e-22, 0.109289650372979, -1.348381417951416e-15, 1,
          -1.6991646820323024e-15, 6.2398868294621934e-08, -2.0359993042164486e-22, 1.6991646820323024e-15, 1,
          -0.41324965648797485},
         {1, 8.7876426531973965e-16, 1.3268971170279449e-22, 0.24355636055175012, -8.7876426531973965e-16, 1,
          -1.1073759869309954e-15, 1.2517611480689084e-07, -1.3268971267591695e-22, 1.1073759869309954e-15, 1,
          -0.82900433001039264}}};
    // The plane's eleven rounds, and two about the cylinder.
    std::vector<RoundAt> roundsAt = BottomSidePlaneRounds();
    roundsAt.insert(roundsAt.end(), {{{-61.328238240, -211.002844408, 10.072214123}, LX_CLASS_cyl},
                                     {{-53.037646918, -217.284563111, -0.018511212}, LX_CLASS_torus}});
    const int wall = FaceNear(body, wallAt[0], wallAt[1], wallAt[2], LX_CLASS_plane);
    const int side = FaceNear(body, sideAt[0], sideAt[1], sideAt[2], LX_CLASS_cyl);
    ASSERT_NE(wall, 0);
    ASSERT_NE(side, 0);
    std::vector<int> rounds;
    for (const RoundAt &r : roundsAt) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    ASSERT_EQ(std::set<int>(rounds.begin(), rounds.end()).size(), rounds.size());
    const gp_Vec wallArea = AreaVector(FaceShape(body, wall)), sideArea = AreaVector(FaceShape(body, side));
    const Reblend again;
    // The drag's two steps as the front gives them, and again with the wall moved by its
    // translation alone.
    const std::vector<double> steps{0, 1};
    std::vector<double> grown, byTranslation;
    for (const bool turned : {true, false}) {
        SCOPED_TRACE(turned ? "as solved" : "by its translation");
        RunCorpusSteps(
            body, steps,
            [&](ChangeCall &call, double k) {
                const std::array<double, 12> &w = wallSolved[size_t(k)];
                call.Add(wall, Transform(turned ? SolvedMotion(w, 1) : Translation(w[3], w[7], w[11])));
                // In the order the drag asks them: the side before the last two rounds.
                for (size_t i = 0; i < rounds.size(); ++i) {
                    if (i + 2 == rounds.size())
                        call.Add(side, Transform(SolvedMotion(sideSolved[size_t(k)], 1)));
                    call.Add(rounds[i], again.change);
                }
            },
            turned ? &grown : &byTranslation);
    }
    // The wall and the side move out of the body, the faces the followers carry going with them:
    // it grows by more than the two sweep, and as the translation alone grows it, to within a layer
    // of the linear tolerance over the wall (the free-form faces carried along are solved to it).
    ASSERT_EQ(grown.size(), steps.size());
    ASSERT_EQ(byTranslation.size(), steps.size());
    for (size_t s = 0; s < steps.size(); ++s) {
        const double swept = gp_Vec(wallSolved[s][3], wallSolved[s][7], wallSolved[s][11]).Dot(wallArea) +
                             gp_Vec(sideSolved[s][3], sideSolved[s][7], sideSolved[s][11]).Dot(sideArea);
        EXPECT_GT(swept, 0);
        EXPECT_GT(grown[s], swept) << grown[s] << " " << swept;
        EXPECT_NEAR(grown[s], byTranslation[s], 1e-6 * wallArea.Magnitude()) << grown[s] << " " << byTranslation[s];
    }
}
