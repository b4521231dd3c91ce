// Groups of reshaped patches whose plain solve stalls past its first step (rows that keep 1e-7
// mm at a corner weigh too little beside the angles, and the patches twist between their
// samples): the change is worked out again with those groups' rows weighed by what each keeps
// and their tangency held along the edges too. Here Bottom's floor and the pad's end beside it
// move as a drag of the pad's round asks, their rounds made again: before, the change was
// refused as losing the tangency of the floor to its round; now it completes, each free-form
// pair as smooth as read.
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

TEST_F(ToolkitTest, CorpusStalledGroupsMeetTheirNeighboursWithRowsWeighedByWhatTheyKeep)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::vector<int> tags = AllTags(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    // The floor and the pad's end, each by its translation at the drag's first step.
    struct Moved {
        std::array<double, 3> at, by;
    };
    const Moved planes[] = {{{-63.049949224, -145.671290816, -44.675118522}, {-8.6060893522699189e-08, 0.033243177816530078, 0.37997193307194976}},
                            {{-80.544917427, -134.201385717, -41.826929847}, {-0.38142335900373325, -2.2663471099804156e-09, -1.3071789712334318e-13}}};
    const std::array<double, 3> rounds[] = {{-63.044917184, -147.027196434, -44.232247429}, {-45.252024134, -133.263013823, -45.466684043},
                                            {-80.837810566, -134.263014021, -45.379203737}, {-62.044917350, -121.438662892, -46.531468507},
                                            {-63.049948933, -114.222180927, -48.481459124}, {-63.049542428, -177.120400764, -40.868777916},
                                            {-80.252024136, -146.408492497, -40.812756343}, {-80.252024281, -121.994278934, -42.916321829}};
    std::vector<int> planeTags, roundTags;
    for (const Moved &m : planes) {
        planeTags.push_back(FaceNear(body, m.at[0], m.at[1], m.at[2], LX_CLASS_plane));
        ASSERT_NE(planeTags.back(), 0);
    }
    for (const std::array<double, 3> &at : rounds) {
        roundTags.push_back(FaceNear(body, at[0], at[1], at[2], LX_CLASS_cyl));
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
        for (size_t i = 0; i < planeTags.size(); ++i)
            call.Add(planeTags[i], Transform(Translation(k * planes[i].by[0], k * planes[i].by[1], k * planes[i].by[2])));
        for (int r : roundTags)
            call.Add(r, reblend);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // The floor rises into the pad and the pad's end moves in: the body shrinks, in proportion
    // to the step within a hundredth.
    for (size_t i = 0; i < grown.size(); ++i) {
        EXPECT_LT(grown[i], 0);
        EXPECT_NEAR(grown[i], steps[i] * grown[0], 1e-2 * std::abs(steps[i] * grown[0])) << grown[i] << " " << grown[0];
    }
}
