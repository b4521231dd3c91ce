// How far a reshaped patch's inside lies past what its own edges' motions allow: on a curved
// bicubic patch built in closed form and moved by its poles as a reshape moves them, and on corpus
// drags whose corner patches follow their edges, read within their new surfaces' bounds.
#include "FaceChangePatchBulge.h"
#include "FaceChangeSupportTest.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace kwm::facechange;
using namespace kwmtest;

namespace {

constexpr double kTol = 1e-6;

// A 10 x 10 patch arched along x (one cubic span each way, its poles on a 4 x 4 grid), each pole
// moved by `by` (its grid place, 1 to 4 each way).
TopoDS_Face Patch(const std::function<gp_Vec(int, int)> &by)
{
    TColgp_Array2OfPnt poles(1, 4, 1, 4);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            const double x = 10.0 * (i - 1) / 3, y = 10.0 * (j - 1) / 3;
            poles(i, j) = gp_Pnt(x, y, 0.08 * x * (10 - x)).Translated(by(i, j));
        }
    TColStd_Array1OfReal knots(1, 2);
    TColStd_Array1OfInteger mults(1, 2);
    knots(1) = 0;
    knots(2) = 1;
    mults(1) = mults(2) = 4;
    const Handle(Geom_BSplineSurface) s = new Geom_BSplineSurface(poles, knots, knots, mults, mults, 3, 3);
    return BRepBuilderAPI_MakeFace(s, kTol).Face();
}

// The two faces' edges paired in the order both were built.
EdgesMade Paired(const TopoDS_Face &was, const TopoDS_Face &now)
{
    EdgesMade out;
    TopExp_Explorer a(was, TopAbs_EDGE), b(now, TopAbs_EDGE);
    for (; a.More() && b.More(); a.Next(), b.Next())
        out.emplace_back(TopoDS::Edge(a.Current()), TopoDS::Edge(b.Current()));
    return out;
}

bool Inside(int i, int j) { return i > 1 && i < 4 && j > 1 && j < 4; }

struct Case {
    std::string what;
    std::function<gp_Vec(int, int)> by;
    bool bulges;
};

} // namespace

