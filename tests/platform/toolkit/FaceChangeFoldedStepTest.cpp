// A reshape step that folds a patch over at an edge is no better, whatever the sum of squares says:
// the tangency rows hold each derivative across an edge in its neighbour's tangent plane, and a
// derivative turned back through that plane meets them as well as one kept. Here a drag of one of
// Bottom's rounds moves the two walls it joins into the body, each along its normal, their rounds
// made again; at the drag's whole motion the plain solve of a pair of patches beside them folds at
// its second step (the normal flipped against the wall's) and stalls folded, the retry by keep
// resumed from there cannot unfold it, and the change was refused.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kwmtest;

// The drag's two steps, and an eighth, a quarter and half the first, each from the body as read:
// each made, valid, every tag live, every free-form pair as smooth as read (at 2,048 points an
// edge too: at the first step patch 4312 beside face 4039 is held within what their edge keeps
// along its whole length, not only at the fold check's samples), no edge covering a gap wider
// than it held, and the volume as the walls sweep it.
TEST_F(ToolkitTest, CorpusCornerWallsMovedInKeepThePatchesBesideThemUnfolded)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    FacesDrag drag;
    // The two walls as the solved motion takes them (0.413 along each one's normal).
    drag.moved = {
        {{-110.970406849, -144.088521172, -0.018475887}, {0.07175405215788544, -0.40693745148689686, -4.5194042286311742e-08}},
        {{-115.044910552, -146.563552792, -0.018477183}, {0.41321511761363183, -2.8421709430404007e-14, 9.3590642791241407e-08}}};
    drag.movedClass = LX_CLASS_plane;
    drag.curvePoints = 2048;
    // Their rounds.
    drag.rounds = {
        {{-111.021263884, -143.800075437, -14.725582636}, LX_CLASS_cyl},
        {{-111.021304859, -143.800085928, 14.688630927}, LX_CLASS_cyl},
        {{-114.810954996, -145.003278130, -0.018476895}, LX_CLASS_cyl},
        {{-114.986345535, -144.792994700, -14.702399890}, LX_CLASS_torus},
        {{-115.682136213, -144.123833971, 14.953384763}, LX_CLASS_torus},
        {{-115.337800440, -146.764165553, -14.725584061}, LX_CLASS_cyl},
        {{-115.337807124, -146.764170070, 14.688629523}, LX_CLASS_cyl},
        {{-114.651121710, -148.494102959, -0.018477420}, LX_CLASS_cyl}};
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<double> steps{2}; // the folding step alone
#else
    const std::vector<double> steps{0.125, 0.25, 0.5, 1, 2};
#endif
    std::vector<double> grown;
    std::vector<bool> made;
    double swept = 0;
    RunFacesDrag(body, drag, steps, &grown, &swept, &made);
    if (HasFatalFailure())
        return;
    // Both walls move into the body, and what follows them (their rounds, the faces they carry)
    // with them: the body shrinks by more than the walls sweep at each step made, on the trend
    // V = a t + b t^2 of the first two (the corner between the walls loses less as they close in)
    // at half the first step, at the first and at the second.
    ASSERT_LT(swept, 0);
    for (size_t i = 0; i < grown.size(); ++i)
        if (made[i])
            EXPECT_LT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
    if (grown.size() == 5) {
        EXPECT_EQ(made, (std::vector<bool>(5, true)));
        ExpectOnTrend({grown[0], grown[1], grown[2]}, 1e-2);
        ExpectOnTrend({grown[1], grown[2], grown[3]}, 1e-2);
        const double b = 2 * grown[1] - 4 * grown[0], a = grown[1] - b;
        EXPECT_NEAR(grown[4], 8 * a + 64 * b, 1e-2 * std::abs(grown[4])) << a << " " << b;
    }
}
