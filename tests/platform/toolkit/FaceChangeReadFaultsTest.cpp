// A fault a part has as read, carried along: Top's end wall holds a short free-form edge that
// crosses itself in the wall's plane (a fault of the file; the part fails the body check as
// read). Moving the large nose cylinder beside it across its axis carries that edge whole by the
// same translation, and the wall's check must not refuse the change for the file's fault.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_edit.h>
#include <lithocore/lx_geometry.h>
#include <lithocore/lx_query.h>
#include <lithocore/lx_state.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

// Top's nose cylinder (radius 91.5, its axis along y at x = -107.6) moved by d along x, its
// rounds to the side wall and the end wall asked again as blends (as a drag of the cylinder
// asks). Each step: the body's faults are those as read, every tag live, the axis where it was
// sent and the radius kept. The cylinder bounds the part's hollow, so the part loses about d
// times the face's span seen along x; the first half step loses half of it (to the rounds'
// share), and one step and two half steps end at the same volume (under the sanitizers the one
// step alone).
TEST_F(ToolkitTest, CorpusWallKeepsItsSelfCrossingEdgeAsTheNoseMoves)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int nose = FaceNear(body, -15.5449, -93.1763, 0.0038, LX_CLASS_cyl);
    const int side = FaceNear(body, -15.2520, -88.4642, 0.0038, LX_CLASS_torus);
    const int end = FaceNear(body, -15.8349, -97.8813, 0.0039, LX_CLASS_torus);
    ASSERT_NE(nose, 0);
    ASSERT_NE(side, 0);
    ASSERT_NE(end, 0);
    const LX_CYL_sf_t was = CylinderOf(nose);
    ASSERT_NEAR(std::abs(was.basis_set.axis.coord[1]), 1, 1e-9);
    LX_BOX_t box{};
    ASSERT_EQ(LX_TOPOL_find_box(nose, &box), 0);
    const double seen = (box.coord[4] - box.coord[1]) * (box.coord[5] - box.coord[2]);
    const double d = 0.855497;
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    ASSERT_FALSE(asRead.empty());
    const double volume = Volume(body);
    auto move = [&](double by, double to) {
        ClearReport();
        ChangeCall call;
        call.Add(nose, Transform(Translation(by, 0, 0)));
        call.Add(side, reblend);
        call.Add(end, reblend);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        const LX_CYL_sf_t is = CylinderOf(nose);
        EXPECT_NEAR(is.radius, was.radius, 1e-9);
        EXPECT_NEAR(std::abs(is.basis_set.axis.coord[1]), 1, 1e-12);
        EXPECT_NEAR(is.basis_set.location.coord[0], was.basis_set.location.coord[0] + to, 1e-7);
        EXPECT_NEAR(is.basis_set.location.coord[2], was.basis_set.location.coord[2], 1e-7);
    };
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    {
        SCOPED_TRACE("one step");
        move(d, d);
    }
    const double once = Volume(body);
    EXPECT_GT(volume - once, 0.5 * d * seen);
    EXPECT_LT(volume - once, 2 * d * seen);
#if defined(__SANITIZE_ADDRESS__)
    return; // each step costs ten times as much under the sanitizers: the one step only
#endif
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        move(d / 2, k * d / 2);
        if (k == 1) {
            EXPECT_NEAR(volume - Volume(body), (volume - once) / 2, 0.01 * (volume - once));
        }
    }
    EXPECT_NEAR(Volume(body), once, 1e-9 * volume);
}
