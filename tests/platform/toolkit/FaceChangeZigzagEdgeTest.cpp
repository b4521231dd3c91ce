// The result check compares the angle two faces meet at along a reshaped patch's edge with the
// angle as read, sample by sample. An edge as read may zigzag within its tolerance, its patch's
// side with it: there the patch's normal turns over, and the faces read as meeting at pi. Here
// Top's round at the rim moves 0.86 across its axis as the solver moves it, its three rounds made
// again: the patch beside it is met by keep, but the 0.0187 long edge between the next patch and
// the rim plane runs back 6.8e-5 (its tolerance 8.7e-5) over 2% of its length, one sample read pi
// there against 1e-6 now, and the change was refused as a fold.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

// The drag's whole motion and half of it, each from the body as read: no fault but its own as read, every
// tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge
// covering a gap past what it held, and the body as read again after each.
TEST_F(ToolkitTest, CorpusRoundMovedPastAPatchEdgeThatZigzagsAsReadCompletes)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int moved = FaceNear(body, -31.257518387, -93.176297584, 38.036364120, LX_CLASS_cyl);
    ASSERT_NE(moved, 0);
    const std::vector<RoundAt> roundsAt = {{{-31.277166490, -88.447551603, 38.350126029}, LX_CLASS_torus},
                                           {{-32.520778637, -93.176297584, 38.100484024}, LX_CLASS_cyl},
                                           {{-31.332854081, -97.861431397, 37.772207051}, LX_CLASS_torus}};
    std::vector<int> rounds;
    for (const RoundAt &r : roundsAt) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    // The drag's motion, as the solver gives it, across the round's axis.
    const gp_Vec by(0.087090511835855963, 0, 0.85105246084793873);
    const double swept = by.Dot(AreaVector(FaceShape(body, moved)));
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> faults = BodyFaults(body);
    const std::map<std::pair<int, int>, double> pairs = SmoothFreeFormPairs(body);
    ASSERT_FALSE(pairs.empty());
    const std::map<std::pair<int, int>, double> smooth = AnglesByCurves(body, pairs, 512);
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, pairs, 2048);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    const std::vector<double> steps{1, 0.5};
    std::vector<double> grown;
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        const std::map<int, EdgeCover> covers = EdgeCovers(body);
        ChangeCall call;
        call.Add(moved, Transform(Translation(k * by.X(), k * by.Y(), k * by.Z())));
        for (int r : rounds)
            call.Add(r, again.change);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        // The body fails its check as read at one entity, which the change may make again.
        for (const std::pair<int, int> &fault : BodyFaults(body))
            EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << fault.first << " " << fault.second;
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmoothByCurves(body, smooth, 512);
        ExpectAsSmoothByCurves(body, fine, 2048);
        ExpectNoGapPastWhatItHeld(body, covers);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // The round moves into the body, the rib top's faces beside it following: it loses more than
    // the round sweeps, and half the motion half as much within 3%.
    ASSERT_LT(swept, 0);
    ASSERT_EQ(grown.size(), steps.size());
    for (size_t i = 0; i < grown.size(); ++i)
        EXPECT_LT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
    EXPECT_NEAR(grown[1], 0.5 * grown[0], 0.03 * 0.5 * std::abs(grown[0]));
}
