// How the face change grows with the body: one face changed on plates of about
// 100, 1,000 and 10,000 faces (grids of through holes; grids of bosses with
// rounded bases; the synthetic machined part), median of 20 calls after a
// warm-up, with and without the clash check; beside it, on the same body, Open
// CASCADE's own defeaturing of the changed hole or boss (BRepAlgoAPI_Defeaturing
// with its history) as the baseline. Each row checks its results: the body
// valid after the first change, its volume moved by about the changed faces'
// area times the offset (a move keeps it), and back where it was after the
// calls, which come in pairs of opposite sign. The exponent of each kind of
// row over its three sizes closes the table.
#include <fixtures/Fixtures.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../BenchmarkChecks.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The calling thread's processor time in ms: on a shared machine it wavers
// far less than the clock on the wall.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

// The median processor time of the last timed calls, and the slowest of them on the wall.
double g_cpu = -1;
double g_slowest = -1;

TopTools_ListOfShape One(const TopoDS_Shape &s)
{
    TopTools_ListOfShape l;
    l.Append(s);
    return l;
}

// A plate n * 20 square and 10 thick with an n x n grid of through holes of radius 5: its
// bottom with the hole loops swept up (the faces the boolean makes, in seconds where the
// boolean takes over ten minutes at 100 x 100).
int HoledPlate(int n) { return zem::fixtures::SweptHoleGrid(n, n, 20, 5, 10); }

// A plate with an n x n grid of bosses of radius 5 and height 5, their bases rounded r 1.
TopoDS_Shape BossedPlate(int n)
{
    TopoDS_Shape plate = BRepPrimAPI_MakeBox(20.0 * n, 20.0 * n, 10).Shape();
    TopTools_ListOfShape tools;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            tools.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(10 + 20 * i, 10 + 20 * j, 5), gp::DZ()), 5, 10).Shape());
    BRepAlgoAPI_Fuse fuse;
    fuse.SetArguments(One(plate));
    fuse.SetTools(tools);
    fuse.SetRunParallel(true);
    fuse.Build();
    TopoDS_Shape s = fuse.Shape();
    BRepFilletAPI_MakeFillet fillet(s);
    for (TopExp_Explorer x(s, TopAbs_EDGE); x.More(); x.Next()) {
        BRepAdaptor_Curve c(TopoDS::Edge(x.Current()));
        if (c.GetType() == GeomAbs_Circle && std::abs(c.Value(c.FirstParameter()).Z() - 10) < 1e-9)
            fillet.Add(1, TopoDS::Edge(x.Current()));
    }
    return fillet.Shape();
}

int Import(const TopoDS_Shape &s)
{
    int body = 0;
    return LXT_body_from_shape(s, 0, &body) == 0 ? body : 0;
}

std::vector<int> Faces(int body)
{
    int n = 0;
    int *f = nullptr;
    LX_BODY_ask_faces(body, &n, &f);
    std::vector<int> out(f, f + n);
    LX_MEMORY_free(f);
    return out;
}

// The cylindrical face (of the radius, when given) whose axis passes nearest (x, y); with its tag.
int CylinderNear(int body, double x, double y, TopoDS_Shape *shape, double radius = 0)
{
    int best = 0;
    double bestD = 1e100;
    for (int f : Faces(body)) {
        TopoDS_Shape s;
        LXT_mirror_subshape(body, f, &s);
        BRepAdaptor_Surface a(TopoDS::Face(s));
        if (a.GetType() != GeomAbs_Cylinder || (radius > 0 && std::abs(a.Cylinder().Radius() - radius) > 1e-6))
            continue;
        gp_Pnt c = a.Cylinder().Location();
        double d = std::hypot(c.X() - x, c.Y() - y);
        if (d < bestD) {
            bestD = d;
            best = f;
            *shape = s;
        }
    }
    return best;
}

// The planar face lying at height z.
int PlaneAt(int body, double z)
{
    for (int f : Faces(body)) {
        TopoDS_Shape s;
        LXT_mirror_subshape(body, f, &s);
        BRepAdaptor_Surface a(TopoDS::Face(s));
        if (a.GetType() == GeomAbs_Plane && std::abs(a.Plane().Location().Z() - z) < 1e-9 &&
            std::abs(std::abs(a.Plane().Axis().Direction().Z()) - 1) < 1e-9)
            return f;
    }
    return 0;
}

