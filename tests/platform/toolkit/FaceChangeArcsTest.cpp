// Arcs that grow or shrink by more than a quarter turn as the faces cutting them move, each end
// moving on a little, keep their topology: a half hole whose cutting side moves across the hole's
// axis (or the hole across the side) is no edge turning over. Where an edge's topology does
// change, the refusal names where.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <gtest/gtest.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>

#include <cmath>
#include <numbers>

namespace {

using namespace kwmtest;

// A block 40 x 20 x 10 (y from -20 to the side at y = -0.1) with a hole of radius 2 about the
// vertical line through (20, 0): the side cuts the hole just short of its axis, leaving a half
// hole whose arcs span a little less than half a turn (the seam lies in the part cut away).
constexpr double kSide = -0.1, kRadius = 2, kHeight = 10, kLength = 40, kDepth = 20;

LX_TAG_t HalfHoleBlock()
{
    try {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(0, -kDepth, 0), gp_Pnt(kLength, kSide, kHeight)).Shape();
        gp_Ax2 axis(gp_Pnt(kLength / 2, 0, -1), gp::DZ(), gp::DY());
        TopoDS_Shape hole = BRepPrimAPI_MakeCylinder(axis, kRadius, kHeight + 2).Shape();
        LX_TAG_t body = 0;
        return LXT_body_from_shape(BRepAlgoAPI_Cut(box, hole).Shape(), 0, &body) == 0 ? body : 0;
    } catch (...) {
        return 0;
    }
}

// The block's volume with its side at y = side and the hole's axis at y = axis: the box less the
// part of the hole's disc on the block's side of the cut, times the height.
double HalfHoleVolume(double side, double axis)
{
    const double c = side - axis; // the cut's place across the disc
    const double r = kRadius;
    const double beyond = r * r * std::acos(c / r) - c * std::sqrt(r * r - c * c); // the disc past the cut
    return kLength * (side + kDepth) * kHeight - (std::numbers::pi * r * r - beyond) * kHeight;
}

TEST_F(ToolkitTest, FaceChangeHalfHoleArcsGoOnAsTheirCutMoves)
{
    struct Case {
        const char *name;
        bool moveSide;  // the side along its normal, else the hole across its axis along y
        double by;
    };
    // Moves of 1.4865 take the cut past the hole's axis (the arcs grow to three quarters of a
    // turn) or towards its far side (they shrink to a fifth): each end moves a seventh of a turn.
    const Case cases[] = {
        {"side moved out past the axis", true, 1.48652},
        {"side moved in", true, -1.48652},
        {"hole moved in across the side", false, -1.48652},
        {"hole moved out", false, 1.48652},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LX_TAG_t body = HalfHoleBlock();
        ASSERT_NE(body, 0);
        ASSERT_TRUE(Valid(body));
        ASSERT_NEAR(Volume(body), HalfHoleVolume(kSide, 0), 1e-9 * Volume(body));
        // The side is two faces, one each side of the hole.
        const int left = FaceNear(body, 5, kSide, kHeight / 2, LX_CLASS_plane);
        const int right = FaceNear(body, kLength - 5, kSide, kHeight / 2, LX_CLASS_plane);
        const int hole = FaceNear(body, kLength / 2, -kRadius, kHeight / 2, LX_CLASS_cyl);
        ASSERT_NE(left, right);
        ASSERT_NE(hole, 0);
        const std::vector<int> tags = AllTags(body);
        ClearReport();
        ChangeCall call;
        if (c.moveSide)
            call.AddShared({left, right}, Offset(c.by));
        else
            call.Add(hole, Transform(Translation(0, c.by, 0)));
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        const double sideNow = c.moveSide ? kSide + c.by : kSide, axisNow = c.moveSide ? 0 : c.by;
        ExpectPlane(left, 0, 1, 0, sideNow);
        ExpectPlane(right, 0, 1, 0, sideNow);
        ExpectCylinder(hole, kLength / 2, axisNow, kRadius);
        EXPECT_NEAR(Volume(body), HalfHoleVolume(sideNow, axisNow), 1e-9 * Volume(body));
        LX_TAG_t gone = body;
        LX_ENTITY_delete(1, &gone);
    }
}

