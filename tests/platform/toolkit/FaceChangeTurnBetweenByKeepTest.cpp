// By keep, the check between samples holds its readings in an edge's first and last span a little
// inside the turn the edge keeps, since the result's check reads the faces where each lies nearest
// the fitted edge, and beside the edge's ends the two part by a few hundredths. On Bottom, a
// side plane moved out along its normal as the solver moves it, its eleven rounds made again: the
// three patches beside one of its rounds, solved by keep, read under 0.98e-4 rad past their
// tangency at 0.984 along their edge with the round, where the result's check read 1.01e-4
// against the 1.0077e-4 kept, and the change was refused as losing that tangency.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

using namespace kwmtest;

// The drag's first step and four fifths of it, each from the body as read (see
// ExpectBottomDragsKeepShape), smooth at 512 points an edge along the parameter curves too.
TEST_F(ToolkitTest, CorpusSidePlaneMovedOutKeepsThePatchesBesideItsRoundTangentByKeep)
{
    BottomDrag drag;
    drag.what = "side plane moved out";
    drag.plane = {-61.544915952, -199.671294987, -22.601844900};
    drag.by = {0.53941402659460636, -1.3211396886175311e-16, -4.0724626291466408e-08}; // (the solver's)
    drag.rounds = {{{-61.252023215, -178.464186433, -28.986421949}, LX_CLASS_cyl},
                   {{-61.837810082, -187.799240306, -34.666993044}, LX_CLASS_cyl},
                   {{-61.837810020, -198.356836716, -33.856255954}, LX_CLASS_torus},
                   {{-61.291454806, -204.169048675, -12.615422999}, LX_CLASS_cyl},
                   {{-61.308659773, -219.671296569, -14.163332677}, LX_CLASS_cyl},
                   {{-61.837808671, -220.878404369, -15.983762862}, LX_CLASS_cyl},
                   {{-61.252021914, -217.878402598, -11.753436364}, LX_CLASS_cyl},
                   {{-61.837809150, -219.384774358, -22.332330787}, LX_CLASS_torus},
                   {{-61.328240319, -211.002842904, -10.109234810}, LX_CLASS_cyl},
                   {{-61.837809696, -207.741185780, -29.563653546}, LX_CLASS_cyl},
                   {{-61.252022748, -187.451540766, -22.792893354}, LX_CLASS_cyl}};
    // Half the step is refused as losing another tangency, on main too; four fifths of it is not.
    drag.steps = {1, 0.8};
    drag.curvePoints = 512;
    ExpectBottomDragsKeepShape({drag});
}