KWM_FACE_change_o_s Options(bool clash)
{
    KWM_FACE_change_o_s o{};
    o.format = 8;
    o.version = KWM_VERSION;
    o.clash_check = clash ? 50081 : 50080;
    o.grow_token = 50440;
    o.repair_token = 50770;
    o.profile_token = 51140;
    o.word_1 = 50100;
    return o;
}

// Calls timed after the warm-up; fewer for the largest bodies when asked.
int g_runs = 20;
// Those on bodies of up to 5,000 faces.
int g_smallRuns = 20;
// Whether the baseline runs (it takes minutes on the larger bodies).
bool g_baseline = true;

// The time of the last warm-up's first call (the first on a body makes the
// boxes and topology kept with it), in ms.
double g_first = -1;

// Median of the timed calls after one warm-up; call i gets the sign (-1)^i.
double Time(const std::function<int(double sign)> &call)
{
    for (double sign : {1.0, -1.0}) {
        auto a = Clock::now();
        int code = call(sign);
        if (sign > 0)
            g_first = Ms(a, Clock::now());
        if (code != 0) {
            std::printf("  warm-up failed: %d\n", code);
            return -1;
        }
    }
    std::vector<double> t, cpu;
    for (int i = 0; i < g_runs; ++i) {
        auto a = Clock::now();
        double c = CpuMs();
        int code = call(i % 2 ? -1 : 1);
        cpu.push_back(CpuMs() - c);
        t.push_back(Ms(a, Clock::now()));
        if (code != 0) {
            std::printf("  face change failed: %d\n", code);
            return -1;
        }
    }
    g_cpu = Median(cpu);
    g_slowest = *std::max_element(t.begin(), t.end());
    return Median(t);
}

int OffsetFace(int face, double d, bool clash)
{
    KWM_FACE_change_s c{};
    c.kind = 50041;
    c.data.offset.distance = d;
    int index = 0;
    KWM_FACE_change_o_s o = Options(clash);
    KWM_ENTITY_track_r_s track{};
    int code = KWM_FACE_change(1, &face, &index, 1, &c, 1e-6, &o, &track);
    KWM_ENTITY_track_r_f(&track);
    return code;
}

int MoveFaces(const std::vector<int> &faces, double dx, bool clash)
{
    LX_VECTOR_t v{{dx, 0, 0}};
    int t = 0;
    LX_TRANSF_create_translation(&v, &t);
    KWM_FACE_change_s c{};
    c.kind = 50043;
    c.data.transform.transform = t;
    std::vector<int> index(faces.size(), 0);
    KWM_FACE_change_o_s o = Options(clash);
    KWM_ENTITY_track_r_s track{};
    int code = KWM_FACE_change(int(faces.size()), faces.data(), index.data(), 1, &c, 1e-6, &o, &track);
    KWM_ENTITY_track_r_f(&track);
    LX_ENTITY_delete(1, &t);
    return code;
}

// Median time of removing the faces with Open CASCADE's defeaturing, history kept.
double Defeature(const TopoDS_Shape &shape, const std::vector<TopoDS_Shape> &faces)
{
    std::vector<double> t;
    for (int i = 0; i < std::min(6, g_runs + 1); ++i) {
        auto a = Clock::now();
        BRepAlgoAPI_Defeaturing d;
        d.SetShape(shape);
        for (const TopoDS_Shape &f : faces)
            d.AddFaceToRemove(f);
        d.SetToFillHistory(true);
        d.SetRunParallel(false);
        d.Build();
        auto b = Clock::now();
        if (!d.IsDone())
            return -1;
        if (i > 0 || g_runs < 5)
            t.push_back(Ms(a, b));
    }
    return Median(t);
}

// Medians of one kind of row on bodies of each size, for the exponents.
struct Growth {
    std::vector<double> faces, with, without;
};
std::vector<std::pair<std::string, Growth>> g_growth;

