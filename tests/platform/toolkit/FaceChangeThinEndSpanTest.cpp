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
