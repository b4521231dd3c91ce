// A round spanning a gap anew takes the tori at its ends along: a wall of a blind slot of the
// corpus sink moved towards the other, the slot's rounded ends (half cylinders) narrowing to
// half the new width and their corner rounds (tori, at the rounded top rim and the fillet at
// the floor) going with them. Every section of the slot is a stadium as wide as the gap there,
// so the volume follows from the slot's sizes read from its faces.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

using FaceChangeEndTori = ToolkitTest;

const double kPi = 3.14159265358979323846;

std::vector<int> Across(int face)
{
    std::vector<int> out;
    for (int e : zem::fixtures::FaceEdges(face)) {
        int n = 0;
        LX_TAG_t *fs = nullptr;
        EXPECT_EQ(LX_EDGE_ask_faces(e, &n, &fs), 0);
        for (int g : zem::fixtures::Take(n, fs))
            if (g != face && std::find(out.begin(), out.end(), g) == out.end())
                out.push_back(g);
    }
    return out;
}

TEST_F(FaceChangeEndTori, ABlindSlotNarrowsWithItsRoundedEnds)
{
    const std::vector<int> bodies = CorpusBodies("MODERN_Sink_1");
    ASSERT_FALSE(bodies.empty());
    const int body = bodies[0];
    // The slot's wall at x = 119.12 between y = 350.8 and 373.6, from z = 81 to 82.
    const int wall = FaceNear(body, 119.12, 362.2, 81.5, LX_CLASS_plane);
    ASSERT_NE(wall, 0);
    LX_VECTOR_t normal{};
    double offset = 0;
    FacePlane(wall, &normal, &offset);
    ASSERT_NEAR(std::abs(normal.coord[0]), 1, 1e-12);
    // Its neighbours: the two half cylinders of the ends (axes along z), the rim's round and the
    // floor's fillet (axes along y).
    std::vector<int> ends, rims;
    for (int g : Across(wall))
        if (SurfaceClass(g) == LX_CLASS_cyl)
            (std::abs(CylinderOf(g).basis_set.axis.coord[2]) > 0.5 ? ends : rims).push_back(g);
    ASSERT_EQ(ends.size(), 2u);
    ASSERT_EQ(rims.size(), 2u);
    const LX_CYL_sf_t e0 = CylinderOf(ends[0]), e1 = CylinderOf(ends[1]);
    const double width = 2 * e0.radius;
    const double length = std::abs(e0.basis_set.location.coord[1] - e1.basis_set.location.coord[1]);
    // The rim's round (its axis above the floor's) widens the slot by (1 - pi/4) r^2 a side
    // over its height, the fillet narrows it as much over its own; the slot's depth runs from
    // the rim's top to the floor.
    LX_CYL_sf_t top = CylinderOf(rims[0]), floor = CylinderOf(rims[1]);
    if (top.basis_set.location.coord[2] < floor.basis_set.location.coord[2])
        std::swap(top, floor);
    const double depth = top.basis_set.location.coord[2] + top.radius - (floor.basis_set.location.coord[2] - floor.radius);
    const double spread = 2 * (1 - kPi / 4) * (top.radius * top.radius - floor.radius * floor.radius);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::string before = Partition();
    // Into the slot (along the wall's outward normal), by up to more than half its width.
    for (double d : {0.1, 0.740805}) {
        SCOPED_TRACE("by " + std::to_string(d));
        ChangeCall call;
        call.Add(wall, Transform(Translation(d * normal.coord[0], d * normal.coord[1], d * normal.coord[2])));
        ASSERT_EQ(call.Run(), 0);
        EXPECT_TRUE(Valid(body));
        ExpectPlane(wall, normal.coord[0], normal.coord[1], normal.coord[2], offset + d);
        for (int end : ends)
            EXPECT_NEAR(CylinderOf(end).radius, e0.radius - d / 2, 1e-9);
        // A stadium of width w and straight length L has the area w L + pi w^2 / 4.
        const double meanWidth = width + spread / depth;
        const double filled = depth * (d * length + kPi / 4 * (2 * d * meanWidth - d * d));
        EXPECT_NEAR(Volume(body) - volume, filled, 1e-7 * filled);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_EQ(Partition(), before);
    }
    int left = 0;
    LX_TAG_t *kept = nullptr;
    EXPECT_EQ(LX_PMARK_delete(1, &mark, &left, &kept), 0);
    LX_MEMORY_free(kept);
}

} // namespace
