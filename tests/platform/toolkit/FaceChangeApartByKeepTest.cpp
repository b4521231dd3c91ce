// A group whose whole solve stalls goes on by keep from the whole group. Here Top's vault (a
// cylinder of radius 20 between two planes, its side rounds made again) moves 0.43 up; the group
// at its end (the round onto the cone there, its corner patches, and the two long patches
// between the planes and the cone, which may stay as they are) stalls whole by 8e4 times what
// its edges keep, and by keep the long patches miss their far edges between samples. The group
// less the long patches had stalled at 4.2 times: solved by keep from there, it meets them at
// their samples, but the patch beside the vault, given knots a two-thousandth of its edge from
// the corner, twists within that span 1.3e-3 rad off the vault (read at 2048 points an edge):
// the check between samples reads each knot span an edge crosses, and refuses it.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>


#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

// The drag's two steps, each from the body as read: refused as the tangency lost at a patch, the
// body as before; or its faults as read, every tag live, every free-form pair as smooth as read
// (at 2048 points an edge too) and no edge further off its faces than it was. The vault and
// what follows it move out of the body.
TEST_F(ToolkitTest, CorpusVaultRaisedReshapesItsEndRoundWithoutTheLongPatchesBeside)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const TopVault top = TopVaultAndRounds(body);
    const int vault = top.vault;
    const std::vector<int> &rounds = top.rounds;
    ASSERT_NE(vault, 0);
    for (int r : rounds)
        ASSERT_NE(r, 0);
    // The drag's first step; its second is twice this.
    const gp_Vec by(0.0012121128041309881, 0, 0.42774676255272581);
    const double swept = by.Dot(AreaVector(FaceShape(body, vault)));
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, smooth, 2048);
    const std::map<int, EdgeGap> gaps = EdgeGaps(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<double> steps{1}; // the first refused step alone: each costs several times as much
#else
    const std::vector<double> steps{1, 2};
#endif
    std::vector<double> grown;
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        call.Add(vault, Transform(Translation(k * by.X(), k * by.Y(), k * by.Z())));
        for (int r : rounds)
            call.Add(r, again.change);
        const std::string before = Partition();
        if (const int code = call.Run(); code != 0) {
            const ReportRecord report = LastReport();
            EXPECT_EQ(code, KWM_ERROR_topology);
            EXPECT_EQ(report.cause, KWM_cause_tangency_lost_c);
            EXPECT_TRUE(std::any_of(report.a.begin(), report.a.end(), [](int x) { return SurfaceClass(x) == LX_CLASS_bsurf; }));
            EXPECT_EQ(Partition(), before);
            EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
            return;
        }
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        ExpectAsSmoothByCurves(body, fine, 2048);
        ExpectGapsAsRead(body, gaps);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // The body grows by what the vault sweeps and more (its rounds climb the planes and the cone
    // with it), and at the whole motion by twice the first step's and a little more (the rounds
    // at its ends climb further up the cone as it widens), within a tenth.
    ASSERT_GT(swept, 0);
    for (size_t i = 0; i < grown.size(); ++i)
        EXPECT_GT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
    if (grown.size() == 2) {
        EXPECT_GT(grown[1], 2 * grown[0]);
        EXPECT_LT(grown[1], 1.1 * 2 * grown[0]);
    }
}