TEST(FaceChangePatchBulge, AnInsideBeyondWhatItsEdgesMotionsAllowIsFound)
{
    const TopoDS_Face was = Patch([](int, int) { return gp_Vec(); });
    const std::vector<Case> cases = {
        {"carried whole", [](int, int) { return gp_Vec(0.3, 0.2, 1.0); }, false},
        // Slid along itself past its own width: a point's nearest on the new surface's bounds
        // lies far off, along the normal it lies on it.
        {"slid along itself past its width", [](int, int) { return gp_Vec(0, 12, 0.01); }, false},
        {"one side held, the other lifted, the inside between",
         [](int, int j) { return gp_Vec(0, 0, (j - 1) / 3.0); }, false},
        {"lifted, its inside a tenth more", [](int i, int j) { return gp_Vec(0, 0, Inside(i, j) ? 1.1 : 1.0); }, false},
        {"lifted, its inside swollen", [](int i, int j) { return gp_Vec(0, 0, Inside(i, j) ? 1.8 : 1.0); }, true},
        {"slid along itself, its inside swollen",
         [](int i, int j) { return gp_Vec(0, 2, Inside(i, j) ? 1.6 : 0.0); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TopoDS_Face now = Patch(c.by);
        const double past = PastItsEdges(was, now, Paired(was, now), kTol);
        if (c.bulges)
            EXPECT_GT(past, 0.1);
        else
            EXPECT_LT(past, 0);
    }
}

namespace {

// One face of a corpus drag's call: found by its centre and class, moved as the solver moved it
// or, with no motion, a round made again on its unders.
struct CallFace {
    std::array<double, 3> at;
    int cls;
    std::optional<std::array<double, 12>> solved = std::nullopt;
};

// The call's faces found on the body (0 where none lies there), what the moved ones sweep at the
// first step (each face's area times its motion along its outward normal), and the call at step k.
struct DragCall {
    std::vector<CallFace> faces;
    std::vector<int> found;
    double swept = 0;
    Reblend again;
    DragCall(int body, std::vector<CallFace> of) : faces(std::move(of))
    {
        for (const CallFace &f : faces) {
            found.push_back(FaceNear(body, f.at[0], f.at[1], f.at[2], f.cls));
            if (found.back() != 0 && f.solved)
                swept += gp_Vec((*f.solved)[3], (*f.solved)[7], (*f.solved)[11]).Dot(AreaVector(FaceShape(body, found.back())));
        }
    }
    bool Found() const { return std::find(found.begin(), found.end(), 0) == found.end(); }
    void Add(ChangeCall &call, double k) const
    {
        for (size_t i = 0; i < faces.size(); ++i)
            if (faces[i].solved)
                call.Add(found[i], Transform(SolvedMotion(*faces[i].solved, k)));
            else
                call.Add(found[i], again.change);
    }
};

// Top's round at the foot of a side wall dragged as the solver moves the wall and the floor it
// stands on (the wall's rounds, the dragged one the sixth, then the floor's), at the first step.
std::vector<CallFace> WallFootRoundDrag()
{
    static const std::array<double, 12> wall{1, 1.9012090474905132e-16, 6.3902415998703479e-16, 0.24419364546733391,
                                             -1.9012090474905142e-16, 1, 1.3895572428589076e-16, -1.4210854715202004e-14,
                                             -6.3902415998703479e-16, -1.3895572428589086e-16, 1, -0.17847645379512755};
    static const std::array<double, 12> floor{1, -6.3263369298615872e-16, -4.8043301780671258e-32, -6.3948846218409017e-14,
                                              6.3263369298615872e-16, 1, 6.7291707210678433e-16, -0.30246385080845073,
                                              -3.77666710619677e-31, -6.7291707210678433e-16, 1, -6.6061142138022469e-14};
    return {{{-84.282299835, -67.616621112, -25.667850342}, LX_CLASS_plane, wall},
            {{-92.833244451, -88.464190807, -37.863722137}, LX_CLASS_cyl},
            {{-93.569049854, -93.271297612, -38.100484024}, LX_CLASS_cyl},
            {{-90.901413876, -87.449913846, -35.819086212}, LX_CLASS_torus},
            {{-82.211914989, -60.064331124, -23.925536132}, LX_CLASS_cyl},
            {{-76.734125425, -68.603938380, -14.937009915}, LX_CLASS_cyl},
            {{-92.281811131, -97.936983027, -36.215785944}, LX_CLASS_cyl},
            {{-75.256828298, -51.516618754, -12.925036291}, LX_CLASS_cyl},
            {{-100.453944624, -98.171297588, 0.001020573}, LX_CLASS_plane, floor},
            {{-92.036797579, -97.936983027, 36.326472587}, LX_CLASS_cyl},
            {{-93.397396408, -97.719852811, 37.694083897}, LX_CLASS_torus},
            {{-94.632876073, -97.908054209, 37.851150488}, LX_CLASS_torus},
            {{-98.143264865, -97.735917161, 38.405518440}, LX_CLASS_torus},
            {{-108.948605316, -97.448055543, 0.000069661}, LX_CLASS_torus},
            {{-98.143176658, -97.735928519, -38.405469849}, LX_CLASS_torus},
            {{-94.771684576, -97.916120274, -37.827361309}, LX_CLASS_torus},
            {{-93.676381844, -97.716745316, -37.624553594}, LX_CLASS_torus},
            {{-101.098009159, -97.781676623, 19.823165033}, LX_CLASS_torus},
            {{-101.201178686, -97.803623939, -19.739777085}, LX_CLASS_torus}};
}

} // namespace

// Bottom's cylinder 4138 dragged along its plane as the solver moves the two planes it joins,
// the rounds about them made again. At a quarter of the motion and at the whole every patch moves
// inside as its edges do. At the whole, a point of the corner patch of the three rounds at the far
// end lies 0.020 off the new surface within its bounds (its edges' motions reach 0.042 along its
// normal, their mean 0.81); the nearest point found from the same parameters lies on the surface's
// continuation past its end (u 2.89 of 0 .. 1.62), 0.434 off, and read the patch as swollen.
TEST_F(ToolkitTest, CorpusCylinderDraggedKeepsACornerPatchWhoseNearestPointRunsPastItsEnd)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::array<double, 12> side{1, 2.3689785963615924e-15, -1.3591600560414411e-15, -0.38142331607168956,
                                      -2.3689785963615924e-15, 1, 1.7885291134593854e-22, -1.4210854715202004e-13,
                                      1.3591600560414411e-15, -1.7885290812611747e-22, 1, 2.8796743061335546e-08};
    const std::array<double, 12> top{1, -4.2727545630868618e-17, 2.6480919515372256e-17, -1.5169902667366841e-08,
                                     4.272754563086863e-17, 1, -5.7344881588880465e-16, 0.32420731062001096,
                                     -2.6480919515372232e-17, 5.7344881588880465e-16, 1, -0.20093124641032034};
    const std::vector<CallFace> faces = {{{-61.544911728, -210.699725751, 33.350664239}, LX_CLASS_plane, side},
                                         {{-61.298948168, -200.571321881, 39.753751218}, LX_CLASS_cyl},
                                         {{-61.252019306, -201.973477387, 22.792893083}, LX_CLASS_cyl},
                                         {{-61.291452385, -204.169048391, 16.096913835}, LX_CLASS_cyl},
                                         {{-62.041617729, -210.783399052, 42.230220451}, LX_CLASS_cyl},
                                         {{-61.328238240, -211.002844408, 10.072214123}, LX_CLASS_cyl},
                                         {{-61.837805941, -220.878404364, 20.107060865}, LX_CLASS_cyl},
                                         {{-61.252020142, -217.878406141, 11.716414290}, LX_CLASS_cyl},
                                         {{-61.308657637, -219.671298607, 14.126310070}, LX_CLASS_cyl},
                                         {{-63.044911038, -210.782417864, 42.489749970}, LX_CLASS_plane, top},
                                         {{-64.048204237, -210.783399388, 42.230220226}, LX_CLASS_cyl},
                                         {{-63.044912304, -221.133065082, 25.716160361}, LX_CLASS_cyl}};
    const DragCall drag(body, faces);
    ASSERT_TRUE(drag.Found());
    const auto add = [&](ChangeCall &call, double k) { drag.Add(call, k); };
    const std::vector<double> steps{0.25, 1};
    std::vector<double> grown;
    RunCorpusSteps(body, steps, add, &grown);
    ASSERT_EQ(grown.size(), steps.size());
    ExpectBetweenOnceAndTwiceSwept(grown, steps, drag.swept);
}

// Top's round at the foot of a side wall dragged as the solver moves the wall and the floor it
// stands on, the rounds about them made again. At the first step every patch follows its edges: a
// point of the corner patch beside the wall's end lies 0.026 off its new surface within its bounds,
// where the nearest point found from the same parameters slid past the surface's end onto its
// continuation, 0.17 off, and read the patch as swollen. At twice the motion the wall's short round
// onto a step above the floor (0.161 long) cannot stay: the corner round at one end, where it meets
// the wall's round to a tall cylinder, is placed by the wall and by the step and that cylinder (both
// left) 0.246 along it, and the round at its other end, about a boss standing out of the wall, not
// at all; both its lines would run 0.085 backwards, so one of them is refused as vanishing.
TEST_F(ToolkitTest, CorpusWallFootRoundDraggedKeepsACornerPatchWhoseNearestPointRunsPastItsEnd)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const DragCall drag(body, WallFootRoundDrag());
    ASSERT_TRUE(drag.Found());
    const auto add = [&](ChangeCall &call, double k) { drag.Add(call, k); };
    const std::vector<double> first{1};
    std::vector<double> grown;
    RunCorpusSteps(body, first, add, &grown);
    ASSERT_EQ(grown.size(), 1u);
    ExpectBetweenOnceAndTwiceSwept(grown, first, drag.swept);
    // The short round runs between the step (left) and the wall along two lines, each from one of
    // those corner rounds to the other: the refusal names one of them.
    const int round = drag.found[1];
    const int step = FaceNear(body, -63.044914, -88.171298, 0, LX_CLASS_plane);
    ASSERT_NE(step, 0);
    const std::set<int> lines{EdgeBetween(round, step), EdgeBetween(round, drag.found[0])};
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines.count(0), 0u);
    const double volume = Volume(body);
    ChangeCall twice;
    add(twice, 2);
    ClearReport();
    EXPECT_FALSE(twice.RunExpecting(false, body));
    const ReportRecord report = LastReport();
    EXPECT_EQ(report.cause, KWM_cause_edge_vanishes_c);
    ASSERT_EQ(report.a.size(), 1u);
    EXPECT_EQ(lines.count(report.a[0]), 1u) << report.a[0];
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
}

