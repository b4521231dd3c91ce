// A free-form round rolled again reaches past its ends as far as the moved face goes, not only a
// share of its own length. Here Bottom's two planes beside the boss move as the solver moves them
// for a drag of the round between them (one 0.38 up, one 0.38 in), the eight rounds about them
// made again; the boss goes with them and its foot rounds, 0.5 long, are rolled again. Each foot
// round reached 0.075 past its ends, and the corner patch across one's end, whose edge must go
// further on, was aimed at the round's end instead and missed its first step by 0.31 where it
// may miss 0.04: the change was refused. The foot rounds rest on the step floor's cylinder as
// read, and that stays, as does the boss: carried on past the patches beside a round rolled on it,
// the cylinder went 0.386 off its axis at the drag's step.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

using namespace kwmtest;

// Two steps, each valid with every tag live, every free-form pair as smooth as read at 512 and at
// 2048 points an edge, no edge covering a gap past what it held, the cylinder under the foot
// rounds and the boss where they were, the body as read after each; or refused with the body as
// before.
TEST_F(ToolkitTest, CorpusBossFootRoundsRolledAgainReachTheCornerPatchesPastTheirEnds)
{
    FacesDrag drag;
    drag.movedClass = LX_CLASS_plane;
    drag.moved = {{{-63.039871031, -145.671304302, 44.638118522}, {-8.6060694570733176e-08, -0.033243293823574049, 0.37997193742023683}},
                  {{-64.544910109, -153.764435072, 54.784492470}, {-0.38142337344595489, -1.4210854715202004e-14, 2.879679291925536e-08}}};
    drag.solved = {{1, 2.0145605899598393e-16, -2.3026495918462553e-15, -8.6060694570733176e-08, -2.0145605899598415e-16,
                    1, -9.1943637002829518e-17, -0.033243293823574049, 2.3026495918462553e-15, 9.1943637002829986e-17,
                    1, 0.37997193742023683},
                   {1, 1.5594245723714637e-16, -2.0013299853728142e-15, -0.38142337344595489, -1.5594245723714637e-16, 1,
                    1.1773328703789372e-23, -1.4210854715202004e-14, 2.0013299853728142e-15, -1.1773328391697056e-23, 1,
                    2.879679291925536e-08}};
    drag.rounds = BottomStepFloorRounds();
    drag.rounds.push_back({{-64.790873186, -165.771273295, 54.784492488}, LX_CLASS_cyl});
    drag.rounds.push_back({{-64.252016785, -153.148050503, 56.178814274}, LX_CLASS_cyl});
    drag.curvePoints = 2048; // and at 512
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    std::vector<int> kept = BottomBoss(bodies[0]);
    kept.push_back(FaceNear(bodies[0], -52.917899610, -197.109931698, 55.259340654, LX_CLASS_cyl));
    drag.onMade = CylindersStayOnTheirAxes(kept);
    std::vector<double> grown;
    std::vector<bool> made;
    double swept = 0;
    RunFacesDrag(bodies[0], drag, {1, 2}, &grown, &swept, &made);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 2u);
    // The planes move out of the body, the rounds and patches beside them with them: it grows by
    // more than the planes sweep and less than twice that, and at twice the motion by twice as
    // much within a fiftieth.
    ASSERT_GT(swept, 0);
    for (size_t i = 0; i < grown.size(); ++i)
        if (made[i]) {
            EXPECT_GT(grown[i], (i + 1) * swept) << grown[i] << " " << swept;
            EXPECT_LT(grown[i], 2 * (i + 1) * swept) << grown[i] << " " << swept;
        }
    if (made[0] && made[1])
        EXPECT_NEAR(grown[1], 2 * grown[0], 2e-2 * std::abs(grown[1]));
}
