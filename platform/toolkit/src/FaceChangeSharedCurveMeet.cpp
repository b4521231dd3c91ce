#include "FaceChangeSharedCurveMeet.h"

#include "FaceChangeTools.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepLProp_CLProps.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>

namespace kwm::facechange {

namespace {

// How far off the corner's angle a point must lie (radians), and the share of it the edges and the
// surface may turn over the point's distance from the vertex.
constexpr double kMargin = 0.05;
constexpr double kTurnShare = 0.25;
// The share of the shorter edge at the vertex the point may lie from it.
constexpr double kAlong = 0.1;

// The direction an edge runs, as its face's loop runs, at its start (or end), its curvature there
// and its length; false where the curve gives none.
bool RunAt(const TopoDS_Edge &e, bool atStart, gp_Vec &d, double &curvature, double &length)
{
    BRepAdaptor_Curve c(e);
    const bool forward = e.Orientation() != TopAbs_REVERSED;
    const double t = forward == atStart ? c.FirstParameter() : c.LastParameter();
    BRepLProp_CLProps props(c, t, 2, Precision::Confusion());
    if (!props.IsTangentDefined())
        return false;
    d = props.D1();
    if (!forward)
        d.Reverse();
    curvature = props.Curvature();
    length = GCPnts_AbscissaPoint::Length(c);
    return d.Magnitude() > 0;
}

// The angle of w about n from x (both in the plane normal to n), in [0, 2 pi).
double AngleFrom(const gp_Vec &x, const gp_Vec &n, const gp_Vec &w)
{
    const gp_Vec y = n.Crossed(x);
    const double a = std::atan2(w.Dot(y), w.Dot(x));
    return a < 0 ? a + 2 * M_PI : a;
}

} // namespace

bool FaceChangeSharedCurveMeet::OnSharedEdges(const std::vector<gp_Pnt> &points, const TopoDS_Face &a,
                                              const TopoDS_Face &b, const std::vector<TopoDS_Edge> &shared,
                                              double tol)
{
    if (OnEdges(points, shared, tol))
        return true;
    if (points.empty())
        return false;
    std::vector<TopoDS_Vertex> ends;
    for (const TopoDS_Edge &e : shared) {
        if (BRep_Tool::Degenerated(e))
            continue;
        TopoDS_Vertex v[2];
        TopExp::Vertices(e, v[0], v[1]);
        for (const TopoDS_Vertex &x : v)
            if (!x.IsNull() && std::none_of(ends.begin(), ends.end(), [&](const TopoDS_Vertex &y) { return y.IsSame(x); }))
                ends.push_back(x);
    }
    for (const gp_Pnt &p : points) {
        if (OnEdges({p}, shared, tol))
            continue;
        // At a shared vertex (within its tolerance), or past it outside a face.
        const bool off = std::any_of(ends.begin(), ends.end(), [&](const TopoDS_Vertex &v) {
            return p.Distance(BRep_Tool::Pnt(v)) <= BRep_Tool::Tolerance(v) + tol || OutsideCorner(a, v, p, tol) ||
                   OutsideCorner(b, v, p, tol);
        });
        if (!off)
            return false;
    }
    return true;
}

bool FaceChangeSharedCurveMeet::OutsideCorner(const TopoDS_Face &face, const TopoDS_Vertex &v, const gp_Pnt &p,
                                              double tol)
{
    const gp_Pnt at = BRep_Tool::Pnt(v);
    const double s = p.Distance(at);
    if (s <= BRep_Tool::Tolerance(v) + tol)
        return false;
    // The face as its surface runs: its loops keep it on their left, seen along the normal.
    const TopoDS_Face f = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    TopoDS_Edge out, in;
    int outs = 0, ins = 0;
    for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge &e = TopoDS::Edge(x.Current());
        const TopoDS_Vertex first = TopExp::FirstVertex(e, true), last = TopExp::LastVertex(e, true);
        const bool from = first.IsSame(v), to = last.IsSame(v);
        if ((from || to) && BRep_Tool::Degenerated(e))
            return false; // a pole at the vertex: no corner
        if (from) {
            out = e;
            ++outs;
        }
        if (to) {
            in = e;
            ++ins;
        }
    }
    if (outs != 1 || ins != 1 || out.IsSame(in))
        return false;
    try {
        gp_Vec dOut, dIn;
        double kOut = 0, kIn = 0, lOut = 0, lIn = 0;
        if (!RunAt(out, true, dOut, kOut, lOut) || !RunAt(in, false, dIn, kIn, lIn))
            return false;
        const gp_Pnt2d uv = BRep_Tool::Parameters(v, f);
        BRepAdaptor_Surface surface(f, false);
        BRepLProp_SLProps props(surface, uv.X(), uv.Y(), 2, Precision::Confusion());
        if (!props.IsNormalDefined() || !props.IsCurvatureDefined())
            return false;
        gp_Vec du, dv;
        gp_Pnt q;
        surface.D1(uv.X(), uv.Y(), q, du, dv);
        gp_Vec n = du.Crossed(dv);
        if (n.Magnitude() <= 0)
            return false;
        n.Normalize();
        // Near enough the vertex that the edges and the surface keep to their tangents there.
        const double bend = std::max({kOut, kIn, std::abs(props.MaxCurvature()), std::abs(props.MinCurvature())});
        if (bend * s > kTurnShare * kMargin || s > kAlong * std::min(lOut, lIn))
            return false;
        // In the tangent plane: the corner spans from the edge leaving the vertex, turning about
        // the normal, to the one coming in, run back.
        auto flat = [&](const gp_Vec &w) { return w - n * w.Dot(n); };
        gp_Vec x = flat(dOut);
        const gp_Vec back = flat(dIn.Reversed()), w = flat(gp_Vec(at, p));
        if (x.Magnitude() <= 0 || back.Magnitude() <= 0 || w.Magnitude() <= 0)
            return false;
        x.Normalize();
        const double corner = AngleFrom(x, n, back), angle = AngleFrom(x, n, w);
        if (corner < kMargin || corner > 2 * M_PI - kMargin) // a cusp
            return false;
        if (!(angle > corner + kMargin && angle < 2 * M_PI - kMargin))
            return false;
        // No other edge of the face between: none within twice the distance of the vertex.
        const TopoDS_Vertex there = BRepBuilderAPI_MakeVertex(at).Vertex();
        for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge &e = TopoDS::Edge(x.Current());
            if (e.IsSame(out) || e.IsSame(in) || BRep_Tool::Degenerated(e))
                continue;
            Bnd_Box box;
            BRepBndLib::Add(e, box);
            box.Enlarge(2 * s);
            if (box.IsOut(at))
                continue;
            BRepExtrema_DistShapeShape d(there, e);
            if (!d.IsDone() || d.NbSolution() == 0 || d.Value() <= 2 * s)
                return false;
        }
        return true;
    } catch (const Standard_Failure &) {
        return false;
    }
}

} // namespace kwm::facechange
