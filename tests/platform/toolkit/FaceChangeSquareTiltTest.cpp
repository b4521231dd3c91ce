// A group of patches solved by keep holds each sample's tangency as the sines its derivatives make
// with the neighbour's tangent plane as read, which stand for the normal as read only while the
// derivatives keep their directions. Here a drag of two of Bottom's walls at a corner, their rounds
// made again, and a pair of free-form patches beside the rounds is solved by keep: holding the
// sines, every solve turned their normal over or stalled past what the edges keep, so the change
// was refused. Held as the normal itself, in a square frame of each neighbour's tangent plane, the
// pair meets its neighbours.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

// The corner drag's first step from the body as read: valid, every tag live, every free-form pair
// as smooth as read, no edge covering a gap past what it held, and the body losing at least what
// the walls sweep.
TEST_F(ToolkitTest, CorpusPatchesHeldByTheirNormalsMeetTheirNeighboursByKeep)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    FacesDrag drag;
    // A corner's two walls, as the solved motion takes them at the first step, with the fourteen
    // rounds along them (a patch pair at the corner stalled past what its edges keep).
    drag.moved = {{{-61.544915952, -199.671294987, -22.601844900}, {-0.38142331607178193, -1.5631940186722204e-13, 2.8796659405327642e-08}},
                  {{-55.321881783, -218.171297588, -0.018511135}, {1.4210854715202004e-14, -0.38142331607241431, -5.7593318381760072e-08}}};
    drag.movedClass = LX_CLASS_plane;
    drag.rounds = {{{-61.252023215, -178.464186433, -28.986421941}, LX_CLASS_cyl},
                   {{-61.837810082, -187.799240306, -34.666993044}, LX_CLASS_cyl},
                   {{-61.740812085, -198.411923825, -33.725288124}, LX_CLASS_torus},
                   {{-61.291454806, -204.169048675, -12.615422999}, LX_CLASS_cyl},
                   {{-61.308659773, -219.671296569, -14.163332677}, LX_CLASS_cyl},
                   {{-61.837808671, -220.878404369, -15.983762900}, LX_CLASS_cyl},
                   {{-61.252021914, -217.878402598, -11.753436364}, LX_CLASS_cyl},
                   {{-61.974844790, -218.030033142, -21.613340258}, LX_CLASS_torus},
                   {{-61.328239913, -211.002842904, -10.109234299}, LX_CLASS_cyl},
                   {{-61.837809696, -207.741185780, -29.563653546}, LX_CLASS_cyl},
                   {{-61.252022748, -187.451540766, -22.792893354}, LX_CLASS_cyl},
                   {{-51.038774806, -219.068406643, -0.018511451}, LX_CLASS_torus},
                   {{-61.252020142, -217.878406141, 11.716414290}, LX_CLASS_cyl},
                   {{-53.037646918, -217.284563111, -0.018511212}, LX_CLASS_torus}};
    const std::vector<double> steps{1};
    std::vector<double> grown;
    double swept = 0;
    RunFacesDrag(body, drag, steps, &grown, &swept);
    if (HasFatalFailure())
        return;
    // Both walls move into the body, and what follows them (their rounds and the patches beside)
    // with them: the body loses at least what the two walls sweep.
    ASSERT_LT(swept, 0);
    for (size_t i = 0; i < grown.size(); ++i)
        EXPECT_LT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
}
