// A patch the followers carry off a smooth neighbour is solved alone once the patches are
// gathered: its last try, where giving up refuses the change. Its first step is judged as a
// group's, not by the lone bound that only cuts short a patch's first try. Here a drag of one of
// Bottom's bosses moves the floor and the top face, all their rounds made again; at the drag's
// whole motion two patches carried beside the bosses' rounds miss their first step by four times
// the lone bound (4.3e-3 and 4.5e-3 mm against 1.06e-3), and the change was refused.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kwmtest;

// The drag's two steps, each from the body as read: valid, every tag live, every free-form pair
// as smooth as read, no edge further off its faces than it was, and the volume in proportion to
// the step.
TEST_F(ToolkitTest, CorpusCarriedPatchesSolvedAloneAtTheirLastTryMeetTheirNeighbours)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    FacesDrag drag;
    // The floor and the top face beside the far boss, as the solved motion takes them.
    drag.moved = {
        {{-63.043948817, -178.171297588, -0.018504906}, {0, -0.39769773650306206, -6.0050462054317411e-08}},
        {{-63.039871031, -145.671304302, 44.638118522}, {-8.9732779429141374e-08, -0.034661700430490328, 0.39618437140140372}}};
    // The floor's rounds, then those of the top face beside the far boss.
    drag.rounds = BottomFloorRounds();
    drag.rounds.insert(drag.rounds.end(), {
        {{-63.039871322, -114.222195562, 48.444468621}, LX_CLASS_cyl},
        {{-61.252017581, -153.702807332, 44.229464393}, LX_CLASS_cyl},
        {{-63.044910668, -139.950891180, 45.218107555}, LX_CLASS_cyl},
        {{-64.837803940, -153.702806557, 44.229463515}, LX_CLASS_cyl}});
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<double> steps{2}; // the refused step alone: each costs several times as much
#else
    const std::vector<double> steps{1, 2};
#endif
    std::vector<double> grown;
    double swept = 0;
    RunFacesDrag(body, drag, steps, &grown, &swept);
    if (HasFatalFailure())
        return;
    // Both faces move out of the body by 0.398 at the first step, and what follows them (their
    // rounds, the bosses and patches between) with them: the body grows by at least what the two
    // faces sweep, and at the whole motion twice what it grew at the first step within a hundredth.
    ASSERT_GT(swept, 0);
    for (size_t i = 0; i < grown.size(); ++i)
        EXPECT_GT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
    if (grown.size() == 2) {
        EXPECT_NEAR(grown[1], 2 * grown[0], 1e-2 * grown[1]);
    }
}
