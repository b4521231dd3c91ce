// A group solved by keep from its patches as read gave up at its first aimed step, which missed by
// a hair past a tenth of the motion, though gone on from there it settles. Here Top's rib side
// (z = -4) between the boss and the outer wall moves out the whole way the solver moves it (0.855),
// its three rounds made again: the corner group at the rib's end by the outer wall missed the
// side's round by 0.0934 after its first step (0.0916 allowed), no other try by keep fitted, and
// the change was refused as losing the tangency along the outer wall.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

using namespace kwmtest;

// A quarter, half and the whole of the way, each as RunCorpusSteps has it (the faults as read,
// every tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge and
// along the faces, no edge covering a gap past what it held, the body as read again after each):
// the body gaining more than the side sweeps (its rounds run out with it), on the trend of the
// first two steps.
TEST_F(ToolkitTest, CorpusRibSideMovedOutTheWholeWayGoesOnPastItsFirstStep)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::vector<SolvedEntry> entries = TopLowerRibSideAndRounds();
    const std::vector<int> faces = SolvedEntryFaces(body, entries);
    for (int face : faces)
        ASSERT_NE(face, 0);
    const std::array<std::array<double, 12>, 1> solved{TopLowerRibSideMotion()};
    const Reblend again;
    const std::map<std::pair<int, int>, double> smoothAsRead = SmoothFreeFormPairs(body);
    const std::vector<double> steps{0.5, 1, 2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) { AddSolvedEntries(call, faces, entries, solved, k, again); },
        &grown, false, [&] { ExpectAsSmooth(body, smoothAsRead); });
    ASSERT_EQ(grown.size(), steps.size());
    // The side faces down (-z), and moves down.
    EXPECT_GT(grown[2], Area(FaceShape(body, faces[0])) * -2 * solved[0][11]);
    ExpectOnTrend(grown, 5e-3);
}
