// A face's translation carries an edge or a vertex where the other faces there go by translations
// that differ from it only by a slide along their own surfaces. On Bottom, a rib's top and a step
// floor are moved as the solver moves them and eight rounds made again: a corner patch beside a
// boss is carried by the floor's motion less its part along the boss's axis, while the boss and
// the round at its foot go by the whole motion and slide along themselves. Its edge to the boss
// (a bounded curve on a grown face) and its corner where the boss, the round and the patch meet
// tangentially are carried whole; cut again there, the corner grazed its faces and was placed
// 0.097 off along their contact, where no curve of the patch reached it.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

// The drag's first step from the body as read: valid, every tag live, every free-form pair as
// smooth as read, no edge covering a gap past what it held, and the volume what the two planes
// sweep, to what the rounds made again add.
TEST_F(ToolkitTest, CorpusPatchCarriedWhereItsNeighboursSlideAlongThemselves)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // (as the solver gives them: the corner's faces part otherwise)
    const FacesDrag drag = BottomStepFloorAndRibTopDrag();
    const std::vector<double> steps{1};
    std::vector<double> grown;
    double swept = 0;
    RunFacesDrag(body, drag, steps, &grown, &swept);
    if (HasFatalFailure())
        return;
    // Both planes move into the body, and the faces that follow them with them: it loses at least
    // what the planes sweep, and less than half as much again.
    ASSERT_LT(swept, 0);
    ASSERT_EQ(grown.size(), steps.size());
    EXPECT_LT(grown[0], swept);
    EXPECT_GT(grown[0], 1.5 * swept);
}