// Whether a change of the face's offset d (or a move, area 0) gives a valid body whose volume
// moved by about area times d (to first order: within a tenth, and exactly nothing for a move).
bool ChangeChecked(int body, const std::function<int(double, bool)> &change, double area, double d)
{
    const double before = benchcheck::Volume(body);
    const int code = change(1, true);
    const double after = benchcheck::Volume(body), expected = area * d;
    const bool valid = benchcheck::Valid(body);
    const bool moved = area == 0 ? std::abs(after - before) <= 1e-6 * std::max(1.0, before)
                                 : std::abs(after - before - expected) <= 0.1 * std::abs(expected);
    if (code != 0 || !valid || !moved)
        std::printf("  RESULT WRONG: code %d, %s, volume moved by %.6f, expected about %.6f\n", code,
                    valid ? "valid" : "invalid", after - before, expected);
    return change(-1, true) == 0 && code == 0 && valid && moved;
}

void Row(const char *kind, const char *what, int body, const std::function<int(double, bool)> &change,
         const std::vector<int> &feature, int bigRuns, double area = 0, double d = 0.5)
{
    size_t faces = Faces(body).size();
    g_runs = faces > 5000 ? bigRuns : g_smallRuns;
    const double volume = benchcheck::Volume(body);
    const bool checked = ChangeChecked(body, change, area, d);
    double with = Time([&](double s) { return change(s, true); });
    const double first = g_first, withCpu = g_cpu, slowest = g_slowest;
    double without = Time([&](double s) { return change(s, false); });
    const bool back = std::abs(benchcheck::Volume(body) - volume) <= 1e-6 * std::max(1.0, volume);
    if (!back)
        std::printf("  RESULT WRONG: the volume did not come back after the pairs of changes\n");
    // The faces as the body's shape holds them now.
    TopoDS_Shape shape;
    LXT_mirror_of(body, &shape);
    std::vector<TopoDS_Shape> now;
    for (int f : feature) {
        TopoDS_Shape s;
        LXT_mirror_subshape(body, f, &s);
        now.push_back(s);
    }
    double base = g_baseline && !now.empty() ? Defeature(shape, now) : -1;
    std::printf("%-40s %6zu faces: %9.2f ms with clash check (processor %.2f ms, slowest %.2f ms), %9.2f ms without"
                " (first call %.2f ms); defeaturing it %9.1f ms (%.0fx, %.0fx; median of %d); result %s\n",
                what, faces, with, withCpu, slowest, without, first, base, base / with, base / without, g_runs,
                checked && back ? "checked" : "WRONG");
    std::fflush(stdout);
    auto it = std::find_if(g_growth.begin(), g_growth.end(), [&](auto &g) { return g.first == kind; });
    if (it == g_growth.end())
        it = g_growth.insert(g_growth.end(), {kind, Growth{}});
    it->second.faces.push_back(double(faces));
    it->second.with.push_back(with);
    it->second.without.push_back(without);
}

// The faces whose boxes lie within the upright cylinder about (x, y) above z.
std::vector<int> FacesWithin(int body, double x, double y, double radius, double z)
{
    std::vector<int> out;
    for (int f : Faces(body)) {
        LX_BOX_t box{};
        if (LX_TOPOL_find_box(f, &box) != 0 || box.coord[2] < z - 1e-9)
            continue;
        bool inside = true;
        for (double bx : {box.coord[0], box.coord[3]})
            for (double by : {box.coord[1], box.coord[4]})
                inside = inside && std::hypot(bx - x, by - y) <= radius * std::sqrt(2.0) + 1e-9;
        if (inside)
            out.push_back(f);
    }
    return out;
}

} // namespace

