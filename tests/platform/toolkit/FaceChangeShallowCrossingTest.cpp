// A corner cut where a curve grazes a face is placed where two of its curves cross, however
// shallow their crossing, where none crosses squarely. Motor-c's rib (a box from x = -47 to 43,
// y = -40 to -0.1, z = -64.4 to 0.6, rounds of radius 1 along its edges) stands on the hub's
// cylinder of radius 32 about the line y = 0, z = -32. Its side x = -47 and its bottom moved by
// 0.5256 each, the round between them with them, and its tangent line on the side comes
// to 31.93 from the hub's axis: the side's corner with the round and the hub slides 3.98 along
// it, to where it crosses the side's arc on the hub at 10 degrees. The round's edge with the hub
// grazes the side there (1.3e-5), and its cut was 2.0e-4 off the tangent line, taken for a corner
// wanting a new edge.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusRibRoundOutAlongTheHubKeepsItsCornerOnTheTangentLine)
{
    auto planeAt = [](int b, double x, double y, double z) {
        const int f = FaceNear(b, x, y, z, LX_CLASS_plane);
        if (f == 0)
            return 0;
        const LX_VECTOR_t at = Centre(f);
        return std::hypot(at.coord[0] - x, at.coord[1] - y, at.coord[2] - z) < 1e-3 ? f : 0;
    };
    int body = 0;
    for (int b : CorpusBodies("Motor-c"))
        if (body == 0 && planeAt(b, -47, -22.0219, -31.9) != 0)
            body = b;
    ASSERT_NE(body, 0);
    const double d = 0.525563;
    const int side = planeAt(body, -47, -22.0219, -31.9), bottom = planeAt(body, -2, -19.55, -64.4);
    ASSERT_NE(bottom, 0);
    std::vector<int> rounds;
    for (const std::array<double, 3> &r : std::vector<std::array<double, 3>>{{-46.7071, -19.55, -64.1071},
                                                                            {-46.7071, -39.7071, -31.9},
                                                                            {-46.7071, -19.55, 0.3071},
                                                                            {-2, -39.7071, -64.1071},
                                                                            {42.7071, -19.55, -64.1071}}) {
        rounds.push_back(FaceNear(body, r[0], r[1], r[2], LX_CLASS_cyl));
        ASSERT_NEAR(CylinderOf(rounds.back()).radius, 1, 1e-9);
    }
    const int hub = FaceNear(body, -53.4, -32, -32, LX_CLASS_cyl);
    ASSERT_EQ(CylinderOf(hub).radius, 32);
    const int tangentLine = EdgeBetween(rounds[0], side);
    ASSERT_NE(tangentLine, 0);
    const double swept = d * (Area(FaceShape(body, side)) + Area(FaceShape(body, bottom)));
    const double volume = Volume(body);
    const std::vector<int> tags = AllTags(body);
    std::vector<Reblend> again(rounds.size());
    ChangeCall call;
    call.Add(side, Transform(Translation(-d, 0, 0)));
    call.Add(bottom, Transform(Translation(0, 0, -d)));
    for (size_t i = 0; i < rounds.size(); ++i)
        call.Add(rounds[i], again[i].change);
    ClearReport();
    ASSERT_EQ(call.Run(), 0) << LastReport().cause;
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    const double grown = Volume(body) - volume;
    // Both planes go into the body (their normals point away from the motion): it loses what they
    // sweep at their areas as read, and no more than a fifth again for what they and the rounds
    // between them gain along the moved edges (a ninth here).
    EXPECT_LT(grown, -swept);
    EXPECT_GT(grown, -1.2 * swept);
    // The corner sits on the round's new tangent line, 1 above the bottom and on the hub.
    LX_TAG_t ends[2] = {0, 0};
    ASSERT_EQ(LX_EDGE_ask_vertices(tangentLine, ends), 0);
    int seen = 0;
    for (LX_TAG_t v : ends) {
        LX_TAG_t point = 0;
        LX_POINT_sf_t sf{};
        ASSERT_EQ(LX_VERTEX_ask_point(v, &point), 0);
        ASSERT_EQ(LX_POINT_ask(point, &sf), 0);
        const double *p = sf.position.coord;
        if (p[1] < -38)
            continue; // the far end, at the rib's back
        ++seen;
        EXPECT_NEAR(p[0], -47 - d, 1e-6);
        EXPECT_NEAR(p[2], -63.4 - d, 1e-6);
        EXPECT_NEAR(std::hypot(p[1], p[2] + 32), 32, 1e-6);
    }
    EXPECT_EQ(seen, 1);
}

} // namespace
