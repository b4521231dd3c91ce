// A round split in two B-spline halves along the block's top front edge, where a face beside it
// turns about a line across the round at the split or at an end: each half's corner at the far
// end slides while its other corners stay, and the halves' normals along their shared edge must
// turn together there. The halves are reshaped together: they keep their kind, their edges and
// their tangency to every neighbour and to each other.
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include <lithocore/lx_testing_occt.h>

#include <gtest/gtest.h>


#include <cmath>
#include <iterator>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

// The top (z = 30) or the front (y = 0) turned about a line across the round through x = at.
struct Shear {
    const char *name;
    bool top;
    double at, angle;
};
const Shear kShears[] = {
    {"top turned about the split, its ends down and up", true, 30, 0.004},
    {"top turned about the split the other way", true, 30, -0.004},
    {"top turned about the far end", true, 60, 0.003},
    {"front turned about a vertical line at the split", false, 30, 0.004},
    {"front turned about a vertical line at the near end", false, 0, -0.003},
};

int ShearsRun()
{
#if defined(__SANITIZE_ADDRESS__)
    return 1; // each change costs many times as much under the sanitizers
#else
    return int(std::size(kShears));
#endif
}

} // namespace

TEST_F(ToolkitTest, FaceChangeSplitRoundShearedWhereOneCornerSlides)
{
    for (int i = 0; i < ShearsRun(); ++i) {
        const Shear &c = kShears[i];
        SCOPED_TRACE(c.name);
        const int body = SplitFreeFormRoundBlock();
        ASSERT_NE(body, 0);
        ASSERT_TRUE(Valid(body));
        const int top = FaceNear(body, 30, 20, 30, LX_CLASS_plane);
        const int front = FaceNear(body, 30, 0, 15, LX_CLASS_plane);
        const int left = FaceNear(body, 15, 1.5, 28.5, LX_CLASS_bsurf);
        const int right = FaceNear(body, 45, 1.5, 28.5, LX_CLASS_bsurf);
        const int end = FaceNear(body, 0, 20, 15, LX_CLASS_plane), farEnd = FaceNear(body, 60, 20, 15, LX_CLASS_plane);
        ASSERT_TRUE(top && front && left && right && left != right && end && farEnd);
        const int turned = c.top ? top : front;
        const std::vector<int> tags = AllTags(body);
        const double before = Volume(body), endArea = Area(FaceShape(body, end)), farArea = Area(FaceShape(body, farEnd));
        // The top about a line along y through (at, ., 30); the front about a line along z
        // through (at, 0, .).
        ChangeCall call;
        call.Add(turned, Transform(c.top ? Rotation(zem::fixtures::Vec(c.at, 0, 30), zem::fixtures::Vec(0, 1, 0), c.angle)
                                         : Rotation(zem::fixtures::Vec(c.at, 0, 0), zem::fixtures::Vec(0, 0, 1), c.angle)));
        const int code = call.Run();
        EXPECT_EQ(code, 0);
        if (code != 0)
            continue;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        // Each half keeps its kind and meets the top, the front and the other half tangentially
        // along its edges with them.
        for (int half : {left, right}) {
            EXPECT_EQ(SurfaceClass(half), LX_CLASS_bsurf);
            const TopoDS_Face h = FaceShape(body, half);
            for (int f : {top, front, half == left ? right : left}) {
                const Meeting m = Along(h, FaceShape(body, f));
                EXPECT_LT(m.off, 1e-7) << "faces " << half << ", " << f;
                EXPECT_LT(m.angle, 1e-7) << "faces " << half << ", " << f;
            }
        }
        // The volume: the turned face and the round beside it sweep a wedge on each side of the
        // line, across the block's whole depth (40) or height (30); the round's section changes
        // by a small share of its corner area (the quarter square less the quarter disc of
        // radius 5). Turned about the split, the two wedges cancel; about an end, one wedge of
        // the whole length.
        const double span = c.top ? 40 : 30;
        const double far = c.at == 30 ? 30 : 60;
        const double wedge = (c.at == 30 ? 0 : 1) * span * 0.5 * far * far * std::tan(std::abs(c.angle));
        const double corner = 25 * (1 - M_PI / 4);
        const double volume = Volume(body);
        EXPECT_NEAR(std::abs(volume - before), wedge, 60 * corner * 0.01) << "from " << before;
        // The end faces are cut again by the turned face: their areas change by its wedge there.
        EXPECT_NEAR(Area(FaceShape(body, end)) + Area(FaceShape(body, farEnd)), endArea + farArea,
                    2 * span * far * std::abs(std::tan(c.angle)) + 2 * corner);
    }
}
