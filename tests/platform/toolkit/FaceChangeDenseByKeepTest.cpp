// A group solved by keep holds each edge's tangency at its samples only: beside a corner its
// patches may still twist past their tangency as read at a few samples, every distance kept, and
// the change is then refused though a solve on more samples an edge meets them all. Here Top's
// small boss (a cylinder with a round at each end, between free-form patches) moves across its
// axis, its two rounds made again; at the drag's whole motion the round patches about it stall
// by keep at 1.4e-4 rad against 1e-4 on 32 samples an edge. Read at 512 points an edge along the
// parameter curves, the first step's patches had twisted 1.7e-4 rad off each other beside a span's
// end, between the check's midway readings.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

// The drag's two steps, each from the body as read: valid, every tag live, every free-form pair
// as smooth as read and no edge further off its faces than it was. The boss and its rounds move
// into the body.
TEST_F(ToolkitTest, CorpusBossMovedAcrossItsAxisKeepsThePatchesAboutItTangent)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int boss = FaceNear(body, -28.080763169, -93.176297584, -38.448060549, LX_CLASS_cyl);
    const std::vector<int> rounds = {FaceNear(body, -28.174445301, -88.243685218, -39.083675307, LX_CLASS_torus),
                                     FaceNear(body, -27.911922130, -97.675715932, -38.371501273, LX_CLASS_torus)};
    ASSERT_NE(boss, 0);
    for (int r : rounds)
        ASSERT_NE(r, 0);
    // The drag's first step; its second is twice this.
    const double dx = -0.15057690439587293, dz = -0.40036902721657697;
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, smooth, 512);
    const std::map<int, EdgeGap> gaps = EdgeGaps(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<double> steps{2}; // the stalling step alone: each costs several times as much
#else
    const std::vector<double> steps{1, 2};
#endif
    std::vector<double> grown;
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        call.Add(boss, Transform(Translation(k * dx, 0, k * dz)));
        for (int r : rounds)
            call.Add(r, again.change);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        ExpectAsSmoothByCurves(body, fine, 512);
        ExpectGapsAsRead(body, gaps);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // The boss sinks into the body and the patches about it take it in: the body shrinks, and at
    // the whole motion by a little less than twice the first step's (the boss shows less of
    // itself as it sinks), within 5%.
    for (double g : grown)
        EXPECT_LT(g, 0);
    if (grown.size() == 2) {
        EXPECT_GT(grown[1], 2 * grown[0]);
        EXPECT_LT(grown[1], 0.95 * 2 * grown[0]);
    }
}
