// Free-form rounds and corner patches on Bottom's floor cone meet it along edges the file flags
// C0 though they are tangent along their whole length as read (1e-7 to 6e-6 rad). Taken for
// tangent, a rib end moved beside the cone rolls its foot round on the cone again, and the corner
// patches between are reshaped to meet it, where the followers had carried them off the cone with
// the moved round. Here the drag of a rib's top round: the solved motion moves the rib end 0.38
// across the floor and the rib top 0.38 up, their six rounds made again.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kwmtest;

// The drag's two steps, each from the body as read: valid, every tag live, every free-form pair
// as smooth as read, no edge further off its faces than it was, and the volume in proportion to
// the step.
TEST_F(ToolkitTest, CorpusRibEndBesideTheFloorConeRollsItsRoundOnTheCone)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    FacesDrag drag;
    drag.movedClass = LX_CLASS_plane;
    // The rib end beside the cone, and the rib's top, as the solved motion takes them.
    drag.moved = {
        {{-111.965106912, -165.124974737, 22.481520711}, {-0.066233463755608568, -0.3756286388474166, -7.1719750138754534e-08}},
        {{-111.696121495, -153.378413036, 29.981522546}, {-8.6389974285339122e-08, -5.7593325664129225e-08, 0.38142331607223312}}};
    drag.rounds = {{{-113.653454657, -164.529860532, 15.274413638}, LX_CLASS_cyl},
                   {{-111.778096353, -164.845378442, 29.703249543}, LX_CLASS_cyl},
                   {{-122.810960092, -162.974993494, 22.481518557}, LX_CLASS_cyl},
                   {{-112.995329116, -141.730374582, 29.720302468}, LX_CLASS_cyl},
                   {{-114.046091486, -153.171306648, 29.731522113}, LX_CLASS_torus},
                   {{-122.752024062, -153.171306604, 29.688626854}, LX_CLASS_cyl}};
    const std::vector<double> steps{1, 2};
    std::vector<double> grown;
    double swept = 0;
    RunFacesDrag(body, drag, steps, &grown, &swept);
    if (HasFatalFailure())
        return;
    // The two faces move out of the body, their rounds and the patches between with them: the
    // body grows by more than they sweep, and at the whole motion by twice as much, but for the
    // square term of the corner between them (0.38 by 0.38 along it): within two hundredths.
    ASSERT_GT(swept, 0);
    ASSERT_EQ(grown.size(), steps.size());
    for (size_t i = 0; i < grown.size(); ++i)
        EXPECT_GT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
    EXPECT_NEAR(grown[1], 2 * grown[0], 2e-2 * grown[1]);
}
