// A group's tangency rows hold each edge's angle as read even where the edge was not tangent and
// the patch's parameters shear as it is reshaped: Bottom's corner patches at the ends of the fillet
// between the boss and the rib's half cylinder meet the rounds the dragged side planes roll again
// up to 1.4e-3 rad off tangent as read.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace kwmtest;

namespace {

struct SidePlaneDrag {
    const char *what;
    std::vector<SolvedEntry> entries;
    // The solver's motions at the drag's first step (3 x 4 by rows, the turn the identity to
    // rounding).
    std::vector<std::array<double, 12>> solved;
};

constexpr int P = LX_CLASS_plane, C = LX_CLASS_cyl, T = LX_CLASS_torus;

} // namespace

// The upper side plane dragged out of the rib (0.539 at the first step, its eight rounds made
// again): the fillet and its upper corner patch, carried with the round along the boss, are
// reshaped against the round the plane rolls along the half cylinder, 1.24e-3 rad off tangent as
// read mid-edge. The lower side plane and the rib's foot dragged together: the fillet and its lower
// corner patch against the lower round on the half cylinder. Each at half its first step, the
// first step and twice it (the drag's two steps): made, valid, smooth and on trend. Held at the
// derivatives' own sines, the creased edges turned apart as the patches sheared and twice the
// first step of each drag was refused TangencyLost.
TEST_F(ToolkitTest, CorpusSidePlaneDraggedKeepsTheCornerPatchAsCreasedAsReadBesideTheRoundItRolls)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const SidePlaneDrag drags[] = {
        {"upper side plane",
         BottomUpperSidePlaneAndRounds(),
         {{1, 0, 0, 0.53941402659460636, 0, 1, 0, -1.3211396886175311e-16, 0, 0, 1, -4.0724626291466408e-08}}},
        {"lower side plane and rib foot",
         {{{-61.544915952, -199.671294987, -22.601844900}, P, 0},
          {{-61.252023215, -178.464186433, -28.986421941}, C, -1},
          {{-61.837810082, -187.799240306, -34.666993044}, C, -1},
          {{-61.740812085, -198.411923825, -33.725288124}, T, -1},
          {{-61.291454806, -204.169048675, -12.615422999}, C, -1},
          {{-61.308659773, -219.671296569, -14.163332677}, C, -1},
          {{-61.837808671, -220.878404369, -15.983762900}, C, -1},
          {{-61.252021914, -217.878402598, -11.753436364}, C, -1},
          {{-61.974844790, -218.030033142, -21.613340258}, T, -1},
          {{-61.328239913, -211.002842904, -10.109234299}, C, -1},
          {{-61.837809696, -207.741185780, -29.563653546}, C, -1},
          {{-61.252022748, -187.451540766, -22.792893354}, C, -1},
          {{-55.402377869, -187.451540766, -22.500000577}, P, 1},
          {{-55.711827150, -178.464187315, -22.792893719}, C, -1},
          {{-50.399657830, -192.260242940, -22.006647256}, T, -1}},
         {{1, -5.2304358009137076e-16, -6.5554795371463906e-16, 0.38142331607210167, 5.2304358009137076e-16, 1,
           -3.948869196768287e-23, 2.8421709430404007e-14, 6.5554795371463906e-16, 3.9488691624802723e-23, 1,
           -2.8796619066334827e-08},
          {1, -3.9488691975038726e-23, 6.9739144012182045e-17, -2.8796662832064612e-08, 3.9488691938562114e-23, 1,
           5.2304358009137086e-16, 0, -6.9739144012182045e-17, -5.2304358009137086e-16, 1, -0.38142331607219404}}},
    };
    const std::vector<int> stay = BottomBossAndHalfCylinder(body);
    for (int face : stay)
        ASSERT_NE(face, 0);
    const Reblend again; // the calls hold its options
    for (const SidePlaneDrag &drag : drags) {
        SCOPED_TRACE(drag.what);
        const std::vector<int> faces = SolvedEntryFaces(body, drag.entries);
        for (int f : faces)
            ASSERT_NE(f, 0);
        std::vector<double> grown;
        RunCorpusSteps(
            body, {0.5, 1, 2},
            [&](ChangeCall &call, double k) { AddSolvedEntries(call, faces, drag.entries, drag.solved, k, again); },
            &grown, false, CylindersStayOnTheirAxes(stay));
        if (HasFatalFailure())
            return;
        ASSERT_EQ(grown.size(), 3u);
        EXPECT_GT(grown[0], 0);
        ExpectOnTrend(grown, 5e-3);
    }
}
