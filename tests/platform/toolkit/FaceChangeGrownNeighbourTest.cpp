// A patch reshaped along a free-form neighbour's end, past it: the neighbour's surface grows there
// as its end span runs on. On Top, a wall plane of the rim moved as the solver moves it at half
// the drag's first step, its seven rounds made again: the group of patches beside it met every
// sample, but its edge to a b-spline neighbour left that surface's last v bound, lying 2.3e-3 off
// the surface within its bounds (2.9e-5 allowed) and 1e-9 off its end span carried on, and the
// change was refused. The neighbour is grown just past the edge, the same surface
// within its old bounds.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusPatchMetPastANeighboursEndGrowsTheNeighbour)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int plane = FaceNear(body, -41.807529315, -67.521621083, 25.667849441, LX_CLASS_plane);
    ASSERT_NE(plane, 0);
    const std::vector<RoundAt> around = {{{-33.256584040, -88.464190807, 37.863722137}, LX_CLASS_cyl},
                                         {{-35.188414615, -87.449913846, 35.819086212}, LX_CLASS_torus},
                                         {{-32.520778637, -93.176297584, 38.100484024}, LX_CLASS_cyl},
                                         {{-43.752812809, -60.033197136, 23.479043636}, LX_CLASS_cyl},
                                         {{-49.355700352, -68.465043115, 14.936972940}, LX_CLASS_cyl},
                                         {{-33.766715288, -97.881333299, 36.177986405}, LX_CLASS_cyl},
                                         {{-50.832999949, -51.516621143, 12.925032517}, LX_CLASS_cyl}};
    std::vector<int> rounds;
    for (const RoundAt &r : around) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    // (as the solver gives it at the drag's first step)
    const std::array<double, 12> solved = {1, 0, 0, -0.34534196526522709, 0, 1, 0, 8.4581592981060983e-17,
                                           0, 0, 1, 0.25240382152127366};
    constexpr double kStep = 0.5;
    LX_VECTOR_t normal;
    double offset = 0;
    FacePlane(plane, &normal, &offset);
    const double swept =
        kStep * Area(FaceShape(body, plane)) * (normal.coord[0] * solved[3] + normal.coord[1] * solved[7] + normal.coord[2] * solved[11]);
    const std::map<std::pair<int, int>, double> pairs = SmoothFreeFormPairs(body);
    ASSERT_FALSE(pairs.empty());
    const std::map<std::pair<int, int>, double> asRead = AnglesByCurves(body, pairs, 512);
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> faults = BodyFaults(body);
    const std::map<int, EdgeCover> covers = EdgeCovers(body);
    const double volume = Volume(body);
    const std::string before = Partition();
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    ClearReport();
    ChangeCall call;
    const int motion = SolvedMotion(solved, kStep);
    ASSERT_NE(motion, 0);
    call.Add(plane, Transform(motion));
    for (int r : rounds)
        call.Add(r, again.change);
    ASSERT_EQ(call.Run(), 0) << LastReport().cause;
    EXPECT_EQ(BodyFaults(body), faults);
    EXPECT_TRUE(AllLive(tags));
    ExpectAsSmoothByCurves(body, asRead, 512);
    // Every edge of the grown face still on it, the reshaped one too.
    ExpectNoGapPastWhatItHeld(body, covers);
    // The plane moves into the body, the rounds and patches beside it with it.
    const double grown = Volume(body) - volume;
    EXPECT_LT(grown, 0);
    EXPECT_GT(grown / swept, 1) << grown << " " << swept;
    EXPECT_LT(grown / swept, 2) << grown << " " << swept;
    // One neighbour grown, past one bound, by a share of its span there (the edge runs 0.84% of
    // it past, and the growth goes a quarter as far again).
    const std::vector<ExtensionEntry> entries = ReportedExtensions();
    ASSERT_EQ(entries.size(), 1u);
    const ExtensionEntry &e = entries[0];
    ASSERT_EQ(e.group.size(), 2u);
    ASSERT_EQ(e.bounds.size(), 8u);
    const int face = e.group[1];
    int past = 0;
    for (int k = 0; k < 4; ++k) {
        const double was = e.bounds[size_t(k)], now = e.bounds[size_t(k) + 4];
        const double span = k < 2 ? e.bounds[1] - e.bounds[0] : e.bounds[3] - e.bounds[2];
        EXPECT_TRUE(k % 2 == 0 ? now <= was : now >= was) << k;
        if (now != was) {
            ++past;
            EXPECT_LT(std::abs(now - was), 2e-2 * span) << k;
        }
    }
    EXPECT_EQ(past, 1);
    const Handle(Geom_Surface) grownSurface = BRep_Tool::Surface(FaceShape(body, face));
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    EXPECT_EQ(Partition(), before);
    // Within its old bounds the grown surface is the surface as read, at the same parameters.
    const Handle(Geom_Surface) read = BRep_Tool::Surface(FaceShape(body, face));
    double worst = 0;
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j) {
            const double u = e.bounds[0] + (e.bounds[1] - e.bounds[0]) * i / 20;
            const double v = e.bounds[2] + (e.bounds[3] - e.bounds[2]) * j / 20;
            worst = std::max(worst, grownSurface->Value(u, v).Distance(read->Value(u, v)));
        }
    EXPECT_LT(worst, 1e-9);
    // Where the request lets only the faces it changes grow, the neighbour may not: refused as
    // before, the body as read.
    ChangeCall moving;
    moving.options.grow_token = KWM_grow_moving_c;
    moving.Add(plane, Transform(motion));
    for (int r : rounds)
        moving.Add(r, again.change);
    EXPECT_NE(moving.Run(), 0);
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    EXPECT_EQ(Partition(), before);
}
