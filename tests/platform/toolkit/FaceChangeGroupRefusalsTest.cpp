// A change refused because a group of patches fits no try by keep names where the group's
// tangency is lost: the edge its closest try missed most, with that edge's two faces, not what an
// earlier pass that gave the group up ran into further on. Here Top's vault (a cylinder between
// two planes, its side rounds made again) moves 0.43 up: the plain pass gives the group at the
// vault's end up and then finds two patches of it apart (edge 1628 of the file's reading, past
// what it keeps); solved by keep, the group's closest try meets every sample and misses between
// them at 4 points, along the edge between the patch beside the vault and the cone at its end.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusVaultRaisedRefusedNamesTheEdgeItsEndGroupMissesInItsClosestTry)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const TopVault top = TopVaultAndRounds(body);
    const int vault = top.vault;
    const std::vector<int> &rounds = top.rounds;
    // The patch beside the vault at that end, and the cone it meets there.
    const int patch = FaceNear(body, -62.991287341, -70.961759109, 20.011632257, LX_CLASS_bsurf);
    const int cone = FaceNear(body, -62.943175906, -83.151855259, 29.983625453, LX_CLASS_cone);
    for (int f : {vault, rounds[0], rounds[1], patch, cone})
        ASSERT_NE(f, 0);
    const int edge = EdgeBetween(patch, cone);
    ASSERT_NE(edge, 0);
    const Reblend again;
    ChangeCall call;
    call.Add(vault, Transform(Translation(0.0012121128041309881, 0, 0.42774676255272581)));
    for (int r : rounds)
        call.Add(r, again.change);
    ExpectRefusedNaming(body, call, KWM_cause_tangency_lost_c, edge, patch, cone); // it fails the check as read
}
