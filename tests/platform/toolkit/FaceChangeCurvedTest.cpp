// The face change through curved neighbours: planes tilted across holes,
// pockets and grooves of every surface class, hole axes tilted, offsets from
// coaxial references, chamfers found by geometry; and the changes that would
// need other topology, which answer their code and leave the body alone. Each
// expected volume comes from the same body built by Open CASCADE in its changed
// form; every case rolls back and forward to exactly the partition it had.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <functional>
#include <string>

using namespace kwmtest;
using zem::fixtures::Vec;

namespace {

const double kPi = 3.14159265358979323846;
double Deg(double a) { return a * kPi / 180; }

// A 100 x 60 x 40 block whose top is tilted by the angle about the line
// y = 30, z = 40 along +x (the rotation a face change of the top makes).
TopoDS_Shape TiltedBlock(double angle, double dx = 100, double dy = 60, double dz = 40)
{
    double t = std::tan(angle), h = dy / 2;
    BRepBuilderAPI_MakePolygon p;
    p.Add(gp_Pnt(0, 0, 0));
    p.Add(gp_Pnt(0, dy, 0));
    p.Add(gp_Pnt(0, dy, dz + h * t));
    p.Add(gp_Pnt(0, 0, dz - h * t));
    p.Close();
    TopoDS_Face f = BRepBuilderAPI_MakeFace(p.Wire(), true).Face();
    return BRepPrimAPI_MakePrism(f, gp_Vec(dx, 0, 0)).Shape();
}

TopoDS_Shape Cut(const TopoDS_Shape &a, const TopoDS_Shape &b) { return BRepAlgoAPI_Cut(a, b).Shape(); }

// The rotation by the angle about the line through p along +x.
gp_Trsf AboutX(const gp_Pnt &p, double angle)
{
    gp_Trsf r;
    r.SetRotation(gp_Ax1(p, gp::DX()), angle);
    return r;
}

// A through hole of radius 8 at (50, 30), its axis tilted about the line
// through (50, 30, 20) along x.
TopoDS_Shape HoleTool(double axisTilt, double radius = 8)
{
    TopoDS_Shape c = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, 30, -30), gp::DZ()), radius, 100).Shape();
    return BRepBuilderAPI_Transform(c, AboutX(gp_Pnt(50, 30, 20), axisTilt), true).Shape();
}

// The hole with a countersink: a cone from radius 12 on the top to 8 at z = 36.
TopoDS_Shape CountersinkTool()
{
    TopoDS_Shape cone = BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(50, 30, 36), gp::DZ()), 8, 16, 8).Shape();
    return cone;
}

// Gauss-Kronrod integration: the fixed rule, and the adaptive one on parameter
// curves that are b-splines, are off by far more than the check allows.
double Measure(const TopoDS_Shape &s)
{
    GProp_GProps g;
    BRepGProp::VolumePropertiesGK(s, g, 1e-10);
    return g.Mass();
}

double BodyVolume(int body)
{
    TopoDS_Shape s;
    EXPECT_EQ(LXT_mirror_of(body, &s), 0);
    return Measure(s);
}

int Import(const TopoDS_Shape &s)
{
    int body = 0;
    EXPECT_EQ(LXT_body_from_shape(s, 0, &body), 0);
    return body;
}

// A plate 60 x 60 x dz with a 3 x 3 grid of through holes of radius 5, its top
// tilted by the angle about y = 30, z = dz.
TopoDS_Shape HoledPlate(double angle, double dz = 10)
{
    TopoDS_Shape s = TiltedBlock(angle, 60, 60, dz);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            s = Cut(s, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(10 + 20 * i, 10 + 20 * j, -20), gp::DZ()), 5, 60).Shape());
    return s;
}

// The block with its four vertical edges rounded r 5.
TopoDS_Shape Filleted(double angle)
{
    TopoDS_Shape s = TiltedBlock(angle);
    BRepFilletAPI_MakeFillet f(s);
    for (TopExp_Explorer x(s, TopAbs_EDGE); x.More(); x.Next()) {
        BRepAdaptor_Curve c(TopoDS::Edge(x.Current()));
        if (c.GetType() == GeomAbs_Line && c.Line().Direction().IsParallel(gp::DZ(), 1e-9))
            f.Add(5, TopoDS::Edge(x.Current()));
    }
    return f.Shape();
}

