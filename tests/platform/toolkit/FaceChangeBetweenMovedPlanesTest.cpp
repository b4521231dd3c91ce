// A slot cut across a bend: its walls on the two flanges moved where one translation along the
// bend's axis takes them, and the wall through the bend, which the request leaves, goes by that
// translation. Walls moved apart in the flat pattern (no one translation) are refused.
#include "FaceChangeSupportTest.h"
#include "WrapCutFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace kwmtest;

struct SlotCase {
    const char *name;
    double slope;
    double flatShift, uprightShift; // along each wall's normal
    bool follows;
};

TEST_F(ToolkitTest, AWallThroughABendFollowsItsFlangeWallsAlongTheBendAxis)
{
    const SlotCase cases[] = {
        {"square to the bend", 0.0, 0.5, 0.5, true},
        {"slanted", 0.2, 0.5, 0.5, true},
        {"slanted, the other way", 0.2, -0.4, -0.4, true},
        {"walls moved apart in the flat pattern", 0.2, 0.5, 0.2, false},
    };
    for (const SlotCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int body = WrapCutPlate(c.slope);
        ASSERT_NE(body, 0);
        const WrapCutFaces f = FacesOfWrapCutPlate(body);
        ASSERT_NE(f.bendWall[0], 0);
        const double volume = Volume(body);
        const double n = std::sqrt(1 + c.slope * c.slope);
        // The low walls' normals into the slot: y - slope x and y + slope z grow along them.
        ChangeCall call;
        call.Add(f.flatWall[0], Transform(Translation(-c.slope / n * c.flatShift, c.flatShift / n, 0)));
        call.Add(f.uprightWall[0], Transform(Translation(0, c.uprightShift / n, c.slope / n * c.uprightShift)));
        const LX_VECTOR_t wallBefore = Centre(f.bendWall[0]);
        const LX_VECTOR_t otherBefore = Centre(f.bendWall[1]);
        if (call.RunExpecting(c.follows, body)) {
            // The slot narrower by shift n along the bend all the way: 20 long and 2 thick on
            // each flange, a quarter of the ring between radii 3 and 5 in the bend.
            const double along = c.flatShift * n;
            EXPECT_NEAR(Volume(body) - volume, along * (2 * 20 * 2 + std::numbers::pi * 4), 1e-6 * volume);
            const LX_VECTOR_t wallAfter = Centre(f.bendWall[0]);
            const LX_VECTOR_t otherAfter = Centre(f.bendWall[1]);
            EXPECT_NEAR(wallAfter.coord[0] - wallBefore.coord[0], 0, 1e-7);
            EXPECT_NEAR(wallAfter.coord[1] - wallBefore.coord[1], along, 1e-7);
            EXPECT_NEAR(wallAfter.coord[2] - wallBefore.coord[2], 0, 1e-7);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(otherAfter.coord[k], otherBefore.coord[k], 1e-9) << "the other wall stays";
        }
        LX_TAG_t gone = body;
        LX_ENTITY_delete(1, &gone);
    }
}

} // namespace
