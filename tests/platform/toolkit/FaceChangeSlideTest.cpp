// A face moved straight along neighbours that the motion carries onto themselves (holes'
// sides along their axes, upright planes, an extrusion along its direction): the edges round
// it keep their parameter curves there, shifted, and still agree with them as before; any
// other motion takes the general way. Each row checks the body valid and its volume.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <functional>
#include <string>

using namespace kwmtest;

namespace {

// A prism 10 high over a profile of a wavy b-spline side closed by three lines: its curved
// side is an extrusion along z.
int WavyPrism()
{
    TColgp_Array1OfPnt points(1, 6);
    for (int i = 1; i <= 6; ++i)
        points.SetValue(i, gp_Pnt(4 * (i - 1), 2 * std::sin(i), 0));
    Handle(Geom_BSplineCurve) wave = GeomAPI_PointsToBSpline(points).Curve();
    const gp_Pnt a = wave->StartPoint(), b = wave->EndPoint();
    BRepBuilderAPI_MakeWire w;
    w.Add(BRepBuilderAPI_MakeEdge(wave).Edge());
    w.Add(BRepBuilderAPI_MakeEdge(b, gp_Pnt(b.X(), 12, 0)).Edge());
    w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(b.X(), 12, 0), gp_Pnt(a.X(), 12, 0)).Edge());
    w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(a.X(), 12, 0), a).Edge());
    TopoDS_Shape prism =
        BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(w.Wire(), true).Face(), gp_Vec(0, 0, 10)).Shape();
    int body = 0;
    EXPECT_EQ(LXT_body_from_shape(prism, 0, &body), 0);
    return body;
}

// The planar face at the height with the largest area.
int TopAt(int body, double z)
{
    int best = 0;
    double most = 0;
    LX_BOX_t box{};
    int n = 0;
    int *faces = nullptr;
    LX_BODY_ask_faces(body, &n, &faces);
    for (int i = 0; i < n; ++i) {
        int surface = 0, cls = 0;
        if (LX_FACE_ask_surf(faces[i], &surface) != 0 || LX_ENTITY_ask_class(surface, &cls) != 0 ||
            cls != LX_CLASS_plane || LX_TOPOL_find_box(faces[i], &box) != 0 || std::abs(box.coord[2] - z) > 1e-6 ||
            std::abs(box.coord[5] - z) > 1e-6)
            continue;
        const double area = (box.coord[3] - box.coord[0]) * (box.coord[4] - box.coord[1]);
        if (area > most) {
            most = area;
            best = faces[i];
        }
    }
    LX_MEMORY_free(faces);
    return best;
}

double Area(int body, int face)
{
    TopoDS_Shape s;
    EXPECT_EQ(LXT_mirror_subshape(body, face, &s), 0);
    GProp_GProps props;
    BRepGProp::SurfaceProperties(s, props);
    return props.Mass();
}

struct Row {
    std::string what;
    std::function<int()> body;
    double height;           // of the top that moves
    double dx, dy, dz;       // its move
};

} // namespace

TEST_F(ToolkitTest, FaceChangeMovesATopAlongNeighboursThatSlide)
{
    const Row rows[] = {
        // The holes' sides slide along their axes, the block's sides along themselves.
        {"holed plate's top up", [] { return zem::fixtures::BlockWithHoleGrid(4, 3, 10, 2, 10); }, 10, 0, 0, 2},
        {"holed plate's top down", [] { return zem::fixtures::BlockWithHoleGrid(4, 3, 10, 2, 10); }, 10, 0, 0, -3},
        // The curved side is an extrusion: its parameter curves are the prism's own.
        {"wavy prism's top up", WavyPrism, 10, 0, 0, 1.5},
        // A move with a part across the holes' axes (the top's plane the same as the move
        // straight up): the rims are found anew where the holes meet the plane.
        {"holed plate's top up and across", [] { return zem::fixtures::BlockWithHoleGrid(4, 3, 10, 2, 10); }, 10,
         0.5, 0.25, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const int body = row.body();
        ASSERT_NE(body, 0);
        const int top = TopAt(body, row.height);
        ASSERT_NE(top, 0);
        const double volume = Volume(body), area = Area(body, top);
        const std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(top, Transform(Translation(row.dx, row.dy, row.dz)));
        ASSERT_EQ(call.Run(), 0);
        EXPECT_TRUE(Valid(body));
        EXPECT_NEAR(Volume(body), volume + area * row.dz, 1e-6 * volume);
        EXPECT_TRUE(AllLive(tags));
        ExpectPlane(top, 0, 0, 1, row.height + row.dz);
        // And back: the body as it was.
        ChangeCall back;
        back.Add(top, Transform(Translation(-row.dx, -row.dy, -row.dz)));
        ASSERT_EQ(back.Run(), 0);
        EXPECT_TRUE(Valid(body));
        EXPECT_NEAR(Volume(body), volume, 1e-6 * volume);
    }
}