// A 100 x 60 x 10 plate whose vertical edge at (100, 0) is chamfered d x d:
// the chamfer face is wider than it is tall, so its longest edges are not the
// ones to its supports.
TopoDS_Shape VerticalChamfer(double d)
{
    TopoDS_Shape box = BRepPrimAPI_MakeBox(100, 60, 10).Shape();
    BRepFilletAPI_MakeChamfer ch(box);
    TopTools_IndexedDataMapOfShapeListOfShape ef;
    TopExp::MapShapesAndAncestors(box, TopAbs_EDGE, TopAbs_FACE, ef);
    for (int i = 1; i <= ef.Extent(); ++i) {
        const TopoDS_Edge &e = TopoDS::Edge(ef.FindKey(i));
        gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(e)), b = BRep_Tool::Pnt(TopExp::LastVertex(e));
        if (std::abs(a.X() - 100) < 1e-9 && std::abs(b.X() - 100) < 1e-9 && std::abs(a.Y()) < 1e-9 &&
            std::abs(b.Y()) < 1e-9)
            ch.Add(d, d, e, TopoDS::Face(ef(i).First()));
    }
    return ch.Shape();
}

// A hollow cone frustum: outer cone of half-angle 20 degrees from radius 30 at
// z = 0, height 20, and a coaxial inner cone of the same angle the thickness
// inside it (measured along the normal).
TopoDS_Shape HollowFrustum(double thickness)
{
    double a = Deg(20), h = 20, r0 = 30;
    double r1 = r0 - h * std::tan(a);
    double shift = thickness / std::cos(a);
    TopoDS_Shape outer = BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(0, 0, 0), gp::DZ()), r0, r1, h).Shape();
    TopoDS_Shape inner =
        BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(0, 0, -5), gp::DZ()), r0 - shift + 5 * std::tan(a),
                             r1 - shift - 5 * std::tan(a), h + 10)
            .Shape();
    return Cut(outer, inner);
}

// A 100 x 60 x 60 block over a void below z = 40: open at the front and back
// for x < 30, and for 30 < x < 80 behind a front wall whose inner face leans
// (5 thick at the void's ceiling, thicker below). The ceiling meets the front
// face along a straight edge for x < 30 only. Cut in two steps, the ceiling's
// back edge comes out a bounded line.
TopoDS_Shape Overhang()
{
    TopoDS_Shape s = BRepPrimAPI_MakeBox(100, 60, 60).Shape();
    s = Cut(s, BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), gp_Pnt(30, 61, 40)).Shape());
    BRepBuilderAPI_MakePolygon p;
    p.Add(gp_Pnt(-1, 5, 40));
    p.Add(gp_Pnt(-1, 61, 40));
    p.Add(gp_Pnt(-1, 61, -1));
    p.Add(gp_Pnt(-1, 46, -1));
    p.Close();
    TopoDS_Face f = BRepBuilderAPI_MakeFace(p.Wire(), true).Face();
    // The two cuts leave the ceiling in two pieces on one plane: made one face.
    ShapeUpgrade_UnifySameDomain one(Cut(s, BRepPrimAPI_MakePrism(f, gp_Vec(81, 0, 0)).Shape()));
    one.Build();
    return one.Shape();
}

