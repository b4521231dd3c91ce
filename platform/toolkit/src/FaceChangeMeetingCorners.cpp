// Two corners of the same three faces at the ends of one edge, the change leaving no point common
// to those faces: the two points where the three surfaces met have run together and gone (a side
// plane moved clear of a chamfer's circle takes the top's edge between its two corners), so the
// edge between them shrinks to nothing. The refusal names that edge, once the edge's new curve is
// seen to cross the third face nowhere about its span (all three surfaces elementary).
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <BRep_Tool.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>

namespace kwm {

using namespace facechange;

namespace {

// Two faces on one surface: the same plane, cylinder or sphere, or the same cone (its apex, axis
// and half angle).
bool OneSurface(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol)
{
    if (SameSurface(a, b, tol))
        return true;
    auto p = Handle(Geom_ConicalSurface)::DownCast(Basis(a)), q = Handle(Geom_ConicalSurface)::DownCast(Basis(b));
    return !p.IsNull() && !q.IsNull() && p->Apex().Distance(q->Apex()) < tol &&
           p->Axis().Direction().IsParallel(q->Axis().Direction(), 1e-9) &&
           std::abs(p->SemiAngle() - q->SemiAngle()) < 1e-9;
}

} // namespace

void FaceChangeBody::ForEachCornerEdge(const Failure &f, const std::function<void(const CornerEdge &)> &each) const
{
    if (f.code != KWM_ERROR_topology || f.cause != KWM_cause_new_edge_c || m_failedAt.size() != 1 ||
        m_failedAt[0].ShapeType() != TopAbs_VERTEX)
        return;
    auto facesAt = [&](const TopoDS_Vertex &x) {
        std::vector<int> fs = FacesOfVertex(m_ix->vertices.FindIndex(x));
        std::sort(fs.begin(), fs.end());
        fs.erase(std::unique(fs.begin(), fs.end()), fs.end());
        return fs;
    };
    CornerEdge c;
    c.near = TopoDS::Vertex(m_failedAt[0]);
    c.nearFaces = facesAt(c.near);
    if (c.nearFaces.size() != 3)
        return;
    for (int e : EdgesOfVertex(m_ix->vertices.FindIndex(c.near))) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        TopoDS_Vertex a, b;
        TopExp::Vertices(edge, a, b);
        if (a.IsNull() || b.IsNull() || a.IsSame(b) || BRep_Tool::Degenerated(edge))
            continue;
        const std::vector<int> &own = FacesOfEdge(e);
        if (own.size() != 2 || own[0] == own[1])
            continue;
        auto thirdOf = [&](const std::vector<int> &fs) {
            int third = 0;
            for (int g : fs)
                if (g != own[0] && g != own[1])
                    third = g;
            return third;
        };
        c.far = a.IsSame(c.near) ? b : a;
        const std::vector<int> far = facesAt(c.far);
        c.edge = e;
        c.own = &own;
        c.third = thirdOf(c.nearFaces);
        c.farThird = far.size() == 3 ? thirdOf(far) : 0;
        if (c.third != 0 && c.farThird != 0)
            each(c);
    }
}

Handle(Geom_Curve) FaceChangeBody::CurveAbout(const TopoDS_Edge &edge, double &lo, double &hi) const
{
    double t0, t1;
    Handle(Geom_Curve) c = BRep_Tool::Degenerated(edge) ? Handle(Geom_Curve)() : m_mod->CurveOf(edge, t0, t1);
    if (c.IsNull())
        return c;
    const double w = t1 - t0;
    lo = t0 - w;
    hi = t1 + w;
    if (!c->IsPeriodic() && (lo < c->FirstParameter() || hi > c->LastParameter()))
        return nullptr;
    return c;
}

void FaceChangeBody::RefuseCornersMet(const Failure &f) const
{
    ForEachCornerEdge(f, [&](const CornerEdge &ce) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(ce.edge));
        const int third = ce.third, farThird = ce.farThird;
        // The far corner's third face: the near one's, or another piece of its surface (a cone
        // held in two faces).
        if (farThird != third && !OneSurface(St(farThird).surface, St(third).surface, m_tol))
            return;
        // Only where the three new surfaces are elementary is the edge's curve their whole
        // crossing: a free-form one may only have been grown short of where the corners go.
        bool elementary = true;
        for (int g : ce.nearFaces)
            elementary = elementary && Basis(St(g).surface)->IsKind(STANDARD_TYPE(Geom_ElementarySurface));
        double lo, hi;
        Handle(Geom_Curve) c = elementary ? CurveAbout(edge, lo, hi) : Handle(Geom_Curve)();
        if (c.IsNull() || !CrossesNowhere(new Geom_TrimmedCurve(c, lo, hi), St(third).surface))
            return;
        FailAt(KWM_ERROR_topology, {edge}, KWM_cause_edge_vanishes_c);
    });
}

} // namespace kwm
