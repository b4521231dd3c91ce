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
    FacesDrag drag;
    // (as the solver gives them: the corner's faces part otherwise)
    drag.solved = {{1, -2.646434644442153e-17, 3.0248522609146132e-16, 1.1205196415176033e-07, 2.6464346444421894e-17, 1,
                    -1.205459128928012e-15, 0.043283077207348697, -3.0248522609146128e-16, 1.205459128928012e-15, 1,
                    -0.49472699038906143},
                   {1, -1.9902408129633353e-16, -2.2931800695808486e-16, -2.8316236466707778e-08, 1.9902408129633395e-16, 1,
                    1.8451966287223304e-15, -0.32551249116701797, 2.2931800695808452e-16, -1.8451966287223304e-15, 1,
                    -0.37505977908409704}};
    drag.moved = {{{-63.039871031, -145.671304302, 44.638118522}, {1.1205196415176033e-07, 0.043283077207348697, -0.49472699038906143}},
                  {{-63.044909988, -152.951267844, 56.395847510}, {-2.8316236466707778e-08, -0.32551249116701797, -0.37505977908409704}}};
    drag.rounds = {{{-63.039871322, -114.222195562, 48.444468621}, LX_CLASS_cyl},
                   {{-85.530847890, -177.120413100, 40.831763324}, LX_CLASS_cyl},
                   {{-40.554340416, -177.120413100, 40.831773511}, LX_CLASS_cyl},
                   {{-61.252017581, -153.702807332, 44.229464393}, LX_CLASS_cyl},
                   {{-63.044910668, -139.950891180, 45.218107555}, LX_CLASS_cyl},
                   {{-64.837803940, -153.702806557, 44.229463515}, LX_CLASS_cyl},
                   {{-61.837803223, -153.148050559, 56.178814140}, LX_CLASS_cyl},
                   {{-64.252016785, -153.148050503, 56.178814274}, LX_CLASS_cyl}};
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
