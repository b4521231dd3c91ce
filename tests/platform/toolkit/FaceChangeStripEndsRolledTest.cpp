// A free-form round that runs as a strip between a face the drag moves and one that stays, with a
// free-form corner patch across each end, rolls again between the two once the group solve by
// keep folds it, its corner patches solved to it after. Here Bottom's cylinder beside the round
// moves 0.54 along x as the solver moves it, the two rounds at its ends and the torus along it
// made again. The round declined to roll (its corner patches counted as faces it rests on), and
// solved by keep with them, held near its old shape, its section bent into an S: its normal
// turned sin 0.51 from the old one where the fold check allows 0.5, and the change was refused.
// Rolled, with the sections past its ends at three over the reach, its edge on the cylinder that
// stays ran 9.3e-4 off the corner placed on it, where the edge holds 7.2e-5.
#include "FaceChangeSupportTest.h"

#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

using namespace kwmtest;

namespace {

// The face's normals across it at the middle of its other parameter, from one side to the other:
// across is the direction whose middle iso-line is the shorter.
std::vector<gp_Vec> NormalsAcross(const TopoDS_Face &face)
{
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const Handle(Geom_Surface) s = BRep_Tool::Surface(face);
    auto isoLength = [&](bool alongU) {
        double length = 0;
        for (int k = 1; k <= 32; ++k) {
            auto at = [&](int i) {
                return alongU ? s->Value(u0 + (u1 - u0) * i / 32, 0.5 * (v0 + v1))
                              : s->Value(0.5 * (u0 + u1), v0 + (v1 - v0) * i / 32);
            };
            length += at(k - 1).Distance(at(k));
        }
        return length;
    };
    const bool acrossU = isoLength(true) < isoLength(false);
    std::vector<gp_Vec> normals;
    for (int i = 0; i <= 16; ++i) {
        const double u = acrossU ? u0 + (u1 - u0) * i / 16 : 0.5 * (u0 + u1);
        const double v = acrossU ? 0.5 * (v0 + v1) : v0 + (v1 - v0) * i / 16;
        gp_Pnt p;
        gp_Vec du, dv;
        s->D1(u, v, p, du, dv);
        const gp_Vec n = du.Crossed(dv);
        if (n.Magnitude() > 0)
            normals.push_back(n.Normalized());
    }
    return normals;
}

// A check of each step made: the wall stays on its axis as read, and the round's section is an arc
// (its normal turning ever further from the first side's).
std::function<void()> WallStaysAndRoundIsAnArc(int body, int wall, int round)
{
    const std::function<void()> wallStays = CylindersStayOnTheirAxes({wall});
    return [=] {
        wallStays();
        const std::vector<gp_Vec> normals = NormalsAcross(FaceShape(body, round));
        ASSERT_EQ(normals.size(), 17u);
        for (size_t i = 2; i < normals.size(); ++i)
            EXPECT_GT(normals[i].Angle(normals[0]), normals[i - 1].Angle(normals[0])) << "at " << i;
    };
}

} // namespace

// Two steps, each valid with every tag live, every free-form pair as smooth as read at 512 and at
// 2048 points an edge, no edge covering a gap past what it held, the cylinder the round rests on
// where it was, the round's section an arc (its normal turning ever further from the first side's),
// and the body as read after each.
TEST_F(ToolkitTest, CorpusCylinderDragRollsTheStripRoundBetweenItAndTheWallThatStays)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int moved = FaceNear(body, -53.044082163, -209.575655395, -0.018509928, LX_CLASS_cyl);
    const std::vector<int> rounds = {FaceNear(body, -61.328239913, -211.002842904, -10.109234299, LX_CLASS_cyl),
                                     FaceNear(body, -61.328238240, -211.002844408, 10.072214123, LX_CLASS_cyl),
                                     FaceNear(body, -53.037646918, -217.284563111, -0.018511212, LX_CLASS_torus)};
    const int round = FaceNear(body, -56.675, -202.99, -0.02, LX_CLASS_bsurf);
    const int wall = FaceNear(body, -51.45, -191.60, 3.5, LX_CLASS_cyl);
    ASSERT_NE(moved, 0);
    ASSERT_NE(round, 0);
    ASSERT_NE(wall, 0);
    for (int r : rounds)
        ASSERT_NE(r, 0);
    // The drag's motion, as the solver gives it.
    const double by = 0.53941402659460636;
    const double swept = by * AreaVector(FaceShape(body, moved)).X();
    const Reblend again;
    const std::vector<double> steps{1, 2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            call.Add(moved, Transform(Translation(k * by, 0, 0)));
            for (int r : rounds)
                call.Add(r, again.change);
        },
        &grown, false, WallStaysAndRoundIsAnArc(body, wall, round));
    ASSERT_EQ(grown.size(), steps.size());
    // The cylinder moves out of the body, the rounds and patches beside it with it: it grows by
    // more than the cylinder sweeps and less than twice that, and at twice the motion by twice as
    // much within a fiftieth.
    ExpectBetweenOnceAndTwiceSwept(grown, steps, swept);
    EXPECT_NEAR(grown[1], 2 * grown[0], 2e-2 * std::abs(grown[1]));
}

