// How far a reshaped patch's inside lies past what its own edges' motions allow: on a curved
// bicubic patch built in closed form and moved by its poles as a reshape moves them, and on a
// corpus drag whose reshape swelled a patch that every other check passed.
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

#include <array>
#include <functional>
#include <optional>
#include <string>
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

} // namespace

// Bottom's cylinder 4138 dragged along its plane as the solver moves the two planes it joins,
// the rounds about them made again. A quarter of the motion completes with every patch moving
// inside as its edges do (the corner patch of the three rounds at the far end lies 0.0016 off where
// its edges' mean motion takes it, within the 0.0062 its edges' motions reach along its normal).
// The whole motion was made with that patch swollen: 0.434 off along its normal, where its edges'
// motions reach 0.042 (their mean 0.81), while every check between samples passed. Refused now,
// the body as before.
TEST_F(ToolkitTest, CorpusCylinderDraggedRefusedWhereACornerPatchSwellsPastItsEdges)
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
    std::vector<int> found;
    double swept = 0;
    for (const CallFace &f : faces) {
        found.push_back(FaceNear(body, f.at[0], f.at[1], f.at[2], f.cls));
        ASSERT_NE(found.back(), 0);
        if (f.solved)
            swept += gp_Vec((*f.solved)[3], (*f.solved)[7], (*f.solved)[11]).Dot(AreaVector(FaceShape(body, found.back())));
    }
    const Reblend again;
    const auto add = [&](ChangeCall &call, double k) {
        for (size_t i = 0; i < faces.size(); ++i)
            if (faces[i].solved)
                call.Add(found[i], Transform(SolvedMotion(*faces[i].solved, k)));
            else
                call.Add(found[i], again.change);
    };
    const std::vector<double> quarter{0.25};
    std::vector<double> grown;
    RunCorpusSteps(body, quarter, add, &grown);
    ASSERT_EQ(grown.size(), 1u);
    ExpectBetweenOnceAndTwiceSwept(grown, quarter, swept);
    ChangeCall whole;
    add(whole, 1);
    EXPECT_FALSE(whole.RunExpecting(false, body));
}
