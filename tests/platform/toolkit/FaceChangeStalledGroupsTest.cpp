// Groups of reshaped patches whose plain solve stalls past its first step are worked out again
// with their rows weighed by what they keep. That second solve starts from where the plain one
// stalled, not from the patches as read (whose first aimed step, weighed by keep, misses by a
// good share of the motion), and where the whole group missed its first step but the group
// without its members that may stay stalled past it, the second solve is that smaller group's.
// Here a rib's top on Bottom is pulled up with its rounds made again: at twice the first step
// the patches between the rounds and the cone stalled 1.6e-7 mm off an edge that keeps 1e-7, and
// the change was refused as losing the cone's tangency. And the rib's side offset out, which the
// free-form round it carries off the cone had refused the same way.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

using namespace kwmtest;

namespace {

const std::vector<BottomDrag> kRibTop = {
    {"a rib's top pulled up between the cone and its rounds",
     {-111.696121495, -153.378413036, 29.981522546},
     {-1.2217387828170116e-07, -8.1449251990230499e-08, 0.53941402659458859},
     {{{-111.778096353, -164.845378442, 29.703249543}, LX_CLASS_cyl},
      {{-112.995329116, -141.730374582, 29.720302468}, LX_CLASS_cyl},
      {{-114.046091486, -153.171306648, 29.731522113}, LX_CLASS_torus},
      {{-122.752024062, -153.171306604, 29.688626854}, LX_CLASS_cyl}}},
};

} // namespace

TEST_F(ToolkitTest, CorpusStalledGroupsAreWorkedOutAgainFromWhereTheyStalled)
{
    ExpectBottomDragsKeepShape(kRibTop);
}

TEST_F(ToolkitTest, CorpusRibSideOffsetOutReshapesThePatchesItCarriesOffTheCone)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    LX_BOX_t box{};
    ASSERT_EQ(LX_TOPOL_find_box(body, &box), 0);
    const double d = 0.005 * std::hypot(box.coord[3] - box.coord[0], box.coord[4] - box.coord[1], box.coord[5] - box.coord[2]);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    const std::map<int, EdgeGap> gaps = EdgeGaps(body);
    const std::map<int, EdgeCover> covers = EdgeCovers(body);
    const std::vector<int> tags = AllTags(body);
    const double volume = Volume(body);
    const int plane = FaceNear(body, -111.965107, -165.124975, 22.481521, LX_CLASS_plane);
    ASSERT_NE(plane, 0);
    const double area = Area(FaceShape(body, plane));
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    ClearReport();
    ChangeCall call;
    call.Add(plane, Offset(d));
    ASSERT_EQ(call.Run(), 0) << LastReport().cause;
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    ExpectAsSmooth(body, smooth);
    ExpectNoGapPastWhatItHeld(body, covers);
    ExpectGapsAsRead(body, gaps);
    // The side sweeps out its own area, and the rounds and walls it carries add to that.
    EXPECT_GT(Volume(body) - volume, area * d);
    EXPECT_LT(Volume(body) - volume, 2 * area * d);
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
}
