// A round kept as two faces on one surface, both halves made again onto one surface: the smooth
// edge between them stays the iso-curve it was. On Top, the rim's top plane raised as the drag
// moves it, its eleven rounds made again: the round between the plane and the cone is a torus cut
// along a meridian, its halves made again on the plane and on the cone's two halves. They lie on
// one torus again, and no contact of two coincident surfaces was found, so the change was refused
// as losing the tangency at their edge. The first step, half of it and the drag's whole motion,
// twice the step: there the corner patches reshaped beside that round twisted up to 2.5e-4 rad
// off tangent to it and to the wall plane beside, within a hundredth of their edges from their
// corner (in a span of the patch's knots 1/60 of the edge long), nearer than the check between
// samples read, and were let through.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusRoundSplitOnOneSurfaceMadeAgainKeepsItsSplitEdge)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int plane = FaceNear(body, -100.453944624, -98.171297588, 0.001020573, LX_CLASS_plane);
    ASSERT_NE(plane, 0);
    std::vector<int> rounds;
    for (const RoundAt &r : TopRimPlaneRounds()) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    // The two halves of the cone's round share a smooth edge.
    ASSERT_NE(EdgeBetween(rounds[9], rounds[10]), 0);
    // The plane goes out of the body along its normal, as the solver moves it at the first step.
    constexpr double kMove = 0.427748479940945;
    LX_VECTOR_t normal;
    double offset = 0;
    FacePlane(plane, &normal, &offset);
    ASSERT_NEAR(normal.coord[1], 1, 1e-12);
    const double swept = kMove * Area(FaceShape(body, plane));
    const std::map<std::pair<int, int>, double> pairs = SmoothFreeFormPairs(body);
    ASSERT_FALSE(pairs.empty());
    const std::map<std::pair<int, int>, double> asRead = AnglesByCurves(body, pairs, 512);
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> faults = BodyFaults(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    const std::string before = Partition();
    std::vector<double> grown;
    // The drag's first step, half of it and its whole motion, each from the body as read.
    for (double k : {1.0, 0.5, 2.0}) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        const std::map<int, EdgeCover> covers = EdgeCovers(body);
        ChangeCall call;
        call.Add(plane, Transform(Translation(0, k * kMove, 0)));
        for (int r : rounds)
            call.Add(r, again.change);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), faults);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmoothByCurves(body, asRead, 512);
        ExpectNoGapPastWhatItHeld(body, covers);
        // The halves still meet smoothly along one edge.
        const Meeting m = Along(FaceShape(body, rounds[9]), FaceShape(body, rounds[10]));
        EXPECT_LT(m.angle, 1e-7);
        EXPECT_LT(m.off, 1e-6);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
        EXPECT_EQ(Partition(), before);
    }
    // The body grows by more than the plane sweeps and less than twice that (its rounds and the
    // cone's rim rise with it), in proportion to the step but for the square term of the cone's
    // slope, the same term at each step.
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], swept);
    EXPECT_LT(grown[0], 2 * swept);
    EXPECT_NEAR(grown[1], grown[0] / 2, 2e-2 * grown[1]);
    EXPECT_NEAR(grown[2] - 2 * grown[0], 4 * (grown[0] - 2 * grown[1]), 5e-3 * grown[2]);
}
