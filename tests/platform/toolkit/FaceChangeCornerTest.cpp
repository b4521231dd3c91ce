// The corners of a fillet network follow a moved face: where rounds that each slide their own
// way along tilted supports meet at a corner patch, the patch takes the one translation that
// keeps every round it touches.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeWedge.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <string>

using namespace kwmtest;

namespace {

// A frustum 40 x 30 at its base (y = 0) narrowing by `inset` on every side up to its top at
// y = height, each side tilted alike (a quarter of the inset per unit of height at 20); its top
// edges rounded with r and its four slanted edges with rs: at each top corner three rounds meet
// at a corner patch (a ball where the radii are equal, a free-form patch where they differ).
int RoundedFrustum(double height, double r, double rs)
{
    const double inset = 5 * height / 20;
    TopoDS_Shape s = BRepPrimAPI_MakeWedge(40, height, 30, inset, inset, 40 - inset, 30 - inset).Shape();
    BRepFilletAPI_MakeFillet f(s);
    for (TopExp_Explorer x(s, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge &e = TopoDS::Edge(x.Current());
        BRepAdaptor_Curve c(e);
        const double y0 = c.Value(c.FirstParameter()).Y(), y1 = c.Value(c.LastParameter()).Y();
        const bool top = std::abs(y0 - height) < 1e-9 && std::abs(y1 - height) < 1e-9;
        const bool slanted = std::abs(y0 - y1) > 1e-9;
        if (top || slanted)
            f.Add(top ? r : rs, e);
    }
    int body = 0;
    return LXT_body_from_shape(f.Shape(), 0, &body) == 0 ? body : 0;
}

} // namespace

// The top moved up or down: each top round slides along its tilted side, the slanted rounds
// stay and lengthen or shorten, and each corner patch moves to where the three rounds it meets
// now are. The part ends valid, as the frustum built at the new height would be.
TEST_F(ToolkitTest, FaceChangeCornerPatchesSettleAmongSlidingRounds)
{
    struct Row {
        double d, r, rs;
    };
    // The top's motion as a translation's matrix, and as a solved motion may come (composed, its
    // rotation the identity only to rounding): the rounds and patches follow and settle alike.
#if defined(__SANITIZE_ADDRESS__)
    const size_t composedRows = 1; // (the sanitizers' build: the composed motion on one row)
#else
    const size_t composedRows = 4;
#endif
    const Row rows[] = {{1, 3, 3}, {-1, 3, 3}, {1, 3, 2}, {-1, 3, 2}};
    for (bool composed : {false, true})
    for (size_t k = 0; k < (composed ? composedRows : 4); ++k) {
        const Row &row = rows[k];
        const double d = row.d;
        SCOPED_TRACE("top moved by " + std::to_string(d) + (composed ? " (composed)" : "") + ", rounds " +
                     std::to_string(row.r) + " and " + std::to_string(row.rs));
        const int body = RoundedFrustum(20, row.r, row.rs);
        ASSERT_NE(body, 0);
        ASSERT_TRUE(Valid(body));
        // Equal radii meet at balls, unequal ones at free-form patches.
        EXPECT_EQ(FacesOfClass(body, LX_CLASS_sphere).size(), row.r == row.rs ? 4u : 0u);
        const std::vector<int> tags = AllTags(body);
        const int top = FaceAt(body, 20, 20, 15);
        ASSERT_NE(top, 0);
        ASSERT_EQ(SurfaceClass(top), LX_CLASS_plane);
        ChangeCall call;
        call.Add(top, Transform(composed ? TurnedTranslation(0, d, 0) : Translation(0, d, 0)));
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        ExpectPlane(top, 0, 1, 0, 20 + d);
        const int expected = RoundedFrustum(20 + d, row.r, row.rs);
        ASSERT_NE(expected, 0);
        EXPECT_NEAR(Volume(body), Volume(expected), 1e-7 * Volume(expected));
    }
}
