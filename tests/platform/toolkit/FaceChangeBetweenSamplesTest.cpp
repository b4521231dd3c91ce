// A reshaped group whose edges meet their neighbours at every sample but miss between two of them
// (its patch twisting past a tangency kept) gets samples put in where it misses and solves on from
// there. Here a boss round of Bottom is dragged sideways, its four end rounds made again at their
// own radii: before, the change was refused as losing a tangency between samples; now it
// completes, each free-form pair as smooth as read. Read along the edges' parameter curves at 512
// points an edge, the patch between the floor and the boss's foot round had twisted off the floor
// in the last sixty-fourth of their edge (2.6e-4 and 5.9e-3 rad at the two steps), where the check
// between samples read midway between them only.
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

TEST_F(ToolkitTest, CorpusGroupMissingBetweenSamplesIsSampledThereAndSolvedOn)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, smooth, 512);
    const std::vector<int> tags = AllTags(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    const KWM_FACE_change_blend_o_s &options = again.options;
    const KWM_FACE_change_s &reblend = again.change;
    ASSERT_EQ(options.radius, 0);
    // The boss round, by its translation at the drag's first step, and the rounds at its ends.
    const std::array<double, 3> at{-79.876984919, -195.402700068, 3.500001271};
    const std::array<double, 3> by{-0.43403840627166712, -0.32027824460641463, 3.2768988255969019e-08};
    const int moved = FaceNear(body, at[0], at[1], at[2], LX_CLASS_cyl);
    ASSERT_NE(moved, 0);
    struct Round {
        std::array<double, 3> at;
        int cls;
    };
    const Round rounds[] = {{{-78.350766429, -194.106590332, 21.589643315}, LX_CLASS_torus},
                            {{-75.690172952, -192.260242673, -22.006645713}, LX_CLASS_torus},
                            {{-64.798375743, -204.169048503, -12.615228576}, LX_CLASS_cyl},
                            {{-64.798373422, -204.169048675, 16.096719875}, LX_CLASS_cyl}};
    std::vector<int> roundTags;
    for (const Round &r : rounds) {
        roundTags.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(roundTags.back(), 0);
    }
    // The drag's two steps, each from the body as read (under the sanitizers the first alone).
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<double> steps{1};
#else
    const std::vector<double> steps{1, 2};
#endif
    std::vector<double> grown;
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        call.Add(moved, Transform(Translation(k * by[0], k * by[1], k * by[2])));
        for (int r : roundTags)
            call.Add(r, reblend);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        ExpectAsSmoothByCurves(body, fine, 512);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // The boss moves along the wall it stands on: the body's volume changes in proportion to the
    // step within a hundredth.
    for (size_t i = 0; i < grown.size(); ++i)
        EXPECT_NEAR(grown[i], steps[i] * grown[0], 1e-2 * std::abs(steps[i] * grown[0]) + 1e-9 * volume) << grown[i] << " " << grown[0];
}