// With an argument, only bodies of up to that many holes or bosses a side; a
// second gives the number of timed calls on bodies of over 5,000 faces (made even); a third
// of 0 leaves the baseline out; a fourth gives the number on the smaller bodies (made even: a
// few hundred show a session's later calls and the slowest).
int main(int argc, char **argv)
{
    int limit = argc > 1 ? std::atoi(argv[1]) : 100;
    // (even: the timed calls come in pairs of opposite sign, so the body ends where it began)
    int bigRuns = argc > 2 ? std::max(2, (std::atoi(argv[2]) + 1) / 2 * 2) : 20;
    g_baseline = argc <= 3 || std::atoi(argv[3]) != 0;
    g_smallRuns = argc > 4 ? std::max(2, (std::atoi(argv[4]) + 1) / 2 * 2) : 20;
    if (LX_SESSION_start(nullptr) != 0)
        return 1;
    for (int n : {10, 31, 100}) {
        if (n > limit)
            break;
        int body = HoledPlate(n);
        TopoDS_Shape hole;
        int face = CylinderNear(body, 10 * n, 10 * n, &hole);
        char what[64];
        std::snprintf(what, sizeof what, "holed plate %dx%d, one hole +-0.5", n, n);
        Row("holed plate, one hole", what, body,
            [&](double s, bool clash) { return OffsetFace(face, 0.5 * s, clash); }, {face}, bigRuns,
            benchcheck::Area({face}));
        // The top face, which every hole runs up to: each hole is re-trimmed.
        int top = PlaneAt(body, 10);
        std::snprintf(what, sizeof what, "holed plate %dx%d, top face +-0.5", n, n);
        Row("holed plate, top face", what, body,
            [&](double s, bool clash) { return OffsetFace(top, 0.5 * s, clash); }, {}, bigRuns,
            benchcheck::Area({top}));
    }
    for (int n : {6, 18, 58}) {
        if (n > limit)
            break;
        int body = Import(BossedPlate(n));
        // One boss: its side, top and rounded base.
        TopoDS_Shape side;
        CylinderNear(body, 10 * n, 10 * n, &side);
        gp_Pnt c = BRepAdaptor_Surface(TopoDS::Face(side)).Cylinder().Location();
        std::vector<int> boss;
        for (int f : Faces(body)) {
            TopoDS_Shape s;
            LXT_mirror_subshape(body, f, &s);
            BRepAdaptor_Surface fa(TopoDS::Face(s));
            gp_Pnt p = fa.Value(0.5 * (fa.FirstUParameter() + fa.LastUParameter()),
                                0.5 * (fa.FirstVParameter() + fa.LastVParameter()));
            if (std::hypot(p.X() - c.X(), p.Y() - c.Y()) < 6.5 && p.Z() > 10 - 1e-9) {
                boss.push_back(f);
            }
        }
        char what[64];
        std::snprintf(what, sizeof what, "bossed plate %dx%d, one boss +-0.5", n, n);
        Row("bossed plate, one boss", what, body,
            [&](double s, bool clash) { return MoveFaces(boss, 0.5 * s, clash); }, boss, bigRuns);
    }
    // The synthetic machined part: the bore of the counterbored hole nearest the middle offset
    // (the counterbore floor re-trimmed, the chamfered rim beside it), and the boss nearest the
    // middle moved across with its fillet, chamfer, top and hole.
    for (int n : {100, 1000, 10000}) {
        if (n > 1.1 * limit * limit)
            break;
        const int body = zem::fixtures::MachinedPart(n);
        LX_BOX_t box{};
        LX_TOPOL_find_box(body, &box);
        const double mx = (box.coord[0] + box.coord[3]) / 2, my = (box.coord[1] + box.coord[4]) / 2;
        TopoDS_Shape shape;
        const int bore = CylinderNear(body, mx, my, &shape, 3);
        char what[64];
        std::snprintf(what, sizeof what, "machined part %d, one bore +-0.5", n);
        Row("machined part, one bore", what, body,
            [&](double s, bool clash) { return OffsetFace(bore, 0.5 * s, clash); }, {bore}, bigRuns,
            benchcheck::Area({bore}));
        CylinderNear(body, mx, my, &shape, 6);
        const gp_Pnt c = BRepAdaptor_Surface(TopoDS::Face(shape)).Cylinder().Location();
        const std::vector<int> boss = FacesWithin(body, c.X(), c.Y(), 6 + 2, -1e9);
        std::snprintf(what, sizeof what, "machined part %d, one boss (%zu faces) +-0.5", n, boss.size());
        Row("machined part, one boss", what, body,
            [&](double s, bool clash) { return MoveFaces(boss, 0.5 * s, clash); }, boss, bigRuns);
    }
    for (const auto &[kind, g] : g_growth)
        std::printf("%s, exponent over %.0f to %.0f faces: %.2f with the clash check, %.2f without\n",
                    kind.c_str(), g.faces.front(), g.faces.back(), benchcheck::Exponent(g.faces, g.with),
                    benchcheck::Exponent(g.faces, g.without));
    LX_SESSION_stop();
    return 0;
}
