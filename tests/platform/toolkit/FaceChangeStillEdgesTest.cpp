// Edges that a change leaves where they stood keep their curves, even on a free-form face that
// grew so that a moved neighbour can meet it: a block of two halves whose shared planes are
// each a pair of tangent B-spline faces, its far end moved out so that the far halves grow.
// Cutting the grown surfaces again along the split, where nothing moved, finds no crossing of
// two tangent faces (a false lost tangency before).
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

TEST_F(ToolkitTest, FaceChangeGrownFreeFormFacesKeepTheirEdgesWhereNothingMoved)
{
    struct Case {
        const char *name;
        std::function<KWM_FACE_change_s()> change;
        double length; // of the block along x after it
    };
    const Case cases[] = {
        {"end carried out by 2: the far halves grow", [] { return Transform(Translation(2, 0, 0)); }, 102},
        {"end carried out by 2 and up by 1: its edges slide along the halves as they grow",
         [] { return Transform(Translation(2, 0, 1)); }, 102},
        {"end carried in by 3: the far halves shrink", [] { return Transform(Translation(-3, 0, 0)); }, 97},
    };
#if defined(__SANITIZE_ADDRESS__)
    const int n = 1; // each change costs many times as much under the sanitizers
#else
    const int n = int(std::size(cases));
#endif
    for (int i = 0; i < n; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const int body = SplitNurbsBlock();
        ASSERT_NE(body, 0);
        ASSERT_EQ(FacesOfClass(body, LX_CLASS_bsurf).size(), zem::fixtures::Faces(body).size());
        ASSERT_TRUE(Valid(body));
        const int end = FaceNear(body, 100, 30, 20);
        const int nearTop = FaceNear(body, 25, 30, 40), farTop = FaceNear(body, 75, 30, 40);
        ASSERT_NE(end, 0);
        ASSERT_NE(nearTop, farTop);
        const int split = EdgeBetween(nearTop, farTop);
        ASSERT_NE(split, 0);
        const std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(end, c.change());
        ClearReport();
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        EXPECT_EQ(EdgeBetween(nearTop, farTop), split);
        const double volume = c.length * 60 * 40;
        EXPECT_NEAR(Volume(body), volume, 1e-9 * volume);
    }
}
