// A flat between two rounds that rest on a wall cylinder many times their radius (a stadium's
// side): the flat moved along its normal rolls its rounds again on the wall, which stays, and
// the rim rounds along the part's ends go with them, the corner tori where a rim turns round a
// round meeting the rim tori along the wall as before.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <string>
#include <vector>

using namespace kwmtest;

namespace {

constexpr double kWall = 40, kLength = 30, kBottom = -15, kRound = 5;

// A cylinder of radius 40 along y, 30 long, cut flat at z = top and z = -15 (off its middle, so
// that a wall moved along with the top would change the volume); the edges where
// the flats meet the wall rounded with 5, and with a rim, the outlines of both ends rounded with
// it as well.
int Stadium(double top, double rim)
{
    TopoDS_Shape cyl = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), kWall, kLength).Shape();
    TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(-2 * kWall, -1, kBottom), gp_Pnt(2 * kWall, kLength + 1, top)).Shape();
    TopoDS_Shape s = BRepAlgoAPI_Common(cyl, box).Shape();
    BRepFilletAPI_MakeFillet rounds(s);
    for (TopExp_Explorer x(s, TopAbs_EDGE); x.More(); x.Next()) {
        BRepAdaptor_Curve c(TopoDS::Edge(x.Current()));
        const gp_Pnt a = c.Value(c.FirstParameter()), b = c.Value(c.LastParameter());
        // The edges along y where a flat meets the wall.
        if (std::abs(a.Y() - b.Y()) > 1)
            rounds.Add(kRound, TopoDS::Edge(x.Current()));
    }
    s = rounds.Shape();
    if (rim > 0) {
        BRepFilletAPI_MakeFillet rims(s);
        for (TopExp_Explorer x(s, TopAbs_EDGE); x.More(); x.Next()) {
            BRepAdaptor_Curve c(TopoDS::Edge(x.Current()));
            const gp_Pnt a = c.Value(c.FirstParameter()), b = c.Value(c.LastParameter());
            const gp_Pnt m = c.Value((c.FirstParameter() + c.LastParameter()) / 2);
            const bool end = (std::abs(a.Y()) < 1e-9 || std::abs(a.Y() - kLength) < 1e-9) && std::abs(a.Y() - b.Y()) < 1e-9 &&
                             std::abs(a.Y() - m.Y()) < 1e-9;
            if (end)
                rims.Add(rim, TopoDS::Edge(x.Current()));
        }
        s = rims.Shape();
    }
    int body = 0;
    return LXT_body_from_shape(s, 0, &body) == 0 ? body : 0;
}

} // namespace

// The top flat moved up and down, without rims and with them, alone or with its two rounds asked
// to be made again as blends at their radius (as a drag asks): valid, every tag kept, the flat
// where it was sent, and the volume of the same part made with its top there.
TEST_F(ToolkitTest, FaceChangeRoundsRollAgainOnAWallThatStays)
{
    struct Row {
        double d, rim;
        bool asked;
    };
    const double top = 25;
    KWM_FACE_change_blend_o_s again{};
    again.format = 3;
    again.version = KWM_VERSION;
    again.radius = kRound;
    again.word = 50242;
    again.cross_section = KWM_xsection_rolling_ball_c;
    again.parameter_type = KWM_param_none_c;
    KWM_FACE_change_s reblend{};
    reblend.kind = KWM_change_blend_c;
    reblend.options = &again;
    for (const Row &row : {Row{1, 0, false}, Row{-1, 0, false}, Row{1, 1, false}, Row{-1, 1, false}, Row{1, 1, true},
                           Row{-1, 1, true}}) {
        SCOPED_TRACE("top moved by " + std::to_string(row.d) + ", rim " + std::to_string(row.rim) +
                     (row.asked ? ", rounds asked" : ""));
        const int body = Stadium(top, row.rim);
        ASSERT_NE(body, 0);
        ASSERT_TRUE(Valid(body));
        if (row.rim > 0) {
            // Rims turning round the rounds (tori about their axes) meet rims along the wall
            // (tori about its axis).
            EXPECT_GE(FacesOfClass(body, LX_CLASS_torus).size(), 8u);
        }
        const std::vector<int> tags = AllTags(body);
        const int flat = FaceNear(body, 0, kLength / 2, top, LX_CLASS_plane);
        ASSERT_NE(flat, 0);
        ChangeCall call;
        call.Add(flat, Offset(row.d));
        std::vector<int> rims;
        KWM_FACE_change_blend_o_s rimOptions = again;
        rimOptions.radius = row.rim;
        KWM_FACE_change_s rimAgain = reblend;
        rimAgain.options = &rimOptions;
        if (row.asked)
            for (int f : FacesOfClass(body, LX_CLASS_cyl)) {
                LX_TAG_t surf = 0;
                LX_CYL_sf_t c{};
                ASSERT_EQ(LX_FACE_ask_surf(f, &surf), 0);
                ASSERT_EQ(LX_CYL_ask(surf, &c), 0);
                // The top's rounds on the walls, and its rims along the ends (at their own radius).
                if (std::abs(c.radius - kRound) < 1e-9 && c.basis_set.location.coord[2] > 0) {
                    call.Add(f, reblend);
                } else if (std::abs(c.radius - row.rim) < 1e-9 && std::abs(c.basis_set.location.coord[2] - (top - row.rim)) < 1e-9) {
                    rims.push_back(f);
                    call.Add(f, rimAgain);
                }
            }
        if (row.asked) {
            EXPECT_EQ(rims.size(), 2u);
        }
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        ExpectPlane(flat, 0, 0, 1, top + row.d);
        // The wall stays on its axis.
        for (int f : FacesOfClass(body, LX_CLASS_cyl)) {
            LX_TAG_t surf = 0;
            LX_CYL_sf_t c{};
            ASSERT_EQ(LX_FACE_ask_surf(f, &surf), 0);
            ASSERT_EQ(LX_CYL_ask(surf, &c), 0);
            if (std::abs(c.radius - kWall) < 1e-9) {
                EXPECT_NEAR(c.basis_set.location.coord[0], 0, 1e-9);
                EXPECT_NEAR(c.basis_set.location.coord[2], 0, 1e-9);
            }
        }
        const int expected = Stadium(top + row.d, row.rim);
        ASSERT_NE(expected, 0);
        EXPECT_NEAR(Volume(body), Volume(expected), 1e-7 * Volume(expected));
    }
}
