// The fold check reads the widest angle along a reshaped patch's edge, not only the angles at its
// samples, and the reshape's own check between samples reads where such a peak lies. Here Bottom's
// side planes (x = -61.54) move 0.403 out of the body and the boss's cylinder beside them 0.4 along
// y, as the solver moves them, their twenty-one rounds made again. The patch 3952 runs along
// cylinder 3882 with a knot line across their edge where the patch is only once differentiable
// (degree 2 along it): its normal's turn breaks there, and the angle between the faces peaks
// sharply on that line, between the reshape's samples and off its readings between them (reshaped
// without reading it: 1.18e-4 rad there, 4.8e-6 as read).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace kwmtest;

namespace {

struct Entry {
    std::array<double, 3> at;
    int cls;
    std::array<double, 12> solved; // a moved face's motion at the step; a round's all zero
};

// The call in the solver's order: each moved face, then the rounds beside it.
const std::vector<Entry> &SidePlanesAndBossDrag()
{
    static const std::vector<Entry> entries = {
        {{-46.212843097, -195.402700141, 3.499998729},
         LX_CLASS_cyl,
         {1, 4.1562819030324499e-24, -4.9063840517453263e-17, -0.039157991598543163, -4.1562819057334942e-24, 1,
          -5.5051622614283e-17, 0.39776245018234135, 4.9063840517453263e-17, 5.5051622614283e-17, 1,
          2.9563587133907276e-09}},
        {{-47.739058835, -194.106590380, 21.589641009}, LX_CLASS_torus, {}},
        {{-50.399657830, -192.260242940, -22.006647256}, LX_CLASS_torus, {}},
        {{-61.291454806, -204.169048675, -12.615422999}, LX_CLASS_cyl, {}},
        {{-61.291452385, -204.169048391, 16.096913835}, LX_CLASS_cyl, {}},
        {{-61.544915952, -199.671294987, -22.601844900},
         LX_CLASS_plane,
         {1, 2.3232162816174045e-15, -4.9063840515948455e-17, -0.40269393610771687, -2.3232162816174045e-15, 1,
          1.7539795080532647e-22, -1.4210854715202004e-13, 4.9063840515948455e-17, -1.7539795069134055e-22, 1,
          3.040254955832721e-08}},
        {{-61.252023215, -178.464186433, -28.986421941}, LX_CLASS_cyl, {}},
        {{-61.837810082, -187.799240306, -34.666993044}, LX_CLASS_cyl, {}},
        {{-61.740812085, -198.411923825, -33.725288124}, LX_CLASS_torus, {}},
        {{-61.308659773, -219.671296569, -14.163332677}, LX_CLASS_cyl, {}},
        {{-61.837808671, -220.878404369, -15.983762900}, LX_CLASS_cyl, {}},
        {{-61.252021914, -217.878402598, -11.753436364}, LX_CLASS_cyl, {}},
        {{-61.974844790, -218.030033142, -21.613340258}, LX_CLASS_torus, {}},
        {{-61.328239913, -211.002842904, -10.109234299}, LX_CLASS_cyl, {}},
        {{-61.837809696, -207.741185780, -29.563653546}, LX_CLASS_cyl, {}},
        {{-61.252022748, -187.451540766, -22.792893354}, LX_CLASS_cyl, {}},
        {{-61.544911728, -210.699725751, 33.350664239},
         LX_CLASS_plane,
         {1, 2.3232162816173721e-15, -4.9063840518895892e-17, -0.40269393610770976, -2.3232162816173721e-15, 1,
          1.7539795080532395e-22, -1.4210854715202004e-13, 4.9063840518895892e-17, -1.7539795069133803e-22, 1,
          3.0402549558326799e-08}},
        {{-61.298948168, -200.571321881, 39.753751218}, LX_CLASS_cyl, {}},
        {{-61.252019306, -201.973477387, 22.792893083}, LX_CLASS_cyl, {}},
        {{-62.041617729, -210.783399052, 42.230220451}, LX_CLASS_cyl, {}},
        {{-61.328238240, -211.002844408, 10.072214123}, LX_CLASS_cyl, {}},
        {{-61.837805941, -220.878404364, 20.107060865}, LX_CLASS_cyl, {}},
        {{-61.252020142, -217.878406141, 11.716414290}, LX_CLASS_cyl, {}},
        {{-61.308657637, -219.671298607, 14.126310070}, LX_CLASS_cyl, {}},
    };
    return entries;
}

} // namespace

// An eighth, a quarter, half and the whole step, each from the body as read: its faults as read,
// every tag live, every free-form pair as smooth as read at 512 and at 2,048 points an edge, no
// edge covering a gap past what it held, the body's change on the trend of the steps before.
TEST_F(ToolkitTest, CorpusPatchPeakingOffItsCylinderOnAKnotLineIsReshapedSmooth)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    std::vector<int> faces;
    for (const Entry &e : SidePlanesAndBossDrag()) {
        faces.push_back(FaceNear(body, e.at[0], e.at[1], e.at[2], e.cls));
        ASSERT_NE(faces.back(), 0);
    }
    const Reblend again;
    const auto call = [&](ChangeCall &c, double k) {
        for (size_t i = 0; i < faces.size(); ++i) {
            const std::array<double, 12> &solved = SidePlanesAndBossDrag()[i].solved;
            if (solved[0] == 0) {
                c.Add(faces[i], again.change);
                continue;
            }
            const int motion = SolvedMotion(solved, k);
            ASSERT_NE(motion, 0);
            c.Add(faces[i], Transform(motion));
        }
    };
    std::vector<double> grown;
    RunCorpusSteps(body, {0.125, 0.25, 0.5, 1}, call, &grown);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 4u);
    EXPECT_LT(grown[0], 0); // the side planes go into the body
    ExpectOnTrend({grown[0], grown[1], grown[2]}, 1e-2);
    ExpectOnTrend({grown[1], grown[2], grown[3]}, 1e-2);
}
