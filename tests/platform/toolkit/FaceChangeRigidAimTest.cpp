// A group whose first aimed step misses by a good share of the motion, most at a sample beside a
// face carried rigidly (or left), in passes that fail so, is solved again in a second working out
// with each such sample held at its aim along that face's tangent plane too, in that step. Here
// Top's four lower planes move 0.86 into the body as the solver moves them, their rounds made
// again: in the groups of two long patches at the boss feet, each patch's edge along a free-form
// face that stays was held there along that face's normal only, and the aimed step slid the edge
// 1.1 along the face with the rest of the patch, off the face's end: it missed by ten times what
// the first step may (0.11), and the change was refused.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

// The drag's whole motion and half of it, each from the body as read: its faults as read, every
// tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge
// covering a gap past what it held, and the body as read again after each.
TEST_F(ToolkitTest, CorpusLowerPlanesDrawnDownHoldAPatchEdgeOnTheFaceThatStays)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::vector<std::array<double, 3>> planesAt = {{-62.965222402, -98.171297588, 42.196062144},
                                                         {-25.656479948, -98.171297588, 0.005343871},
                                                         {-100.453944624, -98.171297588, 0.001020573},
                                                         {-63.124606089, -98.171297588, -42.196062144}};
    // The rounds about the four planes: the rim plane's, and the other three's.
    std::vector<RoundAt> roundsAt = TopRimPlaneRounds();
    roundsAt.insert(roundsAt.end(), {{{-37.393031702, -97.382450920, 43.444552970}, LX_CLASS_torus},
                                     {{-63.044910682, -97.878404369, 47.207106781}, LX_CLASS_cyl},
                                     {{-88.553421232, -97.697312743, 43.505085103}, LX_CLASS_torus},
                                     {{-88.362889649, -97.878404369, 38.971855888}, LX_CLASS_cyl},
                                     {{-37.542039977, -97.878404369, 38.779105047}, LX_CLASS_cyl},
                                     {{-62.928643761, -95.702871107, 40.529964047}, LX_CLASS_torus},
                                     {{-33.766715288, -97.881333299, 36.177986405}, LX_CLASS_cyl},
                                     {{-32.552830349, -97.813364289, 37.810208471}, LX_CLASS_torus},
                                     {{-31.332854081, -97.861431397, 37.772207051}, LX_CLASS_torus},
                                     {{-27.905263747, -97.674812377, 38.374702381}, LX_CLASS_torus},
                                     {{-17.517591840, -97.301461227, 0.004733532}, LX_CLASS_torus},
                                     {{-27.911922130, -97.675715932, -38.371501273}, LX_CLASS_torus},
                                     {{-31.474235308, -97.853672893, -37.796342990}, LX_CLASS_torus},
                                     {{-32.824542133, -97.818532123, -37.881305667}, LX_CLASS_torus},
                                     {{-34.011515288, -97.881333299, -36.288907720}, LX_CLASS_cyl},
                                     {{-22.975467012, -94.662950582, -0.095790678}, LX_CLASS_torus},
                                     {{-37.726938842, -97.878404369, -38.971855888}, LX_CLASS_cyl},
                                     {{-37.534947922, -97.656401088, -43.616946632}, LX_CLASS_torus},
                                     {{-63.044917810, -97.878404369, -47.207106781}, LX_CLASS_cyl},
                                     {{-88.591437888, -97.639001433, -43.487314962}, LX_CLASS_torus},
                                     {{-63.167395741, -96.794330135, -41.395879381}, LX_CLASS_torus},
                                     {{-88.547788515, -97.878404369, -38.779105047}, LX_CLASS_cyl}});
    std::vector<int> planes, rounds;
    for (const auto &p : planesAt) {
        planes.push_back(FaceNear(body, p[0], p[1], p[2], LX_CLASS_plane));
        ASSERT_NE(planes.back(), 0);
    }
    for (const RoundAt &r : roundsAt) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    // The drag's motion, as the solver gives it.
    const double by = -0.85549695988189001;
    double swept = 0;
    for (int p : planes)
        swept += by * AreaVector(FaceShape(body, p)).Y();
    const Reblend again;
    const std::vector<double> steps{1, 0.5};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            for (int p : planes)
                call.Add(p, Transform(Translation(0, k * by, 0)));
            for (int r : rounds)
                call.Add(r, again.change);
        },
        &grown);
    // The body loses what the planes sweep and more (their rounds run up the walls with them), less
    // than twice that, and half the motion half as much within 3%.
    ASSERT_LT(swept, 0);
    ASSERT_EQ(grown.size(), steps.size());
    ExpectBetweenOnceAndTwiceSwept(grown, steps, swept);
    EXPECT_NEAR(grown[1], 0.5 * grown[0], 0.03 * 0.5 * std::abs(grown[0]));
}
