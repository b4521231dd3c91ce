// A free-form round rolled again between a moved face and the face it rests on, where a piece of
// the same blend lies past the round's end (the round split across, both pieces on one surface):
// that piece is no second face for the round to rest on.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kwmtest;

namespace {

// The ridge's radius and axis, and the rounds' radius, as RidgeBlock makes them.
constexpr double kRidge = 8, kAxisY = 20, kAxisZ = 26, kRound = 2;

} // namespace

// The ridge raised or lowered: the front round (a b-spline face, whole, or split across into two
// faces on its one surface) rolls again between the moved ridge and the top, which stays. The body
// is the one made with the ridge there: the same volume, and the round's edges on the analytic
// round between the top and the moved ridge.
TEST_F(ToolkitTest, FaceChangeFreeFormRoundRollsAgainPastThePieceBeyondItsEnd)
{
    struct Case {
        bool split;
        double dz;
    };
    for (const Case &c : {Case{false, 0.5}, Case{true, 0.5}, Case{true, -0.75}}) {
        SCOPED_TRACE(testing::Message() << (c.split ? "split" : "whole") << " by " << c.dz);
        const int body = RidgeBlock(0, true, c.split);
        const int expected = RidgeBlock(c.dz, false);
        ASSERT_NE(body, 0);
        ASSERT_NE(expected, 0);
        const std::vector<int> rounds = FacesOfClass(body, LX_CLASS_bsurf);
        ASSERT_EQ(rounds.size(), c.split ? 2u : 1u);
        const int ridge = FaceNear(body, 30, kAxisY, kAxisZ + kRidge, LX_CLASS_cyl);
        ASSERT_NE(ridge, 0);
        ASSERT_NEAR(CylinderOf(ridge).radius, kRidge, 1e-9);
        const std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(ridge, Transform(Translation(0, 0, c.dz)));
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        for (int f : rounds)
            EXPECT_EQ(SurfaceClass(f), LX_CLASS_bsurf);
        const LX_CYL_sf_t moved = CylinderOf(ridge);
        EXPECT_NEAR(moved.radius, kRidge, 1e-12);
        EXPECT_NEAR(moved.basis_set.location.coord[1], kAxisY, 1e-12);
        EXPECT_NEAR(moved.basis_set.location.coord[2], kAxisZ + c.dz, 1e-12);
        // The new round interpolates the ball's arcs: within a micrometre of the analytic one.
        EXPECT_NEAR(Amount(body, 1e-10), Amount(expected, 1e-10), 1e-7 * Amount(expected, 1e-10));
        // Each of its edges on the analytic round's cylinder: the radius from its axis.
        int made = 0;
        for (int f : FacesOfClass(expected, LX_CLASS_cyl))
            if (std::abs(CylinderOf(f).radius - kRound) < 1e-9 && CylinderOf(f).basis_set.location.coord[1] < kAxisY)
                made = f;
        ASSERT_NE(made, 0);
        const LX_CYL_sf_t analytic = CylinderOf(made);
        for (int round : rounds)
            for (const LX_VECTOR_t &p : EdgePoints(round))
                EXPECT_NEAR(std::hypot(p.coord[1] - analytic.basis_set.location.coord[1],
                                       p.coord[2] - analytic.basis_set.location.coord[2]),
                            kRound, 1e-6);
    }
}