// The same drag at a quarter of its motion (half its first step). Worked out by keep, the shoulder
// round between the bore's cone and the corner patches beside the wall twisted off the cone within
// a thousandth of their edge of its corner: 4.7e-4 rad 1/2048 of the edge in, where as read they
// part by 1.5e-5 at most and at the corner itself by 9e-6, past the fold check's samples and short
// of the end it reads; the change was made so. Made, it is as smooth as read at 512 and 2048 points
// an edge, with the volume it sweeps; else refused as losing the tangency, the body as before.
TEST_F(ToolkitTest, CorpusWallFootRoundDraggedAQuarterTakesNoTwistBesideACorner)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const DragCall drag(body, WallFootRoundDrag());
    ASSERT_TRUE(drag.Found());
    const std::map<std::pair<int, int>, double> pairs = SmoothFreeFormPairs(body);
    const std::map<std::pair<int, int>, double> at512 = AnglesByCurves(body, pairs, 512);
    const std::map<std::pair<int, int>, double> at2048 = AnglesByCurves(body, pairs, 2048);
    ChangeCall quarter;
    drag.Add(quarter, 0.5);
    const std::string before = Partition();
    const std::vector<std::pair<int, int>> faults = BodyFaults(body);
    const double volume = Volume(body);
    ClearReport();
    const int code = quarter.Run();
    if (code != 0) {
        EXPECT_EQ(code, KWM_ERROR_topology);
        EXPECT_EQ(LastReport().cause, KWM_cause_tangency_lost_c);
        EXPECT_EQ(Partition(), before);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
        return;
    }
    EXPECT_EQ(BodyFaults(body), faults);
    ExpectBetweenOnceAndTwiceSwept({Volume(body) - volume}, {0.5}, drag.swept);
    ExpectAsSmoothByCurves(body, at512, 512);
    ExpectAsSmoothByCurves(body, at2048, 2048);
}
