// A free-form patch the followers carry by a translation off a smooth neighbour that stays is
// reshaped from where it was, between its neighbours, as a patch its moved neighbours left is.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

// Bottom's pad end and the end wall below it moved by the translations a drag of the pad's end
// round asks, the rounds and corners about them made again as blends: the followers carry a
// free-form corner patch with the wall, and that carry tears it off a round and a corner torus
// that stay (a third of a millimetre off them). Taken back and reshaped from where it was, it
// stays tangent to every neighbour; before, the change was refused as a lost tangency. Steps from
// the body as read, each further than the last.
TEST_F(ToolkitTest, CorpusPatchCarriedOffRoundsThatStayIsReshapedBetweenThem)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int wall = FaceNear(body, -63.044915, -221.171298, -16.084411, LX_CLASS_plane);
    const int end = FaceNear(body, -63.044916, -207.867678, -29.827824, LX_CLASS_plane);
    ASSERT_NE(wall, 0);
    ASSERT_NE(end, 0);
    std::vector<int> blends;
    for (const auto &[p, cls] : std::vector<std::pair<std::vector<double>, int>>{
             {{-64.252022, -220.878404, -15.983622}, LX_CLASS_cyl},
             {{-64.402683, -218.195893, -21.919622}, LX_CLASS_torus},
             {{-64.252023, -207.741186, -29.563653}, LX_CLASS_cyl},
             {{-63.044917, -198.430164, -34.139822}, LX_CLASS_cyl},
             {{-61.837809, -220.878404, -15.983763}, LX_CLASS_cyl},
             {{-61.974845, -218.030033, -21.613340}, LX_CLASS_torus},
             {{-61.837810, -207.741186, -29.563654}, LX_CLASS_cyl},
             {{-63.044916, -219.632600, -22.488436}, LX_CLASS_cyl}}) {
        blends.push_back(FaceNear(body, p[0], p[1], p[2], cls));
        ASSERT_NE(blends.back(), 0);
    }
    const double wallBy[3] = {0, -0.45641453, 0}, endBy[3] = {-3.10791677e-08, -0.197113034, -0.411656015};
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    const std::vector<int> tags = AllTags(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    auto move = [&](double k) {
        ClearReport();
        ChangeCall call;
        call.Add(wall, Transform(Translation(k * wallBy[0], k * wallBy[1], k * wallBy[2])));
        call.Add(end, Transform(Translation(k * endBy[0], k * endBy[1], k * endBy[2])));
        for (int b : blends)
            call.Add(b, reblend);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        // Every free-form face meets its smooth neighbours as smoothly as it did, on them.
        ExpectAsSmooth(body, smooth);
    };
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    // Each step from the body as read, as a drag's steps are: a half, the whole and twice the
    // motion (under the sanitizers the whole alone).
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<double> steps{1};
#else
    const std::vector<double> steps{0.5, 1, 2};
#endif
    std::vector<double> grown;
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        move(k);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // The wall and the end move out of the pad: it grows, as a smooth function of how far (its
    // sides and rounds slant): the parabola through no motion, the half and the whole foretells
    // twice the motion.
    EXPECT_GT(grown[0], 0);
    if (grown.size() == 3) {
        const double b = 2 * (grown[1] - 2 * grown[0]), a = grown[1] - b;
        EXPECT_NEAR(grown[2], 2 * a + 4 * b, 1e-3 * grown[2]) << grown[0] << " " << grown[1] << " " << grown[2];
    }
}
