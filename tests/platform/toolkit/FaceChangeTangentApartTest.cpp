#include "FaceChangeTools.h"
#include "ToolkitFixtures.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <vector>

namespace fc = kwm::facechange;
using kwmtest::ToolkitTest;

namespace {

// A torus face (R 83.08, r 4) over u in [0, end], v in [0, pi/2], and a spline face tangent to it
// along its meridian at u = 0, run off it by s along the torus's u direction (toward -1: away from
// the face, +1: over it) and sunk into the tube by sink s^2 - rise s^3, sewn to the torus face
// along that meridian.
struct Pair {
    TopoDS_Face round, patch;
    std::vector<TopoDS_Edge> shared;
};

Pair TangentPair(double toward, double sink, double rise, double end)
{
    const double R = 83.08, r = 4, length = 6;
    Handle(Geom_ToroidalSurface) torus = new Geom_ToroidalSurface(gp_Ax3(), R, r);
    const TopoDS_Face round = BRepBuilderAPI_MakeFace(torus, 0, end, 0, M_PI / 2, 1e-7).Face();
    TColgp_Array2OfPnt grid(1, 9, 1, 17);
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 17; ++j) {
            const double s = length * (i - 1) / 8, v = M_PI / 2 * (j - 1) / 16;
            const gp_Vec out(std::cos(v), 0, std::sin(v));
            grid(i, j) = gp_Pnt(R + r * std::cos(v), 0, r * std::sin(v))
                             .Translated(gp_Vec(0, toward * s, 0) - (sink * s * s - rise * s * s * s) * out);
        }
    const Handle(Geom_BSplineSurface) spline = GeomAPI_PointsToBSplineSurface(grid, 3, 8, GeomAbs_C2, 1e-9).Surface();
    const TopoDS_Face patch = BRepBuilderAPI_MakeFace(spline, 1e-7).Face();
    BRepBuilderAPI_Sewing sew(1e-5);
    sew.Add(round);
    sew.Add(patch);
    sew.Perform();
    Pair out;
    for (TopExp_Explorer f(sew.SewedShape(), TopAbs_FACE); f.More(); f.Next())
        (fc::SurfaceOfFace(TopoDS::Face(f.Current()))->IsKind(STANDARD_TYPE(Geom_ToroidalSurface)) ? out.round : out.patch) =
            TopoDS::Face(f.Current());
    TopTools_IndexedDataMapOfShapeListOfShape holders;
    TopExp::MapShapesAndAncestors(sew.SewedShape(), TopAbs_EDGE, TopAbs_FACE, holders);
    for (int k = 1; k <= holders.Extent(); ++k)
        if (holders(k).Extent() == 2)
            out.shared.push_back(TopoDS::Edge(holders.FindKey(k)));
    return out;
}

} // namespace

TEST_F(ToolkitTest, FaceChangeTangentNeighboursApartOnlyWhereShown)
{
    // Shown apart: the patch run off the face into the tube, also under the far end of a face
    // wrapping nearly round. Not shown: the patch outside the tube (on its tangent plane), folded
    // back under the face, or sinking and then rising through the far end of the wrapping face
    // (a true clash).
    struct Case {
        const char *name;
        double toward, sink, rise, end;
        bool apart;
    };
    const double reach = 1e-5, wrap = 2 * M_PI - 0.03;
    for (const Case &c : {Case{"away, sinking", -1, 0.05, 0, 0.3, true},
                          Case{"away, sinking under the far end", -1, 0.05, 0, wrap, true},
                          Case{"away, on its tangent plane", -1, 0, 0, 0.3, false},
                          Case{"over the face, sinking under it", 1, 0.05, 0, 0.3, false},
                          Case{"away, rising through the far end", -1, 0.05, 0.012, wrap, false}}) {
        SCOPED_TRACE(c.name);
        const Pair pair = TangentPair(c.toward, c.sink, c.rise, c.end);
        ASSERT_FALSE(pair.round.IsNull());
        ASSERT_FALSE(pair.patch.IsNull());
        ASSERT_EQ(pair.shared.size(), 1u);
        EXPECT_EQ(fc::TangentNeighboursApart(pair.round, pair.patch, pair.shared, reach), c.apart);
        EXPECT_EQ(fc::TangentNeighboursApart(pair.patch, pair.round, pair.shared, reach), c.apart);
    }
}
