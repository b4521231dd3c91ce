// An aimed first step that fits its rows better only with a patch folded over, at every damping,
// is tried again holding each sample's skew as read. Here Top's lower vault (a cylinder of radius
// 10 between two planes, its side rounds made again) moves 0.43 into the body. In a group of eight
// corner patches between two walls, one patch's side along a wall and its side along the next
// patch meet at 2.6 degrees, so its derivatives lie that far apart there. The aimed step let the
// side's samples slide 0.23 along the wall and turned one derivative past the other: the patch's
// normal ran against the wall's while every tangency row held. No stall was recorded, no retry by
// keep ran, and the change was refused at that group's edge.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

// The drag's first step and half of it, each from the body as read: its faults as read, every tag
// live, every free-form pair as smooth as read at 512 points an edge and no edge further off its
// faces than it was. The vault and what follows it move into the body.
TEST_F(ToolkitTest, CorpusVaultLoweredKeepsACornerPatchBesideANearlyClosedCornerUnfolded)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int vault = FaceNear(body, -63.101592816, -68.992304154, -19.999919688, LX_CLASS_cyl);
    const std::vector<int> rounds = {FaceNear(body, -53.078238268, -68.465042930, -17.632820371, LX_CLASS_cyl),
                                     FaceNear(body, -73.111357776, -68.465042930, -17.576054703, LX_CLASS_cyl)};
    ASSERT_NE(vault, 0);
    for (int r : rounds)
        ASSERT_NE(r, 0);
    // The drag's first step, as the solver gives it.
    const gp_Vec by(0.0012121128040250401, 0, 0.42774676255272936);
    const double swept = by.Dot(AreaVector(FaceShape(body, vault)));
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = AnglesByCurves(body, SmoothFreeFormPairs(body), 512);
    ASSERT_FALSE(smooth.empty());
    const std::map<int, EdgeGap> gaps = EdgeGaps(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<double> steps{1}; // each step costs several times as much
#else
    const std::vector<double> steps{1, 0.5};
#endif
    std::vector<double> grown;
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        call.Add(vault, Transform(Translation(k * by.X(), k * by.Y(), k * by.Z())));
        for (int r : rounds)
            call.Add(r, again.change);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmoothByCurves(body, smooth, 512);
        ExpectGapsAsRead(body, gaps);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // The body loses what the vault sweeps and more (its rounds run down the planes with it, and
    // the faces beside them are drawn out), and half a step loses half as much within 3%.
    ASSERT_LT(swept, 0);
    for (size_t i = 0; i < grown.size(); ++i) {
        EXPECT_LT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
        EXPECT_GT(grown[i], 2 * steps[i] * swept) << grown[i] << " " << swept;
    }
    if (grown.size() == 2) {
        EXPECT_NEAR(grown[1], 0.5 * grown[0], 0.03 * 0.5 * std::abs(grown[0]));
    }
}