// The same with its ceiling tilted by the angle about the line x = 15, z = 40
// along +y.
TopoDS_Shape Overhang(double angle)
{
    TopoDS_Shape s = BRepPrimAPI_MakeBox(100, 60, 60).Shape();
    BRepBuilderAPI_MakePolygon p;
    p.Add(gp_Pnt(-1, -15, 60));
    p.Add(gp_Pnt(-1, 61, 60));
    p.Add(gp_Pnt(-1, 61, -1));
    p.Add(gp_Pnt(-1, 46, -1));
    p.Close();
    TopoDS_Face f = BRepBuilderAPI_MakeFace(p.Wire(), true).Face();
    TopoDS_Shape tool = BRepAlgoAPI_Fuse(BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), gp_Pnt(30, 61, 60)).Shape(),
                                         BRepPrimAPI_MakePrism(f, gp_Vec(81, 0, 0)).Shape())
                            .Shape();
    gp_Trsf r;
    r.SetRotation(gp_Ax1(gp_Pnt(15, 30, 40), gp::DY()), angle);
    TopoDS_Shape below =
        BRepBuilderAPI_Transform(BRepPrimAPI_MakeBox(gp_Pnt(-100, -100, -100), gp_Pnt(200, 200, 40)).Shape(), r, true).Shape();
    return Cut(s, BRepAlgoAPI_Common(tool, below).Shape());
}

struct Row {
    std::string name;
    std::function<TopoDS_Shape()> make;
    // Adds the change; the body is the one made.
    std::function<void(int body, ChangeCall &)> change;
    int code;
    // The body as Open CASCADE builds it changed (failures: the body as made).
    std::function<TopoDS_Shape()> expected;
};

