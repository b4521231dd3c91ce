// A straight edge whose faces, and every face at both its ends, lie on elementary surfaces: no
// reshape of a free-form patch moves its line or its ends, so where the faces' new surfaces put its
// ends the other way round along its line, the edge turns over through nothing, whatever the
// patches do. Found once the new surfaces are known, before any patch is solved, and refused
// there as the edge vanishing (a plane drawn in past the round beside it: its short edge to that
// round ran back 0.019 mm of its 0.161). Only where there are patches to solve: that is the cost
// it spares.
#include "FaceChangeBody.h"

#include "FaceChangeNearCuts.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <GeomAPI_ExtremaCurveSurface.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace kwm {

using namespace facechange;

namespace {

bool Elementary(const Handle(Geom_Surface) &s)
{
    return !s.IsNull() && Basis(s)->IsKind(STANDARD_TYPE(Geom_ElementarySurface));
}

// How near its faces a vertex is placed (as the change places it).
double EndTolerance(double tol, const TopoDS_Shape &vertex)
{
    return Carried(std::max(10 * tol, 1e-7), vertex);
}

} // namespace

bool FaceChangeBody::SettledElementary(const std::vector<int> &faces) const
{
    return std::all_of(faces.begin(), faces.end(), [&](int f) {
        return Elementary(St(f).surface) && Elementary(WasSurface(f));
    });
}

Handle(Geom_Curve) FaceChangeBody::SettledLine(int edge) const
{
    const std::vector<int> &faces = FacesOfEdge(edge);
    const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
    double first = 0, last = 0;
    const Handle(Geom_Curve) old = BRep_Tool::Curve(e, first, last);
    const FaceState &a = St(faces[0]), &b = St(faces[1]);
    if (!a.changed && !b.changed)
        return Basis(old);
    const double tol = Carried(std::max(m_tol, 1e-7), e);
    // As the edge's new curve is found: the old one carried by a face's motion onto both new
    // surfaces; else their contact where they were tangent, or where they cross nearest the
    // faces' motions.
    Handle(Geom_Curve) c = CarriedOnAll(e, faces, tol);
    if (c.IsNull() && TangentAsRead(edge))
        c = TangentContact(a.surface, b.surface, tol);
    if (c.IsNull() && !TangentAsRead(edge)) {
        const gp_Pnt near = Predict(faces, EdgeMid(e));
        double best = 1e100;
        for (const Handle(Geom_Curve) &x : Intersect(a.surface, b.surface, m_tol)) {
            double t, d;
            if (ProjectOnCurve(x, near, t, d) && d < best) {
                best = d;
                c = x;
            }
        }
    }
    return c.IsNull() || Handle(Geom_Line)::DownCast(Basis(c)).IsNull() ? nullptr : Basis(c);
}

std::optional<gp_Pnt> FaceChangeBody::SettledEnd(const Handle(Geom_Curve) &line, int edge, int vertex) const
{
    const std::vector<int> &faces = FacesOfVertex(vertex);
    const std::vector<int> &own = FacesOfEdge(edge);
    const gp_Pnt old = BRep_Tool::Pnt(TopoDS::Vertex(m_ix->vertices(vertex)));
    const double tol = EndTolerance(m_tol, m_ix->vertices(vertex));
    const gp_Pnt predicted = Predict(faces, old);
    const auto onAll = [&](const gp_Pnt &p) {
        return std::all_of(faces.begin(), faces.end(), [&](int g) { return Distance(St(g).surface, p) < tol; });
    };
    // Where the faces' motions take the vertex, settled on all its faces (a line grazing a round
    // at the corner may find no cut there); else where the line is cut by each other face there,
    // on every face, nearest that.
    double t = 0, d = 0;
    if (!ProjectOnCurve(line, predicted, t, d))
        return std::nullopt;
    if (onAll(predicted) && d < tol)
        return predicted;
    std::optional<gp_Pnt> at;
    double best = 1e100;
    for (int f : faces) {
        if (std::find(own.begin(), own.end(), f) != own.end())
            continue;
        std::vector<FaceChangeNearCuts::Cut> cuts;
        if (!FaceChangeNearCuts::Whole(line, St(f).surface, cuts))
            return std::nullopt;
        for (const FaceChangeNearCuts::Cut &cut : cuts) {
            if (onAll(cut.point) && cut.point.Distance(predicted) < best) {
                best = cut.point.Distance(predicted);
                at = cut.point;
            }
        }
        // A face the line grazes there touches it where they come nearest, which no cut may find.
        TopoDS_Vertex ends[2];
        TopExp::Vertices(TopoDS::Edge(m_ix->edges(edge)), ends[0], ends[1]);
        const double reach = 2 * (BRep_Tool::Pnt(ends[0]).Distance(BRep_Tool::Pnt(ends[1])) + old.Distance(predicted));
        GeomAPI_ExtremaCurveSurface near(new Geom_TrimmedCurve(line, t - reach, t + reach), St(f).surface);
        for (int i = 1; i <= near.NbExtrema(); ++i) {
            gp_Pnt p, q;
            near.Points(i, p, q);
            if (near.Distance(i) < tol && onAll(p) && p.Distance(predicted) < best) {
                best = p.Distance(predicted);
                at = p;
            }
        }
    }
    return at;
}

