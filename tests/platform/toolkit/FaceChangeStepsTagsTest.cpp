// A face changed step after step (a drag) changes the same shapes each time, and another face
// now and then changes others: after every step each tag of the body names the shape the body
// holds for it and that shape names the tag back, the shapes the steps replaced name no tag, and
// a roll back to a mark some steps before brings that state's shapes back.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <lithocore/lx_state_occt.h>

#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include <cmath>
#include <map>
#include <vector>

using namespace kwmtest;

namespace {

const double kPi = 3.14159265358979323846;

std::vector<int> Listed(LX_ERROR_t (*ask)(LX_TAG_t, int *, LX_TAG_t **), int body)
{
    int n = 0;
    int *tags = nullptr;
    EXPECT_EQ(ask(body, &n, &tags), 0);
    std::vector<int> out(tags, tags + n);
    LX_MEMORY_free(tags);
    return out;
}

// Each face, edge and vertex tag of the body with the shape it names, checked against the body's
// shape both ways.
std::map<int, TopoDS_Shape> ShapesOfTags(int body)
{
    TopoDS_Shape shape;
    EXPECT_EQ(lxs::BodyShape(body, &shape), 0);
    TopTools_IndexedMapOfShape held;
    for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
        TopExp::MapShapes(shape, type, held);
    std::map<int, TopoDS_Shape> out;
    for (auto ask : {LX_BODY_ask_faces, LX_BODY_ask_edges, LX_BODY_ask_vertices})
        for (int tag : Listed(ask, body)) {
            TopoDS_Shape s;
            EXPECT_EQ(lxs::ShapeOfTag(body, tag, &s), 0) << tag;
            EXPECT_TRUE(held.Contains(s)) << "tag " << tag << " names a shape the body does not hold";
            int back = 0;
            EXPECT_EQ(lxs::TagOfShape(body, s, &back), 0);
            EXPECT_EQ(back, tag);
            out[tag] = s;
        }
    return out;
}

} // namespace

TEST_F(ToolkitTest, FaceChangeStepsKeepEveryTagOnTheShapeTheBodyHolds)
{
    // 3 x 3 holes of radius 5 at a pitch of 20 through a plate 10 high.
    const int body = zem::fixtures::SweptHoleGrid(3, 3, 20, 5, 10);
    const int top = FaceNear(body, 20, 20, 10, LX_CLASS_plane);
    const int wall = FaceNear(body, 15, 10, 5, LX_CLASS_cyl);
    ASSERT_NE(top, 0);
    ASSERT_NE(wall, 0);
    double height = 10, radius = 5; // the top's height, the changed wall's radius
    auto volume = [&] { return (3600 - kPi * (8 * 25 + radius * radius)) * height; };
    std::map<int, TopoDS_Shape> now = ShapesOfTags(body), atNear;
    // Marks far back (its state's shapes made again from the records) and a few steps back (its
    // state's mirror still kept: the very shapes come back).
    int far = 0, near = 0;
    double volumeAtFar = 0, volumeAtNear = 0;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        ChangeCall call;
        if (step % 9 == 4) {
            // The wall out into its hole and back: other shapes than the top's.
            const double d = radius == 5 ? 0.5 : -0.5;
            call.Add(wall, Offset(d));
            radius -= d;
        } else {
            const double d = height == 10 ? 0.5 : -0.5;
            call.Add(top, Offset(d));
            height += d;
        }
        ASSERT_TRUE(call.RunExpecting(true, body));
        EXPECT_NEAR(Volume(body), volume(), 1e-9 * volume());
        const std::map<int, TopoDS_Shape> was = now;
        now = ShapesOfTags(body);
        ASSERT_EQ(now.size(), was.size());
        int replaced = 0;
        for (const auto &[tag, s] : was)
            if (!s.IsSame(now[tag])) {
                int named = -1;
                EXPECT_EQ(lxs::TagOfShape(body, s, &named), 0);
                EXPECT_EQ(named, 0) << "a replaced shape still names tag " << tag;
                ++replaced;
            }
        EXPECT_GT(replaced, 0);
        if (step == 21 || step == 37) {
            int partition = 0;
            ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
            ASSERT_EQ(LX_PARTITION_make_pmark(partition, step == 21 ? &far : &near), 0);
            (step == 21 ? volumeAtFar : volumeAtNear) = Volume(body);
            if (step == 37)
                atNear = now;
        }
    }
    ASSERT_EQ(LX_PMARK_goto_2(near, nullptr, nullptr), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), volumeAtNear, 1e-9 * volumeAtNear);
    const std::map<int, TopoDS_Shape> back = ShapesOfTags(body);
    ASSERT_EQ(back.size(), atNear.size());
    for (const auto &[tag, s] : atNear)
        EXPECT_TRUE(back.at(tag).IsSame(s)) << "tag " << tag << " after the roll back";
    ASSERT_EQ(LX_PMARK_goto_2(far, nullptr, nullptr), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), volumeAtFar, 1e-9 * volumeAtFar);
    EXPECT_EQ(ShapesOfTags(body).size(), now.size());
}
