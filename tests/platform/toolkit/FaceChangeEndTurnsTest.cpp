// How two faces meet at the ends of their edge after a reshape, on faces built in closed form.
#include "FaceChangeEndTurns.h"

#include "FaceChangeSpanSamples.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kwm::facechange;

namespace {

// A patch closing to a point along v = 0 (x = u v, y = v), its pole at the corner u = 1 lifted by
// lift, and the plane z = 0 beside it along u = 1 (the line x = y), the two faces sharing that
// edge from v = from to 1.
struct Pair {
    TopoDS_Face patch, plane;
    TopoDS_Edge edge;
};

Pair Made(double lift, double from)
{
    TColStd_Array1OfReal knots(1, 2);
    TColStd_Array1OfInteger uMults(1, 2), vMults(1, 2);
    knots(1) = 0, knots(2) = 1;
    uMults(1) = uMults(2) = 3, vMults(1) = vMults(2) = 4;
    TColgp_Array2OfPnt poles(1, 3, 1, 4);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j)
            poles(i, j) = gp_Pnt(0, 0, 0);
    Handle(Geom_BSplineSurface) patch = new Geom_BSplineSurface(poles, knots, knots, uMults, vMults, 2, 3);
    const std::vector<double> gu = Greville(patch, true), gv = Greville(patch, false);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j)
            patch->SetPole(i, j, gp_Pnt(gu[i - 1] * gv[j - 1], gv[j - 1], i == 3 && j == 1 ? lift : 0));
    Handle(Geom_Plane) plane = new Geom_Plane(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)));
    constexpr double kTol = 1e-7;
    Pair out;
    out.edge = BRepBuilderAPI_MakeEdge(patch->UIso(1), from, 1);
    BRep_Builder b;
    b.MakeFace(out.patch, patch, kTol);
    b.MakeFace(out.plane, plane, kTol);
    // Each face's parameter curve of the edge, running with v.
    auto line = [](double x0, double y0, double x1, double y1) {
        TColgp_Array1OfPnt2d ends(1, 2);
        ends(1) = gp_Pnt2d(x0, y0), ends(2) = gp_Pnt2d(x1, y1);
        return Handle(Geom2d_BezierCurve)(new Geom2d_BezierCurve(ends));
    };
    b.UpdateEdge(out.edge, line(1, 0, 1, 1), out.patch, kTol);
    b.UpdateEdge(out.edge, line(0, 0, 1, 1), out.plane, kTol);
    for (TopoDS_Face *f : {&out.patch, &out.plane}) {
        TopoDS_Wire w;
        b.MakeWire(w);
        b.Add(w, out.edge);
        b.Add(*f, w);
    }
    return out;
}

} // namespace

// As read the patch is flat and its edge runs to the corner, where the patch closes to a point
// (no measure there). Lifting the corner's pole by 7e-9 turns the patch about 2e-8 / v off the
// plane beside the corner: 9.9e-4 rad where the edge now ends 2e-5 in, past the 1e-4 an edge may
// turn, while 1/2048 of the edge in (the first place a check of 2,048 points reads) it turns
// 4e-5. Nearer the corner than that end the patch closes to a point again, and holds.
TEST(FaceChangeEndTurns, AFaceTurnedAtItsEdgesEndIsReadThere)
{
    const Pair was = Made(0, 0);
    struct Case {
        std::string name;
        double from;
        bool holds;
    };
    const std::vector<Case> cases = {
        {"ending 2e-5 in", 2e-5, false},
        {"ending 1/2048 in", 1.0 / 2048, true},
        {"ending 1e-6 in, where the patch closes to a point", 1e-6, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Pair is = Made(7e-9, c.from);
        EXPECT_EQ(EndsMeetAsRead(was.patch, was.plane, was.edge, is.patch, is.plane, is.edge, 0, 1e-4), c.holds);
    }
    // Flat as read, the same edge meets as it did.
    const Pair flat = Made(0, 2e-5);
    EXPECT_TRUE(EndsMeetAsRead(was.patch, was.plane, was.edge, flat.patch, flat.plane, flat.edge, 0, 1e-4));
}
