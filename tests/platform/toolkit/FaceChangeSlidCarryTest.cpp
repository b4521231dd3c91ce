// A face's translation carries an edge or a vertex where the other faces there go by translations
// that differ from it only by a slide along their own surfaces. On Bottom, a rib's top and a step
// floor are moved as the solver moves them and eight rounds made again: a corner patch beside a
// boss is carried by the floor's motion less its part along the boss's axis, while the boss and
// the round at its foot go by the whole motion and slide along themselves. Its edge to the boss
// (a bounded curve on a grown face) and its corner where the boss, the round and the patch meet
// tangentially are carried whole; cut again there, the corner grazed its faces and was placed
// 0.097 off along their contact, where no curve of the patch reached it.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

namespace {

// The body's conical faces.
std::vector<int> Cones(int body)
{
    std::vector<int> out;
    for (int f : zem::fixtures::Faces(body)) {
        LX_TAG_t surface = 0;
        int kind = 0;
        EXPECT_EQ(LX_FACE_ask_surf(f, &surface), 0);
        EXPECT_EQ(LX_ENTITY_ask_class(surface, &kind), 0);
        if (kind == LX_CLASS_cone)
            out.push_back(f);
    }
    return out;
}

} // namespace

// The drag's first step from the body as read: valid, every tag live, every free-form pair as
// smooth as read, no edge covering a gap past what it held, and the volume what the two planes
// sweep, to what the rounds made again add. The patches' edges to the cones beside the boss, on
// new curves, keep the cones' parameter curves projected from them, which stray near an end
// (within its first 1/64) by 7.7e-6; the agreement of the two set the tolerance from its own few
// points, 1.9e-7: the tolerance each edge of the cones states covers what it does.
TEST_F(ToolkitTest, CorpusPatchCarriedWhereItsNeighboursSlideAlongThemselves)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // (as the solver gives them: the corner's faces part otherwise)
    FacesDrag drag = BottomStepFloorAndRibTopDrag();
    const std::vector<int> cones = Cones(body);
    ASSERT_FALSE(cones.empty());
    drag.onMade = EdgesStateWhatTheyCover(body, cones);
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
