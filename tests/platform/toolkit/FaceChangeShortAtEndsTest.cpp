// A group solved by keep that slides a corner along an edge past the end of a free-form face's
// surface grows that face, as a face found short of a new curve grows. Here Top's rib side
// (z = -4) between the boss and the outer wall moves out as the solver moves it, its three rounds
// made again. Past a quarter of the step the corner patches at the rib's end by the outer wall,
// solved by keep, took the corner of their edge with the patch below them (which stays) past the
// end of that patch's surface (4.3e-6 at half the step, 4.3e-5 at the whole), and the change was
// refused as losing the tangency there.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

using namespace kwmtest;

// The half and the whole step, each as RunCorpusSteps has it (the faults as read, every tag live,
// every free-form pair as smooth as read at 512 and at 2048 points an edge and along the faces,
// no edge covering a gap past what it held, the body as read again after each): a grown face only
// among the two patches below the corner, the body gaining more than the side sweeps (its rounds
// run out with it), and at the whole step twice what it gains at the half.
TEST_F(ToolkitTest, CorpusRibSideMovedOutGrowsThePatchItsCornerSlidPast)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::vector<SolvedEntry> entries = TopLowerRibSideAndRounds();
    const std::vector<int> faces = SolvedEntryFaces(body, entries);
    for (int face : faces)
        ASSERT_NE(face, 0);
    const std::array<std::array<double, 12>, 1> solved{TopLowerRibSideMotion()};
    // The patches below the corner patches, which stay: the corner slides past one's end or the
    // other's, as the step goes.
    const int below = FaceNear(body, -79.4642, -66.1726, -9.6605, LX_CLASS_bsurf);
    const int beside = FaceNear(body, -78.2500, -65.6474, -8.9569, LX_CLASS_bsurf);
    ASSERT_NE(below, 0);
    ASSERT_NE(beside, 0);
    // The side faces down (-z), and moves down.
    const double swept = Area(FaceShape(body, faces[0])) * -solved[0][11];
    const Reblend again;
    const std::map<std::pair<int, int>, double> smoothAsRead = SmoothFreeFormPairs(body);
    const std::vector<double> steps{0.5, 1};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) { AddSolvedEntries(call, faces, entries, solved, k, again); },
        &grown, false, [&] {
            ExpectAsSmooth(body, smoothAsRead);
            const std::vector<ExtensionEntry> extensions = ReportedExtensions();
            EXPECT_FALSE(extensions.empty());
            for (const ExtensionEntry &x : extensions)
                for (size_t i = 1; i < x.group.size(); ++i)
                    EXPECT_TRUE(x.group[i] == below || x.group[i] == beside) << x.group[i];
        });
    ASSERT_EQ(grown.size(), steps.size());
    EXPECT_GT(grown[1], swept);
    EXPECT_NEAR(grown[1], 2 * grown[0], 1e-3 * std::abs(grown[1]));
}
