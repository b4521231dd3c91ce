// A round spanning the gap between walls that nearly face each other (a slot that tapers, its
// walls 3.8 degrees apart) spans it anew as the walls move: its axis kept along the walls, its
// radius the distance to them. A ball of its radius rolled on between such walls would run far
// along them for a small change of the gap. Where both walls moved and the ball rolls on within
// them (the walls moved apart a little and the end asked again at its radius), it does.
//
// The slot is cut 10 deep into a block; its outline is the hull of its two end circles, so the
// volume follows from their radii and the distance between their centres.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>
#include <lithocore/lx_testing_occt.h>

#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

using FaceChangeSpanningRound = ToolkitTest;

const double kPi = 3.14159265358979323846;
// The block, the slot's depth from its top, the end circles' centres (on y = 20) and radii.
const double kBlock[3] = {60, 40, 20};
const double kDepth = 10;
const double kX1 = 15, kX2 = 45, kY = 20, kR1 = 4, kR2 = 5;

// The area of the hull of two circles of radii r1 <= r2 whose centres lie l apart.
double HullArea(double r1, double r2, double l)
{
    const double phi = std::asin((r2 - r1) / l);
    return (r1 + r2) * l * std::cos(phi) + r1 * r1 * (kPi - 2 * phi) / 2 + r2 * r2 * (kPi + 2 * phi) / 2;
}

double SlotVolume(double r1, double r2, double l)
{
    return kBlock[0] * kBlock[1] * kBlock[2] - kDepth * HullArea(r1, r2, l);
}

double Phi() { return std::asin((kR2 - kR1) / (kX2 - kX1)); }

// The outward normal of the slot's upper (side +1) or lower (side -1) wall in the plane z = const.
gp_Vec WallNormal(int side) { return gp_Vec(-std::sin(Phi()), side * std::cos(Phi()), 0); }

// The block with the tapered slot: the two end cylinders and the quadrilateral between their
// tangent points, fused, cut from the top.
LX_TAG_t TaperedSlotBlock()
{
    try {
        const double z0 = kBlock[2] - kDepth, h = kDepth + 1;
        TopoDS_Shape tool = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(kX1, kY, z0), gp::DZ(), -gp::DX()), kR1, h).Shape();
        tool = BRepAlgoAPI_Fuse(tool,
                                BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(kX2, kY, z0), gp::DZ(), gp::DX()), kR2, h).Shape())
                   .Shape();
        auto at = [&](double x, double r, int side) {
            const gp_Vec n = WallNormal(side) * r;
            return gp_Pnt(x + n.X(), kY + n.Y(), z0);
        };
        BRepBuilderAPI_MakePolygon quad(at(kX1, kR1, 1), at(kX2, kR2, 1), at(kX2, kR2, -1), at(kX1, kR1, -1), true);
        TopoDS_Shape prism = BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(quad.Wire()).Face(), gp_Vec(0, 0, h)).Shape();
        tool = BRepAlgoAPI_Fuse(tool, prism).Shape();
        const TopoDS_Shape box = BRepPrimAPI_MakeBox(kBlock[0], kBlock[1], kBlock[2]).Shape();
        ShapeUpgrade_UnifySameDomain unify(BRepAlgoAPI_Cut(box, tool).Shape(), true, true, false);
        unify.Build();
        LX_TAG_t body = 0;
        return LXT_body_from_shape(unify.Shape(), 0, &body) == 0 ? body : 0;
    } catch (...) {
        return 0;
    }
}

// The slot's faces: its walls, upper and lower, and its ends, small and large.
struct Slot {
    int upper = 0, lower = 0, small = 0, large = 0;
};

Slot ReadSlot(int body)
{
    Slot s;
    const double mid = kBlock[2] - kDepth / 2;
    s.upper = FaceNear(body, (kX1 + kX2) / 2, kY + (kR1 + kR2) / 2, mid, LX_CLASS_plane);
    s.lower = FaceNear(body, (kX1 + kX2) / 2, kY - (kR1 + kR2) / 2, mid, LX_CLASS_plane);
    s.small = FaceNear(body, kX1 - kR1, kY, mid, LX_CLASS_cyl);
    s.large = FaceNear(body, kX2 + kR2, kY, mid, LX_CLASS_cyl);
    return s;
}

int Moved(const gp_Vec &v) { return Translation(v.X(), v.Y(), v.Z()); }

