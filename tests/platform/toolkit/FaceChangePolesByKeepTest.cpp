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
    FacesDrag drag;
    drag.movedClass = LX_CLASS_plane;
    drag.moved = {{{-70.687454019, -187.451540766, -22.499999423}, {2.8796662832064612e-08, 0, 0.38142331607228641}},
                  {{-64.544915952, -199.671294987, -22.601650482}, {0.38142331607210167, 0, -2.8796617641370532e-08}}};
    drag.solved = {{1, 3.8983159579138347e-23, 6.8846346738304658e-17, 2.8796662832064612e-08, -3.8983159543589699e-23,
                    1, -5.1634760053726253e-16, 0, -6.8846346738304658e-17, 5.1634760053726253e-16, 1,
                    0.38142331607228641},
                   {1, -5.163476005372717e-16, -6.4715565933996229e-16, 0.38142331607210167, 5.163476005372717e-16, 1,
                    -3.8983159569941185e-23, 2.8421709430404007e-14, 6.4715565933996229e-16, 3.8983159235783911e-23,
                    1, -2.8796617641370532e-08}};
    drag.rounds = {{{-70.378004783, -178.464187315, -22.792892612}, LX_CLASS_cyl},
                   {{-75.690172952, -192.260242673, -22.006645713}, LX_CLASS_torus},
                   {{-64.837809185, -187.451540766, -22.792893083}, LX_CLASS_cyl},
                   {{-64.837809653, -178.464186433, -28.986421679}, LX_CLASS_cyl},
                   {{-64.252023644, -187.799240306, -34.666992862}, LX_CLASS_cyl},
                   {{-64.798375743, -204.169048503, -12.615228576}, LX_CLASS_cyl},
                   {{-64.761541416, -211.002842904, -10.108907015}, LX_CLASS_cyl},
                   {{-64.837808352, -217.878402598, -11.753078851}, LX_CLASS_cyl},
                   {{-64.781134542, -219.671296569, -14.163094088}, LX_CLASS_cyl},
                   {{-64.252022234, -220.878404369, -15.983622032}, LX_CLASS_cyl},
                   {{-64.272084288, -198.450639773, -33.810114541}, LX_CLASS_torus},
                   {{-64.402683468, -218.195892619, -21.919621505}, LX_CLASS_torus},
                   {{-64.252023259, -207.741185780, -29.563653364}, LX_CLASS_cyl}};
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
