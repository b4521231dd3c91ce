// A group holding a carried patch whose first try by keep misses between samples along its edge to
// a patch the change leaves wholly is solved by keep again at once with that patch drawn in. On
// Bottom, a round on the rib's upper side plane (x = -61.54) is dragged: the solver moves that
// plane and the plane across the rib's end (y = -218.17) by 0.38 each at the first step, the eleven
// rounds about them made again. The fillet between the boss and the rib's half cylinder (both
// staying) meets the corner patch at its upper end, carried with the round the moved plane rolls
// along the boss, and at its lower end a corner patch bounded by faces the change leaves. At twice
// the step, the fillet and the carried corner patch solved by keep met every sample and missed
// between them along the fillet's edge to the lower corner patch, whose tangent plane there it
// could not turn, and every later try failed: refused as a lost tangency at that edge (so was the
// half step).
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace kwmtest;

// The half, the whole and twice the step, each from the body as read: its faults as read, every
// tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge
// covering a gap past what it held, the boss and the half cylinder on their axes, and the body
// shrunk on the trend of its first two steps.
TEST_F(ToolkitTest, CorpusRibSidePlaneRoundDraggedTakesTheKeptCornerPatchIntoTheFilletGroup)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // The call's entries in the solver's order: a plane, its rounds, the other plane, its rounds.
    // (as the solver gives them at the first step: 3 x 4 by rows, the turn the identity to rounding)
    const std::array<std::array<double, 12>, 2> solved{
        {{1, 2.5299742340203223e-15, 1.0757324460856729e-19, -0.38142331607164692, -2.5299742340203223e-15, 1,
          1.9100774197120078e-22, -1.5631940186722204e-13, -1.0757324460856729e-19, -1.9100774197147293e-22, 1,
          2.8796659405322904e-08},
         {1, 5.8007618666776964e-17, 8.7589067343229722e-24, 1.4210854715202004e-14, -5.8007618666776964e-17, 1,
          -1.076368359272367e-19, -0.38142331607204483, -8.7589067343292156e-24, 1.076368359272367e-19, 1,
          -5.7593318381760072e-08}}};
    const int P = LX_CLASS_plane, C = LX_CLASS_cyl, T = LX_CLASS_torus;
    std::vector<SolvedEntry> entries = BottomUpperSidePlaneAndRounds();
    entries.insert(entries.end(), {{{-55.321881783, -218.171297588, -0.018511135}, P, 1},
                                   {{-61.252021914, -217.878402598, -11.753436364}, C, -1},
                                   {{-51.038774806, -219.068406643, -0.018511451}, T, -1},
                                   {{-53.037646918, -217.284563111, -0.018511212}, T, -1}});
    const std::vector<int> faces = SolvedEntryFaces(body, entries);
    for (int face : faces)
        ASSERT_NE(face, 0);
    const std::vector<int> stay = BottomBossAndHalfCylinder(body);
    for (int face : stay)
        ASSERT_NE(face, 0);
    std::vector<double> grown;
    const Reblend again; // the calls hold its options
    RunCorpusSteps(
        body, {0.5, 1, 2},
        [&](ChangeCall &call, double k) { AddSolvedEntries(call, faces, entries, solved, k, again); },
        &grown, false, CylindersStayOnTheirAxes(stay));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_LT(grown[0], 0);
    ExpectOnTrend(grown, 5e-3);
}
