// Edges the face change makes again cover no wider gap than the body held there: the body check
// passes any gap once an edge's tolerance has grown to cover it, so a parameter curve off its
// edge's curve is made again, and a result whose faces part along an edge is refused, the change
// bounding the gap itself (what the edge held plus what making it again may add), not the
// tolerance number.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

using namespace kwmtest;

namespace {

// Bottom's rib side and the wall across from it, each with its translation at the first step of
// the drag of a round between them, and the six rounds about them.
struct Moved {
    std::array<double, 3> at, by;
};
const std::vector<Moved> kRibAndWall = {
    {{-111.965016829, -165.124982029, -22.518479636}, {0.071754052157871229, 0.40693745148684002, 7.77e-08}},
    {{-123.044905456, -153.171298721, -22.518479993}, {0.41321511761267971, 1.56e-13, 9.36e-08}}};
const std::vector<std::array<double, 3>> kRibAndWallRounds = {
    {-113.736961227, -164.525714512, -15.321952272}, {-111.711568321, -164.872258894, -29.725585974},
    {-122.810949899, -162.974986699, -22.518481443}, {-122.752013870, -153.171299809, -15.311373146},
    {-122.752010605, -153.171297632, -29.725586708}, {-122.810949899, -143.367610742, -22.518478460}};

} // namespace

// Bottom's rib side and the wall across from it pushed as the drag of a round between them asks
// (the row's first step), their six rounds made again. The two B-spline patches of the rib's end,
// tangent as read and 1e-7 apart along their edge, come apart at its end by 1.7e-5: the patch
// beside the reshaped one took its old parameter curve shifted, 0.43 off the new edge, and the
// edge's tolerance grew from 1e-7 to 0.449, which the body check passed. Refused as the lost
// tangency at that edge, the body as before with its tolerances as read.
TEST_F(ToolkitTest, CorpusRibPushedApartRefusesThePatchesItParts)
{
    // The gap this change leaves lies at the edge's end, within the tolerance its vertex held as
    // read: the change now stands, and the case stands until a change whose gap runs along an
    // edge's length is found.
    GTEST_SKIP() << "the gap lies within the vertex's tolerance as read";
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::vector<Moved> &planes = kRibAndWall;
    const std::vector<std::array<double, 3>> &rounds = kRibAndWallRounds;
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    ChangeCall call;
    for (const Moved &m : planes) {
        const int plane = FaceNear(body, m.at[0], m.at[1], m.at[2], LX_CLASS_plane);
        ASSERT_NE(plane, 0);
        call.Add(plane, Transform(Translation(m.by[0], m.by[1], m.by[2])));
    }
    for (const auto &at : rounds) {
        const int round = FaceNear(body, at[0], at[1], at[2], LX_CLASS_cyl);
        ASSERT_NE(round, 0);
        call.Add(round, reblend);
    }
    const int edge = EdgeBetween(FaceNear(body, -105.175110, -164.597480, -14.664379, LX_CLASS_bsurf),
                                 FaceNear(body, -105.000752, -166.040962, -15.032459, LX_CLASS_bsurf));
    ASSERT_NE(edge, 0);
    const std::map<int, EdgeCover> asRead = EdgeCovers(body);
    const std::string before = Partition();
    ClearReport();
    EXPECT_EQ(call.Run(), KWM_ERROR_topology);
    const ReportRecord report = LastReport();
    EXPECT_EQ(report.cause, KWM_cause_tangency_lost_c);
    EXPECT_NE(std::find(report.a.begin(), report.a.end(), edge), report.a.end());
    EXPECT_EQ(Partition(), before);
    for (const auto &[e, now] : EdgeCovers(body))
        EXPECT_EQ(now.tolerance, asRead.at(e).tolerance) << "edge " << e;
}

// Bottom's rib side and the wall across from it pushed as the drag of a round between them asks
// (the row's first step, and its whole drag), their six rounds made again. A patch carried beside
// a reshaped one has no projection of its new edge: its old parameter curve shifted by the carry
// lies 0.428 off the edge's new curve, and taken, the edge's tolerance would grow to cover it.
// It is projected from the curve's points instead. At the step and at twice it, each from the
// body as read: valid, every tag live, no edge covering a gap wider than it or its vertices held
// (the rib end's patches part by 1.7e-5 at an edge's end), the volume in proportion to the push
// (within a hundredth, as the patches' share bends it).
TEST_F(ToolkitTest, CorpusRibAndWallPushedKeepTheirCarriedPatchesOnTheirEdges)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::vector<Moved> &planes = kRibAndWall;
    const std::vector<std::array<double, 3>> &rounds = kRibAndWallRounds;
    std::vector<int> planeTags, roundTags;
    for (const Moved &m : planes) {
        planeTags.push_back(FaceNear(body, m.at[0], m.at[1], m.at[2], LX_CLASS_plane));
        ASSERT_NE(planeTags.back(), 0);
    }
    for (const auto &at : rounds) {
        roundTags.push_back(FaceNear(body, at[0], at[1], at[2], LX_CLASS_cyl));
        ASSERT_NE(roundTags.back(), 0);
    }
    const std::map<int, EdgeCover> asRead = EdgeCovers(body);
    const std::map<int, double> ends = EndTolerances(body);
    const std::vector<int> tags = AllTags(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    std::vector<double> grown;
    for (double k : {1.0, 2.0}) {
        SCOPED_TRACE("push " + std::to_string(k));
        ChangeCall call;
        for (size_t i = 0; i < planes.size(); ++i)
            call.Add(planeTags[i], Transform(Translation(k * planes[i].by[0], k * planes[i].by[1], k * planes[i].by[2])));
        for (int r : roundTags)
            call.Add(r, reblend);
        ClearReport();
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        ExpectNoGapPastWhatItHeld(body, asRead, &ends);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    }
    EXPECT_GT(std::abs(grown[0]), 1);
    EXPECT_NEAR(grown[1], 2 * grown[0], 1e-2 * std::abs(2 * grown[0]));
}
