// A corner of a group of reshaped patches that ends the seam of a face outside the group stays on
// that seam: it is the seam's vertex. On Bottom, walls beside a cone's floor are moved as a drag
// of their rounds asks, with the rounds about them made again; the corner patches between the
// walls' rounds and the cone are reshaped together. Held by their samples on the cone only, their
// corners at its seam slid round it (0.45 mm, and 0.013 mm where a carried patch meets them too),
// and the seam, a ruling of the cone that stays, reached them no more (the first step was
// refused as a tangency lost).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

// The drags' first steps from the body as read: valid, every tag live, every free-form pair as
// smooth as read, no edge covering a gap past what it held, and the volume what the walls sweep,
// to what the rounds made again add.
TEST_F(ToolkitTest, CorpusGroupCornersStayOnTheSeamsOfTheFacesOutside)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    struct Case {
        const char *what;
        FacesDrag drag;
    };
    std::vector<Case> cases(2);
    // One wall: the group's corner meets the cone and a patch the wall carries.
    cases[0].what = "one wall, its corner patch beside a carried round";
    cases[0].drag.moved = {{{-62.543014847, -121.701385610, -43.225931657}, {3.2050976554624808e-09, -0.53941402659461346, 0}}};
    cases[0].drag.rounds = {{{-62.044917350, -121.438662892, -46.531468507}, LX_CLASS_cyl},
                            {{-80.252024281, -121.994278934, -42.916321829}, LX_CLASS_cyl}};
    // Two walls at a corner: the group's corner meets the cone alone.
    cases[1].what = "two walls, six corner patches";
    cases[1].drag.moved = {{{-63.044917353, -146.701385613, -41.103193280}, {-2.2663471099804156e-09, 0.38142331607119218, 0}},
                           {{-80.544917427, -134.201385717, -41.826929847}, {0.38142331607218694, 2.2664181642539916e-09, 0}}};
    cases[1].drag.rounds = {{{-63.044917184, -147.027196434, -44.232247429}, LX_CLASS_cyl},
                            {{-45.837810573, -146.408492292, -40.802141944}, LX_CLASS_cyl},
                            {{-80.252024136, -146.408492497, -40.812756343}, LX_CLASS_cyl},
                            {{-80.837810566, -134.263014021, -45.379203737}, LX_CLASS_cyl},
                            {{-80.252024281, -121.994278934, -42.916321829}, LX_CLASS_cyl}};
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.drag.movedClass = LX_CLASS_plane;
        const std::vector<double> steps{1};
        std::vector<double> grown;
        double swept = 0;
        RunFacesDrag(body, c.drag, steps, &grown, &swept);
        if (HasFatalFailure())
            return;
        // The walls move out of the body, and the rounds and patches they carry with them: it gains
        // at least what the walls sweep, and less than twice as much.
        ASSERT_GT(swept, 0);
        ASSERT_EQ(grown.size(), steps.size());
        EXPECT_GT(grown[0], swept);
        EXPECT_LT(grown[0], 2 * swept);
    }
}
