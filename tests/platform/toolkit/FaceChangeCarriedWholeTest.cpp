// A round made again may come out as its old surface carried whole, and its vertices where no face
// moves rigidly go as that surface went. Top's boss end torus is split in halves at z = 0; with the
// boss moved across and out of that plane both halves are made again as one torus, and the seam
// between them ends on the boss's end face, tangent to the torus along a circle, where no cut
// places the vertex. Predicted where it was, that end was put on the circle nearest its old place
// while the seam's other end went with the boss (by z = -0.087 at the drag's first step), the
// seam's circle missed it, and the change was refused as one making a new edge there.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

// A fifth, a quarter and three tenths of the drag's first step, each from the body as read (as
// RunCorpusSteps checks them): the body grows as V = a k + b k^2 through the outer two has it at
// the middle one, within a hundredth.
TEST_F(ToolkitTest, CorpusBossEndTorusCarriedWholeTakesItsSeamAlong)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::vector<SolvedEntry> entries = TopBossAndEndPlane();
    const std::vector<int> faces = SolvedEntryFaces(body, entries);
    for (int face : faces)
        ASSERT_NE(face, 0);
    const std::vector<double> steps{0.2, 0.25, 0.3};
    const Reblend again;
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            AddSolvedEntries(call, faces, entries, TopBossAndEndPlaneMotions(), k, again);
        },
        &grown);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], 0);
    const double k0 = steps[0], k2 = steps[2];
    const double b = (grown[2] / k2 - grown[0] / k0) / (k2 - k0), a = grown[0] / k0 - b * k0;
    EXPECT_NEAR(grown[1], a * steps[1] + b * steps[1] * steps[1], 1e-2 * std::abs(grown[1])) << a << " " << b;
}
