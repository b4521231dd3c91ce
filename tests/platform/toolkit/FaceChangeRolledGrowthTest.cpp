// A free-form round that stays, resting on two faces that stay, grown past its spine's end where
// the change needs more of it: it goes on as the round it is, its ball rolled on between its
// supports, not straight on from its end.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kwmtest;

namespace {

// The boss's axis, radius and height on the block's top, and its foot round's radius.
constexpr double kAxisX = 50, kAxisY = 30, kTop = 40, kBoss = 10, kHeight = 10, kRound = 2;

// A block [0, cut] x [0, 60] x [0, 40] with a boss on its top (its axis at x = axisX), its foot
// rounded, the boss cut off with the block at x = cut (off its axis): the side there one plane
// across block, boss and round. With freeForm the foot round is a b-spline face (its torus
// converted over the face), which ends at the side. 0 on failure.
LX_TAG_t CutBoss(double cut, bool freeForm, double axisX = kAxisX)
{
    try {
        const TopoDS_Shape box = BRepPrimAPI_MakeBox(100, 60, kTop).Shape();
        const TopoDS_Shape boss =
            BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(axisX, kAxisY, kTop), gp::DZ()), kBoss, kHeight).Shape();
        const TopoDS_Shape fused = BRepAlgoAPI_Fuse(box, boss).Shape();
        BRepFilletAPI_MakeFillet fillet(fused);
        for (TopExp_Explorer x(fused, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge &e = TopoDS::Edge(x.Current());
            BRepAdaptor_Curve c(e);
            if (c.GetType() == GeomAbs_Circle && std::abs(c.Circle().Location().Z() - kTop) < 1e-9)
                fillet.Add(kRound, e);
        }
        const TopoDS_Shape cutOff =
            BRepAlgoAPI_Cut(fillet.Shape(), BRepPrimAPI_MakeBox(gp_Pnt(cut, -1, -1), gp_Pnt(200, 61, 100)).Shape()).Shape();
        BRepBuilderAPI_Sewing sew(1e-6);
        for (TopExp_Explorer x(cutOff, TopAbs_FACE); x.More(); x.Next()) {
            const TopoDS_Face &f = TopoDS::Face(x.Current());
            if (freeForm && BRepAdaptor_Surface(f).GetType() == GeomAbs_Torus)
                sew.Add(BRepBuilderAPI_NurbsConvert(f, true).Shape());
            else
                sew.Add(f);
        }
        sew.Perform();
        TopExp_Explorer shells(sew.SewedShape(), TopAbs_SHELL);
        if (!shells.More())
            return 0;
        BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(shells.Current()));
        if (!solid.IsDone())
            return 0;
        ShapeFix_Shape fix(solid.Solid());
        fix.Perform();
        LX_TAG_t body = 0;
        return LXT_body_from_shape(fix.Shape(), 0, &body) == 0 ? body : 0;
    } catch (...) {
        return 0;
    }
}

// The grown round as the round it is: every edge point on the torus about the boss's axis at
// `axis` (its tube's centre circle at the boss's radius and the round's), and tangent to the top
// and the boss along their edges.
void ExpectRoundOnItsTorus(int body, int round, int boss, double axis, double cut)
{
    for (const LX_VECTOR_t &p : EdgePoints(round))
        EXPECT_NEAR(std::hypot(std::hypot(p.coord[0] - axis, p.coord[1] - kAxisY) - (kBoss + kRound),
                               p.coord[2] - (kTop + kRound)),
                    kRound, 1e-6);
    const int top = FaceNear(body, cut / 2, kAxisY, kTop, LX_CLASS_plane);
    ASSERT_NE(top, 0);
    for (int f : {top, boss}) {
        const Meeting m = Along(FaceShape(body, round), FaceShape(body, f));
        EXPECT_LT(m.off, 1e-6) << f;
        EXPECT_LT(m.angle, 1e-6) << f;
    }
}

} // namespace

// The side moved out: the round, a b-spline face ending there, grows along the boss at both its
// ends. Grown as the round it is, it stays on its torus and tangent to the top and the boss, and
// the body is the one cut there (its volume); grown straight on from its ends, it would leave
// them (1 / 24 off a spine of radius 12 a length of 1 past its end).
TEST_F(ToolkitTest, FaceChangeFreeFormRoundGrowsAlongItsCurvedSupports)
{
    for (const double out : {0.5, 1.0}) {
        SCOPED_TRACE(out);
        const double cut = kAxisX + 5;
        const int body = CutBoss(cut, true);
        const int expected = CutBoss(cut + out, false);
        ASSERT_NE(body, 0);
        ASSERT_NE(expected, 0);
        const std::vector<int> rounds = FacesOfClass(body, LX_CLASS_bsurf);
        ASSERT_EQ(rounds.size(), 1u);
        const int side = FaceNear(body, cut, kAxisY, kTop / 2, LX_CLASS_plane);
        ASSERT_NE(side, 0);
        const std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(side, Transform(Translation(out, 0, 0)));
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_NEAR(Amount(body, 1e-10), Amount(expected, 1e-10), 1e-8 * Amount(expected, 1e-10));
        const int boss = FaceNear(body, kAxisX - kBoss, kAxisY, kTop + kHeight / 2, LX_CLASS_cyl);
        ASSERT_NE(boss, 0);
        ExpectRoundOnItsTorus(body, rounds[0], boss, kAxisX, cut);
    }
}

// The boss moved back from the side along the top: its foot round, carried with it, ends short
// of the side and grows there. Carried by a translation that keeps the top where it is, it is
// still a round on two supports that stay, in the moved frame: grown as that round, it stays on
// the moved torus, tangent to the top and the boss; grown straight on, it would leave them.
TEST_F(ToolkitTest, FaceChangeCarriedFreeFormRoundGrowsInTheFrameItMovedWith)
{
    for (const double back : {0.5, 1.0}) {
        SCOPED_TRACE(back);
        const double cut = kAxisX + 5, axis = kAxisX - back;
        const int body = CutBoss(cut, true);
        const int expected = CutBoss(cut, false, axis);
        ASSERT_NE(body, 0);
        ASSERT_NE(expected, 0);
        const std::vector<int> rounds = FacesOfClass(body, LX_CLASS_bsurf);
        ASSERT_EQ(rounds.size(), 1u);
        const int boss = FaceNear(body, kAxisX - kBoss, kAxisY, kTop + kHeight / 2, LX_CLASS_cyl);
        ASSERT_NE(boss, 0);
        const std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(boss, Transform(Translation(-back, 0, 0)));
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_NEAR(Amount(body, 1e-10), Amount(expected, 1e-10), 1e-8 * Amount(expected, 1e-10));
        ExpectRoundOnItsTorus(body, rounds[0], boss, axis, cut);
    }
}
