// Where a corner piece of a group closes to a point, its own normal there is no measure, but solved
// by keep, the patches that meet there with their normals well defined keep their tangency to the
// faces outside the group at that corner, as the fold check by keep reads it. On Bottom, the floor lowered and a rib's end moved across it as the
// solver moves them, twelve rounds made again: a patch between the floor cone and a corner piece
// closing to a point at their corner is reshaped by keep. Held there only by its samples beside,
// it turned 2.9e-4 off the cone at the corner and 1.4e-4 a hundredth of the way along, past the
// tangency the cone's edge kept as read (1.5e-7).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

// The drag's two steps, each from the body as read: valid, every tag live, every free-form pair
// as smooth as read, no edge covering a gap past what it held, and the volume in proportion to the
// step.
TEST_F(ToolkitTest, CorpusPatchBesideACornerPointStaysTangentToTheFloorCone)
{
    FacesDrag drag;
    // (as the solver gives them)
    drag.solved = {{1, 1.0351657152801216e-23, -5.0066683693591076e-17, 8.6389974285339122e-08, -1.0351657152184086e-23, 1,
                    1.2326162934813086e-17, 5.7593325664129225e-08, 5.0066683693591076e-17, -1.2326162934813086e-17, 1,
                    -0.38142331607243385},
                   {1, -1.5452683739972303e-16, -1.3318500007546841e-16, 0.06623346375563699, 1.5452683739972313e-16, 1,
                    7.5532957224569103e-16, -0.37562863884775766, 1.3318500007546829e-16, -7.5532957224569103e-16, 1,
                    -4.1717044041433837e-08}};
    // The floor, and the rib's end beside the cone.
    drag.moved = {{{-113.967376320, -153.355965456, -15.018477965}, {8.6389974285339122e-08, 5.7593325664129225e-08, -0.38142331607243385}},
                  {{-110.970406849, -144.088521172, -0.018475887}, {0.06623346375563699, -0.37562863884775766, -4.1717044041433837e-08}}};
    drag.rounds = {{{-111.021304859, -143.800085928, 14.688630927}, LX_CLASS_cyl},
                   {{-114.810954996, -145.003278130, -0.018476895}, LX_CLASS_cyl}};
    ExpectBottomRibEndDragKeepsShape(drag);
}
