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

#include <array>
#include <vector>

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusBossDragRefusedNamesTheRailItsEndGroupFoldsAt)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int boss = FaceNear(body, -63.044914246, -46.977160697, 0.000000000, LX_CLASS_cyl);
    const int plane = FaceNear(body, -81.345282807, -49.304850700, 4.000001382, LX_CLASS_plane);
    const std::vector<RoundAt> at{
        {{-50.832999949, -51.516621143, 12.925032517}, LX_CLASS_cyl},
        {{-71.540702149, -51.516621143, 15.602714818}, LX_CLASS_cyl},
        {{-50.906478667, -51.516621143, -12.994525116}, LX_CLASS_cyl},
        {{-75.183349264, -51.516618508, 12.994533117}, LX_CLASS_cyl},
        {{-54.549126743, -51.516621143, -15.602714726}, LX_CLASS_cyl},
        {{-75.256828298, -51.516618754, -12.925036291}, LX_CLASS_cyl},
        {{-54.460820593, -51.516621143, 15.554321828}, LX_CLASS_cyl},
        {{-71.629003532, -51.516621143, -15.554320851}, LX_CLASS_cyl},
        {{-63.044914246, -28.421297588, 0.000000000}, LX_CLASS_torus},
        {{-80.767678340, -32.109101793, 1.484246849}, LX_CLASS_torus},
        {{-80.767678558, -32.109101783, -1.484244137}, LX_CLASS_torus},
        {{-80.279787961, -49.304850700, 4.203169093}, LX_CLASS_cyl},
        {{-80.279788596, -49.304850700, -4.203166491}, LX_CLASS_cyl},
        {{-82.455462685, -49.304850666, 3.760887376}, LX_CLASS_cyl},
        {{-81.345282830, -32.731296931, 3.707108175}, LX_CLASS_cyl},
    };
    std::vector<int> rounds;
    for (const RoundAt &r : at)
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
    for (int f : rounds)
        ASSERT_NE(f, 0);
    const std::array<double, 12> bossBy{1, 9.5491982204019208e-16, -5.2305526278964178e-31, 0.32769503494979801,
                                        -9.5491982204019208e-16, 1, -7.2407099738878281e-16, -5.6843418860808015e-14,
                                        -1.6837448518131911e-31, 7.2407099738878281e-16, 1, -0.08684460891033427};
    const std::array<double, 12> planeBy{1, 5.4665843022477041e-23, -5.2030708746452905e-15, -2.5732965827101906e-08,
                                         -5.4665846789870137e-23, 1, -7.2407106948321284e-16, 3.1086244689504383e-15,
                                         5.2030708746452905e-15, 7.2407106948321284e-16, 1, -0.34084376584742682};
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
    AddMovedAndRounds(call, boss, SolvedMotion(bossBy, 1), plane, SolvedMotion(planeBy, 1), rounds, 13, again);
    ExpectRefusedNaming(body, call, KWM_cause_tangency_lost_c, rail, patch, rib);
}
