// Tori about a cylinder that only moves across its axis go with it by the same motion: a boss
// carried by a translation slides along the top it stands on with its base round, and the
// rounds of a real part's pad end made again as blends that only moved carry their corner tori
// exactly, step after step as a drag makes them.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

TEST_F(ToolkitTest, FaceChangeBossCarriedAcrossItsAxisTakesItsBaseRoundAlong)
{
    struct Case {
        double dx, dy;
    };
    for (const Case &c : {Case{3, 0}, Case{-2, 1.5}}) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const int body = BlockWithFilletedBoss(); // boss r 10 about (50, 30), base torus r 2
        ASSERT_NE(body, 0);
        const int boss = FaceNear(body, 60, 30, 45, LX_CLASS_cyl);
        const int base = FaceNear(body, 60.6, 30, 40.6, LX_CLASS_torus);
        ASSERT_NE(boss, 0);
        ASSERT_NE(base, 0);
        const double volume = Volume(body);
        const std::vector<int> tags = AllTags(body);
        // Two steps of half the motion each, the second on the body the first left.
        for (int step = 1; step <= 2; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            ChangeCall call;
            call.Add(boss, Transform(Translation(c.dx / 2, c.dy / 2, 0)));
            ASSERT_EQ(call.Run(), 0);
            EXPECT_TRUE(Valid(body));
            EXPECT_TRUE(AllLive(tags));
            EXPECT_NEAR(Volume(body), volume, 1e-9 * volume);
            const double k = step / 2.0;
            const LX_CYL_sf_t cyl = CylinderOf(boss);
            EXPECT_NEAR(cyl.radius, 10, 1e-9);
            const LX_TORUS_sf_t torus = TorusOf(base);
            EXPECT_NEAR(torus.major_radius, 12, 1e-9);
            EXPECT_NEAR(torus.minor_radius, 2, 1e-9);
            // Both still about one vertical axis, moved by the motion so far.
            for (const LX_VECTOR_t &at : {cyl.basis_set.location, torus.basis_set.location}) {
                EXPECT_NEAR(at.coord[0], 50 + k * c.dx, 1e-9);
                EXPECT_NEAR(at.coord[1], 30 + k * c.dy, 1e-9);
            }
            EXPECT_NEAR(torus.basis_set.location.coord[2], 42, 1e-9);
        }
    }
}

// Bottom's pad end (a plane facing up and out) moved by a translation along its normal, the
// rounds along its edges asked to be made again as blends at their radius, as a drag asks: each
// round only moves, the tori at its ends with it. In two steps, each on the body the last one
// left, as in one: each step leaves a valid body with every tag and the end plane where it was
// sent, and the two steps end at the volume the one step reaches.
TEST_F(ToolkitTest, CorpusPadEndRoundsCarryTheirToriStepAfterStep)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int end = FaceNear(body, -63.044916, -207.867678, -29.827824, LX_CLASS_plane);
    ASSERT_NE(end, 0);
    std::vector<int> rounds;
    for (const auto &p : {std::vector<double>{-64.252023, -207.741186, -29.563653},
                          std::vector<double>{-63.044917, -198.430164, -34.139822},
                          std::vector<double>{-61.837810, -207.741186, -29.563654},
                          std::vector<double>{-63.044916, -219.632600, -22.488436}}) {
        rounds.push_back(FaceNear(body, p[0], p[1], p[2], LX_CLASS_cyl));
        ASSERT_NE(rounds.back(), 0);
    }
    LX_VECTOR_t normal{};
    double offset = 0;
    FacePlane(end, &normal, &offset);
    const double step = 0.539415;
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    const std::vector<int> tags = AllTags(body);
    const double volume = Volume(body);
    auto move = [&](double by, double to) {
        ClearReport();
        ChangeCall call;
        call.Add(end, Transform(Translation(by * normal.coord[0], by * normal.coord[1], by * normal.coord[2])));
        for (int r : rounds)
            call.Add(r, reblend);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        LX_VECTOR_t n{};
        double at = 0;
        FacePlane(end, &n, &at);
        EXPECT_NEAR(at, to, 1e-9);
    };
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    {
        SCOPED_TRACE("one step");
        move(2 * step, offset + 2 * step);
    }
    const double once = Volume(body);
    EXPECT_GT(once, volume); // outwards: the body grows
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        move(step, offset + k * step);
    }
    EXPECT_NEAR(Volume(body), once, 1e-9 * volume);
}
