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

// The upper floor lowered and the rib's end above it moved across it as the solver moves them,
// thirteen rounds made again: the plain solve met the group of a corner piece closing to a point
// at the second step, holding no tangency at that corner, and its edge beside the point turned
// 1.61e-4 rad a hundredth of the way along against 3.3e-5 as read. The pass by keep took that
// reshape as found and refused it; it now solves it again by keep.
TEST_F(ToolkitTest, CorpusCornerPieceMetByThePlainSolveIsSolvedAgainByKeep)
{
    FacesDrag drag;
    // (as the solver gives them)
    drag.solved = {{1, 4.387807584331616e-23, 2.8350375512849292e-17, 8.6389974285339122e-08, -4.3878075849344236e-23, 1,
                    2.1262782859980874e-16, 5.7593325664129225e-08, -2.8350375512849292e-17, -2.1262782859980874e-16, 1,
                    -0.3814233160722651},
                   {1, 2.1262773092703096e-16, 8.2215993739648325e-16, -0.38142331607203062, -2.1262773092703096e-16, 1,
                    -4.8158869735656665e-23, -1.4210854715202004e-14, -8.2215993739648325e-16, 4.8158869560842664e-23, 1,
                    -8.6390073761322128e-08}};
    // The upper floor, and the rib's end.
    drag.moved = {{{-113.967419318, -153.355969645, 14.981522035}, {8.6389974285339122e-08, 5.7593325664129225e-08, -0.3814233160722651}},
                  {{-123.044915649, -153.171305516, 22.481520007}, {-0.38142331607203062, -1.4210854715202004e-14, -8.6390073761322128e-08}}};
    drag.rounds = {{{-113.653454657, -164.529860532, 15.274413638}, LX_CLASS_cyl},
                   {{-114.974203539, -142.035047710, 15.284996182}, LX_CLASS_cyl},
                   {{-110.063972549, -162.711326267, 14.688628290}, LX_CLASS_cyl},
                   {{-115.337807124, -146.764170070, 14.688629523}, LX_CLASS_cyl},
                   {{-115.682136213, -144.123833971, 14.953384763}, LX_CLASS_torus},
                   {{-118.367558924, -153.171304398, 15.919719785}, LX_CLASS_torus},
                   {{-111.021304859, -143.800085928, 14.688630927}, LX_CLASS_cyl},
                   {{-115.337807102, -159.578438683, 14.688627566}, LX_CLASS_cyl},
                   {{-114.824748790, -161.407498659, 14.309382472}, LX_CLASS_torus},
                   {{-122.752020797, -153.171304427, 15.274413292}, LX_CLASS_cyl},
                   {{-122.810960092, -162.974993494, 22.481518557}, LX_CLASS_cyl},
                   {{-122.752024062, -153.171306604, 29.688626854}, LX_CLASS_cyl},
                   {{-122.810960092, -143.367617537, 22.481521540}, LX_CLASS_cyl}};
    // Both planes move out of the body (the square term 2.4% of the whole motion's change).
    ExpectBottomTwoSteps(drag, 3e-2);
}
