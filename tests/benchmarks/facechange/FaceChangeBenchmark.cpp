// Median time of moving faces by a translation through KWM_FACE_change: the
// top of a block with 100 through holes, a side of a block whose twelve edges
// are rounded (the side's four fillets and four corner spheres move with it),
// and one hole's wall of a plate of 992 holes (998 faces) moved sideways.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

int Import(const TopoDS_Shape &s)
{
    int body = 0;
    return LXT_body_from_shape(s, 0, &body) == 0 ? body : 0;
}

TopoDS_Shape HoledBlock()
{
    TopoDS_Shape block = BRepPrimAPI_MakeBox(200, 200, 20).Shape();
    TopTools_ListOfShape tools;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            tools.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(10 + 20 * i, 10 + 20 * j, -1), gp::DZ()), 5, 22).Shape());
    BRepAlgoAPI_Cut cut;
    TopTools_ListOfShape args;
    args.Append(block);
    cut.SetArguments(args);
    cut.SetTools(tools);
    cut.Build();
    return cut.Shape();
}

// A plate of nx by ny through holes of radius 3 at a pitch of 10, swept up from its bottom (a
// boolean of so many holes takes minutes).
TopoDS_Shape HoledPlate(int nx, int ny)
{
    TopoDS_Face bottom = BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), 0, 10.0 * nx, 0, 10.0 * ny).Face();
    BRep_Builder builder;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const gp_Circ circle(gp_Ax2(gp_Pnt(10 * i + 5, 10 * j + 5, 0), gp::DZ()), 3);
            builder.Add(bottom, BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle)).Wire().Reversed());
        }
    BRepPrimAPI_MakePrism prism(bottom, gp_Vec(0, 0, 10), Standard_True);
    for (TopExp_Explorer f(prism.Shape(), TopAbs_FACE); f.More(); f.Next())
        if (BRep_Tool::Surface(TopoDS::Face(f.Current()))->IsKind(STANDARD_TYPE(Geom_Plane)))
            for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next())
                BRepLib::BuildPCurveForEdgeOnPlane(TopoDS::Edge(e.Current()), TopoDS::Face(f.Current()));
    return prism.Shape();
}

TopoDS_Shape FilletedBlock()
{
    TopoDS_Shape box = BRepPrimAPI_MakeBox(100, 60, 40).Shape();
    BRepFilletAPI_MakeFillet fillet(box);
    for (TopExp_Explorer x(box, TopAbs_EDGE); x.More(); x.Next())
        fillet.Add(5, TopoDS::Edge(x.Current()));
    return fillet.Shape();
}

// The body's faces whose box lies within the bounds (min and max per axis).
std::vector<int> FacesWithin(int body, double x0, double x1, double y0, double y1, double z0, double z1)
{
    std::vector<int> out;
    int n = 0;
    int *faces = nullptr;
    LX_BODY_ask_faces(body, &n, &faces);
    for (int i = 0; i < n; ++i) {
        TopoDS_Shape f;
        LXT_mirror_subshape(body, faces[i], &f);
        Bnd_Box b;
        BRepBndLib::Add(f, b, false);
        double a0, b0, c0, a1, b1, c1;
        b.Get(a0, b0, c0, a1, b1, c1);
        const double e = 1e-3;
        if (a0 > x0 - e && a1 < x1 + e && b0 > y0 - e && b1 < y1 + e && c0 > z0 - e && c1 < z1 + e)
            out.push_back(faces[i]);
    }
    LX_MEMORY_free(faces);
    return out;
}

double MedianMs(int /*body*/, const std::vector<int> &faces, LX_VECTOR_t step, int runs, bool clash)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        double s = i % 2 ? -1 : 1;
        LX_VECTOR_t v{{step.coord[0] * s, step.coord[1] * s, step.coord[2] * s}};
        int t = 0;
        LX_TRANSF_create_translation(&v, &t);
        KWM_FACE_change_s c{};
        c.kind = 50043;
        c.data.transform.transform = t;
        std::vector<int> index(faces.size(), 0);
        KWM_FACE_change_o_s o{};
        o.format = 8;
        o.version = KWM_VERSION;
        o.clash_check = clash ? 50081 : 50080;
        KWM_ENTITY_track_r_s track{};
        auto start = std::chrono::steady_clock::now();
        int code = KWM_FACE_change(int(faces.size()), faces.data(), index.data(), 1, &c, 1e-6, &o, &track);
        auto end = std::chrono::steady_clock::now();
        KWM_ENTITY_track_r_f(&track);
        if (code != 0) {
            std::printf("face change failed: %d\n", code);
            return -1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

// With --no-clash the clash check is left out, to show its share; --runs N
// sets the number of timed runs and --only holed|filleted|plate keeps one body
// (a profiler wants few runs of one).
int main(int argc, char **argv)
{
    bool clash = true;
    int runs = 20;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--no-clash")
            clash = false;
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
    }
    if (LX_SESSION_start(nullptr) != 0)
        return 1;
    if (only.empty() || only == "holed") {
        int holed = Import(HoledBlock());
        std::vector<int> top = FacesWithin(holed, -1, 201, -1, 201, 20, 20);
        std::printf("block with 100 holes, top face up 1: median %.1f ms over %d runs\n",
                    MedianMs(holed, top, LX_VECTOR_t{{0, 0, 1}}, runs, clash), runs);
    }
    if (only.empty() || only == "filleted") {
        int filleted = Import(FilletedBlock());
        // The side x = 100 with the fillets and corners around it.
        std::vector<int> side = FacesWithin(filleted, 95, 100, -1, 61, -1, 41);
        std::printf("filleted block (%zu faces moved), side out 1: median %.1f ms over %d runs\n", side.size(),
                    MedianMs(filleted, side, LX_VECTOR_t{{1, 0, 0}}, runs, clash), runs);
    }
    if (only.empty() || only == "plate") {
        int plate = Import(HoledPlate(31, 32));
        // The wall of the hole about (155, 155): a box 6 wide and 10 high.
        std::vector<int> wall = FacesWithin(plate, 151.9, 158.1, 151.9, 158.1, -1, 11);
        int n = 0;
        int *all = nullptr;
        LX_BODY_ask_faces(plate, &n, &all);
        LX_MEMORY_free(all);
        std::printf("plate of %d faces, one hole's wall (%zu face) sideways 0.5: median %.1f ms over %d runs\n", n,
                    wall.size(), MedianMs(plate, wall, LX_VECTOR_t{{0.5, 0, 0}}, runs, clash), runs);
    }
    LX_SESSION_stop();
    return 0;
}