KWM_FACE_change_s TiltTop(double angle, double y = 30, double z = 40)
{
    return Transform(Rotation(Vec(0, y, z), Vec(1, 0, 0), angle));
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    auto top = [](int b) { return FaceNear(b, 50, 30, 40, LX_CLASS_plane); };
    rows.push_back({"plain block, top tilted 5 degrees", [] { return TiltedBlock(0); },
                    [=](int b, ChangeCall &c) { c.Add(top(b), TiltTop(Deg(5))); }, 0,
                    [] { return TiltedBlock(Deg(5)); }});
    for (double a : {1.0, 5.0, 10.0, 20.0})
        rows.push_back({"holed block, top tilted " + std::to_string(int(a)) + " degrees",
                        [] { return Cut(TiltedBlock(0), HoleTool(0)); },
                        [=](int b, ChangeCall &c) { c.Add(top(b), TiltTop(Deg(a))); }, 0,
                        [=] { return Cut(TiltedBlock(Deg(a)), HoleTool(0)); }});
    for (double a : {3.0, 8.0})
        rows.push_back({"hole's axis tilted " + std::to_string(int(a)) + " degrees",
                        [] { return Cut(TiltedBlock(0), HoleTool(0)); },
                        [=](int b, ChangeCall &c) {
                            c.Add(FacesOfClass(b, LX_CLASS_cyl)[0],
                                  Transform(Rotation(Vec(50, 30, 20), Vec(1, 0, 0), Deg(a))));
                        },
                        0, [=] { return Cut(TiltedBlock(0), HoleTool(Deg(a))); }});
    rows.push_back({"countersunk hole, top tilted 5 degrees (plane and cone)",
                    [] { return Cut(Cut(TiltedBlock(0), HoleTool(0)), CountersinkTool()); },
                    [=](int b, ChangeCall &c) { c.Add(top(b), TiltTop(Deg(5))); }, 0,
                    [] { return Cut(Cut(TiltedBlock(Deg(5)), HoleTool(0)), CountersinkTool()); }});
    rows.push_back({"spherical pocket, top tilted 10 degrees (plane and sphere)",
                    [] { return Cut(TiltedBlock(0), BRepPrimAPI_MakeSphere(gp_Pnt(50, 30, 40), 10).Shape()); },
                    [=](int b, ChangeCall &c) { c.Add(top(b), TiltTop(Deg(10))); }, 0,
                    [] { return Cut(TiltedBlock(Deg(10)), BRepPrimAPI_MakeSphere(gp_Pnt(50, 30, 40), 10).Shape()); }});
    auto groove = [] { return BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(50, 30, 40), gp::DZ()), 15, 4).Shape(); };
    rows.push_back({"ring groove, top tilted 5 degrees (plane and torus)", [=] { return Cut(TiltedBlock(0), groove()); },
                    [=](int b, ChangeCall &c) { c.Add(top(b), TiltTop(Deg(5))); }, 0,
                    [=] { return Cut(TiltedBlock(Deg(5)), groove()); }});
    auto freeForm = [] { return BRepBuilderAPI_NurbsConvert(HoleTool(0), true).Shape(); };
    rows.push_back({"free-form hole, top tilted 5 degrees (plane and b-surface)",
                    [=] { return Cut(TiltedBlock(0), freeForm()); },
                    [=](int b, ChangeCall &c) { c.Add(top(b), TiltTop(Deg(5))); }, 0,
                    [=] { return Cut(TiltedBlock(Deg(5)), freeForm()); }});
    auto ballEnd = [](double r) {
        TopoDS_Shape s = Cut(TiltedBlock(0), BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, 30, 20), gp::DZ()), r, 30).Shape());
        return Cut(s, BRepPrimAPI_MakeSphere(gp_Pnt(50, 30, 20), r).Shape());
    };
    rows.push_back({"ball-ended blind hole, its cylinder and sphere offset 1 (still tangent)", [=] { return ballEnd(8); },
                    [](int b, ChangeCall &c) {
                        c.Add(FacesOfClass(b, LX_CLASS_cyl)[0], Offset(1));
                        c.Add(FacesOfClass(b, LX_CLASS_sphere)[0], Offset(1));
                    },
                    0, [=] { return ballEnd(7); }});
    rows.push_back({"filleted block, top tilted 5 degrees across its fillets", [] { return Filleted(0); },
                    [=](int b, ChangeCall &c) { c.Add(top(b), TiltTop(Deg(5))); }, 0,
                    [] { return Filleted(Deg(5)); }});
    rows.push_back({"holed plate, top tilted 5 degrees across nine holes", [] { return HoledPlate(0); },
                    [](int b, ChangeCall &c) { c.Add(FaceNear(b, 30, 30, 10, LX_CLASS_plane), TiltTop(Deg(5), 30, 10)); },
                    0, [] { return HoledPlate(Deg(5)); }});
    // A boundary moved past loops leaves them outside without crossing them.
    rows.push_back({"holed plate, its side moved past a column of holes: no body", [] { return HoledPlate(0); },
                    [](int b, ChangeCall &c) { c.Add(FaceNear(b, 0, 30, 5, LX_CLASS_plane), Transform(Translation(20, 0, 0))); },
                    KWM_ERROR_invalid_result, [] { return HoledPlate(0); }});
    // The top meets its own holes along their rims alone; a blind hole from
    // below, between them, is crossed once the top comes down past its floor.
    auto underHole = [](double dz) {
        return Cut(HoledPlate(0, dz), BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20, 20, -1), gp::DZ()), 3, 7).Shape());
    };
    for (double dz : {-3.0, -5.0})
        rows.push_back({"holed plate with a blind hole from below, top moved by " + std::to_string(int(dz)) +
                            (dz < -4 ? " past the blind hole's floor: a clash" : ""),
                        [=] { return underHole(10); },
                        [=](int b, ChangeCall &c) {
                            c.Add(FaceNear(b, 30, 30, 10, LX_CLASS_plane), Transform(Translation(0, 0, dz)));
                        },
                        dz < -4 ? KWM_ERROR_clash : 0, [=] { return underHole(dz < -4 ? 10 : 10 + dz); }});
    auto blindOf = [](double dz) {
        TopoDS_Shape s = TiltedBlock(0, 60, 60, dz);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                s = Cut(s, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(10 + 20 * i, 10 + 20 * j, 4), gp::DZ()), 5, 20).Shape());
        return s;
    };
    auto blind = [=] { return blindOf(10); };
    rows.push_back({"plate of nine blind holes, its top up 1 and its side moved past a column of them: no body", blind,
                    [](int b, ChangeCall &c) {
                        c.Add(FaceNear(b, 30, 30, 10, LX_CLASS_plane), Transform(Translation(0, 0, 1)));
                        c.Add(FaceNear(b, 0, 30, 5, LX_CLASS_plane), Transform(Translation(20, 0, 0)));
                    },
                    KWM_ERROR_invalid_result, blind});
    // The holes' sides only slide along their axes as the top comes down, until it passes their
    // floors and each side would turn inside out.
    rows.push_back({"plate of nine blind holes, its top down 5: the holes 1 deep", blind,
                    [](int b, ChangeCall &c) { c.Add(FaceNear(b, 30, 30, 10, LX_CLASS_plane), Transform(Translation(0, 0, -5))); },
                    0, [=] { return blindOf(5); }});
    rows.push_back({"plate of nine blind holes, its top down 7 past their floors: no body", blind,
                    [](int b, ChangeCall &c) { c.Add(FaceNear(b, 30, 30, 10, LX_CLASS_plane), Transform(Translation(0, 0, -7))); },
                    KWM_ERROR_topology, blind});
    rows.push_back({"hollow frustum, inner cone offset 3 from the outer", [] { return HollowFrustum(2); },
                    [](int b, ChangeCall &c) {
                        static KWM_FACE_change_offset_o_s o{};
                        std::vector<int> cones = FacesOfClass(b, LX_CLASS_cone);
                        // The radius at mid-height.
                        auto radial = [](int f) {
                            int surf = 0;
                            LX_CONE_sf_t sf{};
                            EXPECT_EQ(LX_FACE_ask_surf(f, &surf), 0);
                            EXPECT_EQ(LX_CONE_ask(surf, &sf), 0);
                            const LX_AXIS2_sf_t &a = sf.basis_set;
                            return sf.radius + (10 - a.location.coord[2]) * a.axis.coord[2] * std::tan(sf.semi_angle);
                        };
                        if (radial(cones[0]) > radial(cones[1]))
                            std::swap(cones[0], cones[1]);
                        int inner = cones[0], outer = cones[1];
                        o = {3, outer, 51080, 51120};
                        c.Add(inner, Offset(3, &o));
                    },
                    0, [] { return HollowFrustum(3); }});
    rows.push_back({"vertical chamfer rebuilt 5 x 5 on the supports its geometry gives", [] { return VerticalChamfer(8); },
                    [](int b, ChangeCall &c) {
                        static double params[2] = {5, 5};
                        static KWM_FACE_change_blend_o_s o{};
                        o = {};
                        o.format = 3;
                        o.version = KWM_VERSION;
                        o.word = 50242;
                        o.cross_section = KWM_xsection_chamfer_c;
                        o.parameter_type = KWM_param_edge_offset_c;
                        o.n_parameters = 2;
                        o.parameters = params;
                        KWM_FACE_change_s ch = Kind(50045);
                        ch.options = &o;
                        c.Add(FaceNear(b, 96, 4, 5, LX_CLASS_plane), ch);
                    },
                    0, [] { return VerticalChamfer(5); }});
    rows.push_back({"vertical chamfer's support moved until the chamfer would turn over",
                    [] { return VerticalChamfer(8); },
                    [](int b, ChangeCall &c) { c.Add(FaceNear(b, 50, 0, 5, LX_CLASS_plane), Transform(Translation(0, 10, 0))); },
                    KWM_ERROR_topology, [] { return VerticalChamfer(8); }});
    rows.push_back({"plain block, top turned over in its own plane", [] { return TiltedBlock(0); },
                    [=](int b, ChangeCall &c) { c.Add(top(b), TiltTop(Deg(180))); }, KWM_ERROR_topology,
                    [] { return TiltedBlock(0); }});
    rows.push_back({"holed block, top tilted 60 degrees below the bottom edge",
                    [] { return Cut(TiltedBlock(0), HoleTool(0)); },
                    [=](int b, ChangeCall &c) { c.Add(top(b), TiltTop(Deg(60))); }, KWM_ERROR_topology,
                    [] { return Cut(TiltedBlock(0), HoleTool(0)); }});
    rows.push_back({"hole moved through the side wall: a clash", [] { return Cut(TiltedBlock(0), HoleTool(0)); },
                    [](int b, ChangeCall &c) {
                        c.Add(FacesOfClass(b, LX_CLASS_cyl)[0], Transform(Translation(45, 0, 0)));
                    },
                    KWM_ERROR_clash, [] { return Cut(TiltedBlock(0), HoleTool(0)); }});
    rows.push_back({"hole moved into its neighbour: a clash", [] { return HoledPlate(0); },
                    [](int b, ChangeCall &c) { c.Add(FaceNear(b, 30, 30, 5, LX_CLASS_cyl), Transform(Translation(15, 0, 0))); },
                    KWM_ERROR_clash, [] { return HoledPlate(0); }});
    // Without the clash check the moved hole, carried whole, is left out of the
    // body check: the top and bottom, whose loops it crosses, still refuse it.
    rows.push_back({"hole moved through the side wall, clash check off: no body",
                    [] { return Cut(TiltedBlock(0), HoleTool(0)); },
                    [](int b, ChangeCall &c) {
                        c.options.clash_check = 50080;
                        c.Add(FacesOfClass(b, LX_CLASS_cyl)[0], Transform(Translation(45, 0, 0)));
                    },
                    KWM_ERROR_invalid_result, [] { return Cut(TiltedBlock(0), HoleTool(0)); }});
    rows.push_back({"holed plate, one hole carried into its neighbour, clash check off: no body",
                    [] { return HoledPlate(0); },
                    [](int b, ChangeCall &c) {
                        c.options.clash_check = 50080;
                        c.Add(FaceNear(b, 30, 30, 5, LX_CLASS_cyl), Transform(Translation(15, 0, 0)));
                    },
                    KWM_ERROR_invalid_result, [] { return HoledPlate(0); }});
    auto ceiling = [](int b) { return FaceNear(b, 40, 30, 40, LX_CLASS_plane); };
    rows.push_back({"void's ceiling tilted 10 degrees, its vertices sliding along its bounded back edge", [] { return Overhang(); },
                    [=](int b, ChangeCall &c) { c.Add(ceiling(b), Transform(Rotation(Vec(15, 30, 40), Vec(0, 1, 0), Deg(10)))); },
                    0, [] { return Overhang(Deg(10)); }});
    // Tilted the other way, the ceiling still meets the front face on one line
    // through their shared edge, and beyond x = 43 its part behind the leaning
    // wall comes through the front face along that line.
    rows.push_back({"void's ceiling tilted through the front face along the line of their shared edge: a clash",
                    [] { return Overhang(); },
                    [=](int b, ChangeCall &c) { c.Add(ceiling(b), Transform(Rotation(Vec(15, 30, 40), Vec(0, 1, 0), Deg(-10)))); },
                    KWM_ERROR_clash, [] { return Overhang(); }});
    return rows;
}

} // namespace

