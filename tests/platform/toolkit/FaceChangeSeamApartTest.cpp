#include "FaceChangeSupportTest.h"
#include "FaceChangeTools.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <functional>
#include <vector>

namespace fc = kwm::facechange;
using namespace kwmtest;

namespace {

const double kReach = 1e-5;

std::vector<TopoDS_Edge> SharedEdges(const TopoDS_Face &a, const TopoDS_Face &b)
{
    TopTools_IndexedMapOfShape ofA, ofB;
    TopExp::MapShapes(a, TopAbs_EDGE, ofA);
    TopExp::MapShapes(b, TopAbs_EDGE, ofB);
    std::vector<TopoDS_Edge> shared;
    for (int k = 1; k <= ofA.Extent(); ++k)
        if (ofB.Contains(ofA(k)))
            shared.push_back(TopoDS::Edge(ofA(k)));
    return shared;
}

// A flat spline face over [0, 1] x [0, 1] and a second one leaving its edge at x = 1 tangent to it,
// its points at (x(s), y, z(s)) for s in [0, 1], sewn to it along that edge.
std::pair<TopoDS_Face, TopoDS_Face> SewnPair(const std::function<gp_Pnt(double, double)> &second)
{
    auto face = [](const std::function<gp_Pnt(double, double)> &at) {
        TColgp_Array2OfPnt grid(1, 9, 1, 9);
        for (int i = 1; i <= 9; ++i)
            for (int j = 1; j <= 9; ++j)
                grid(i, j) = at((i - 1) / 8.0, (j - 1) / 8.0);
        return BRepBuilderAPI_MakeFace(GeomAPI_PointsToBSplineSurface(grid, 3, 8, GeomAbs_C2, 1e-9).Surface(), 1e-7)
            .Face();
    };
    BRepBuilderAPI_Sewing sew(1e-5);
    sew.Add(face([](double s, double y) { return gp_Pnt(s, y, 0); }));
    sew.Add(face(second));
    sew.Perform();
    std::vector<TopoDS_Face> faces;
    for (TopExp_Explorer f(sew.SewedShape(), TopAbs_FACE); f.More(); f.Next())
        faces.push_back(TopoDS::Face(f.Current()));
    if (faces.size() != 2)
        return {};
    return {faces[0], faces[1]};
}

} // namespace

// Shown apart: two faces that continue each other across their edge, on one plane or bent away
// from it, and spline neighbours on Bottom as read, tangent across their edges. Left to the walk: a
// face folded back over the other, tangent to it (within the reach of it a little way past the
// band), or folded back and sinking through it (a true clash). Both face orders.
TEST_F(ToolkitTest, FaceChangeSplineNeighboursApartOnlyWhereShown)
{
    struct Made {
        const char *name;
        std::function<gp_Pnt(double, double)> second;
        bool apart;
    };
    const std::vector<Made> made{
        {"continued on its plane", [](double s, double y) { return gp_Pnt(1 + s, y, 0); }, true},
        {"continued and bent down", [](double s, double y) { return gp_Pnt(1 + s, y, -0.4 * s * s); }, true},
        {"folded back over it", [](double s, double y) { return gp_Pnt(1 - 0.8 * s, y, 0.05 * s * s); }, false},
        {"folded back through it",
         [](double s, double y) { return gp_Pnt(1 - 0.8 * s, y, 0.05 * s * s - 0.1 * s * s * s); }, false}};
    for (const Made &m : made) {
        SCOPED_TRACE(m.name);
        const auto [a, b] = SewnPair(m.second);
        ASSERT_FALSE(a.IsNull());
        const std::vector<TopoDS_Edge> shared = SharedEdges(a, b);
        ASSERT_EQ(shared.size(), 1u);
        EXPECT_EQ(fc::SplineNeighboursApart(a, b, shared, kReach), m.apart);
        EXPECT_EQ(fc::SplineNeighboursApart(b, a, shared, kReach), m.apart);
    }

    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    struct Read {
        int a, b;
    };
    for (const Read &r : {Read{2224, 2332}, Read{2231, 2366}, Read{2720, 3092}, Read{2706, 2912}, Read{4095, 4102}}) {
        SCOPED_TRACE(std::to_string(r.a) + " | " + std::to_string(r.b));
        const TopoDS_Face a = FaceShape(bodies[0], r.a), b = FaceShape(bodies[0], r.b);
        ASSERT_FALSE(a.IsNull());
        ASSERT_FALSE(b.IsNull());
        const std::vector<TopoDS_Edge> shared = SharedEdges(a, b);
        ASSERT_FALSE(shared.empty());
        EXPECT_TRUE(fc::SplineNeighboursApart(a, b, shared, kReach));
        EXPECT_TRUE(fc::SplineNeighboursApart(b, a, shared, kReach));
    }
}
