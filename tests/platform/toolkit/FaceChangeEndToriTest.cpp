// A round spanning a gap anew takes the tori at its ends along: a wall of a blind slot of the
// corpus sink moved towards the other (or away, the floor moved too), the slot's rounded ends
// (half cylinders) spanning half the new width and their corner rounds (tori, at the rounded top
// rim and the fillet at the floor) going with them. Every section of the slot is a stadium as wide as the gap there,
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

// The corpus sink's blind slot by x = 119.12 between y = 350.8 and 373.6, from z = 81 to 82,
// as read from its faces.
struct Slot {
    int body = 0, wall = 0, floor = 0;
    LX_VECTOR_t normal{}, up{}; // the wall's and the floor's outward normals
    double offset = 0, floorOffset = 0;
    std::vector<int> ends, fillets, tori; // half cylinders, floor fillets, floor tori
    int rim = 0;                          // the rim's round along the wall
    double width = 0, length = 0, depth = 0, meanWidth = 0;
};

void ReadSlot(Slot &s)
{
    const std::vector<int> bodies = CorpusBodies("MODERN_Sink_1");
    ASSERT_FALSE(bodies.empty());
    s.body = bodies[0];
    s.wall = FaceNear(s.body, 119.12, 362.2, 81.5, LX_CLASS_plane);
    s.floor = FaceNear(s.body, 119.8, 362.2, 81.0, LX_CLASS_plane);
    ASSERT_NE(s.wall, 0);
    ASSERT_NE(s.floor, 0);
    FacePlane(s.wall, &s.normal, &s.offset);
    ASSERT_NEAR(std::abs(s.normal.coord[0]), 1, 1e-12);
    FacePlane(s.floor, &s.up, &s.floorOffset);
    ASSERT_NEAR(s.up.coord[2], 1, 1e-12);
    // The wall's neighbours: the two half cylinders of the ends (axes along z), the rim's round
    // and the floor's fillet (axes along y).
    std::vector<int> rims;
    for (int g : Across(s.wall))
        if (SurfaceClass(g) == LX_CLASS_cyl)
            (std::abs(CylinderOf(g).basis_set.axis.coord[2]) > 0.5 ? s.ends : rims).push_back(g);
    ASSERT_EQ(s.ends.size(), 2u);
    ASSERT_EQ(rims.size(), 2u);
    for (int g : Across(s.floor))
        if (SurfaceClass(g) == LX_CLASS_cyl && std::abs(CylinderOf(g).basis_set.location.coord[0] - 119.8) < 1)
            s.fillets.push_back(g);
    ASSERT_EQ(s.fillets.size(), 2u);
    for (int end : s.ends)
        for (int g : Across(end))
            if (SurfaceClass(g) == LX_CLASS_torus && TorusOf(g).basis_set.location.coord[2] < 81.5)
                s.tori.push_back(g);
    ASSERT_EQ(s.tori.size(), 2u);
    const LX_CYL_sf_t e0 = CylinderOf(s.ends[0]), e1 = CylinderOf(s.ends[1]);
    s.width = 2 * e0.radius;
    s.length = std::abs(e0.basis_set.location.coord[1] - e1.basis_set.location.coord[1]);
    // The rim's round (its axis above the floor's) widens the slot by (1 - pi/4) r^2 a side
    // over its height, the fillet narrows it as much over its own; the slot's depth runs from
    // the rim's top to the floor.
    LX_CYL_sf_t top = CylinderOf(rims[0]), floor = CylinderOf(rims[1]);
    s.rim = rims[0];
    if (top.basis_set.location.coord[2] < floor.basis_set.location.coord[2]) {
        std::swap(top, floor);
        s.rim = rims[1];
    }
    s.depth = top.basis_set.location.coord[2] + top.radius - (floor.basis_set.location.coord[2] - floor.radius);
    const double spread = 2 * (1 - kPi / 4) * (top.radius * top.radius - floor.radius * floor.radius);
    s.meanWidth = s.width + spread / s.depth;
}

// Back to the mark, the partition as it was.
void RollBack(LX_TAG_t mark, const std::string &before)
{
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_EQ(Partition(), before);
}

void DeleteMark(LX_TAG_t mark)
{
    int left = 0;
    LX_TAG_t *kept = nullptr;
    EXPECT_EQ(LX_PMARK_delete(1, &mark, &left, &kept), 0);
    LX_MEMORY_free(kept);
}

// A stadium of width w and straight length L has the area w L + pi w^2 / 4.
double Stadium(double w, double length) { return w * length + kPi / 4 * w * w; }

