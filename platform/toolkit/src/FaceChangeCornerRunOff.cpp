// An edge between two corners that share two faces, each corner with a third face of its own (a
// rib's round and a hub's cylinder, cut by the rib's side at one end and by a plane across at the
// other). A corner stays on the curve where its third face meets one of the two shared faces; once
// that curve misses the other shared face everywhere, the corner has run along it out through the
// far corner's third face, past the far corner, when it leaves heading for that corner: the edge
// between them shrank to nothing and went (a round lifted clear of a hub's top). The refusal
// names that edge; so too where the edge's own new curve lies wholly beyond the failed corner's
// third face, on the side it never ran. All surfaces elementary, curves clear by a gap.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <BRep_Tool.hxx>
#include <GeomAPI_IntCS.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Vec.hxx>

#include <limits>

namespace kwm {

using namespace facechange;

namespace {

// How far the corner's curve must clear the face it misses.
constexpr double kClear = 1e-5;
// How near the corner's run must head for the far corner (the cosine of 60 degrees).
constexpr double kHeading = 0.5;

bool Elementary(const Handle(Geom_Surface) &s)
{
    return Basis(s)->IsKind(STANDARD_TYPE(Geom_ElementarySurface));
}

} // namespace

bool FaceChangeBody::CornerRunsOff(const TopoDS_Vertex &corner, int shared, int missed, int third,
                                   int farThird, const gp_Pnt &towards) const
{
    const gp_Pnt at = BRep_Tool::Pnt(corner);
    for (int e : EdgesOfVertex(m_ix->vertices.FindIndex(corner))) {
        const std::vector<int> &own = FacesOfEdge(e);
        if (own.size() != 2 || !((own[0] == shared && own[1] == third) || (own[0] == third && own[1] == shared)))
            continue;
        double lo, hi;
        Handle(Geom_Curve) c = CurveAbout(TopoDS::Edge(m_ix->edges(e)), lo, hi);
        if (c.IsNull())
            continue;
        try {
            Handle(Geom_Curve) span = new Geom_TrimmedCurve(c, lo, hi);
            if (!CrossesNowhere(span, St(missed).surface) || !ClearOf(span, St(missed).surface, kClear))
                continue;
            // Where the curve leaves through the far corner's third face, nearest the corner: the
            // corner runs there past the far one, which lies ahead on its way (a curve leaving
            // across the edge's way only says nothing of where the corner went).
            GeomAPI_IntCS out(span, St(farThird).surface);
            if (!out.IsDone() || out.NbSegments() > 0 || out.NbPoints() == 0)
                continue;
            double nearest = std::numeric_limits<double>::max();
            gp_Pnt exit;
            for (int i = 1; i <= out.NbPoints(); ++i)
                if (const double d = out.Point(i).Distance(at); d < nearest) {
                    nearest = d;
                    exit = out.Point(i);
                }
            const gp_Vec run(at, exit), way(at, towards);
            if (run.Magnitude() > 0 && way.Magnitude() > 0 && run.Normalized().Dot(way.Normalized()) > kHeading)
                return true;
        } catch (const Standard_Failure &) {
        }
    }
    return false;
}

bool FaceChangeBody::EdgeCurveBeyond(int e, int third) const
{
    // Only by a third face the change keeps is the side the edge ran read the same before and
    // after.
    if (St(third).changed)
        return false;
    const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
    double lo, hi;
    Handle(Geom_Curve) c = CurveAbout(edge, lo, hi);
    if (c.IsNull())
        return false;
    const Handle(Geom_Surface) &s = St(third).surface;
    // The side of the third face a point lies on, by its normal there.
    auto side = [&](const gp_Pnt &p, double &d) {
        gp_Pnt q;
        gp_Dir n;
        if (!Project(s, p, q) || !NormalAt(s, p, n))
            return 0;
        d = p.Distance(q);
        return gp_Vec(q, p).Dot(gp_Vec(n)) > 0 ? 1 : -1;
    };
    const gp_Pnt was = EdgeMid(edge);
    double t, off, dWas = 0, dNow = 0;
    if (!ProjectOnCurve(c, was, t, off))
        return false;
    const int before = side(was, dWas), now = side(c->Value(t), dNow);
    if (before == 0 || now == 0 || before == now || dWas <= kClear || dNow <= kClear)
        return false;
    const Handle(Geom_Curve) span = new Geom_TrimmedCurve(c, lo, hi);
    return CrossesNowhere(span, s) && ClearOf(span, s, kClear);
}

void FaceChangeBody::RefuseCornerRunOff(const Failure &f) const
{
    ForEachCornerEdge(f, [&](const CornerEdge &ce) {
        const int third = ce.third, farThird = ce.farThird;
        if (third == farThird)
            return;
        const std::vector<int> &own = *ce.own;
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(ce.edge));
        const TopoDS_Vertex &v = ce.near, &w = ce.far;
        bool elementary = true;
        for (int g : {own[0], own[1], third, farThird})
            elementary = elementary && Elementary(St(g).surface);
        if (!elementary)
            return;
        // Either corner may be the one that ran off (the other then fails for want of a point
        // on the shared faces' side of the face it is cut by).
        const gp_Pnt pv = BRep_Tool::Pnt(v), pw = BRep_Tool::Pnt(w);
        for (int k = 0; k < 2; ++k)
            if (CornerRunsOff(v, own[k], own[1 - k], third, farThird, pw) ||
                CornerRunsOff(w, own[k], own[1 - k], farThird, third, pv))
                FailAt(KWM_ERROR_topology, {edge}, KWM_cause_edge_vanishes_c);
        // Or the far corner went past this one: the edge's new curve lies wholly beyond this
        // corner's third face, on the side the edge never ran (a plane sunk into a hub takes a
        // round's arc on a plane across into it).
        if (EdgeCurveBeyond(ce.edge, third))
            FailAt(KWM_ERROR_topology, {edge}, KWM_cause_edge_vanishes_c);
    });
}

} // namespace kwm
