// A seam from a ring to a ring is no edge of the body's: Open CASCADE needs it on a closed face the
// body's loops do not cut. On Bottom, a boss (r 16.81) moved 0.54 across its axis carries its
// seam, and the ring where it meets the round the change leaves at its top (a torus on the same
// axis) takes the end of the boss's carried seam along. The round's own seam, from its ring to
// the hole above, ended 0.54 off it, and the change was refused as asking a new edge there; bent
// on the round, the seam meets it, and the ring (a new periodic curve, parameterised unlike the
// circle it replaces) runs its whole curve again.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <lithocore/lx_testing.h>

#include <BRep_Tool.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kwmtest;

namespace {

// The boss: its axis along z through (-63.0449, -183.1713), its radius.
int Boss(int body)
{
    for (int f : zem::fixtures::Faces(body)) {
        const auto c = Handle(Geom_CylindricalSurface)::DownCast(BRep_Tool::Surface(FaceShape(body, f)));
        if (!c.IsNull() && std::abs(c->Radius() - 16.80687) < 1e-4 && std::abs(c->Location().X() + 63.0449) < 1e-3 &&
            std::abs(c->Location().Y() + 183.1713) < 1e-3)
            return f;
    }
    return 0;
}

} // namespace

// The table's step (0.54 along x), half of it and twice it, each from the body as read, as
// RunCorpusSteps has them. The boss moves sideways: it sweeps nothing to first order, and the
// body changes as the square of the step (the round and the hole's wall cut it unevenly), the
// whole step four times the half and twice it four times the whole. The ring's parameter curve on
// the moved boss strays from its curve between the points it was agreed at (2.7e-6 to 3.4e-6
// against the 1e-7 those points gave): each edge of the boss states a tolerance covering that.
TEST_F(ToolkitTest, CorpusBossMovedAcrossItsAxisBendsTheSeamOfTheRoundLeftAtItsTop)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int boss = Boss(body);
    ASSERT_NE(boss, 0);
    const gp_Vec by(0.53941402659460636, 0, 0);
    const double swept = by.Dot(AreaVector(FaceShape(body, boss)));
    const std::vector<double> steps{0.5, 1, 2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps, [&](ChangeCall &call, double k) { call.Add(boss, Transform(Translation(k * by.X(), 0, 0))); },
        &grown, false, EdgesStateWhatTheyCover(body, {boss}));
    ASSERT_EQ(grown.size(), steps.size());
    // V = a t + b t^2 from the half step and the whole: a is what the boss sweeps, and twice the
    // step lies on that trend within a hundredth.
    const double b = 2 * (grown[1] - 2 * grown[0]), a = grown[1] - b;
    EXPECT_GT(b, 0);
    EXPECT_NEAR(a, swept, 0.05 * b) << a << " " << b << " " << swept;
    EXPECT_NEAR(grown[2], 2 * a + 4 * b, 0.01 * std::abs(2 * a + 4 * b)) << a << " " << b;
}
