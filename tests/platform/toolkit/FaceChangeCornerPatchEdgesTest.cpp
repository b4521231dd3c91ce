// Where two reshaped corner patches meet along an edge, the edge's curve is taken along one of them
// and the other's parameter curve is kept as it was: both must hold the curve along the whole
// edge, beside its corners too, where the group's checks between samples read least. On Top, the
// round at the foot of a side wall dragged as the solver moves the wall and the floor it stands on
// (the rounds about them made again): two corner patches beside the wall's end parted there.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace kwmtest;

// At the drag's first step: valid, every tag live, as smooth as read, no gap past what it held,
// the volume between once and twice what the two planes sweep, and no edge covering a gap, read at
// 256 points, past twice its own tolerance. Two edges may, within the first hundredth of their
// length from a corner: one where a corner patch's edge is checked against its partner's surface
// run on past that surface's bound (the partner itself 8e-5 off, 1.35e-4 at like parameters,
// where the edge held 6.1e-5, and a tolerance of 1.2e-5 made), the other where the partner's old
// parameter curve, its bound, is kept though the curve runs a hair inside it (2.3e-5 off, and a
// tolerance of 3.1e-6 made).
TEST_F(ToolkitTest, CorpusWallFootRoundDraggedHoldsTheCornerPatchEdgesToTheirEnds)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // The call's entries in the solver's order: the wall, its rounds (the dragged one the sixth),
    // the floor, its rounds. (as the solver gives them: 3 x 4 by rows, the turn the identity to rounding)
    const std::array<std::array<double, 12>, 2> solved{
        {{1, 1.9012090474905132e-16, 6.3902415998703479e-16, 0.24419364546733391, -1.9012090474905142e-16, 1,
          1.3895572428589076e-16, -1.4210854715202004e-14, -6.3902415998703479e-16, -1.3895572428589086e-16, 1,
          -0.17847645379512755},
         {1, -6.3263369298615872e-16, -4.8043301780671258e-32, -6.3948846218409017e-14, 6.3263369298615872e-16, 1,
          6.7291707210678433e-16, -0.30246385080845073, -3.77666710619677e-31, -6.7291707210678433e-16, 1,
          -6.6061142138022469e-14}}};
    const int P = LX_CLASS_plane, C = LX_CLASS_cyl, T = LX_CLASS_torus;
    const SolvedEntry entries[] = {{{-84.282299835, -67.616621112, -25.667850342}, P, 0},
                                   {{-92.833244451, -88.464190807, -37.863722137}, C, -1},
                                   {{-93.569049854, -93.271297612, -38.100484024}, C, -1},
                                   {{-90.901413876, -87.449913846, -35.819086212}, T, -1},
                                   {{-82.211914989, -60.064331124, -23.925536132}, C, -1},
                                   {{-76.734125425, -68.603938380, -14.937009915}, C, -1},
                                   {{-92.281811131, -97.936983027, -36.215785944}, C, -1},
                                   {{-75.256828298, -51.516618754, -12.925036291}, C, -1},
                                   {{-100.453944624, -98.171297588, 0.001020573}, P, 1},
                                   {{-92.036797579, -97.936983027, 36.326472587}, C, -1},
                                   {{-93.397396408, -97.719852811, 37.694083897}, T, -1},
                                   {{-94.632876073, -97.908054209, 37.851150488}, T, -1},
                                   {{-98.143264865, -97.735917161, 38.405518440}, T, -1},
                                   {{-108.948605316, -97.448055543, 0.000069661}, T, -1},
                                   {{-98.143176658, -97.735928519, -38.405469849}, T, -1},
                                   {{-94.771684576, -97.916120274, -37.827361309}, T, -1},
                                   {{-93.676381844, -97.716745316, -37.624553594}, T, -1},
                                   {{-101.098009159, -97.781676623, 19.823165033}, T, -1},
                                   {{-101.201178686, -97.803623939, -19.739777085}, T, -1}};
    const std::vector<int> faces = SolvedEntryFaces(body, entries);
    for (int face : faces)
        ASSERT_NE(face, 0);
    double swept = 0;
    for (size_t i = 0; i < faces.size(); ++i)
        if (const int m = entries[i].moved; m >= 0)
            swept += gp_Vec(solved[m][3], solved[m][7], solved[m][11]).Dot(AreaVector(FaceShape(body, faces[i])));
    const Reblend again; // the calls hold its options
    std::vector<double> grown; // (the steps read every edge at 256 points)
    RunCorpusSteps(
        body, {1}, [&](ChangeCall &call, double k) { AddSolvedEntries(call, faces, entries, solved, k, again); }, &grown);
    ASSERT_EQ(grown.size(), 1u);
    ExpectBetweenOnceAndTwiceSwept(grown, {1}, swept);
}
