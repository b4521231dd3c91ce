// The shape check of a re-trimmed face whose one loop runs straight in the
// surface's parameters: a few edges, each a parameter line, on a plane or a
// cylinder short of a whole turn (a pocket's wall, a corner round's quarter).
// Such a loop is a polygon in the parameters, simple or not by its segments;
// its edges agree with their parameter curves or not by a few samples. What
// the general check asks of it comes down to that, at a small part of its cost.

#include "EdgeHeldPlace.h"
#include "FaceChangeBody.h"
#include "FaceChangeTools.h"
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <gp_Pln.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt2d.hxx>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kwm {

namespace {

constexpr int kMostEdges = 8; // the segments are paired each with each
constexpr int kSamples = 8;   // spans an edge is sampled in against its parameter curve

// The parameter curve an edge holds on the surface, when it holds one (on a plane an edge
// may hold none: it is the edge's curve laid flat, and making it would cost more than the
// check it serves).
Handle(Geom2d_Curve) StoredOn(const TopoDS_Edge &edge, const Handle(Geom_Surface) &surface,
                              const TopLoc_Location &placed, double &f, double &l)
{
    const TopLoc_Location at = EdgeHeldPlace(placed, edge);
    const auto *held = static_cast<const BRep_TEdge *>(edge.TShape().get());
    for (BRep_ListIteratorOfListOfCurveRepresentation it(held->Curves()); it.More(); it.Next())
        if (it.Value()->IsCurveOnSurface(surface, at)) {
            const auto *on = static_cast<const BRep_GCurve *>(it.Value().get());
            on->Range(f, l);
            return it.Value()->PCurve(); // a seam (two curves) is not asked here
        }
    return {};
}

bool Straight2d(Handle(Geom2d_Curve) c)
{
    while (!c.IsNull() && c->DynamicType() == STANDARD_TYPE(Geom2d_TrimmedCurve))
        c = Handle(Geom2d_TrimmedCurve)::DownCast(c)->BasisCurve();
    return !c.IsNull() && c->DynamicType() == STANDARD_TYPE(Geom2d_Line);
}

// The loop's corners in the parameters, in the order the loop runs them on the
// face taken forward; false where the face is not one such loop (or an edge
// disagrees with its parameter curve or strays off the plane, or a vertex with
// its edges' ends). The face as it was is not asked again (verify off): the body held it valid.
bool StraightCorners(const TopoDS_Face &face, bool verify, std::vector<gp_Pnt2d> &corners)
{
    corners.clear();
    const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    TopoDS_Iterator wires(forward);
    if (!wires.More() || wires.Value().ShapeType() != TopAbs_WIRE)
        return false;
    const TopoDS_Wire wire = TopoDS::Wire(wires.Value());
    wires.Next();
    if (wires.More())
        return false;
    TopLoc_Location loc;
    const Handle(Geom_Surface) &surface = BRep_Tool::Surface(forward, loc);
    if (surface.IsNull())
        return false;
    const bool plane = surface->DynamicType() == STANDARD_TYPE(Geom_Plane);
    if (!plane && surface->DynamicType() != STANDARD_TYPE(Geom_CylindricalSurface))
        return false;
    gp_Pln flat;
    if (plane)
        flat = static_cast<const Geom_Plane *>(surface.get())->Pln().Transformed(loc.Transformation());
    const BRepAdaptor_Surface on(forward, Standard_False);
    // The edges head to tail, by their vertices (the loop's own order need not be): few, so
    // each looks for its follower among the rest.
    std::vector<TopoDS_Edge> loop;
    for (TopoDS_Iterator e(wire); e.More(); e.Next()) {
        if (e.Value().ShapeType() != TopAbs_EDGE || int(loop.size()) == kMostEdges)
            return false;
        loop.push_back(TopoDS::Edge(e.Value()));
    }
    const int edges = int(loop.size());
    if (edges < 3)
        return false;
    for (int k = 0; k + 1 < edges; ++k) {
        const TopoDS_Vertex head = TopExp::LastVertex(loop[k], Standard_True);
        int next = k + 1;
        while (next < edges && !TopExp::FirstVertex(loop[next], Standard_True).IsSame(head))
            ++next;
        if (head.IsNull() || next == edges)
            return false;
        std::swap(loop[k + 1], loop[next]);
    }
    if (!TopExp::LastVertex(loop.back(), Standard_True).IsSame(TopExp::FirstVertex(loop.front(), Standard_True)))
        return false;
    double uLow = 1e300, uHigh = -1e300;
    for (const TopoDS_Edge &edge : loop) {
        if (BRep_Tool::Degenerated(edge) || !BRep_Tool::SameParameter(edge) || !BRep_Tool::SameRange(edge) ||
            facechange::ClosedOn(edge, forward))
            return false;
        double f = 0, l = 0;
        Handle(Geom2d_Curve) c = StoredOn(edge, surface, loc, f, l);
        if (c.IsNull() ? !plane : !Straight2d(c))
            return false;
        const BRepAdaptor_Curve curve(edge);
        if (curve.Curve().Curve().IsNull())
            return false;
        if (c.IsNull()) {
            // Laid flat: a line on the plane (its ends on it) is a line in the parameters.
            if (curve.GetType() != GeomAbs_Line)
                return false;
            f = curve.FirstParameter();
            l = curve.LastParameter();
        }
        if (!(l > f))
            return false;
        const double tolerance = BRep_Tool::Tolerance(edge);
        auto at = [&](double t) {
            if (!c.IsNull()) {
                const gp_Pnt2d uv = c->Value(t);
                return std::make_pair(uv, on.Value(uv.X(), uv.Y()));
            }
            const gp_Pnt p = curve.Value(t);
            double u = 0, v = 0;
            ElSLib::Parameters(flat, p, u, v);
            return std::make_pair(gp_Pnt2d(u, v), ElSLib::Value(u, v, flat));
        };
        for (int s = 0; verify && s <= (c.IsNull() ? 1 : kSamples); ++s) {
            const double t = f + (l - f) * s / (c.IsNull() ? 1 : kSamples);
            if (curve.Value(t).Distance(at(t).second) > tolerance)
                return false;
        }
        // Each end meets its vertex, on the curve and on the surface.
        for (TopoDS_Iterator v(edge); verify && v.More(); v.Next()) {
            const TopoDS_Vertex &vertex = TopoDS::Vertex(v.Value());
            if (vertex.Orientation() != TopAbs_FORWARD && vertex.Orientation() != TopAbs_REVERSED)
                return false;
            const double t = BRep_Tool::Parameter(vertex, edge);
            const gp_Pnt point = BRep_Tool::Pnt(vertex);
            const double reach = BRep_Tool::Tolerance(vertex);
            if (curve.Value(t).Distance(point) > reach || at(t).second.Distance(point) > reach)
                return false;
        }
        const bool reversed = edge.Orientation() == TopAbs_REVERSED;
        const gp_Pnt2d start = at(reversed ? l : f).first;
        corners.push_back(start);
        uLow = std::min(uLow, start.X());
        uHigh = std::max(uHigh, start.X());
    }
    // On a cylinder the parameters map one to one only short of a whole turn.
    return plane || uHigh - uLow < 2 * M_PI - 1e-6;
}

double Cross(const gp_Pnt2d &o, const gp_Pnt2d &a, const gp_Pnt2d &b)
{
    return (a.X() - o.X()) * (b.Y() - o.Y()) - (a.Y() - o.Y()) * (b.X() - o.X());
}

// The polygon's signed area, when it is simple with room to spare: no two of
// its segments that are not neighbours come within `gap` of crossing, and no
// corner turns back on itself. Zero otherwise.
double SimpleArea(const std::vector<gp_Pnt2d> &p)
{
    const int n = int(p.size());
    double scale = 0;
    for (int k = 0; k < n; ++k)
        scale = std::max({scale, std::abs(p[k].X() - p[0].X()), std::abs(p[k].Y() - p[0].Y())});
    const double gap = 1e-9 * scale * scale;
    if (!(scale > 0))
        return 0;
    for (int k = 0; k < n; ++k) {
        const gp_Pnt2d &a = p[(k + n - 1) % n], &o = p[k], &b = p[(k + 1) % n];
        const gp_XY in(o.X() - a.X(), o.Y() - a.Y()), out(b.X() - o.X(), b.Y() - o.Y());
        if (in.SquareModulus() <= gap || out.SquareModulus() <= gap)
            return 0;
        if (std::abs(in ^ out) <= gap && in * out < 0)
            return 0;
    }
    for (int i = 0; i < n; ++i)
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue; // neighbours through the loop's start
            const gp_Pnt2d &a = p[i], &b = p[(i + 1) % n], &c = p[j], &d = p[(j + 1) % n];
            const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
            // Apart only where one segment lies wholly to one side of the other's line, clearly.
            const bool apart = (d1 > gap && d2 > gap) || (d1 < -gap && d2 < -gap) || (d3 > gap && d4 > gap) ||
                               (d3 < -gap && d4 < -gap);
            if (!apart)
                return 0;
        }
    double area = 0;
    for (int k = 0; k < n; ++k)
        area += p[k].X() * p[(k + 1) % n].Y() - p[(k + 1) % n].X() * p[k].Y();
    return std::abs(area) > gap ? area / 2 : 0;
}

} // namespace

bool FaceChangeBody::StraightLoopHolds(int i) const
{
    const TopoDS_Face &was = TopoDS::Face(m_ix->faces(i));
    const TopoDS_Face &now = TopoDS::Face(NewFace(i));
    if (BRep_Tool::Surface(was) != BRep_Tool::Surface(now) || !was.Location().IsEqual(now.Location()))
        return false;
    std::vector<gp_Pnt2d> before, after;
    if (!StraightCorners(was, false, before) || !StraightCorners(now, true, after))
        return false;
    // Bounding on the side it bounded before: the face, not what lies round it.
    const double a = SimpleArea(before), b = SimpleArea(after);
    return a != 0 && b != 0 && (a > 0) == (b > 0);
}

} // namespace kwm
