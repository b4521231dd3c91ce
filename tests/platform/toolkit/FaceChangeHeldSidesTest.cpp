// A group patch's edge to a face the change leaves, whose corners stay, stays where it was: where
// a group's solve meets every sample but misses between them along such an edge, it is solved
// once more with the poles that carry the edge held.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace kwmtest;

// On Top, a round between two planes at a corner of the part is dragged: the solver moves the two
// planes by 0.30 each at the first step, the eight rounds about them made again. The seven corner
// patches between the moved rounds and the faces beside them that stay are solved by keep; the
// solve meets every sample but misses between them along the edges to a patch that stays, and
// every later try fails (the change was refused at the half). With the poles along the edges that
// stay held, it goes through, smooth (and the corner patch whose last knot span is 4.2e-8 long
// does not hook inside it). Steps of a quarter, a half and the whole motion as RunCorpusSteps has
// them; the body shrunk by what the first two give for a change growing with the motion and its
// square.
TEST_F(ToolkitTest, CorpusCornerRoundBetweenTwoPlanesHoldsTheCornerPatchesEdgesThatStay)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // The call's entries in the solver's order: a plane, the rounds, the other plane, more rounds.
    // (as the solver gives them at the first step: 3 x 4 by rows, the turn the identity to rounding)
    const std::array<std::array<double, 12>, 2> solved{
        {{1, 2.3318898572423313e-15, 1.0809948077880062e-30, 7.1054273576010019e-14, -2.3318898572423313e-15, 1,
          6.7792793658119224e-16, -0.30246385080857152, 4.9985847146689831e-31, -6.7792793658119224e-16, 1, -2.2204460492503131e-14},
         {1, -2.5681537605389043e-22, 2.3318899084244607e-15, 2.283539476813239e-08, 2.5681536812168069e-22, 1,
          3.4016227398752284e-15, 1.354472090042691e-14, -2.3318899084244607e-15, -3.4016227398752284e-15, 1, 0.3024638508082691}}};
    const SolvedEntry entries[] = {{{-81.685928651, -32.438403700, 0.000001398}, LX_CLASS_plane, 0},
                                   {{-80.767678340, -32.109101793, 1.484246849}, LX_CLASS_torus, -1},
                                   {{-80.767678558, -32.109101783, -1.484244137}, LX_CLASS_torus, -1},
                                   {{-82.644839932, -32.691438720, 1.596798357}, LX_CLASS_torus, -1},
                                   {{-82.644840164, -32.691438709, -1.596795361}, LX_CLASS_torus, -1},
                                   {{-81.345282830, -32.731296931, 3.707108175}, LX_CLASS_cyl, -1},
                                   {{-81.345283389, -32.731296919, -3.707105400}, LX_CLASS_cyl, -1},
                                   {{-81.345283411, -49.304850700, -3.999998618}, LX_CLASS_plane, 1},
                                   {{-80.279788596, -49.304850700, -4.203166491}, LX_CLASS_cyl, -1},
                                   {{-82.455463253, -49.304850666, -3.760884445}, LX_CLASS_cyl, -1}};
    const std::vector<int> faces = SolvedEntryFaces(body, entries);
    for (int face : faces)
        ASSERT_NE(face, 0);
    std::vector<double> grown;
    const Reblend again; // the calls hold its options
    RunCorpusSteps(
        body, {0.5, 1, 2},
        [&](ChangeCall &call, double k) { AddSolvedEntries(call, faces, entries, solved, k, again); },
        &grown);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_LT(grown[1], 0);
    ExpectOnTrend(grown, 1e-2);
}
