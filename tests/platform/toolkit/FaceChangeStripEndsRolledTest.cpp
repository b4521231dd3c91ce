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

#include <cmath>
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
    const std::function<void()> wallStays = CylindersStayOnTheirAxes({wall});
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
        &grown, false,
        [&] {
            wallStays();
            const std::vector<gp_Vec> normals = NormalsAcross(FaceShape(body, round));
            ASSERT_EQ(normals.size(), 17u);
            for (size_t i = 2; i < normals.size(); ++i)
                EXPECT_GT(normals[i].Angle(normals[0]), normals[i - 1].Angle(normals[0])) << "at " << i;
        });
    ASSERT_EQ(grown.size(), steps.size());
    // The cylinder moves out of the body, the rounds and patches beside it with it: it grows by
    // more than the cylinder sweeps and less than twice that, and at twice the motion by twice as
    // much within a fiftieth.
    ExpectBetweenOnceAndTwiceSwept(grown, steps, swept);
    EXPECT_NEAR(grown[1], 2 * grown[0], 2e-2 * std::abs(grown[1]));
}
