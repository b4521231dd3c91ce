// A group whose tries by keep all stall is solved by keep once more on a finer field. Here a
// cylindrical side of Top's rib (between two tori, the rounds beside it made again) moves 0.43
// down and 0.05 out; the three patches at its end that meet smoothly are reshaped together, and
// on a field of four nodes a side every try by keep stalls, so that the change was refused. Read at
// 512 points an edge along the parameter curves, two of them had twisted 1.6e-4 rad off each other
// at the first step, between the midway readings of the check between samples.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>


#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

// The drag's two steps, each from the body as read: its faults as read, every tag live, every
// free-form pair as smooth as read and no edge further off its faces than it was; the body loses
// what the side sweeps, and at the whole motion twice the first step's.
TEST_F(ToolkitTest, CorpusRibSideMovedSolvesItsEndCornerPatchesByKeepOnAFinerField)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int side = FaceNear(body, -31.386683984, -93.176297584, -38.050798943, LX_CLASS_cyl);
    const std::vector<int> rounds = {FaceNear(body, -31.408417628, -88.440814177, -38.373093141, LX_CLASS_torus),
                                     FaceNear(body, -32.794314751, -93.176297584, -38.172043145, LX_CLASS_cyl),
                                     FaceNear(body, -31.474235308, -97.853672893, -37.796342990, LX_CLASS_torus)};
    ASSERT_NE(side, 0);
    for (int r : rounds)
        ASSERT_NE(r, 0);
    const gp_Vec by(0.051437753250731452, 0, -0.42464446261820393);
    const double swept = by.Dot(AreaVector(FaceShape(body, side)));
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, smooth, 512);
    const std::map<int, EdgeGap> gaps = EdgeGaps(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    const std::vector<double> steps{1, 2};
    std::vector<double> grown;
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        call.Add(side, Transform(Translation(k * by.X(), k * by.Y(), k * by.Z())));
        for (int r : rounds)
            call.Add(r, again.change);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        ExpectAsSmoothByCurves(body, fine, 512);
        ExpectGapsAsRead(body, gaps);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // The side and the rib's end behind it go into the body: it loses more than the side's own
    // sweep (the rounds and corner patches go with it), and at the whole motion twice the first
    // step's within a twentieth (the rounds roll on curved faces).
    ASSERT_LT(swept, 0);
    ASSERT_EQ(grown.size(), 2u);
    EXPECT_LT(grown[0], swept);
    EXPECT_NEAR(grown[1], 2 * grown[0], 0.05 * std::abs(2 * grown[0]));
}

// Where the square-frame try on the finer field fails too, the plain solve by keep on a finer
// field still. On Bottom, a round between the floor and a rib's end dragged across its axis, as
// the solver moves it: the floor lowered and the rib's end moved along the floor, twelve rounds
// made again. Six patches beside the rib's corner, solved by keep on eight nodes a side (in either
// frame), stall at 200 times what their edges keep and 2.7e-4 rad past their tangency; on ten the
// plain solve meets them. Each of the drag's two steps from the body as read: valid, every tag
// live, every free-form pair as smooth as read, no edge covering a gap past what it held, and the
// volume as the planes sweep (see ExpectBottomRibEndDragKeepsShape). Smooth at 2,048 points an
// edge as well as 512: one of the corner patches closes to a point at the end of its edge with
// another, and there the pair had twisted 2.5e-4 rad off each other at the second step (2.1e-4 at
// 512 points), against 0.9e-4 as read, where no reading looked beside the end.
TEST_F(ToolkitTest, CorpusFloorRoundDraggedSolvesItsCornerGroupByKeepOnTenNodes)
{
    FacesDrag drag;
    drag.curvePoints = 2048;
    // (as the solver gives them)
    drag.solved = {{1, -1.2095160220993018e-16, -1.3336346879006465e-16, 0.066233463755622779, 1.2095160220993008e-16, 1,
                    -7.5634168497981539e-16, 0.37562863884764397, 1.3336346879006474e-16, 7.5634168497981539e-16, 1,
                    7.171991001087008e-08},
                   {1, -1.0486693768693554e-23, 5.7763416307162577e-17, 8.6389974285339122e-08, 1.0486693769143601e-23, 1,
                    -7.7912126088302211e-18, 5.7593325664129225e-08, -5.7763416307162577e-17, 7.7912126088302211e-18, 1,
                    -0.38142331607233615}};
    // The rib's end, and the floor.
    drag.moved = {{{-110.013073040, -162.422886844, -0.018478438}, {0.066233463755622779, 0.37562863884764397, 7.171991001087008e-08}},
                  {{-113.967376320, -153.355965456, -15.018477965}, {8.6389974285339122e-08, 5.7593325664129225e-08, -0.38142331607233615}}};
    drag.rounds = {{{-110.063972549, -162.711326267, 14.688628290}, LX_CLASS_cyl},
                   {{-114.810954996, -161.339326107, -0.018479383}, LX_CLASS_cyl}};
    ExpectBottomRibEndDragKeepsShape(drag);
}
