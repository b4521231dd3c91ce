// An edge a file marks sharp whose faces meet nearly tangent along it as read (within a
// milliradian) is held at its angle as read by every reshape, as the result check holds it. Here
// Bottom's lower step floor and a wall beside it move as the solver moves them for a drag of a
// round between them (0.38 along -z and -x, or 0.36 along +z and -y), their rounds made again: a
// free-form patch meets one of the rounds made again at such an edge, their normals 1.3e-4 apart
// at one sample as read (4e-5 at most at the edge's own points). Reshaped with that edge free, the
// patch creased along it (by 0.031 at the first step of one drag, 5e-4 at the second of the other)
// and the change was refused as a lost tangency.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

using namespace kwmtest;

namespace {

FacesDrag FloorAndWallDrag(const std::array<double, 3> &wall, const std::array<double, 12> &floorMotion,
                           const std::array<double, 12> &wallMotion, const std::vector<std::array<double, 3>> &rounds)
{
    FacesDrag drag;
    drag.movedClass = LX_CLASS_plane;
    drag.moved = {{{-63.049949224, -145.671290816, -44.675118522}, {floorMotion[3], floorMotion[7], floorMotion[11]}},
                  {wall, {wallMotion[3], wallMotion[7], wallMotion[11]}}};
    drag.solved = {floorMotion, wallMotion};
    for (const std::array<double, 3> &at : rounds)
        drag.rounds.push_back({at, LX_CLASS_cyl});
    drag.curvePoints = 2048; // and at 512
    return drag;
}

} // namespace

// Two steps of each drag, each valid with every tag live, every free-form pair as smooth as read
// at 512 and at 2048 points an edge, no edge covering a gap past what it held, the body as read
// after each.
TEST_F(ToolkitTest, CorpusPatchBesideARolledRoundKeepsANearlySmoothEdgeSmooth)
{
    const std::vector<std::array<double, 3>> rounds = {
        {-63.044917184, -147.027196434, -44.232247429}, {-45.252024134, -133.263013823, -45.466684043},
        {-80.837810566, -134.263014021, -45.379203737}, {-62.044917350, -121.438662892, -46.531468507},
        {-63.049948933, -114.222180927, -48.481459124}, {-63.049542428, -177.120400764, -40.868777916},
        {-45.837810573, -146.408492292, -40.802141944}};
    struct Case {
        const char *what;
        FacesDrag drag;
    };
    std::vector<std::array<double, 3>> withRound = rounds;
    withRound.push_back({-80.252024136, -146.408492497, -40.812756343});
    const Case cases[] = {
        {"floor 0.38 along -z, side wall 0.38 along -x",
         FloorAndWallDrag({-45.544917431, -133.640346076, -41.870671448},
                          {1, 2.8829337460548571e-16, 3.2952150848086165e-15, 8.606097878782748e-08, -2.8829337460548453e-16,
                           1, -3.5053414796741699e-16, -0.033243170333079775, -3.2952150848086165e-15,
                           3.50534147967416e-16, 1, -0.37997184753550783},
                          {1, -2.5603006056432652e-16, 1.8916435787458025e-15, -0.38142327314047009,
                           2.5603006056432652e-16, 1, 1.1239793634351946e-23, -2.2663471099804156e-09,
                           -1.8916435787458025e-15, -1.1239793150034327e-23, 1, -8.6154752104097448e-14},
                          rounds)},
        {"floor 0.36 along +z, end wall 0.36 along -y",
         FloorAndWallDrag({-63.044917353, -146.701385613, -41.103193280},
                          {1, -3.397885975645609e-17, -3.8838410589321272e-16, -8.2225014352843573e-08,
                           3.3978859756456583e-17, 1, 1.2650132950618219e-15, 0.031761489712863522,
                           3.8838410589321272e-16, -1.2650132950618219e-15, 1, 0.36303613060168516},
                          {1, -3.8986714482654466e-16, -9.407886802810567e-24, 2.1652795112458989e-09,
                           3.8986714482654466e-16, 1, 1.5833358560866981e-15, -0.36442286474846242,
                           9.4078861855199389e-24, -1.5833358560866981e-15, 1, -2.3227756338583966e-13},
                          withRound)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExpectBottomTwoSteps(c.drag, 2e-2);
    }
}
