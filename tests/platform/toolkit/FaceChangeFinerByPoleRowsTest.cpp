// A group that every try by keep fails, the grown try too, with a member of more pole rows along a
// side than the samples an edge, is solved by keep once more on the finer field with a sample at
// each pole row along its edges. Here Bottom's round along the rib's foot at z = -10.1 is dragged
// as the solver moves it: the rib's side (x = -64.54) goes 0.85 out at twice the step and the
// cylinder under the strip (r 10) 0.24 in x and 0.83 down, fourteen rounds about them made again.
// The thin strip (74 pole rows along it), the round patch beside it and the corner patch at the
// strip's end, reshaped together to the rounds made again along the round patch's sides, stalled
// on angle at twice the step on every try (closest 1.05 x keep along the first round), and the
// change was refused.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

using namespace kwmtest;

// The half, the whole and twice the step, each from the body as read: its faults as read, every
// tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge
// covering a gap past what it held, and the body grown on the trend of its first two steps.
TEST_F(ToolkitTest, CorpusRibFootRoundDraggedSolvesTheStripGroupAtItsPoleRows)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int rib = FaceNear(body, -64.544915952, -199.671294987, -22.601650482, LX_CLASS_plane);
    const int under = FaceNear(body, -73.044082163, -209.578739770, -0.018509369, LX_CLASS_cyl);
    ASSERT_NE(rib, 0);
    ASSERT_NE(under, 0);
    // The rounds made again, in the order the front lists them (the cylinder under the strip
    // before the last two): eleven of the rib's foot round drag's, and two at the strip's end.
    const FacesDrag foot = BottomRibFootRoundDrag();
    std::vector<RoundAt> at;
    for (size_t i : {3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12})
        at.push_back(foot.rounds[i]);
    at.push_back({{-64.761539893, -211.002844334, 10.071887547}, LX_CLASS_cyl});
    at.push_back({{-73.050519622, -217.284582528, -0.018510641}, LX_CLASS_torus});
    std::vector<int> rounds;
    for (const RoundAt &r : at) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    // The rib's and the cylinder's motions at each step, as the solver gives them (the cylinder's
    // not in proportion to the step).
    const std::map<double, std::array<std::array<double, 12>, 2>> solved = {
        {0.5,
         {{{1, -9.3049727047934294e-15, 1.4801022291505302e-16, -0.2112813519677843,
            9.3049727047934294e-15, 1, -7.0250589903162557e-22, 5.9685589803848416e-13,
            -1.4801022291505302e-16, 7.0250590040885657e-22, 1, 1.5951288881464421e-08},
           {1, 2.0948928737655276e-15, 3.163200269108289e-22, -0.051408363535344392,
            -2.0948928737655276e-15, 1, 2.6403040984942925e-15, 3.1138739586822339e-08,
            -3.1632002137967461e-22, -2.6403040984942925e-15, 1, -0.20622348586269545}}}},
        {1,
         {{{1, -9.0625850768922033e-15, 3.0057538350130902e-16, -0.42256270393326645,
            9.0625850768922033e-15, 1, -6.8420614147925954e-22, 5.8264504332328215e-13,
            -3.0057538350130902e-16, 6.8420614420324952e-22, 1, 3.1902577533224689e-08},
           {1, 2.3372805016393002e-15, 3.5291954122488067e-22, -0.10935911061636006,
            -2.3372805016393002e-15, 1, 2.9457980238944444e-15, 6.239994831958029e-08,
            -3.5291953433972438e-22, -2.9457980238944444e-15, 1, -0.41325721347511557}}}},
        {2,
         {{{1, -8.5983754380491059e-15, 6.1936618975087757e-16, -0.84512540786417389,
            8.5983754380491059e-15, 1, -6.4915928731851346e-22, 5.5422333389287814e-13,
            -6.1936618975087757e-16, 6.4915929264405657e-22, 1, 6.3805154159976993e-08},
           {1, 2.8014901444470614e-15, 4.2301324883611948e-22, -0.24369410663394575,
            -2.8014901444470614e-15, 1, 3.5308659468488096e-15, 1.251774790489435e-07,
            -4.2301323894443336e-22, -3.5308659468488096e-15, 1, -0.82901418690535111}}}}};
    const Reblend again;
    const std::vector<double> steps{0.5, 1, 2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            const auto &motions = solved.at(k);
            AddMovedAndRounds(call, rib, SolvedMotion(motions[0], 1), under, SolvedMotion(motions[1], 1), rounds, 11,
                              again);
        },
        &grown);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], 0);
    ExpectOnTrend(grown, 5e-3);
}