TEST_F(ToolkitTest, FaceChangeThroughCurvedNeighboursRollsBackAndForward)
{
    for (const Row &r : Rows()) {
        SCOPED_TRACE(r.name);
        int body = Import(r.make());
        ASSERT_NE(body, 0);
        ASSERT_TRUE(Valid(body));
        EXPECT_NEAR(BodyVolume(body), Measure(r.make()), 1e-6 * BodyVolume(body));
        std::vector<int> tags = AllTags(body);
        ChangeCall call;
        r.change(body, call);
        int before = Mark();
        std::string was = Partition();
        ClearReport();
        int code = call.Run();
        EXPECT_EQ(code, r.code);
        if (code != r.code)
            continue;
        if (code != 0) {
            // The refusal names where and says why.
            ReportRecord report = LastReport();
            EXPECT_EQ(report.value, code);
            EXPECT_FALSE(report.a.empty());
            EXPECT_TRUE(CauseFits(code, report.cause)) << report.cause;
        }
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        double expected = Measure(r.expected());
        EXPECT_NEAR(BodyVolume(body), expected, 1e-6 * expected);
        std::string now = Partition();
        if (r.code != 0) {
            EXPECT_TRUE(now == was) << "a failed change left the partition changed";
        }
        int after = Mark();
        ASSERT_EQ(LX_PMARK_goto_2(before, nullptr, nullptr), 0);
        EXPECT_TRUE(Partition() == was);
        ASSERT_EQ(LX_PMARK_goto_2(after, nullptr, nullptr), 0);
        EXPECT_TRUE(Partition() == now);
        EXPECT_TRUE(Valid(body));
    }
}
