// Corner balls roll on: on a real part, a floor plane moved along its normal with the rounds on
// it asked again as blends (as a drag asks), the small rounds that join it to a rib's nose roll
// again between the moved floor and the nose, and the balls where they meet the rounds along the
// end wall move to where they touch all their faces as before, step after step.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_edit.h>
#include <lithocore/lx_geometry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace kwmtest;

// Top's floor plane z = -47.5 (facing down) moved down by d, its rounds along the side and the
// end wall asked again as blends. Its small round beside the rib's nose (a cylinder of radius
// 7 that the round and its twin rest on in turn, so no blend to the request) rolls again between
// the floor and the nose; the corner balls at the end wall, each touching that round, the end
// wall's round and the torus about the nose, go to the one place where they touch all three:
// one radius above the floor and off the end wall, eight from the nose's axis. One step of d and
// two of d/2 end at the same volume, the body's faults as read, every tag live (under the
// sanitizers the one step alone).
TEST_F(ToolkitTest, CorpusCornerBallsRollOnAsTheFloorMoves)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int floor = FaceNear(body, -63.045, -93.171, -47.5, LX_CLASS_plane);
    const int side = FaceNear(body, -63.045, -88.464, -47.793, LX_CLASS_cyl);
    const int end = FaceNear(body, -63.045, -97.878, -47.207, LX_CLASS_cyl);
    ASSERT_NE(floor, 0);
    ASSERT_NE(side, 0);
    ASSERT_NE(end, 0);
    // The balls by the two noses, each with the torus about its nose.
    struct Corner {
        int ball, torus;
        double away; // which side of the nose's axis the ball lies on
    };
    std::vector<Corner> corners;
    struct Near {
        double ball, torusX, torusZ, away;
    };
    for (const Near &n : {Near{-88.232, -88.404, -43.520, 1}, Near{-37.858, -37.712, -43.650, -1}}) {
        corners.push_back({FaceNear(body, n.ball, -97.878, -46.951, LX_CLASS_sphere),
                           FaceNear(body, n.torusX, -97.878, n.torusZ, LX_CLASS_torus), n.away});
        ASSERT_NE(corners.back().ball, 0);
        ASSERT_NE(corners.back().torus, 0);
    }
    const double d = 0.855497;
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    LX_VECTOR_t normal{};
    double offset = 0;
    FacePlane(floor, &normal, &offset);
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const double volume = Volume(body);
    auto move = [&](double by, double to) {
        ClearReport();
        ChangeCall call;
        call.Add(floor, Transform(Translation(-by * normal.coord[0], -by * normal.coord[1], -by * normal.coord[2])));
        call.Add(side, reblend);
        call.Add(end, reblend);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectPlane(floor, normal.coord[0], normal.coord[1], normal.coord[2], offset - to);
        for (const Corner &c : corners) {
            // One radius off the moved floor, on the centre circle of the torus about the nose
            // (so off the end wall and the nose as before), on its side of the nose.
            const LX_TORUS_sf_t nose = TorusOf(c.torus);
            const LX_SPHERE_sf_t ball = SphereOf(c.ball);
            const double *o = nose.basis_set.location.coord, *p = ball.basis_set.location.coord;
            EXPECT_NEAR(ball.radius, 1, 1e-12);
            EXPECT_NEAR(std::abs(p[0] * normal.coord[0] + p[1] * normal.coord[1] + p[2] * normal.coord[2] -
                                 (offset - to)),
                        1, 1e-7);
            EXPECT_NEAR(p[1], o[1], 1e-7);
            EXPECT_NEAR(std::hypot(p[0] - o[0], p[2] - o[2]), nose.major_radius, 1e-7);
            EXPECT_GT(c.away * (p[0] - o[0]), 0);
        }
    };
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    {
        SCOPED_TRACE("one step");
        move(d, d);
    }
    const double once = Volume(body);
    EXPECT_LT(once, volume); // the floor goes into the body
#if defined(__SANITIZE_ADDRESS__)
    return; // each step costs ten times as much under the sanitizers: the one step only
#endif
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        move(d / 2, k * d / 2);
    }
    EXPECT_NEAR(Volume(body), once, 1e-9 * volume);
}