// Pump_Nut's hex side at x = 54.74 moved in by 0.215 (the table's first step): the chamfer
// circle's arc of 0.048 mm between the end face and a sliver of the chamfer cone has its end at
// the side slide 2.5 mm along the circle, past its other end. The arc turns over (the rule that
// lets arcs grow or shrink on keeps it), refused naming that edge, the body as before.
TEST_F(ToolkitTest, CorpusSliverArcPassedByItsEndSaysItVanishes)
{
    const std::vector<int> bodies = CorpusBodies("Pump_Nut");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int side = FaceNear(body, 55.3, 270.5, -1, LX_CLASS_plane);
    const int end = FaceNear(body, 81.3, 263.023, 0, LX_CLASS_plane);
    const int sliver = FaceNear(body, 55.3, 263.023, -0.024, LX_CLASS_cone);
    ASSERT_NE(side, 0);
    LX_VECTOR_t n{};
    double offset = 0;
    FacePlane(side, &n, &offset);
    ASSERT_NEAR(n.coord[0], -0.9992, 1e-4);
    const int arc = EdgeBetween(end, sliver);
    ASSERT_NE(arc, 0);
    const std::string before = zem::fixtures::Describe(body);
    const double volume = Volume(body);
    ClearReport();
    ChangeCall call;
    call.Add(side, Offset(-0.215421));
    EXPECT_EQ(call.Run(), KWM_ERROR_topology);
    const ReportRecord rec = LastReport();
    EXPECT_EQ(rec.cause, KWM_cause_edge_vanishes_c);
    EXPECT_EQ(rec.a, std::vector<int>{arc});
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    EXPECT_DOUBLE_EQ(Volume(body), volume);
}

// MODERN_Sink_1's pin of radius 1.5 stands on a free-form patch whose seam its edge with the
// patch crosses. Carried 0.74 along -x (the table's whole drag) the pin no longer reaches the
// seam, so the vertex there has no place: refused as a topology change at the patch. The pin's
// edge with the patch, made again where they now cross, keeps its length and its way (its new
// curve was parameterised against it, which read as the edge turning over).
TEST_F(ToolkitTest, CorpusPinLeavingAPatchSeamSaysWhereItsTopologyChanges)
{
    const std::vector<int> bodies = CorpusBodies("MODERN_Sink_1");
    int pin = 0, body = 0;
    for (int b : bodies)
        for (int f : zem::fixtures::Faces(b))
            if (SurfaceClass(f) == LX_CLASS_cyl) {
                const LX_CYL_sf_t c = CylinderOf(f);
                if (std::abs(c.radius - 1.5) < 1e-4 && std::abs(c.basis_set.location.coord[0] - 172.982) < 1e-3 &&
                    std::abs(c.basis_set.location.coord[1] - 380.528) < 1e-3)
                    pin = f, body = b;
            }
    ASSERT_NE(pin, 0);
    const std::string before = zem::fixtures::Describe(body);
    const double volume = Volume(body);
    ClearReport();
    ChangeCall call;
    call.Add(pin, Transform(Translation(-0.740805, 0, 0)));
    EXPECT_EQ(call.Run(), KWM_ERROR_topology);
    const ReportRecord rec = LastReport();
    EXPECT_EQ(rec.cause, KWM_cause_new_edge_c);
    ASSERT_EQ(rec.a.size(), 1u);
    EXPECT_EQ(SurfaceClass(rec.a[0]), LX_CLASS_bsurf);
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    EXPECT_DOUBLE_EQ(Volume(body), volume);
}

} // namespace
