// A rolled round ending at the moved face's seam keeps its end there. On Bottom, a drag of the
// round between the boss and the side plane moves the boss 0.41 across its axis (0.064 of it
// along its foot round at the seam) and the side plane 0.41 out, the eight rounds about them made
// again. The boss's foot round is split at the boss's seam into two rolled rounds, their shared arc
// the section through the seam. The arc stayed in its old plane while the seam went on with the
// boss, 0.060 off the corner where the seam, both contacts and the arc meet: the change was
// refused as a new edge at the arc (and, tried first, as a lost tangency by the patch beside).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

using namespace kwmtest;

// The drag's first step and half of it, each from the body as read: its faults as read, every tag
// live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge covering
// a gap wider than it held, and the body as read again after each.
TEST_F(ToolkitTest, CorpusBossMovedAlongItsFootRoundsSplitAtItsSeamCarriesTheirArc)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    struct Moved {
        std::array<double, 3> at;
        int cls;
        std::array<double, 12> solved;
    };
    const std::vector<Moved> moved = {
        {{-45.815810800, -183.171297792, 55.259340118},
         LX_CLASS_cyl,
         {1, 3.8038414575765842e-23, 4.3888362553592896e-16, 0.063954996413293941, -3.8038414354641319e-23, 1,
          -5.0383407241356323e-16, 0.40508835224392215, -4.3888362553592896e-16, 5.0383407241356323e-16, 1,
          -4.8283936848747544e-09}},
        {{-61.544910109, -153.764435862, 54.784492998},
         LX_CLASS_plane,
         {1, -1.6204244701038119e-15, 4.3888362553592906e-16, 0.40673803939133535, 1.6204244701038119e-15, 1,
          -1.2233864451265663e-22, 9.9475983006414026e-14, -4.3888362553592906e-16, 1.2233864522383441e-22, 1,
          -3.0707895053715126e-08}}};
    const std::vector<RoundAt> &rounds = BottomBossRounds();
    std::vector<int> faces, again;
    for (const Moved &m : moved) {
        faces.push_back(FaceNear(body, m.at[0], m.at[1], m.at[2], m.cls));
        ASSERT_NE(faces.back(), 0);
    }
    for (const RoundAt &r : rounds) {
        again.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(again.back(), 0);
    }
    // What the boss and the side plane sweep (each one's move against its outward area).
    double swept = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        const std::array<double, 12> &m = moved[i].solved;
        swept += gp_Vec(m[3], m[7], m[11]).Dot(AreaVector(FaceShape(body, faces[i])));
    }
    ASSERT_NE(swept, 0);
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<std::pair<int, int>, double> coarse = AnglesByCurves(body, smooth, 512);
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, smooth, 2048);
    const std::map<int, EdgeCover> covers = EdgeCovers(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend remade;
    std::vector<double> grown;
    for (double k : {1.0, 0.5}) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        for (size_t i = 0; i < faces.size(); ++i) {
            const int motion = SolvedMotion(moved[i].solved, k);
            ASSERT_NE(motion, 0);
            call.Add(faces[i], Transform(motion));
        }
        for (int r : again)
            call.Add(r, remade.change);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        ExpectAsSmoothByCurves(body, coarse, 512);
        ExpectAsSmoothByCurves(body, fine, 2048);
        ExpectNoGapPastWhatItHeld(body, covers);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    ASSERT_EQ(grown.size(), 2u);
    // The boss sweeps 453 out of the body and the side plane 100 into it; the patches beside the
    // boss, reshaped, go part of the way with it, so the body loses less than the two sweep (0.37
    // of it), and half the step loses half as much.
    EXPECT_LT(grown[0], 0);
    EXPECT_GT(grown[0], swept);
    EXPECT_NEAR(grown[1] / grown[0], 0.5, 0.015);
}
