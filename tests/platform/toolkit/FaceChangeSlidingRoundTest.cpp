// A plane moved along a free-form wall that runs straight in the direction of the motion takes
// its free-form round to the wall along by the same translation: the round still touches the
// wall where it touched it, moved along it, and the wall (which stays) grows where the round
// now reaches past its end, or is cut shorter where it no longer does. The edges the translation
// carries keep their curves moved, and the wall's edges that stay keep theirs.
//
// The expected body is the same block made at the new height, its wall a plane and its round a
// cylinder.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

using FaceChangeSlidingRound = ToolkitTest;

const double kHeight = 10;

TEST_F(FaceChangeSlidingRound, ARoundCarriedAlongAFreeFormWallKeepsToItAsTheWallGrows)
{
    struct Case {
        const char *what;
        double dz;
    };
    const Case cases[] = {{"the top up: the wall grows past its end", 0.5},
                          {"the top up by a hair", 0.014},
                          {"the top down: the wall is cut shorter", -0.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LX_TAG_t body = RoundedFrontBlock(kHeight, true);
        ASSERT_NE(body, 0);
        const int top = FaceNear(body, 24, 11, kHeight, LX_CLASS_plane);
        const int wall = FaceNear(body, 24, 0, 4, LX_CLASS_bsurf);
        const int round = FaceNear(body, 24, 0.6, kHeight - 0.6, LX_CLASS_bsurf);
        ASSERT_TRUE(top && wall && round);
        ASSERT_NE(wall, round);
        ChangeCall call;
        call.Add(top, Transform(Translation(0, 0, c.dz)));
        ASSERT_TRUE(call.RunExpecting(true, body));
        const double h = kHeight + c.dz;
        ExpectPlane(top, 0, 0, 1, h);
        EXPECT_EQ(SurfaceClass(wall), LX_CLASS_bsurf);
        EXPECT_EQ(SurfaceClass(round), LX_CLASS_bsurf);
        // The wall stays on its plane, between the floor and the round's new foot.
        for (const LX_VECTOR_t &p : EdgePoints(wall)) {
            EXPECT_LT(std::abs(p.coord[1]), 1e-7);
            EXPECT_LT(p.coord[2], h - 2 + 1e-7);
        }
        // The round's edges: on the wall at its foot, on the top where it ends, or on a side.
        for (const LX_VECTOR_t &p : EdgePoints(round)) {
            const bool onWall = std::abs(p.coord[1]) < 1e-7 && std::abs(p.coord[2] - (h - 2)) < 1e-7;
            const bool onTop = std::abs(p.coord[2] - h) < 1e-7 && std::abs(p.coord[1] - 2) < 1e-7;
            const bool onSide = std::abs(p.coord[0]) < 1e-7 || std::abs(p.coord[0] - 48) < 1e-7;
            EXPECT_TRUE(onWall || onTop || onSide) << p.coord[0] << " " << p.coord[1] << " " << p.coord[2];
        }
        const LX_TAG_t expected = RoundedFrontBlock(h, false);
        ASSERT_NE(expected, 0);
        const double want = 48 * 20 * h - 48 * 4 * (1 - M_PI / 4);
        EXPECT_NEAR(Volume(expected), want, 1e-9 * want);
        EXPECT_NEAR(Volume(body), want, 1e-8 * want);
        LX_TAG_t gone[2] = {body, expected};
        LX_ENTITY_delete(2, gone);
    }
}

} // namespace
