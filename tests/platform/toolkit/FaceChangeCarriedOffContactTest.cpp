// A smooth edge between two faces outside a group of reshaped patches, one of them moved and the
// other made again, has for its new curve the old one carried by a face's motion only where that
// lies on their contact. Two tangent faces touch along a band: Top's r 20 cylinder piece under its
// rim (at z = -20) pulled 0.043 along z, its r 1 rounds made again, the old line carried with the
// piece lay within 1e-6 of both new cylinders and 1.2e-3 mm across their contact. The corners of
// the patch group about the piece, held on that line, could not keep their tangency to both there
// (the change refused as a tangency lost), and at half the pull the group's edges covered gaps
// past what they held (7.9e-5 against 7.5e-5).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace kwmtest;

// A quarter, half and the whole of a tenth of the drag's first step, each from the body as read (as
// RunCorpusSteps checks them), the body shrunk by more than the piece sweeps and less than twice
// that.
TEST_F(ToolkitTest, CorpusPulledCylinderTakesItsRoundsContactsAsTheirEdges)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int piece = FaceNear(body, -63.097943341, -68.990692081, -19.999929698, LX_CLASS_cyl);
    const std::vector<int> rounds = {FaceNear(body, -53.093958421, -68.465042930, -17.629246788, LX_CLASS_cyl),
                                     FaceNear(body, -73.095666510, -68.465042930, -17.572580676, LX_CLASS_cyl)};
    ASSERT_NE(piece, 0);
    for (int r : rounds) {
        ASSERT_NE(r, 0);
        ASSERT_NE(EdgeBetween(piece, r), 0);
    }
    // The piece's motion at the drag's first step, as the solver gave it.
    const std::array<double, 12> pulled{1, 0, 0, 0.0012121128040250401, 0, 1, 0, 0, 0, 0, 1, 0.42774676255272936};
    const gp_Vec by(pulled[3], pulled[7], pulled[11]);
    const double swept = by.Dot(AreaVector(FaceShape(body, piece)));
    const std::vector<double> steps{0.025, 0.05, 0.1};
    const Reblend again;
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            const int move = SolvedMotion(pulled, k);
            ASSERT_NE(move, 0);
            call.Add(piece, Transform(move));
            for (int r : rounds)
                call.Add(r, again.change);
        },
        &grown);
    if (HasFatalFailure())
        return;
    ExpectBetweenOnceAndTwiceSwept(grown, steps, swept);
}
