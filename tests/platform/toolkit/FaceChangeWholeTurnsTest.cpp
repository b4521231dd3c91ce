// A solve by keep holds each sample's turn as the angle between the normals; the fold check by keep
// reads it so too, and at each of its samples the turn about the edge as well. Where an edge was
// creased as read partly across its own direction (the normals parting about an axis off the edge),
// a reshape that turns the patch about the edge turns the whole angle by less than it turns the
// part about the edge: Bottom's rib top beside the half cylinder's corner patch (its edge 0.11 long,
// creased 5.3e-4 as read, 4.0e-4 of it about the edge) is reshaped within what its whole angle
// keeps (9e-5) and refused at 1.17e-4 about the edge, past the hair the turns aimed inside were
// tried for.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace kwmtest;

namespace {

constexpr int P = LX_CLASS_plane, C = LX_CLASS_cyl;

} // namespace

// The upper side plane dragged out of the rib and the cylinder below the half cylinder's end
// dragged with it (the solver's second step: 0.824 and (0.176, 0, 0.821)), their rounds made
// again, each step from the body as read: made, valid, smooth at 512 and 2048 points an edge, no
// gap past what an edge held, the boss and the half cylinder on their axes, the whole step on
// trend. At the whole step the rib top's corner patch reshaped alone by keep
// turned about its creased edge to the torus past what the fold check allows and the change was
// refused TangencyLost.
TEST_F(ToolkitTest, CorpusSidePlaneAndCylinderDraggedTakeTheTurnsAboutACreasedEdgeInside)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    std::vector<SolvedEntry> entries = BottomUpperSidePlaneAndRounds();
    entries.insert(entries.end(), {{{-63.044082163, -221.171297588, -0.018511399}, C, 1},
                                   {{-64.781134542, -219.671296569, -14.163094088}, C, -1},
                                   {{-61.308659773, -219.671296569, -14.163332677}, C, -1},
                                   {{-75.049391213, -219.068390284, -0.018510933}, 0, -1},
                                   {{-51.038774806, -219.068406643, -0.018511451}, 0, -1},
                                   {{-64.781132406, -219.671298607, 14.126072005}, C, -1}});
    // The solver's motions at the drag's second step (3 x 4 by rows).
    const std::vector<std::array<double, 12>> solved{
        {1, -1.0379254984338774e-14, 7.6399826071120998e-16, 0.8239489468076755, 1.0379254984338774e-14, 1,
         -7.836119521247419e-22, 6.5369931689929217e-13, -7.6399826071120998e-16, 7.8361196005447463e-22, 1,
         -6.2206462921896104e-08},
        {1, 1.0206107954029232e-15, 1.5410794353170311e-22, 0.17608007085249255, -1.0206107954029232e-15, 1,
         1.2075342637245164e-15, -1.2390520964800089e-07, -1.5410794229928061e-22, -1.2075342637245164e-15, 1,
         0.82058683153207645}};
    const std::vector<int> faces = SolvedEntryFaces(body, entries);
    for (int face : faces)
        ASSERT_NE(face, 0);
    const std::vector<int> stay = BottomBossAndHalfCylinder(body);
    for (int face : stay)
        ASSERT_NE(face, 0);
    const Reblend again; // the call holds its options
    // Two steps short of the whole, and the whole (about half the step a body is made that passes
    // every check but lies 0.5% off the trend the others keep).
    const std::vector<double> steps{0.22, 0.44, 1};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) { AddSolvedEntries(call, faces, entries, solved, k, again); },
        &grown, false, CylindersStayOnTheirAxes(stay));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], 0);
    // The whole step on the trend V = a t + b t^2 the first two give, within 5e-3 of itself.
    const double b = (grown[1] / steps[1] - grown[0] / steps[0]) / (steps[1] - steps[0]), a = grown[0] / steps[0] - b * steps[0];
    EXPECT_NEAR(grown[2], a * steps[2] + b * steps[2] * steps[2], 5e-3 * std::abs(grown[2])) << a << " " << b;
}
