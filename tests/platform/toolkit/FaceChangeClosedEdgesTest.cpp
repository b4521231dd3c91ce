// Closed edges on closed curves that are not periodic: a loop of one edge and one vertex, whose
// curve is a b-spline closed on itself. Such an edge runs its whole curve, so its one vertex
// lying at both of the curve's ends does not make it vanish.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using namespace kwmtest;

// MODERN_Sink_1's tapered bar (walls 1.5 degrees apart) ends in a half round of radius 0.853
// about z, and a free-form patch beside it is bounded by a closed edge on a closed b-spline
// curve. The bar's end carried 0.37 along -x: the walls part by 0.0049 each and the end and its
// rounds are rolled again, which reshapes the patch. The change is refused, truly: the round's
// edge of 0.109 with the patch turns over (one end slides 0.40 with the round, the other 0.09).
// The refusal names that edge, not the patch's closed edge, which only had its vertex at both
// of its curve's ends; the body is as before.
TEST_F(ToolkitTest, CorpusClosedSplineEdgeOfAReshapedPatchDoesNotVanish)
{
    int round = 0, body = 0;
    for (int b : CorpusBodies("MODERN_Sink_1"))
        for (int f : zem::fixtures::Faces(b))
            if (SurfaceClass(f) == LX_CLASS_cyl) {
                const LX_CYL_sf_t c = CylinderOf(f);
                if (std::abs(c.radius - 0.852741) < 1e-5 && std::abs(c.basis_set.location.coord[0] - 172.9825) < 1e-3 &&
                    std::abs(c.basis_set.location.coord[1] - 380.6753) < 1e-3)
                    round = f, body = b;
            }
    ASSERT_NE(round, 0);
    const int near = FaceNear(body, 177.4738, 381.5873, 87.35, LX_CLASS_plane);
    const int far = FaceNear(body, 177.4738, 379.7633, 87.35, LX_CLASS_plane);
    const int nearRound = FaceNear(body, 177.4750, 381.4994, 87.9121, LX_CLASS_cyl);
    const int farRound = FaceNear(body, 177.4750, 379.8512, 87.9121, LX_CLASS_cyl);
    const int endRound = FaceNear(body, 172.5811, 380.6753, 87.9590, LX_CLASS_torus);
    ASSERT_EQ(std::set<int>({near, far, nearRound, farRound, endRound, round}).size(), 6u);
    const std::string before = zem::fixtures::Describe(body);
    const double volume = Volume(body);
    const double part = 0.0048789790963041924, along = -6.4277587114247581e-05;
    static KWM_FACE_change_blend_o_s again = RollingBall();
    KWM_FACE_change_s blend{};
    blend.kind = KWM_change_blend_c;
    blend.options = &again;
    ChangeCall call;
    call.Add(near, Transform(Translation(along, part, 0)));
    call.Add(round, blend);
    call.Add(nearRound, blend);
    call.Add(endRound, blend);
    call.Add(far, Transform(Translation(along, -part, 0)));
    call.Add(farRound, blend);
    ClearReport();
    EXPECT_EQ(call.Run(), KWM_ERROR_topology);
    const ReportRecord rec = LastReport();
    EXPECT_EQ(rec.cause, KWM_cause_edge_vanishes_c);
    ASSERT_EQ(rec.a.size(), 1u);
    int n = 0;
    LX_TAG_t *faces = nullptr;
    ASSERT_EQ(LX_EDGE_ask_faces(rec.a[0], &n, &faces), 0);
    const std::vector<LX_TAG_t> named = zem::fixtures::Take(n, faces);
    EXPECT_TRUE(std::find(named.begin(), named.end(), round) != named.end()) << "the named edge is not the round's";
    LX_TAG_t ends[2] = {0, 0};
    ASSERT_EQ(LX_EDGE_ask_vertices(rec.a[0], ends), 0);
    EXPECT_NE(ends[0], ends[1]);
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    EXPECT_DOUBLE_EQ(Volume(body), volume);
}

} // namespace