void ExpectEnd(int face, double x, double y, double radius)
{
    const LX_CYL_sf_t c = CylinderOf(face);
    EXPECT_NEAR(c.radius, radius, 1e-9);
    // The axis stays vertical and passes through (x, y).
    EXPECT_NEAR(std::abs(c.basis_set.axis.coord[2]), 1, 1e-12);
    EXPECT_NEAR(c.basis_set.location.coord[0], x, 1e-9);
    EXPECT_NEAR(c.basis_set.location.coord[1], y, 1e-9);
}

// One wall moved towards the other by d: both ends span half the lost width less, their axes
// moved across by d / (2 cos phi), whether the small end is asked again at its radius or both
// ends follow the wall. A ball of the small end's radius would roll on by d / (2 tan phi): past
// the walls' far ends at 2.5, 7.5 along them at 0.5; the wall that stays keeps it spanning.
TEST_F(FaceChangeSpanningRound, AWallMovedInTakesBothEndsAcrossTheNarrowerGap)
{
    struct Case {
        const char *what;
        double d;
        bool askEnd;
    };
    const Case cases[] = {{"the small end asked again at its radius", 2.5, true},
                          {"the small end asked again at its radius, a small move", 0.5, true},
                          {"both ends following the wall", 2.5, false},
                          {"both ends following the wall, a small move", 0.5, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LX_TAG_t body = TaperedSlotBlock();
        ASSERT_NE(body, 0);
        const Slot s = ReadSlot(body);
        ASSERT_TRUE(s.upper && s.lower && s.small && s.large);
        const double before = Volume(body);
        ASSERT_NEAR(before, SlotVolume(kR1, kR2, kX2 - kX1), 1e-9 * before);
        ChangeCall call;
        call.Add(s.upper, Transform(Moved(WallNormal(1) * -c.d)));
        KWM_FACE_change_blend_o_s ball = RollingBall();
        if (c.askEnd) {
            KWM_FACE_change_s blend = Kind(KWM_change_blend_c);
            blend.options = &ball;
            call.Add(s.small, blend);
        }
        ASSERT_TRUE(call.RunExpecting(true, body));
        const double shift = -c.d / (2 * std::cos(Phi()));
        ExpectEnd(s.small, kX1, kY + shift, kR1 - c.d / 2);
        ExpectEnd(s.large, kX2, kY + shift, kR2 - c.d / 2);
        const double after = SlotVolume(kR1 - c.d / 2, kR2 - c.d / 2, kX2 - kX1);
        EXPECT_NEAR(Volume(body), after, 1e-9 * before);
        EXPECT_GT(after, before);
        LX_TAG_t gone = body;
        LX_ENTITY_delete(1, &gone);
    }
}

// Both walls moved apart by e each and the small end asked again at its radius: its ball rolls
// on outwards by e / sin phi, well within the walls; the large end, which nothing asks, spans
// the wider gap where it is.
TEST_F(FaceChangeSpanningRound, AnEndAskedAtItsRadiusRollsOnWhileTheOtherSpansTheWiderGap)
{
    const double e = 0.05;
    const LX_TAG_t body = TaperedSlotBlock();
    ASSERT_NE(body, 0);
    const Slot s = ReadSlot(body);
    ASSERT_TRUE(s.upper && s.lower && s.small && s.large);
    const double before = Volume(body);
    ChangeCall call;
    call.Add(s.upper, Transform(Moved(WallNormal(1) * e)));
    call.Add(s.lower, Transform(Moved(WallNormal(-1) * e)));
    KWM_FACE_change_blend_o_s ball = RollingBall();
    KWM_FACE_change_s blend = Kind(KWM_change_blend_c);
    blend.options = &ball;
    call.Add(s.small, blend);
    ASSERT_TRUE(call.RunExpecting(true, body));
    const double rolled = e / std::sin(Phi());
    ExpectEnd(s.small, kX1 - rolled, kY, kR1);
    ExpectEnd(s.large, kX2, kY, kR2 + e);
    const double after = SlotVolume(kR1, kR2 + e, kX2 - kX1 + rolled);
    EXPECT_NEAR(Volume(body), after, 1e-9 * before);
    EXPECT_LT(after, before);
}

// The corpus sink's tapered bar (walls 1.5 degrees apart, rounded ends of r 0.853 and 0.971, its
// top edges rounded at r 0.3, its small end standing partly on a free-form patch): one wall moved
// in by 0.37, twice, as the table's drag of it does, its top round and the small end asked again
// as blends. Both ends span the narrower gap, half the move less each time. The other wall moved
// in instead takes the small end off the edge where the floor meets the patch: the vertex there
// has no place, a true topology change.
TEST_F(FaceChangeSpanningRound, CorpusBarNarrowsWithBothRoundedEnds)
{
    const std::vector<int> bodies = CorpusBodies("MODERN_Sink_1");
    int body = 0, small = 0, large = 0, top = 0;
    for (int b : bodies)
        for (int f : zem::fixtures::Faces(b))
            if (SurfaceClass(f) == LX_CLASS_cyl) {
                const LX_CYL_sf_t c = CylinderOf(f);
                const double x = c.basis_set.location.coord[0];
                if (std::abs(c.radius - 0.852741) < 1e-6 && std::abs(x - 172.982) < 1e-3)
                    small = f, body = b;
                if (std::abs(c.radius - 0.97139) < 1e-5 && std::abs(x - 181.989) < 1e-3)
                    large = f;
                if (std::abs(c.radius - 0.3) < 1e-6 && std::abs(c.basis_set.location.coord[1] - 381.347) < 1e-3 &&
                    std::abs(c.basis_set.location.coord[2] - 87.7) < 1e-6)
                    top = f;
            }
    ASSERT_TRUE(body && small && large && top);
    const int upper = FaceNear(body, 177.47, 381.59, 87.35, LX_CLASS_plane);
    const int lower = FaceNear(body, 177.47, 379.76, 87.35, LX_CLASS_plane);
    ASSERT_TRUE(upper && lower && upper != lower);
    const double r1 = CylinderOf(small).radius, r2 = CylinderOf(large).radius;
    const double d = 0.370403;
    LX_VECTOR_t n{};
    double offset = 0;
    FacePlane(upper, &n, &offset);
    KWM_FACE_change_blend_o_s ball = RollingBall();
    KWM_FACE_change_s blend = Kind(KWM_change_blend_c);
    blend.options = &ball;
    {
        // The other wall first: refused, naming the vertex, the body as before.
        LX_VECTOR_t m{};
        FacePlane(lower, &m, &offset);
        const std::string before = zem::fixtures::Describe(body);
        ClearReport();
        ChangeCall call;
        call.Add(lower, Transform(Translation(-d * m.coord[0], -d * m.coord[1], -d * m.coord[2])));
        call.Add(small, blend);
        const int lowerTop = FaceNear(body, 177.47, 379.85, 87.92, LX_CLASS_cyl);
        ASSERT_TRUE(lowerTop && lowerTop != top);
        call.Add(lowerTop, blend);
        EXPECT_EQ(call.Run(), KWM_ERROR_topology);
        const ReportRecord rec = LastReport();
        EXPECT_EQ(rec.cause, KWM_cause_new_edge_c);
        ASSERT_EQ(rec.a.size(), 1u);
        int cls = 0;
        EXPECT_EQ(LX_ENTITY_ask_class(rec.a[0], &cls), 0);
        EXPECT_EQ(cls, LX_CLASS_vertex);
        LX_TAG_t point = 0;
        LX_POINT_sf_t at{};
        EXPECT_EQ(LX_VERTEX_ask_point(rec.a[0], &point), 0);
        EXPECT_EQ(LX_POINT_ask(point, &at), 0);
        EXPECT_NEAR(at.position.coord[0], 172.867, 1e-3);
        EXPECT_NEAR(at.position.coord[1], 379.830, 1e-3);
        EXPECT_EQ(zem::fixtures::Describe(body), before);
    }
    double volume = Volume(body);
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        ChangeCall call;
        call.Add(upper, Transform(Translation(-d * n.coord[0], -d * n.coord[1], -d * n.coord[2])));
        call.Add(small, blend);
        call.Add(top, blend);
        ASSERT_TRUE(call.RunExpecting(true, body));
        EXPECT_NEAR(CylinderOf(small).radius, r1 - step * d / 2, 1e-9);
        EXPECT_NEAR(CylinderOf(large).radius, r2 - step * d / 2, 1e-9);
        // The bar loses its section's narrowing over the walls' height at least, over its whole
        // height at most.
        const double l = 181.989 - 172.982;
        const double lost = HullArea(r1 - (step - 1) * d / 2, r2 - (step - 1) * d / 2, l) -
                            HullArea(r1 - step * d / 2, r2 - step * d / 2, l);
        const double now = Volume(body);
        EXPECT_GT(volume - now, 0.7 * lost);
        EXPECT_LT(volume - now, 1.0 * lost);
        volume = now;
    }
}

} // namespace
