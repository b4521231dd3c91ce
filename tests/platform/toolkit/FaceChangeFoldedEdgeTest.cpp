// A reshape meets every neighbour along its edges, and tangent where the faces were, at its
// samples, but between them a patch may still fold. Here Motor-c's arm, a bar 4 wide standing on a
// boss, has its side moved in 1.49 as a drag's second step asks, the round where that side meets
// the boss made again: the corner patch between that round and the round under the bar met the
// latter tangent as read (within 1e-10 rad) and would meet it turned over (pi rad) at samples off
// the reshape's own. It is refused as losing that tangency, the body left as it was.
#include "FaceChangeSupportTest.h"

#include <kwm/kwm.h>
#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusReshapeThatCreasesANearlySmoothEdgeIsRefused)
{
    const std::vector<int> bodies = CorpusBodies("Motor-c");
    ASSERT_EQ(bodies.size(), 17u);
    const int body = bodies[2];
    const int side = FaceNear(body, -39.892523136, -2.0, -30.0, LX_CLASS_plane);
    const int round = FaceNear(body, 11.020017445, -2.202275965, -30.0, LX_CLASS_cyl);
    const int patch = FaceNear(body, 11.037415051, -2.086424355, -35.340949034, LX_CLASS_bsurf);
    const int under = FaceNear(body, 10.970468395, 0.0, -35.758771698, LX_CLASS_torus);
    ASSERT_NE(side, 0);
    ASSERT_NE(round, 0);
    ASSERT_NE(patch, 0);
    ASSERT_NE(under, 0);
    const int edge = EdgeBetween(patch, under);
    ASSERT_NE(edge, 0);
    const Reblend again;
    ChangeCall call;
    call.Add(side, Transform(Translation(0, 1.4865161460828469, 0)));
    call.Add(round, again.change);
    const std::vector<int> tags = AllTags(body);
    const double volume = Volume(body);
    const std::string before = Partition();
    ClearReport();
    EXPECT_EQ(call.Run(), KWM_ERROR_topology);
    const ReportRecord r = LastReport();
    EXPECT_EQ(r.cause, KWM_cause_tangency_lost_c);
    // The edge, then the patch and the round either side of it.
    ASSERT_EQ(r.a.size(), 3u);
    EXPECT_EQ(r.a[0], edge);
    EXPECT_EQ(std::set<int>(r.a.begin() + 1, r.a.end()), (std::set<int>{patch, under}));
    EXPECT_EQ(Partition(), before);
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
}
