// A group solved by keep whose patch has far more poles along an edge than the samples the tries
// lay is solved once more sampled at twice its poles an edge. Here Bottom's two planes under a
// cylinder round (one facing z, one facing x) move into the body by 0.381 each as the solver moves
// them, the thirteen rounds about them made again. At the whole motion the group of three patches
// by the second plane (74 poles along an edge) stalled on every try by keep 1.5e-4 to 2.6e-4 rad
// past its tangency mid-edge, its distances met, or met its samples and turned past its tangency
// between them, and the change was refused.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

using namespace kwmtest;

// Two steps as ExpectBottomTwoSteps has them, every free-form pair as smooth as read at 512 and at
// 2048 points an edge too, within a fiftieth of twice the first step's change, the boss where it
// was; or refused with the body as before (made, the rounds rolled on the boss's cylinders as read
// carried its end off the axis it shares with its channel, by 0.386 at the first step).
TEST_F(ToolkitTest, CorpusPlanesUnderACylinderRoundSolveTheirManyPoledPatchByKeepAtItsPoles)
{
    FacesDrag drag = BottomRibFootRoundDrag();
    drag.curvePoints = 2048; // and at 512
    std::vector<double> grown;
    std::vector<bool> made;
    double swept = 0;
    RunBottomDragKeepingItsBoss(drag, {1, 2}, &grown, &swept, &made);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 2u);
    ASSERT_NE(swept, 0);
    if (made[0]) {
        EXPECT_GT(grown[0] / swept, 1) << grown[0] << " " << swept;
        EXPECT_LT(grown[0] / swept, 2) << grown[0] << " " << swept;
    }
    if (made[0] && made[1])
        EXPECT_NEAR(grown[1], 2 * grown[0], 2e-2 * std::abs(grown[1]));
}
