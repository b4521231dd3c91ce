// A patch whose surface keeps a knot a few thousandths of its box from an end reshapes as one
// piece there. On Bottom, a step floor (3,175 mm^2, lowered half a unit) and a rib's top moved
// as the solver moves them, the eight rounds about them made again, the faces given in the
// solver's order (each plane followed by its rounds). The degree-nine patch beside the boss (its
// first span 0.012 of 5.34 long, eight pole rows in it) was given nodes of its own beside the
// boss, those rows parted freely, and its normal twisted 7e-3 rad within the span, off the boss:
// the group was refused.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

// Two steps, each from the body as read: its faults as read, every tag live, every free-form pair
// as smooth as read at 512 and at 2048 points an edge, no edge covering a gap wider than it held;
// the body as read again after each.
TEST_F(ToolkitTest, CorpusPatchWithAThinEndSpanReshapesItAsOnePiece)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const FacesDrag drag = BottomStepFloorAndRibTopDrag();
    std::vector<int> faces, again;
    for (const FacesDrag::Moved &m : drag.moved) {
        faces.push_back(FaceNear(body, m.at[0], m.at[1], m.at[2]));
        ASSERT_NE(faces.back(), 0);
    }
    for (const RoundAt &r : drag.rounds) {
        again.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(again.back(), 0);
    }
    // What the planes sweep at the first step (each face's area times its move along its outward
    // normal).
    double swept = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        LX_VECTOR_t normal;
        double offset = 0;
        FacePlane(faces[i], &normal, &offset);
        const std::array<double, 12> &m = drag.solved[i];
        swept += Area(FaceShape(body, faces[i])) * (normal.coord[0] * m[3] + normal.coord[1] * m[7] + normal.coord[2] * m[11]);
    }
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<std::pair<int, int>, double> coarse = AnglesByCurves(body, smooth, 512);
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, smooth, 2048);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend remade;
    std::vector<double> grown;
    for (double k : {1.0, 2.0}) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        const std::map<int, EdgeCover> covers = EdgeCovers(body);
        // The floor, its six rounds, the rib's top, its two.
        ChangeCall call;
        for (size_t i = 0; i < faces.size(); ++i) {
            const int motion = SolvedMotion(drag.solved[i], k);
            ASSERT_NE(motion, 0);
            call.Add(faces[i], Transform(motion));
            for (size_t r = i == 0 ? 0 : 6; r < (i == 0 ? 6 : again.size()); ++r)
                call.Add(again[r], remade.change);
        }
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
    ASSERT_NE(swept, 0);
    ASSERT_EQ(grown.size(), 2u);
    // The floor goes down into the body, its rounds with it: the body loses what the planes sweep
    // and a quarter more (the rounds' strips about the floor), 1.27 of it at each step.
    for (size_t i = 0; i < grown.size(); ++i) {
        EXPECT_GT(grown[i] / ((i + 1) * swept), 1.2) << grown[i] << " " << swept;
        EXPECT_LT(grown[i] / ((i + 1) * swept), 1.35) << grown[i] << " " << swept;
    }
}

// Where tying the thin span's rows by their own nodes fails too, the span moves wholly as its end
// row. On Bottom, the drag of the round between the boss and the side plane (see
// FaceChangeSeamEndsTest.cpp) at its whole motion as the solver gives it: the boss 0.83 across its
// axis, the side plane 0.81 out, the eight rounds about them made again. The degree-nine patch
// beside the boss twisted within its thin first span (8.8e-2 rad at half a unit of 512 along its
// edge, against 9.5e-5); with its rows tied by their own nodes the coarse field and the knots put
// into the span still parted them, and the next group, with its twin's thin last span, stalled:
// the change was refused as tangency lost.
TEST_F(ToolkitTest, CorpusBossDragMovesThinEndSpansWhollyAsTheirEndRows)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // The boss and the side plane, with their motions at each step as the solver gave them.
    const int boss = FaceNear(body, -45.815810800, -183.171297792, 55.259340118, LX_CLASS_cyl);
    const int side = FaceNear(body, -61.544910109, -153.764435862, 54.784492998, LX_CLASS_plane);
    ASSERT_NE(boss, 0);
    ASSERT_NE(side, 0);
    const std::array<double, 12> bossBy[2] = {
        {1, 3.8038414575765842e-23, 4.3888362553592896e-16, 0.063954996413293941, -3.8038414354641319e-23, 1,
         -5.0383407241356323e-16, 0.40508835224392215, -4.3888362553592896e-16, 5.0383407241356323e-16, 1,
         -4.8283936848747544e-09},
        {1, 7.5421239928818595e-23, 8.7020312221188842e-16, 0.1437416132308087, -7.5421239059499075e-23, 1,
         -9.9898459951798989e-16, 0.81406299210661359, -8.7020312221188842e-16, 9.9898459951798989e-16, 1,
         -1.0852062359845149e-08}};
    const std::array<double, 12> sideBy[2] = {
        {1, -1.6204244701038119e-15, 4.3888362553592906e-16, 0.40673803939133535, 1.6204244701038119e-15, 1,
         -1.2233864451265663e-22, 9.9475983006414026e-14, -4.3888362553592906e-16, 1.2233864522383441e-22, 1,
         -3.0707895053715126e-08},
        {1, -3.2205578847426408e-15, 8.7020312221188921e-16, 0.81347607878272044, 3.2205578847426408e-15, 1,
         -2.4314535625498405e-22, 1.9895196601282805e-13, -8.7020312221188921e-16, 2.4314535905752358e-22, 1,
         -6.1415789992768143e-08}};
    const std::vector<RoundAt> &roundsAt = BottomBossRounds();
    std::vector<int> rounds;
    for (const RoundAt &r : roundsAt) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    // What the boss and the side plane sweep at each step (each one's move against its outward
    // area).
    double swept[2] = {0, 0};
    for (int s = 0; s < 2; ++s)
        swept[s] = gp_Vec(bossBy[s][3], bossBy[s][7], bossBy[s][11]).Dot(AreaVector(FaceShape(body, boss))) +
                   gp_Vec(sideBy[s][3], sideBy[s][7], sideBy[s][11]).Dot(AreaVector(FaceShape(body, side)));
    const Reblend again;
    const std::vector<double> steps{1, 2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            const int s = k > 1 ? 1 : 0;
            call.Add(boss, Transform(SolvedMotion(bossBy[s], 1)));
            for (size_t r = 0; r < 6; ++r)
                call.Add(rounds[r], again.change);
            call.Add(side, Transform(SolvedMotion(sideBy[s], 1)));
            for (size_t r = 6; r < rounds.size(); ++r)
                call.Add(rounds[r], again.change);
        },
        &grown);
    // At the first step the boss sweeps 453 out of the body and the side plane 100 into it; the
    // patches beside the boss, reshaped, go part of the way with it, so the body loses less than
    // the two sweep (0.37 of it, 0.38 at the whole drag), in step with what they sweep within 5%.
    ASSERT_LT(swept[0], 0);
    ASSERT_EQ(grown.size(), steps.size());
    for (size_t i = 0; i < grown.size(); ++i) {
        EXPECT_GT(grown[i] / swept[i], 0.3) << grown[i] << " " << swept[i];
        EXPECT_LT(grown[i] / swept[i], 0.45) << grown[i] << " " << swept[i];
    }
    EXPECT_NEAR(grown[1] / grown[0], swept[1] / swept[0], 0.05 * swept[1] / swept[0]);
}
