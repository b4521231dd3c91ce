// A free-form round rolled again between a moved face and the face it rests on, where a piece of
// the same blend lies past the round's end (the round split across, both pieces on one surface):
// that piece is no second face for the round to rest on. A corner piece cut off the round's end,
// touching the moved face at a point only and resting on the other face alone, rolls with it.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kwmtest;

namespace {

// The ridge's radius and axis, and the rounds' radius, as RidgeBlock makes them.
constexpr double kRidge = 8, kAxisY = 20, kAxisZ = 26, kRound = 2;

// The ridge of a RidgeBlock with a free-form front round (split, and the corner piece cut off,
// as asked) moved by dz: the change succeeds and the body is the one made with the ridge there.
// The same volume (the new round interpolates the ball's arcs: within a micrometre of the analytic
// one), the round's pieces b-spline faces with their edges on the analytic round's cylinder, and
// with tangent, the pieces tangent along every edge they meet the ridge, the top and each other.
void RollsAsTheRidgeMoves(bool split, bool corner, double dz, bool tangent)
{
    const int body = RidgeBlock(0, true, split, corner);
    const int expected = RidgeBlock(dz, false);
    ASSERT_NE(body, 0);
    ASSERT_NE(expected, 0);
    const std::vector<int> rounds = FacesOfClass(body, LX_CLASS_bsurf);
    ASSERT_EQ(rounds.size(), split ? 2u : 1u);
    const int ridge = FaceNear(body, 30, kAxisY, kAxisZ + kRidge, LX_CLASS_cyl);
    ASSERT_NE(ridge, 0);
    ASSERT_NEAR(CylinderOf(ridge).radius, kRidge, 1e-9);
    const std::vector<int> tags = AllTags(body);
    ChangeCall call;
    call.Add(ridge, Transform(Translation(0, 0, dz)));
    ASSERT_EQ(call.Run(), 0) << LastReport().cause;
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    for (int f : rounds)
        EXPECT_EQ(SurfaceClass(f), LX_CLASS_bsurf);
    const LX_CYL_sf_t moved = CylinderOf(ridge);
    EXPECT_NEAR(moved.radius, kRidge, 1e-12);
    EXPECT_NEAR(moved.basis_set.location.coord[1], kAxisY, 1e-12);
    EXPECT_NEAR(moved.basis_set.location.coord[2], kAxisZ + dz, 1e-12);
    EXPECT_NEAR(Amount(body, 1e-10), Amount(expected, 1e-10), 1e-7 * Amount(expected, 1e-10));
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
    if (!tangent)
        return;
    const int top = FaceNear(body, 30, 5, 30, LX_CLASS_plane);
    ASSERT_NE(top, 0);
    for (int round : rounds)
        for (int f : {ridge, top, rounds[0] == round ? rounds.back() : rounds[0]}) {
            const Meeting m = Along(FaceShape(body, round), FaceShape(body, f));
            if (f == round || (m.off == INFINITY && f == ridge && corner))
                continue; // the corner piece meets the ridge at a point
            EXPECT_LT(m.off, 1e-6) << "faces " << round << ", " << f;
            EXPECT_LT(m.angle, 1e-6) << "faces " << round << ", " << f;
        }
}

} // namespace

// The ridge raised or lowered: the front round (a b-spline face, whole, or split across into two
// faces on its one surface) rolls again between the moved ridge and the top, which stays.
TEST_F(ToolkitTest, FaceChangeFreeFormRoundRollsAgainPastThePieceBeyondItsEnd)
{
    struct Case {
        bool split;
        double dz;
    };
    for (const Case &c : {Case{false, 0.5}, Case{true, 0.5}, Case{true, -0.75}}) {
        SCOPED_TRACE(testing::Message() << (c.split ? "split" : "whole") << " by " << c.dz);
        RollsAsTheRidgeMoves(c.split, false, c.dz, false);
    }
}

// The same with a corner piece cut off the round's end (from where it leaves the ridge at x = 60
// to where it meets the top at x = 50): the piece touches the ridge at that point only and rests
// on the top alone, so it is no second support; it takes the rolled round's surface, its edge
// with the round carried to the same share of each ball's arc. Without it the change is refused
// (18027) as a round of two supports. Raised and lowered (under the sanitizers, lowered only).
TEST_F(ToolkitTest, FaceChangeFreeFormRoundRollsAgainWithTheCornerPieceCutOffItsEnd)
{
#if defined(__SANITIZE_ADDRESS__)
    for (double dz : {-0.75}) {
#else
    for (double dz : {0.5, -0.75}) {
#endif
        SCOPED_TRACE(testing::Message() << "by " << dz);
        RollsAsTheRidgeMoves(true, true, dz, true);
    }
}