// Bottom's boss dragged by its class of rounds, as the solver moves it at the drag's second step:
// the cylinder under the strip round 0.79 along y (and 0.064 back along x), the two planes at the
// boss's ends 0.81 along -x, the 21 rounds about them made again. Solved by keep, the strip round
// folds, and the change is worked out once more with it rolled. Rolled too there, the boss's own
// round on that cylinder (whose corner patches the first working out had met by keep, unfolded)
// left those patches stalled at their edges with it, and the change was refused at the strip
// round's corner patch. Now only the round that folded rolls: the step completes valid and smooth,
// on the drag's trend, with the cylinder the strip round rests on as read and its section an arc.
TEST_F(ToolkitTest, CorpusBossDragRollsOnlyTheStripRoundThatFolded)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int cylinder = FaceNear(body, -46.212843097, -195.402700141, 3.499998729, LX_CLASS_cyl);
    const std::vector<int> planes = {FaceNear(body, -61.544915952, -199.671294987, -22.601844900, LX_CLASS_plane),
                                     FaceNear(body, -61.544911728, -210.699725751, 33.350664239, LX_CLASS_plane)};
    const std::vector<RoundAt> roundsAt = {
        {{-47.739058835, -194.106590380, 21.589641009}, LX_CLASS_torus},
        {{-50.399657830, -192.260242940, -22.006647256}, LX_CLASS_torus},
        {{-61.291454806, -204.169048675, -12.615422999}, LX_CLASS_cyl},
        {{-61.291452385, -204.169048391, 16.096913835}, LX_CLASS_cyl},
        {{-61.252023215, -178.464186433, -28.986421941}, LX_CLASS_cyl},
        {{-61.837810082, -187.799240306, -34.666993044}, LX_CLASS_cyl},
        {{-61.740812085, -198.411923825, -33.725288124}, LX_CLASS_torus},
        {{-61.308659773, -219.671296569, -14.163332677}, LX_CLASS_cyl},
        {{-61.837808671, -220.878404369, -15.983762900}, LX_CLASS_cyl},
        {{-61.252021914, -217.878402598, -11.753436364}, LX_CLASS_cyl},
        {{-61.974844790, -218.030033142, -21.613340258}, LX_CLASS_torus},
        {{-61.328239913, -211.002842904, -10.109234299}, LX_CLASS_cyl},
        {{-61.837809696, -207.741185780, -29.563653546}, LX_CLASS_cyl},
        {{-61.252022748, -187.451540766, -22.792893354}, LX_CLASS_cyl},
        {{-61.298948168, -200.571321881, 39.753751218}, LX_CLASS_cyl},
        {{-61.252019306, -201.973477387, 22.792893083}, LX_CLASS_cyl},
        {{-62.041617729, -210.783399052, 42.230220451}, LX_CLASS_cyl},
        {{-61.328238240, -211.002844408, 10.072214123}, LX_CLASS_cyl},
        {{-61.837805941, -220.878404364, 20.107060865}, LX_CLASS_cyl},
        {{-61.252020142, -217.878406141, 11.716414290}, LX_CLASS_cyl},
        {{-61.308657637, -219.671298607, 14.126310070}, LX_CLASS_cyl}};
    std::vector<int> rounds;
    for (const RoundAt &r : roundsAt)
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
    const int round = FaceNear(body, -56.675, -202.99, -0.02, LX_CLASS_bsurf);
    const int wall = FaceNear(body, -53.044082163, -209.575655395, -0.018509928, LX_CLASS_cyl);
    ASSERT_NE(cylinder, 0);
    ASSERT_NE(round, 0);
    ASSERT_NE(wall, 0);
    for (int f : planes)
        ASSERT_NE(f, 0);
    for (int r : rounds)
        ASSERT_NE(r, 0);
    // The step's motions, as the solver gives them.
    const std::array<double, 3> underBy = {-0.063960020861642874, 0.79054199494601107, 4.8288768539350713e-09};
    const std::array<double, 3> planesBy = {-0.80538787221545505, -2.8421709430404007e-13, 6.0805099176895641e-08};
    const Reblend again;
    std::vector<double> grown;
    RunCorpusSteps(
        body, {1},
        [&](ChangeCall &call, double) {
            call.Add(cylinder, Transform(Translation(underBy[0], underBy[1], underBy[2])));
            for (int f : planes)
                call.Add(f, Transform(Translation(planesBy[0], planesBy[1], planesBy[2])));
            for (int r : rounds)
                call.Add(r, again.change);
        },
        &grown, false, WallStaysAndRoundIsAnArc(body, wall, round));
    ASSERT_EQ(grown.size(), 1u);
    // On the trend V = a t + b t^2 of the same drag a quarter and half as far (the body 412.54 and
    // 822.27 smaller), within a hundredth.
    const double trend = 6 * -822.271991 - 8 * -412.542812;
    EXPECT_NEAR(grown[0], trend, 1e-2 * std::abs(trend));
}
