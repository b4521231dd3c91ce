// A change refused because a group of patches folds over at its first aimed step names where the
// group folds, not the edge of a patch the plain pass gave up for want of a retry. Here Top's boss
// moves 0.34 across and its end plane 0.34 down, as the solver asks at the first step of a drag
// of one of its cylinders, the rounds about them made again. At the boss's end cone the rib-foot
// rounds' end patches turn onto the cone, each along a rail on its rib plane only 0.19 long; the
// foot round's slide along the plane (0.30) folds that rail over within the plane at every
// damping, so no group of those ends reaches a step, no retry by keep is for them, and the corner
// patches at the boss's other end, stalled and so left where they were, are torn from a round
// that stays (the edge the plain pass ran into).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusBossDragRefusedNamesTheRailItsEndGroupFoldsAt)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::vector<SolvedEntry> entries = TopBossAndEndPlane();
    const std::vector<int> faces = SolvedEntryFaces(body, entries);
    for (int f : faces)
        ASSERT_NE(f, 0);
    // The end patch that folds (beside the boss's fillet at its end) and the rib plane its short
    // rail lies on.
    const int patch = FaceNear(body, -50.615713997, -65.879879816, -13.052493111, LX_CLASS_bsurf);
    const int rib = FaceNear(body, -41.992637158, -67.521621083, -25.733372045, LX_CLASS_plane);
    ASSERT_NE(patch, 0);
    ASSERT_NE(rib, 0);
    const int rail = EdgeBetween(patch, rib);
    ASSERT_NE(rail, 0);
    const Reblend again;
    ChangeCall call;
    AddSolvedEntries(call, faces, entries, TopBossAndEndPlaneMotions(), 1, again);
    ExpectRefusedNaming(body, call, KWM_cause_tangency_lost_c, rail, patch, rib);
}
