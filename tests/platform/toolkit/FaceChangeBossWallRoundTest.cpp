// A round between a boss and a free-form wall that runs straight along it (an arm's side
// rounded to the boss at its end) rolls on the two again as the boss moves across its axis: in
// the section across the axis its centre lies the radius off the wall and the boss's radius
// plus its own from the boss's axis. The wall stays where it is (the round's motion does not
// carry it: a wall curved in plan would come off its place), and where the ball rolls on past
// the wall's end (the wall's surface ends where the round touched it) the wall grows to meet it.
//
// The expected body is the same arm made with its boss at the new place and its wall a plane.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <gp_Pnt.hxx>

#include <cmath>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

using FaceChangeBossWallRound = ToolkitTest;

// The boss as made, its radius, the rounds' radius, and the radius of the arm's bulging front
// wall (about the vertical axis through (kWallX, wall)).
const double kBossX = 48, kBossY = 10, kBoss = 12, kRound = 2, kWallX = 24;

// The round's axis beside the front wall, outside the arm, for the boss about (x, y): the radius
// off both; on the line y = -radius for a flat front, else on the circles about the wall's and
// the boss's axes, of their two meeting points the one on the arm's side of the boss.
gp_Pnt RoundAxis(double x, double y, double wall)
{
    const double r1 = kBoss + kRound;
    if (wall <= 0)
        return gp_Pnt(x - std::sqrt(r1 * r1 - (y + kRound) * (y + kRound)), -kRound, 0);
    const double r0 = wall + kRound;
    const double dx = x - kWallX, dy = y - wall, d = std::hypot(dx, dy);
    const double along = (r0 * r0 - r1 * r1 + d * d) / (2 * d), off = std::sqrt(r0 * r0 - along * along);
    const double mx = kWallX + along * dx / d, my = wall + along * dy / d;
    const gp_Pnt a(mx + off * dy / d, my - off * dx / d, 0), b(mx - off * dy / d, my + off * dx / d, 0);
    return a.X() < b.X() ? a : b;
}

// The cylinder face of the round's radius whose axis passes nearest the point.
int RoundNear(int body, const gp_Pnt &axis)
{
    int best = 0;
    double nearest = 0.5;
    for (int f : FacesOfClass(body, LX_CLASS_cyl)) {
        const LX_CYL_sf_t c = CylinderOf(f);
        const double d = std::hypot(c.basis_set.location.coord[0] - axis.X(), c.basis_set.location.coord[1] - axis.Y());
        if (std::abs(c.radius - kRound) < 1e-6 && d < nearest)
            nearest = d, best = f;
    }
    return best;
}

// Whether the point lies on the front wall as made.
double OffWall(const LX_VECTOR_t &p, double wall)
{
    return wall <= 0 ? std::abs(p.coord[1]) : std::abs(std::hypot(p.coord[0] - kWallX, p.coord[1] - wall) - wall);
}

// The boss moved across its axis, its round asked again at its radius (as a drag asks): valid,
// every tag kept, the round rolled to touch the boss and the wall as before, the wall a B-spline
// face where it was, and the volume of the same arm made with the boss there. A flat wall grows
// exactly where the ball rolls past its end. A bulging one grows along its end's tangent, not
// along the cylinder it was made from: there the round and the wall's grown edges are held to
// within what the grown wall leaves that cylinder by (s^2 / 2R where it grew by s).
TEST_F(FaceChangeBossWallRound, ARoundBetweenABossAndAFreeFormWallRollsAsTheBossMoves)
{
    struct Case {
        const char *what;
        double wall, dx, dy;
        bool grows;
    };
    const Case cases[] = {{"a flat wall, the boss away from the arm: the ball rolls past the wall's end", 0, 0.5, 0, true},
                          {"a flat wall, the boss into the arm", 0, -0.5, 0, false},
                          {"a bulging wall, the boss into the arm", 60, -0.5, 0, false},
                          {"a bulging wall, the boss into the arm and towards the wall", 60, -0.3, -0.4, false},
                          {"a bulging wall, the boss away from the arm: the wall grows along its tangent", 60, 0.5, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LX_TAG_t body = BossArmBlock(kBossX, kBossY, c.wall, true);
        ASSERT_NE(body, 0);
        const int wall = FaceNear(body, kWallX, 0, 5, LX_CLASS_bsurf);
        const int boss = FaceNear(body, kBossX + kBoss, kBossY, 5, LX_CLASS_cyl);
        const gp_Pnt was = RoundAxis(kBossX, kBossY, c.wall);
        const int round = RoundNear(body, was);
        ASSERT_TRUE(wall && boss && round);
        ExpectCylinder(round, was.X(), was.Y(), kRound);
        ChangeCall call;
        call.Add(boss, Transform(Translation(c.dx, c.dy, 0)));
        KWM_FACE_change_blend_o_s ball = RollingBall();
        KWM_FACE_change_s blend = Kind(KWM_change_blend_c);
        blend.options = &ball;
        call.Add(round, blend);
        ASSERT_TRUE(call.RunExpecting(true, body));
        const gp_Pnt now = RoundAxis(kBossX + c.dx, kBossY + c.dy, c.wall);
        // What the grown wall may leave its cylinder by (a tenth more, the grown length being
        // the round's motion): 0 where it is flat or did not grow.
        const double grown = c.grows ? now.Distance(was) : 0;
        const double slack = c.wall > 0 ? 1.1 * grown * grown / (2 * c.wall) : 0;
        if (slack == 0) {
            ExpectCylinder(round, now.X(), now.Y(), kRound);
        } else {
            const LX_CYL_sf_t rolled = CylinderOf(round);
            EXPECT_NEAR(rolled.radius, kRound, 1e-9);
            EXPECT_LT(std::hypot(rolled.basis_set.location.coord[0] - now.X(), rolled.basis_set.location.coord[1] - now.Y()),
                      2 * slack);
        }
        ExpectCylinder(boss, kBossX + c.dx, kBossY + c.dy, kBoss);
        EXPECT_EQ(SurfaceClass(wall), LX_CLASS_bsurf);
        for (const LX_VECTOR_t &p : EdgePoints(wall))
            EXPECT_LT(OffWall(p, c.wall), 1e-7 + slack);
        const LX_TAG_t expected = BossArmBlock(kBossX + c.dx, kBossY + c.dy, c.wall, false);
        ASSERT_NE(expected, 0);
        const double want = Volume(expected);
        // The sliver between the grown wall and the cylinder, over the arm's height, on the
        // length the wall grew and as much again where the round sits.
        EXPECT_NEAR(Volume(body), want, 1e-8 * want + 10 * 2 * grown * 2 * slack);
        LX_TAG_t gone[2] = {body, expected};
        LX_ENTITY_delete(2, gone);
    }
}

} // namespace