bool FaceChangeBody::PatchesBeside() const
{
    for (const auto &[i, st] : m_state)
        if (st.changed)
            for (int e : m_ix->faceEdges[i])
                for (int g : FacesOfEdge(e))
                    if (!St(g).changed && !Elementary(WasSurface(g)))
                        return true;
    return false;
}

void FaceChangeBody::RefuseLinesTurnedOver() const
{
    // A vertex or curve the request places itself is no settled end.
    if (m_hasOptions && (m_options.n_vertex_entries > 0 || m_options.n_edge_entries > 0))
        return;
    // Only ahead of patches to solve: with none beside the changed faces, the pass finds such an
    // edge as it finds any other that vanishes.
    if (!PatchesBeside())
        return;
    std::set<int> edges;
    for (const auto &[i, st] : m_state)
        if (st.changed)
            for (int e : m_ix->faceEdges[i]) {
                edges.insert(e);
                TopoDS_Vertex ends[2];
                TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), ends[0], ends[1]);
                for (const TopoDS_Vertex &v : ends)
                    if (const int vi = v.IsNull() ? 0 : m_ix->vertices.FindIndex(v); vi > 0)
                        edges.insert(EdgesOfVertex(vi).begin(), EdgesOfVertex(vi).end());
            }
    for (int e : edges) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        const std::vector<int> &faces = FacesOfEdge(e);
        double first = 0, last = 0;
        const Handle(Geom_Curve) old = BRep_Tool::Curve(edge, first, last);
        if (old.IsNull() || Handle(Geom_Line)::DownCast(Basis(old)).IsNull() || faces.size() != 2 ||
            faces[0] == faces[1] || m_rolled.count(e))
            continue;
        TopoDS_Vertex vf, vl;
        TopExp::Vertices(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), vf, vl);
        if (vf.IsNull() || vl.IsNull() || vf.IsSame(vl))
            continue;
        const int f = m_ix->vertices.FindIndex(vf), l = m_ix->vertices.FindIndex(vl);
        if (f == 0 || l == 0 || !SettledElementary(faces) || !SettledElementary(FacesOfVertex(f)) ||
            !SettledElementary(FacesOfVertex(l)) || FacesOfVertex(f).size() < 3 || FacesOfVertex(l).size() < 3)
            continue;
        try {
            const Handle(Geom_Curve) line = SettledLine(e);
            if (line.IsNull())
                continue;
            const std::optional<gp_Pnt> pf = SettledEnd(line, e, f), pl = SettledEnd(line, e, l);
            if (!pf || !pl)
                continue;
            // Along the line the way the edge ran (as the motion of a face moved rigidly takes
            // it, a face turned in its own plane turning its edges), its new chord: turned over
            // by more than the least length an edge keeps and what its ends' placing may miss
            // along a face they graze (the square root of their tolerance).
            gp_Vec way(BRep_Tool::Pnt(vf), BRep_Tool::Pnt(vl));
            for (int g : faces)
                if (St(g).changed && St(g).trsf) {
                    way.Transform(*St(g).trsf);
                    break;
                }
            gp_Vec along(Handle(Geom_Line)::DownCast(line)->Position().Direction());
            if (along.Dot(way) < 0)
                along.Reverse();
            if (along.Dot(way) < 0.5 * way.Magnitude())
                continue; // turned across its old way: no telling which way it runs
            const double run = gp_Vec(*pf, *pl).Dot(along);
            const double slack = 10 * m_tol + std::sqrt(EndTolerance(m_tol, vf)) + std::sqrt(EndTolerance(m_tol, vl));
            if (run < -slack)
                FailAt(KWM_ERROR_topology, {edge}, KWM_cause_edge_vanishes_c);
        } catch (const Standard_Failure &) {
        }
    }
}

} // namespace kwm
