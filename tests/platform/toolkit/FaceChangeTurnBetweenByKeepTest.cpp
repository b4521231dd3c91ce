// By keep, the check between samples holds its readings in an edge's first and last span a little
// inside the turn the edge keeps, since the result's check reads the faces where each lies nearest
// the fitted edge, and beside the edge's ends the two part by a few hundredths. On Bottom, a
// side plane moved out along its normal as the solver moves it, its eleven rounds made again: the
// three patches beside one of its rounds, solved by keep, read under 0.98e-4 rad past their
// tangency at 0.984 along their edge with the round, where the result's check read 1.01e-4
// against the 1.0077e-4 kept, and the change was refused as losing that tangency. The boss stays
// where it was: carried on past the patches beside the rounds rolled on its cylinders, it went
// 0.557 off its axis at the step, the body grown 18% past what four fifths of it give.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

using namespace kwmtest;

// The drag's first step and four fifths of it, each from the body as read (see
// ExpectBottomDragsKeepShape), smooth at 512 points an edge along the parameter curves too, the
// boss where it was; the first step, or refused with the body as before.
TEST_F(ToolkitTest, CorpusSidePlaneMovedOutKeepsThePatchesBesideItsRoundTangentByKeep)
{
    BottomDrag drag;
    drag.what = "side plane moved out";
    drag.plane = {-61.544915952, -199.671294987, -22.601844900};
    drag.by = {0.53941402659460636, -1.3211396886175311e-16, -4.0724626291466408e-08}; // (the solver's)
    drag.rounds = BottomSidePlaneRounds();
    // Half the step is refused as losing another tangency, on main too; four fifths of it is not.
    drag.steps = {1, 0.8};
    drag.curvePoints = 512;
    drag.mayRefuse = {1};
    drag.keepsBoss = true;
    ExpectBottomDragsKeepShape({drag});
}
