// By keep, an edge whose faces meet near tangent as read keeps its angle, but it holds no normal
// at its ends: a corner where it meets a tangent edge is not torn where the faces beyond them part.
// Bottom's round between the floor at z = 22.5 and the rib's side (x = -64.54) dragged as the
// solver moves them: the rib side's lower round rolls on along the cylinder it rounds, while the
// strip that meets it at a corner of their corner patch stays. The patch reshaped alone stalled
// just past its keep, and by keep its corner there was taken as torn (the round and the strip
// parted along their normal, touching nowhere near): the change was refused at its first step,
// where 0.7 to 0.9 of it keep every check. At twice the step the rib top's patch beside the torus,
// reshaped alone by keep, turned about its creased edge to it by 1.07e-4 (a hair past its keep),
// every whole angle kept: the turns' retry aimed the whole angles inside, which they were already, and
// the change was refused as before.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace kwmtest;

namespace {

constexpr int P = LX_CLASS_plane;

} // namespace

// The floor raised 0.381 and the rib side moved 0.381 out (the solver's motions at the drag's
// first step), the eleven rounds about them made again, at half, the whole and twice the step,
// each from the body as read: made,
// valid, smooth at 512 and 2048 points an edge, no gap past what an edge held, the boss and the
// half cylinder on their axes, the whole step on trend.
TEST_F(ToolkitTest, CorpusRibFloorRoundDraggedKeepsTheCornerOfANearTangentEdge)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // In the order the front lists them: the floor, five rounds, the rib side, seven rounds.
    const std::vector<SolvedEntry> entries{{{-74.195285287, -190.945530608, 22.500000842}, P, 0},
                                           {{-81.626264688, -178.434904966, 22.763605341}, 0, -1},
                                           {{-78.350766429, -194.106590332, 21.589643315}, 0, -1},
                                           {{-77.212229980, -192.984133241, 23.307919517}, 0, -1},
                                           {{-64.837805744, -201.973477387, 22.792893354}, 0, -1},
                                           {{-64.544911728, -210.699725751, 33.350470274}, P, 1},
                                           {{-64.790874321, -200.571321881, 39.753751481}, 0, -1},
                                           {{-64.798373422, -204.169048675, 16.096719875}, 0, -1},
                                           {{-64.048204237, -210.783399388, 42.230220226}, 0, -1},
                                           {{-64.761539893, -211.002844334, 10.071887547}, 0, -1},
                                           {{-64.837806580, -217.878406141, 11.716057300}, 0, -1},
                                           {{-64.781132406, -219.671298607, 14.126072005}, 0, -1},
                                           {{-64.252019509, -220.878404369, 20.106920366}, 0, -1}};
    // The solver's motions at the drag's first step (3 x 4 by rows).
    const std::vector<std::array<double, 12>> solved{
        {1, 3.7181500030690378e-23, 6.566451952722277e-17, 2.8796662832064612e-08, -3.7181499998351659e-23, 1,
         -4.9248389645414266e-16, 0, -6.566451952722277e-17, 4.9248389645414266e-16, 1, 0.38142331607217983},
        {1, 4.9248389645413803e-16, -6.1724648355605319e-16, -0.3814233160721443, -4.9248389645413803e-16, 1,
         3.7181500317689475e-23, -2.8421709430404007e-14, 6.1724648355605319e-16, -3.7181500013705519e-23, 1,
         2.879669925210273e-08}};
    const std::vector<int> faces = SolvedEntryFaces(body, entries);
    for (int face : faces)
        ASSERT_NE(face, 0);
    const std::vector<int> stay = BottomBossAndHalfCylinder(body);
    for (int face : stay)
        ASSERT_NE(face, 0);
    const Reblend again; // the call holds its options
    std::vector<double> grown;
    RunCorpusSteps(
        body, {0.5, 1, 2},
        [&](ChangeCall &call, double k) { AddSolvedEntries(call, faces, entries, solved, k, again); }, &grown, false,
        CylindersStayOnTheirAxes(stay));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], 0);
    ExpectOnTrend(grown, 5e-3);
}