TEST_F(FaceChangeEndTori, ABlindSlotNarrowsWithItsRoundedEnds)
{
    Slot slot;
    ASSERT_NO_FATAL_FAILURE(ReadSlot(slot));
    const int body = slot.body, wall = slot.wall;
    const LX_VECTOR_t normal = slot.normal;
    const double offset = slot.offset;
    const std::vector<int> &ends = slot.ends;
    const double r0 = CylinderOf(ends[0]).radius;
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
            EXPECT_NEAR(CylinderOf(end).radius, r0 - d / 2, 1e-9);
        const double filled = slot.depth * (d * slot.length + kPi / 4 * (2 * d * slot.meanWidth - d * d));
        EXPECT_NEAR(Volume(body) - volume, filled, 1e-7 * filled);
        ASSERT_NO_FATAL_FAILURE(RollBack(mark, before));
    }
    DeleteMark(mark);
}

// As a drag of the slot's floor fillet asks: the wall moved out of the slot by d and the floor
// down by d, the fillets and the rim's round along the wall asked again as blends. The floor's
// tori only follow the floor: made again on the ends as they were, or moved with the floor as a
// solved motion (a translation's matrix, or one composed so that its rotation is the identity
// to rounding). They go on with the widened ends, coaxial with them, their centre circles wider
// by d / 2, one tube radius over the moved floor. The slot widens by d at its old depth and
// deepens by d at its new width.
TEST_F(FaceChangeEndTori, ASlotWidenedAndDeepenedTakesItsFloorToriAlong)
{
    Slot slot;
    ASSERT_NO_FATAL_FAILURE(ReadSlot(slot));
    const int body = slot.body;
    const double r0 = CylinderOf(slot.ends[0]).radius;
    std::vector<LX_TORUS_sf_t> tori;
    for (int t : slot.tori)
        tori.push_back(TorusOf(t));
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::string before = Partition();
    const LX_VECTOR_t &n = slot.normal, &up = slot.up;
    enum Tori { AskedAgain, Moved, MovedComposed };
    for (Tori how : {AskedAgain, Moved, MovedComposed})
    for (double d : {0.261914, 0.523828}) {
        SCOPED_TRACE("tori " + std::string(how == AskedAgain ? "asked again" : how == Moved ? "moved" : "moved, composed") +
                     " by " + std::to_string(d));
        ChangeCall call;
        call.Add(slot.wall, Transform(Translation(-d * n.coord[0], -d * n.coord[1], -d * n.coord[2])));
        call.Add(slot.floor, Transform(Translation(-d * up.coord[0], -d * up.coord[1], -d * up.coord[2])));
        call.Add(slot.rim, reblend);
        for (int f : slot.fillets)
            call.Add(f, reblend);
        const double x = -d * up.coord[0], y = -d * up.coord[1], z = -d * up.coord[2];
        for (int t : slot.tori)
            call.Add(t, how == AskedAgain ? reblend
                                          : Transform(how == Moved ? Translation(x, y, z) : TurnedTranslation(x, y, z)));
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        ExpectPlane(slot.wall, n.coord[0], n.coord[1], n.coord[2], slot.offset - d);
        ExpectPlane(slot.floor, up.coord[0], up.coord[1], up.coord[2], slot.floorOffset - d);
        for (size_t k = 0; k < slot.tori.size(); ++k) {
            const LX_TORUS_sf_t t = TorusOf(slot.tori[k]);
            // Coaxial with the end it rounds off.
            const LX_CYL_sf_t *end = nullptr;
            LX_CYL_sf_t e[2] = {CylinderOf(slot.ends[0]), CylinderOf(slot.ends[1])};
            for (const LX_CYL_sf_t &c : e)
                if (std::hypot(c.basis_set.location.coord[1] - t.basis_set.location.coord[1], 0.0) < 1)
                    end = &c;
            ASSERT_NE(end, nullptr);
            EXPECT_NEAR(end->radius, r0 + d / 2, 1e-9);
            EXPECT_NEAR(t.basis_set.location.coord[0], end->basis_set.location.coord[0], 1e-9);
            EXPECT_NEAR(t.basis_set.location.coord[1], end->basis_set.location.coord[1], 1e-9);
            EXPECT_NEAR(t.major_radius, tori[k].major_radius + d / 2, 1e-9);
            EXPECT_NEAR(t.minor_radius, tori[k].minor_radius, 1e-12);
            EXPECT_NEAR(t.basis_set.location.coord[2], slot.floorOffset - d + t.minor_radius, 1e-9);
        }
        const double widened = slot.depth * (d * slot.length + kPi / 4 * (2 * d * slot.meanWidth + d * d));
        const double deepened = d * Stadium(slot.width + d, slot.length);
        // The straight width is read from the ends' radius, which the file holds to about 1e-6.
        EXPECT_NEAR(volume - Volume(body), widened + deepened, 1e-6 * (widened + deepened));
        ASSERT_NO_FATAL_FAILURE(RollBack(mark, before));
    }
    DeleteMark(mark);
}

} // namespace
