// A cylinder beside a free-form round or corner patch is a wall the face rests on when it is much
// wider than the face bends there: a drag of a face beside the round leaves it where it is, and the
// round and its corner patches slide along it instead of carrying it (and all that rests on it).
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

namespace {

void ExpectSameCylinder(const LX_CYL_sf_t &is, const LX_CYL_sf_t &was)
{
    EXPECT_NEAR(is.radius, was.radius, 1e-12);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(is.basis_set.location.coord[i], was.basis_set.location.coord[i], 1e-9);
        EXPECT_NEAR(is.basis_set.axis.coord[i], was.basis_set.axis.coord[i], 1e-12);
    }
}

} // namespace

// Top's plane beside the boss (radius 17.5, its axis along y) moved by d along its normal, its
// three rounds asked again as blends. The free-form round between the plane and the boss (radius
// about 1) rests on the boss, so the boss and the faces beyond it stay: the round and its two
// corner patches slide along the boss's axis with the plane. Each step: the body's faults as read,
// every tag live, the plane where it was sent, the boss as it was, the round meeting the plane and
// the boss along their edges as it did. One step and two half steps end at the same volume, the
// body losing more than the plane's area times d (the rounds' share on top); under the
// sanitizers the one step alone.
TEST_F(ToolkitTest, CorpusRoundBesideTheBossSlidesAlongItAsThePlaneMoves)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int plane = FaceNear(body, -45.1237, -59.8855, -24.8141, LX_CLASS_plane);
    const int boss = FaceNear(body, -63.0449, -46.9772, 0, LX_CLASS_cyl);
    const int round = FaceNear(body, -52.7660, -34.1384, -14.2225, LX_CLASS_bsurf);
    const std::vector<int> rounds = {FaceNear(body, -36.4330, -87.4337, -36.8472, LX_CLASS_cyl),
                                     FaceNear(body, -44.0137, -60.0648, -24.0340, LX_CLASS_cyl),
                                     FaceNear(body, -46.2556, -60.0490, -25.6236, LX_CLASS_cyl)};
    ASSERT_NE(plane, 0);
    ASSERT_NE(boss, 0);
    ASSERT_NE(round, 0);
    const LX_CYL_sf_t bossWas = CylinderOf(boss);
    ASSERT_NEAR(bossWas.radius, 17.5265, 1e-3);
    ASSERT_NEAR(std::abs(bossWas.basis_set.axis.coord[1]), 1, 1e-9);
    const double d = 0.855497;
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    LX_VECTOR_t normal{};
    double offset = 0;
    FacePlane(plane, &normal, &offset);
    const double area = Amount(plane, 1e-6);
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const double volume = Volume(body);
    // The round meets the boss as the file has it (tangent to about 1e-6 rad), and so it stays.
    const Meeting asMet[2] = {Along(FaceShape(body, round), FaceShape(body, plane)),
                              Along(FaceShape(body, round), FaceShape(body, boss))};
    ASSERT_LT(asMet[1].angle, 1e-5);
    auto move = [&](double by, double to) {
        ClearReport();
        ChangeCall call;
        call.Add(plane, Transform(Translation(-by * normal.coord[0], -by * normal.coord[1], -by * normal.coord[2])));
        for (int r : rounds)
            call.Add(r, reblend);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectPlane(plane, normal.coord[0], normal.coord[1], normal.coord[2], offset - to);
        ExpectSameCylinder(CylinderOf(boss), bossWas);
        for (size_t k = 0; k < 2; ++k) {
            const Meeting m = Along(FaceShape(body, round), FaceShape(body, k == 0 ? plane : boss));
            EXPECT_LE(m.off, asMet[k].off + 1e-9);
            EXPECT_LE(m.angle, asMet[k].angle + 1e-9);
        }
    };
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    {
        SCOPED_TRACE("one step");
        move(d, d);
    }
    // The plane goes into the body; the rounds that slide with it add their share.
    const double once = Volume(body);
    EXPECT_GT(volume - once, area * d);
    EXPECT_LT(volume - once, 3 * area * d);
#if defined(__SANITIZE_ADDRESS__)
    return; // each step costs several times as much under the sanitizers: the one step only
#endif
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        move(d / 2, k * d / 2);
    }
    EXPECT_NEAR(Volume(body), once, 1e-9 * volume);
}
