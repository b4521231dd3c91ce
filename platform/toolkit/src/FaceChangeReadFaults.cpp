// Faults a face had as read that a change only carries along: an edge whose parameter curve
// crosses itself on a face (a short free-form edge of a file, looping within its tolerance)
// still crosses itself when the change moves it whole by a rigid motion. The face check then
// names the fault of the file, not of the change; the rest of the loop is checked without it.
#include "FaceChangeBody.h"

#include "FaceChangeModification.h"

#include <BRepCheck_Status.hxx>
#include <BRepCheck_Wire.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box2d.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>

namespace kwm {

namespace {

// The one edge a loop's self-crossing check names alone (it crosses itself); null when the
// loop is clean or two edges cross.
TopoDS_Edge CrossingItself(const TopoDS_Wire &wire, const TopoDS_Face &face)
{
    Handle(BRepCheck_Wire) check = new BRepCheck_Wire(wire);
    TopoDS_Edge a, b;
    if (check->SelfIntersect(face, a, b) != BRepCheck_SelfIntersectingWire || a.IsNull() ||
        (!b.IsNull() && !b.IsSame(a)))
        return TopoDS_Edge();
    return a;
}

// Whether the edge's parameter curve on the face meets another edge of the loop away from the
// vertices the two share.
bool MeetsAnother(const TopoDS_Edge &edge, const TopoDS_Wire &wire, const TopoDS_Face &face)
{
    double f = 0, l = 0;
    Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(edge, face, f, l);
    if (c.IsNull())
        return true;
    const double tol = BRep_Tool::Tolerance(edge);
    Bnd_Box2d box;
    BndLib_Add2dCurve::Add(c, f, l, tol, box);
    TopoDS_Vertex v0, v1;
    TopExp::Vertices(edge, v0, v1);
    Handle(Geom2d_TrimmedCurve) mine = new Geom2d_TrimmedCurve(c, f, l);
    for (TopoDS_Iterator x(wire); x.More(); x.Next()) {
        const TopoDS_Edge &other = TopoDS::Edge(x.Value());
        if (other.IsSame(edge))
            continue;
        double g = 0, m = 0;
        Handle(Geom2d_Curve) d = BRep_Tool::CurveOnSurface(other, face, g, m);
        if (d.IsNull())
            return true;
        Bnd_Box2d near;
        BndLib_Add2dCurve::Add(d, g, m, BRep_Tool::Tolerance(other), near);
        if (near.IsOut(box))
            continue;
        TopoDS_Vertex w0, w1;
        TopExp::Vertices(other, w0, w1);
        // Where the curves meet, in the surface's space, away from every vertex the two share.
        auto away = [&](const gp_Pnt2d &p) {
            const gp_Pnt at = BRep_Tool::Surface(face)->Value(p.X(), p.Y());
            for (const TopoDS_Vertex &v : {v0, v1})
                if (!v.IsNull() && (v.IsSame(w0) || v.IsSame(w1)) &&
                    at.Distance(BRep_Tool::Pnt(v)) <= 2 * BRep_Tool::Tolerance(v) + tol)
                    return false;
            return true;
        };
        Geom2dAPI_InterCurveCurve meet(mine, new Geom2d_TrimmedCurve(d, g, m), tol);
        for (int k = 1; k <= meet.NbPoints(); ++k)
            if (away(meet.Point(k)))
                return true;
        for (int k = 1; k <= meet.NbSegments(); ++k) {
            Handle(Geom2d_Curve) along, across;
            meet.Segment(k, along, across);
            if (along.IsNull() || away(along->Value(along->FirstParameter())) ||
                away(along->Value(along->LastParameter())))
                return true;
        }
    }
    return false;
}

} // namespace

bool FaceChangeBody::CrossedItselfAsRead(int face, const TopoDS_Face &part, const TopoDS_Wire &wire) const
{
    const TopoDS_Edge now = CrossingItself(wire, part);
    if (now.IsNull())
        return false;
    // The edge as read, carried whole by a rigid motion.
    TopoDS_Shape was;
    for (const auto &[before, image] : m_images)
        if (image.IsSame(now)) {
            was = before;
            break;
        }
    if (was.IsNull() && m_ix->edges.Contains(now))
        was = now;
    if (was.IsNull())
        return false;
    if (!was.IsSame(now)) {
        const gp_Trsf *carried = m_mod->edgeTransforms.Seek(was);
        if (!carried || std::abs(carried->ScaleFactor() - 1) > 1e-12)
            return false;
    }
    // It crossed itself alone in its loop on the face as read.
    const TopoDS_Face &read = TopoDS::Face(m_ix->faces(face));
    bool crossedAsRead = false;
    for (TopoDS_Iterator w(read); w.More() && !crossedAsRead; w.Next())
        if (w.Value().ShapeType() == TopAbs_WIRE)
            for (TopoDS_Iterator e(w.Value()); e.More(); e.Next())
                if (e.Value().IsSame(was)) {
                    crossedAsRead = CrossingItself(TopoDS::Wire(w.Value()), read).IsSame(was);
                    break;
                }
    if (!crossedAsRead)
        return false;
    // The rest of the loop crosses nowhere, and neither does the edge with the rest.
    BRep_Builder builder;
    TopoDS_Wire rest;
    builder.MakeWire(rest);
    for (TopoDS_Iterator e(wire); e.More(); e.Next())
        if (!e.Value().IsSame(now))
            builder.Add(rest, e.Value());
    Handle(BRepCheck_Wire) check = new BRepCheck_Wire(rest);
    TopoDS_Edge a, b;
    if (check->SelfIntersect(part, a, b) != BRepCheck_NoError)
        return false;
    return !MeetsAnother(now, wire, part);
}

} // namespace kwm
