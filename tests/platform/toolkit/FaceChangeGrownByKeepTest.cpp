// A group that no try by keep fits, its closest try missing most along a smooth edge to a patch the
// change leaves, is solved by keep once more with that patch drawn in. Here Bottom's round at the
// foot of the boss (the cylinder at z = 10.7 along the side plane) is dragged as the solver moves
// it: the side plane goes 0.85 in, the boss's channel with it, and ten rounds about them are made
// again. At twice the motion the corner patch at the boss's end, reshaped alone to the rounds the
// drag slid, met them and still missed 47 points between its samples along its tangent edge to
// the corner patch beside it (bounded by faces the change leaves), and the change was refused.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

using namespace kwmtest;

// The half, the whole and twice the step, each from the body as read: its faults as read, every
// tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge
// covering a gap past what it held, none covering one past twice its own tolerance as made (an
// edge's parameter curve on a moved cylinder, projected again, lagged its curve 1.6e-5 between the
// points its agreement read, its tolerance set to 6.8e-6), the boss's end (nothing asks it to
// move) on its axis, and the body shrunk on the trend of its first two steps.
TEST_F(ToolkitTest, CorpusBossFootRoundDraggedDrawsTheCornerPatchBesideIntoItsGroup)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int plane = FaceNear(body, -61.544911728, -210.699725751, 33.350664239, LX_CLASS_plane);
    const std::vector<int> boss = BottomBoss(body);
    ASSERT_NE(plane, 0);
    ASSERT_EQ(boss.size(), 2u);
    const int channel = boss[0];
    std::vector<int> rounds;
    for (const RoundAt &r : std::vector<RoundAt>{{{-61.298948168, -200.571321881, 39.753751218}, LX_CLASS_cyl},
                                                  {{-61.252019306, -201.973477387, 22.792893083}, LX_CLASS_cyl},
                                                  {{-61.291452385, -204.169048391, 16.096913835}, LX_CLASS_cyl},
                                                  {{-62.041617729, -210.783399052, 42.230220451}, LX_CLASS_cyl},
                                                  {{-61.328238240, -211.002844408, 10.072214123}, LX_CLASS_cyl},
                                                  {{-61.837805941, -220.878404364, 20.107060865}, LX_CLASS_cyl},
                                                  {{-61.252020142, -217.878406141, 11.716414290}, LX_CLASS_cyl},
                                                  {{-61.308657637, -219.671298607, 14.126310070}, LX_CLASS_cyl},
                                                  {{-61.328239913, -211.002842904, -10.109234299}, LX_CLASS_cyl},
                                                  {{-53.037646918, -217.284563111, -0.018511212}, LX_CLASS_torus}}) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    // The side plane's and the channel's motions at each step, as the solver gives them (the
    // channel's not in proportion to the step).
    const std::map<double, std::array<std::array<double, 12>, 2>> solved = {
        {0.5,
         {{{1, -9.2946733402983663e-15, -1.4460294719371902e-16, -0.21126832986265498, 9.2946733402983663e-15, 1,
            -7.0172831992886804e-22, 5.6843418860808015e-13, 1.4460294719371902e-16, 7.0172831858483093e-22, 1,
            1.595032413093355e-08},
           {1, 2.1051921931291669e-15, 3.1787518089819566e-22, -0.044520783037292233, -2.1051921931291669e-15, 1,
            2.6528616347610371e-15, 3.0982903354015434e-08, -3.1787517531341203e-22, -2.6528616347610371e-15, 1,
            -0.20519143691202862}}}},
        {1,
         {{{1, -9.0282177948341312e-15, -2.8459824460707016e-16, -0.42253665972294385, 9.0282177948341312e-15, 1,
            -6.8161148635516979e-22, 5.5422333389287814e-13, 2.8459824460707016e-16, 6.8161148378575487e-22, 1,
            3.1900647918957816e-08},
           {1, 2.3716476921044373e-15, 3.5810884272382115e-22, -0.081870710383462608, -2.3716476921044373e-15, 1,
            2.9886359991680743e-15, 6.1774045434503932e-08, -3.5810883563582945e-22, -2.9886359991680743e-15, 1,
            -0.40911188691780181}}}},
        {2,
         {{{1, -8.4741383709950711e-15, -5.5077021796994262e-16, -0.8450733194435216, 8.4741383709950711e-15, 1,
            -6.3977965435139274e-22, 5.2580162446247414e-13, 5.5077021796994262e-16, 6.3977964968408978e-22, 1,
            6.3801294478758544e-08},
           {1, 2.9257270230381909e-15, 4.4177249608214391e-22, -0.13375640844913761, -2.9257270230381909e-15, 1,
            3.686860039921028e-15, 1.2261020287951396e-07, -4.4177248529539792e-22, -3.686860039921028e-15, 1,
            -0.81201181282160684}}}}};
    const Reblend again;
    const std::vector<double> steps{0.5, 1, 2};
    const std::function<void()> onAxes = CylindersStayOnTheirAxes({boss[1]});
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            const auto &motions = solved.at(k);
            // (in the order the solver lists them: the channel after the side plane's eight rounds)
            AddMovedAndRounds(call, plane, SolvedMotion(motions[0], 1), channel, SolvedMotion(motions[1], 1), rounds, 8,
                              again);
        },
        &grown, false, onAxes);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_LT(grown[0], 0);
    ExpectOnTrend(grown, 2e-3);
}
