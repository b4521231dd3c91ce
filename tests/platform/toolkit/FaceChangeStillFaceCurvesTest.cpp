// An edge kept on a face that stays, whose vertex slides past the end of the file's parameter
// curve there (shorter than the edge's own curve): its parameter curve is made again over the new
// range. Before, it kept the one short of the range, and the face was refused as invalid.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

namespace {

const std::vector<BottomDrag> kAlongStillFaces = {
    // A side plane pulled in with its three rounds: at twice the motion (and at 1.9 times) the
    // edges of the patches beside it on the cone reach past their parameter curves there. (At
    // the motion itself the patches fold against their neighbours as read: not asked here.)
    {"an edge on a cone past its parameter curve",
     {-110.970406849, -144.088521172, -0.018475887},
     {0.093668262726132059, -0.53121911547390155, -5.8996583514907912e-08},
     {{{-111.021263884, -143.800075437, -14.725582636}, LX_CLASS_cyl},
      {{-111.021304859, -143.800085928, 14.688630927}, LX_CLASS_cyl},
      {{-114.810954996, -145.003278130, -0.018476895}, LX_CLASS_cyl}},
     {2, 1.9},
     // An edge of the patches the change reshapes parts from its faces by 2e-6 mm (2.5e-7 as
     // read, its tolerance 1.2e-6) and its tolerance grows to cover it: not asked yet.
     false},
};

} // namespace

TEST_F(ToolkitTest, CorpusEdgePastItsParameterCurveOnAFaceThatStaysGetsANewOne)
{
    ExpectBottomDragsKeepShape(kAlongStillFaces);
}
