// A corner patch that is a ball's path rolls again where its faces move. On Motor-c a rib 4 thick
// (walls y = -2 and y = 2, from z = -35 to -25) runs into a boss of radius 10 about the line
// x = 21, y = 0: rounds of radius 1 join each wall to the boss, tori of the same radius the rib's
// top and bottom to it, and at each of the four corners a patch carries a ball of radius 1 on the
// boss and along the rib's edge from the wall's round into the torus. A wall moved across the
// rib rolls its round about the boss: refitted, the corner patches beside the wall moved in came
// off its round (0.87 rad); carried with the round, those beside the wall moved out lost their
// edge with it (0.74 off the wall). Rolled again, each keeps the round, the boss and the torus,
// and meets the wall along the moved edge. Moved in to the second step (1.49), the ball's path
// would turn over beside the torus (its centre curving 1.002 / mm there against a radius of 1):
// bent off it there, the corner keeps facing one way.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace kwmtest;

namespace {

using Point = std::array<double, 3>;

struct WallCase {
    const char *name;
    Point wall;  // the wall's centre
    Point round; // its round with the boss, by centre
    double by;   // across the rib (along y) at the first step
    std::vector<double> steps;
};

// The wall moved in (toward the other) and out, each by the first step of the table's drag; the
// wall moved out to the second too, and in to the second from half the first.
const WallCase kWallCases[] = {
    {"WallMovedIn", {-39.79, -2, -30}, {10.9, -2.36, -30}, 0.74326, {1, 0.5}},
    {"WallMovedOut", {-39.79, 2, -30}, {10.9, 2.36, -30}, 0.74326, {1, 2}},
    {"WallMovedInToTheSecondStep", {-39.79, -2, -30}, {10.9, -2.36, -30}, 0.74326, {0.5, 1, 2}},
};

class RolledCorners : public ToolkitTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(RolledCorners, CorpusRibWallMovedRollsItsCornerPatchesAgain)
{
    const WallCase &c = GetParam();
    int body = 0;
    for (int b : CorpusBodies("Motor-c")) {
        const int f = body == 0 ? FaceNear(b, c.wall[0], c.wall[1], c.wall[2], LX_CLASS_plane) : 0;
        const LX_VECTOR_t at = f ? Centre(f) : LX_VECTOR_t{};
        if (f && std::abs(at.coord[1] - c.wall[1]) < 1e-9 && std::abs(at.coord[2] - c.wall[2]) < 1e-3)
            body = b;
    }
    ASSERT_NE(body, 0);
    const int wall = FaceNear(body, c.wall[0], c.wall[1], c.wall[2], LX_CLASS_plane);
    const int round = FaceNear(body, c.round[0], c.round[1], c.round[2], LX_CLASS_cyl);
    ASSERT_NEAR(CylinderOf(round).radius, 1, 1e-9);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<std::pair<int, int>, double> asRead = AnglesByCurves(body, smooth, 512);
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, smooth, 2048);
    const std::vector<int> tags = AllTags(body);
    const std::string before = Partition();
    const double volume = Volume(body);
    LX_VECTOR_t normal;
    double offset = 0;
    FacePlane(wall, &normal, &offset);
    // What the wall sweeps at the first step (its area times its motion along its outward normal).
    const double swept = Area(FaceShape(body, wall)) * normal.coord[1] * c.by;
    ASSERT_GT(std::abs(swept), 1);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    std::map<double, double> grown; // by step
    for (double k : c.steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        const std::map<int, EdgeCover> covers = EdgeCovers(body);
        ChangeCall call;
        call.Add(wall, Transform(Translation(0, k * c.by, 0)));
        call.Add(round, again.change);
        ClearReport();
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_TRUE(BodyFaults(body).empty());
        ExpectAsSmoothByCurves(body, asRead, 512);
        ExpectAsSmoothByCurves(body, fine, 2048);
        ExpectNoGapPastWhatItHeld(body, covers);
        // The wall's sweep, but for what its round and corners take with them as they roll about
        // the boss (under a fiftieth of it).
        EXPECT_NEAR((Volume(body) - volume) / (k * swept), 1, 2e-2) << Volume(body) - volume << " " << k * swept;
        grown[k] = Volume(body) - volume;
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_EQ(Partition(), before);
    }
    // Twice the motion on the trend of its half and whole steps (V = a t + b t^2).
    if (grown.count(0.5) && grown.count(1) && grown.count(2)) {
        EXPECT_NEAR(grown[2], 6 * grown[1] - 8 * grown[0.5], 1e-2 * std::abs(grown[2]));
    }
}

INSTANTIATE_TEST_SUITE_P(Motor, RolledCorners, ::testing::ValuesIn(kWallCases),
                         [](const ::testing::TestParamInfo<WallCase> &i) { return std::string(i.param.name); });

} // namespace
