// The angle two faces meet at along a reshaped patch's edge is read whole, not only as the bend
// about the edge: a patch whose side leaves its smooth neighbour at a slope, within the edge's
// tolerance in place, turns its normal against the neighbour's about an axis across the edge.
// Here a drag of Bottom's cylinder 3959 moves two planes (x = -61.54 and z = -22.5) 0.381 each out
// of the body as the solver moves them, the thirteen rounds about them made again. At the whole
// first step patch 3952 runs along cylinder 3882 with their normals 4.75e-6 apart as read, and
// may part from it by 1e-4 more anywhere along their edge (on the knot lines across it too, where
// the patch, of degree 2 along it, bends its normal's turn), whole angle and all.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

// Half the step and the whole step are made, valid, every tag live, every smooth free-form pair as
// smooth as read (at 512 and 2,048 points an edge too), the body grown by what the planes and their
// rounds sweep.
TEST_F(ToolkitTest, CorpusPatchBesideItsCylinderKeepsItsWholeAngleAlongTheirEdge)
{
    const int body = CorpusBodies("Bottom")[0];
    FacesDrag drag;
    drag.solved = {{1, -5.2304358009137076e-16, -6.5554795371463906e-16, 0.38142331607210167, 5.2304358009137076e-16, 1,
                    -3.948869196768287e-23, 2.8421709430404007e-14, 6.5554795371463906e-16, 3.9488691624802723e-23, 1,
                    -2.8796619066334827e-08},
                   {1, -3.9488691975038726e-23, 6.9739144012182045e-17, -2.8796662832064612e-08, 3.9488691938562114e-23, 1,
                    5.2304358009137086e-16, 0, -6.9739144012182045e-17, -5.2304358009137086e-16, 1, -0.38142331607219404}};
    drag.moved = {
        {{-61.544915952, -199.671294987, -22.601844900}, {0.38142331607210167, 2.8421709430404007e-14, -2.8796619066334827e-08}},
        {{-55.402377869, -187.451540766, -22.500000577}, {-2.8796662832064612e-08, 0, -0.38142331607219404}}};
    drag.movedClass = LX_CLASS_plane;
    // The side plane's eleven rounds, then two along the floor.
    drag.rounds = BottomSidePlaneRounds();
    drag.rounds.push_back({{-55.711827150, -178.464187315, -22.792893719}, LX_CLASS_cyl});
    drag.rounds.push_back({{-50.399657830, -192.260242940, -22.006647256}, LX_CLASS_torus});
    drag.curvePoints = 2048;
    std::vector<double> grown;
    std::vector<bool> made;
    double swept = 0;
    RunFacesDrag(body, drag, {0.5, 1}, &grown, &swept, &made);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(made, (std::vector<bool>{true, true}));
    ExpectBetweenOnceAndTwiceSwept(grown, {0.5, 1}, swept);
}
