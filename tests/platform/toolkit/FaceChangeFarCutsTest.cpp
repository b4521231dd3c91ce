// A corner patch beside rounds made again across sharp edges whose faces meet nearly tangent is
// reshaped, and its corners go where the kept curves there cross. Bottom's rib side (x = -64.54)
// dragged 0.54 out, as the solver moves it, its eight rounds made again: the three-sided patch
// where two of them meet the thin strip along the cylinders under the rib (which stay) has its
// edges to the rounds marked sharp, the normals 1.3e-3 apart. Cut again there, the rounds'
// new surfaces crossed it nowhere, and the change was refused (the corner patch's neighbour torn
// from the torus as the text, the step missing the patch's edge and then its corner at the
// strip). Reshaped, its corners at the strip found no point where the three faces touch (the
// strip's curve run past its end lies microns off the cylinder) until taken where the strip's
// kept edge crosses the round's new contact with the cylinder.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

// The half, the whole and twice the step, each from the body as read: its faults as read, every
// tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge
// covering a gap past what it held, the cylinder under the strip on its axis, and the body grown
// on the trend of the first two steps.
TEST_F(ToolkitTest, CorpusRibSideDraggedReshapesTheCornerPatchAcrossNearTangentSharpEdges)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    FacesDrag drag;
    drag.movedClass = LX_CLASS_plane;
    drag.moved = {{{-64.544911728, -210.699725751, 33.350470274}, {-0.53941402659461346, 0, 4.0724626291466951e-08}}};
    drag.solved = {{1, 0, 0, -0.53941402659461346, 0, 1, 0, 1.3211396886175486e-16, 0, 0, 1, 4.0724626291466951e-08}};
    // The rib side's rounds, in the order the front lists them.
    drag.rounds = {{{-64.790874321, -200.571321881, 39.753751481}, LX_CLASS_cyl},
                   {{-64.837805744, -201.973477387, 22.792893354}, LX_CLASS_cyl},
                   {{-64.798373422, -204.169048675, 16.096719875}, LX_CLASS_cyl},
                   {{-64.048204237, -210.783399388, 42.230220226}, LX_CLASS_cyl},
                   {{-64.761539893, -211.002844334, 10.071887547}, LX_CLASS_cyl},
                   {{-64.837806580, -217.878406141, 11.716057300}, LX_CLASS_cyl},
                   {{-64.781132406, -219.671298607, 14.126072005}, LX_CLASS_cyl},
                   {{-64.252019509, -220.878404369, 20.106920366}, LX_CLASS_cyl}};
    drag.curvePoints = 2048;
    const int under = FaceNear(body, -73.044082163, -209.578739770, -0.018509369, LX_CLASS_cyl);
    ASSERT_NE(under, 0);
    drag.onMade = CylindersStayOnTheirAxes({under});
    std::vector<double> grown;
    double swept = 0;
    RunFacesDrag(body, drag, {0.5, 1, 2}, &grown, &swept);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], 0);
    ExpectOnTrend(grown, 5e-3);
}
