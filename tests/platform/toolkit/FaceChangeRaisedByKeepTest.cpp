// A group whose tries by keep all stall, a member of degree two among them, is solved by keep once
// more with its members raised to degree three. Here a curved side of Top's rib (a cylinder of
// radius 92.5 along y, rounded along both its long edges) is dragged across its axis as the solver
// moves it, its two rounds made again. The wall patches at its ends (degree two both ways) are
// reshaped with the corner pieces beside them; on every try by keep the group at one end stalled
// 3.6e-4 to 7.3e-4 rad past the tangency mid-edge between its members, its distances met, and the
// change was refused.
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

// The drag's two steps, each from the body as read: its faults as read, every tag live, every
// free-form pair as smooth as read (at 512 points an edge too), no edge further off its faces than
// it was, and the body as read again after each.
TEST_F(ToolkitTest, CorpusRibSideDraggedSolvesItsWallPatchGroupsByKeepRaised)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int side = FaceNear(body, -110.544914346, -93.271297612, 0.000067565, LX_CLASS_cyl);
    const std::vector<int> rounds = {FaceNear(body, -110.550061950, -89.069962949, 0.000066590, LX_CLASS_torus),
                                     FaceNear(body, -108.948605316, -97.448055543, 0.000069661, LX_CLASS_torus)};
    ASSERT_NE(side, 0);
    for (int r : rounds)
        ASSERT_NE(r, 0);
    // (as the solver gives it)
    const std::array<double, 12> solved = {1, 0, 0, 0.42774847993997867, 0, 1, 0, -1.067874723515698e-16, 0, 0, 1,
                                           9.1215175243667209e-07};
    // What the side sweeps, whichever way the area vector of its face as the kernel hands it runs.
    const gp_Vec by(solved[3], solved[7], solved[11]);
    const double swept = std::abs(by.Dot(AreaVector(FaceShape(body, side))));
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
    std::vector<double> grown;
    for (double k : {1.0, 2.0}) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        const int motion = SolvedMotion(solved, k);
        ASSERT_NE(motion, 0);
        call.Add(side, Transform(motion));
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
    // The body lies on the side's far side from its cylinder's axis, and the side moves towards
    // the axis: the body grows by more than the side sweeps (the wall patches and corner pieces at
    // its ends go with it) and by less than twice that, and at the whole motion by twice the first
    // step's within a hundredth (the rounds roll on curved faces).
    ASSERT_EQ(grown.size(), 2u);
    EXPECT_GT(grown[0], swept);
    EXPECT_LT(grown[0], 2 * swept);
    EXPECT_NEAR(grown[1], 2 * grown[0], 0.01 * std::abs(2 * grown[0]));
}
