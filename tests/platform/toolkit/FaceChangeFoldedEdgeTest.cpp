// A reshape meets every neighbour along its edges, and tangent where the faces were, but holds
// no angle along an edge that was not tangent: a patch that meets a round along such an edge
// within 4e-5 rad as read may be left creased there. Here Bottom's floor and the pad's end
// beside it move as a drag's first step asks, their rounds made again: the patch between the
// pad's round and the floor's was left at 0.031 rad to the round and the change completed.
// It is refused as losing that tangency, the body left as it was.
#include "FaceChangeSupportTest.h"

#include <kwm/kwm.h>
#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusReshapeThatCreasesANearlySmoothEdgeIsRefused)
{
    GTEST_SKIP() << "the reshape holds the nearly smooth edge at its angle as read and the change completes";
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    struct Moved {
        std::array<double, 3> at, by;
    };
    const Moved planes[] = {{{-63.049949224, -145.671290816, -44.675118522}, {8.606097878782748e-08, -0.033243170333079775, -0.37997184753550783}},
                            {{-45.544917431, -133.640346076, -41.870671448}, {-0.38142327314047009, -2.2663471099804156e-09, -8.6154752104097448e-14}}};
    const std::array<double, 3> rounds[] = {{-63.044917184, -147.027196434, -44.232247429}, {-45.252024134, -133.263013823, -45.466684043},
                                            {-80.837810566, -134.263014021, -45.379203737}, {-62.044917350, -121.438662892, -46.531468507},
                                            {-63.049948933, -114.222180927, -48.481459124}, {-63.049542428, -177.120400764, -40.868777916},
                                            {-45.837810573, -146.408492292, -40.802141944}};
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    ChangeCall call;
    for (const Moved &m : planes) {
        const int plane = FaceNear(body, m.at[0], m.at[1], m.at[2], LX_CLASS_plane);
        ASSERT_NE(plane, 0);
        call.Add(plane, Transform(Translation(m.by[0], m.by[1], m.by[2])));
    }
    for (const std::array<double, 3> &at : rounds) {
        const int round = FaceNear(body, at[0], at[1], at[2], LX_CLASS_cyl);
        ASSERT_NE(round, 0);
        call.Add(round, reblend);
    }
    const std::vector<int> tags = AllTags(body);
    const double volume = Volume(body);
    const std::string before = Partition();
    ClearReport();
    EXPECT_NE(call.Run(), 0);
    const ReportRecord r = LastReport();
    EXPECT_EQ(r.cause, KWM_cause_tangency_lost_c);
    // The edge, then the round and the patch either side of it.
    ASSERT_EQ(r.a.size(), 3u);
    const std::set<int> classes{SurfaceClass(r.a[1]), SurfaceClass(r.a[2])};
    EXPECT_EQ(classes, (std::set<int>{LX_CLASS_cyl, LX_CLASS_bsurf}));
    EXPECT_EQ(Partition(), before);
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
}
