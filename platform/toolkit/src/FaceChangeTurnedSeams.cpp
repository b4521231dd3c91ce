// The seam of a cylinder or cone is no edge of the body's own face, whose loops wind round it:
// the face as Open CASCADE holds it needs one, from a vertex of a winding loop to where it meets
// a ring (a loop of one edge with no vertex). Moved rigidly, the face carries its seam; where the
// faces made again round that vertex place it off the carried line, the seam turns about the new
// axis through the vertex, and its end on the ring goes round with it. A boss moved across its
// axis, its foot round rolled again in its old section planes, so split where the seam met it:
// the split's vertex lies 0.51 mm round the boss from the carried seam, or, cut on the carried
// seam, 0.045 mm off the split's arc, and is placed on the arc. A boss's seam that ends where
// free-form patches meet it, at a corner that slides round the boss, is not held there: it turns
// through the corner, and the seam of its end round, which runs on from the ring, turns with it.
// So does the seam of a boss the change leaves where the patches at a rib's end meet it at the
// seam's end and the rib's moved side pushes them aside (their corner 0.5 mm round the boss at a
// 0.76 mm drag): the surface stays, its seam's line turns about its axis.
#include "FaceChangeBody.h"

#include "FaceChangeModification.h"
#include "FaceChangeNearCuts.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>

namespace kwm {

using namespace facechange;

namespace {

// The axis of a cylinder or cone; false for any other surface.
bool AxisOf(const Handle(Geom_Surface) &s, gp_Ax1 &axis)
{
    if (auto c = As<Geom_CylindricalSurface>(s)) {
        axis = c->Axis();
        return true;
    }
    if (auto c = As<Geom_ConicalSurface>(s)) {
        axis = c->Axis();
        return true;
    }
    return false;
}

// The axis of a surface that turning about its axis leaves as it is, a torus's too.
bool RevolvedAbout(const Handle(Geom_Surface) &s, gp_Ax1 &axis)
{
    if (auto t = As<Geom_ToroidalSurface>(s)) {
        axis = t->Axis();
        return true;
    }
    return AxisOf(s, axis);
}

// How many seams in a row turn with one: a boss's and the rounds' at its ends.
constexpr size_t kChain = 8;

// The angle about the axis from a to b.
double TurnAbout(const gp_Ax1 &axis, const gp_Pnt &a, const gp_Pnt &b)
{
    const gp_Vec z(axis.Direction());
    gp_Vec ra(axis.Location(), a), rb(axis.Location(), b);
    ra -= z * ra.Dot(z);
    rb -= z * rb.Dot(z);
    if (ra.Magnitude() <= 1e-12 || rb.Magnitude() <= 1e-12)
        return 0;
    return ra.AngleWithRef(rb, z);
}

} // namespace

bool FaceChangeBody::SeamMayTurn(int edge) const
{
    const std::vector<int> &faces = FacesOfEdge(edge);
    const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
    if (faces.size() != 1 || BRep_Tool::Degenerated(e) || !ClosedOn(e, TopoDS::Face(m_ix->faces(faces[0]))))
        return false;
    // Moved rigidly, or left as it is (its motion the identity): the seam of a boss the change
    // leaves, ending where patches it reshapes meet it, turns through the corner they slide to.
    const FaceState &st = St(faces[0]);
    gp_Ax1 axis;
    if (!st.trsf || (!st.changed && st.trsf->Form() != gp_Identity) || std::abs(st.trsf->ScaleFactor() - 1) > 1e-12 ||
        !AxisOf(st.surface, axis))
        return false;
    // One end on a ring (untagged), the other tagged; by the kept topology's indices where it
    // holds both ends.
    if (const std::array<int, 2> *ends = m_ix->EdgeEnds(edge))
        return (*ends)[0] && (*ends)[1] && (*ends)[0] != (*ends)[1] && Tagged((*ends)[0]) != Tagged((*ends)[1]);
    TopoDS_Vertex ends[2];
    TopExp::Vertices(e, ends[0], ends[1]);
    if (ends[0].IsNull() || ends[1].IsNull() || ends[0].IsSame(ends[1]))
        return false;
    return (Tag(ends[0]) != 0) != (Tag(ends[1]) != 0);
}

void FaceChangeBody::TurnSeams()
{
    const double onTol = std::max(10 * m_tol, 1e-7);
    auto pointOf = [&](const TopoDS_Vertex &v) {
        const gp_Pnt *p = m_mod->points.Seek(v);
        return p ? *p : BRep_Tool::Pnt(v);
    };
    for (const auto &[face, st] : m_state) {
        if (!st.trsf)
            continue;
        for (int edge : m_ix->faceEdges[face]) {
            if (!SeamMayTurn(edge))
                continue;
            const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
            TopoDS_Vertex ends[2];
            TopExp::Vertices(e, ends[0], ends[1]);
            const TopoDS_Vertex &held = Tag(ends[0]) ? ends[0] : ends[1];
            const TopoDS_Vertex &ring = Tag(ends[0]) ? ends[1] : ends[0];
            double f0 = 0, f1 = 0, t = 0, d = 0;
            Handle(Geom_Curve) line = m_mod->CurveOf(e, f0, f1);
            const int vi = m_ix->vertices.FindIndex(held);
            gp_Pnt at = pointOf(held);
            const double tol = Carried(onTol, held);
            if (line.IsNull() || Distance(st.surface, at) > tol)
                continue;
            // Placed on the carried seam but off another curve there: placed again where that
            // curve cuts the moved face, on every face and every other curve there.
            std::vector<int> others;
            for (int x : EdgesOfVertex(vi))
                if (x != edge)
                    others.push_back(x);
            if (others.empty())
                continue;
            if (ReachOfCurves(others, at) > tol && !OffSeamCut(vi, face, others, tol, at))
                continue;
            if (!ProjectOnCurve(line, at, t, d) || d <= tol)
                continue;
            gp_Ax1 axis;
            AxisOf(st.surface, axis);
            const double turn = TurnAbout(axis, line->Value(t), at);
            Handle(Geom_Curve) turned = Handle(Geom_Curve)::DownCast(line->Rotated(axis, turn));
            const gp_Pnt end = pointOf(ring).Rotated(axis, turn);
            if (!ProjectOnCurve(turned, at, t, d) || d > tol)
                continue;
            // The ring's end stays on the ring's curve, and on every face there. Where the seam of
            // a face made again about the same axis runs on from there off the turned end (a
            // round's at the boss's foot), it turns too, its far end with it.
            std::vector<std::pair<int, Handle(Geom_Curve)>> seams{{edge, turned}};
            std::vector<std::pair<TopoDS_Vertex, gp_Pnt>> turnedEnds{{ring, end}};
            bool onRing = true;
            for (size_t k = 0; k < turnedEnds.size() && onRing; ++k) {
                const int wi = m_ix->vertices.FindIndex(turnedEnds[k].first);
                const gp_Pnt there = turnedEnds[k].second;
                for (int other : EdgesOfVertex(wi)) {
                    if (std::any_of(seams.begin(), seams.end(), [&](const auto &x) { return x.first == other; }))
                        continue;
                    double a = 0, b = 0;
                    Handle(Geom_Curve) c = m_mod->CurveOf(TopoDS::Edge(m_ix->edges(other)), a, b);
                    if (!c.IsNull() && ProjectOnCurve(c, there, t, d) && d <= onTol)
                        continue;
                    TopoDS_Vertex far;
                    if (c.IsNull() || seams.size() >= kChain || !SeamTurnsWith(other, axis, turnedEnds[k].first, far)) {
                        onRing = false;
                        break;
                    }
                    seams.emplace_back(other, Handle(Geom_Curve)::DownCast(c->Rotated(axis, turn)));
                    const auto isFar = [&](const auto &x) { return x.first.IsSame(far); };
                    if (std::none_of(turnedEnds.begin(), turnedEnds.end(), isFar))
                        turnedEnds.emplace_back(far, pointOf(far).Rotated(axis, turn));
                }
                for (int f : FacesOfVertex(wi))
                    onRing = onRing && Distance(St(f).surface, there) <= onTol;
            }
            if (!onRing)
                continue;
            for (const auto &[x, c] : seams) {
                const TopoDS_Edge &xe = TopoDS::Edge(m_ix->edges(x));
                m_mod->curves.Bind(xe, c);
                m_mod->edgeTransforms.UnBind(xe);
            }
            m_mod->points.Bind(held, at);
            for (const auto &[w, p] : turnedEnds)
                m_mod->points.Bind(w, p);
        }
    }
}

bool FaceChangeBody::SeamTurnsWith(int edge, const gp_Ax1 &axis, const TopoDS_Vertex &from, TopoDS_Vertex &far) const
{
    const std::vector<int> &faces = FacesOfEdge(edge);
    const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
    if (faces.size() != 1 || BRep_Tool::Degenerated(e) || Tag(e) != 0 ||
        !ClosedOn(e, TopoDS::Face(m_ix->faces(faces[0]))))
        return false;
    // Its new surface about the same line: turned, the seam's new curve stays on it.
    const FaceState &st = St(faces[0]);
    gp_Ax1 own;
    if (!st.changed || !RevolvedAbout(st.surface, own))
        return false;
    const double tol = std::max(m_tol, 1e-7);
    if (gp_Vec(own.Direction()).Crossed(gp_Vec(axis.Direction())).Magnitude() > 1e-9 ||
        gp_Lin(axis).Distance(own.Location()) > tol)
        return false;
    TopoDS_Vertex v[2];
    TopExp::Vertices(e, v[0], v[1]);
    if (v[0].IsNull() || v[1].IsNull() || v[0].IsSame(v[1]) || (!v[0].IsSame(from) && !v[1].IsSame(from)))
        return false;
    far = v[0].IsSame(from) ? v[1] : v[0];
    return Tag(far) == 0;
}

bool FaceChangeBody::OffSeamCut(int vertex, int face, const std::vector<int> &others, double tol, gp_Pnt &at) const
{
    const std::vector<int> &faces = FacesOfVertex(vertex);
    double best = 1e100;
    gp_Pnt found;
    for (int x : others) {
        double a = 0, b = 0;
        Handle(Geom_Curve) c = m_mod->CurveOf(TopoDS::Edge(m_ix->edges(x)), a, b);
        const std::vector<int> &ef = FacesOfEdge(x);
        if (c.IsNull() || std::find(ef.begin(), ef.end(), face) != ef.end())
            continue;
        std::vector<FaceChangeNearCuts::Cut> cuts;
        double rest = 0;
        if (!FaceChangeNearCuts::Near(c, St(face).surface, at, cuts, rest, a, b))
            FaceChangeNearCuts::Whole(c, St(face).surface, cuts);
        for (const FaceChangeNearCuts::Cut &cut : cuts) {
            bool on = ReachOfCurves(others, cut.point) <= tol;
            for (int f : faces)
                on = on && Distance(St(f).surface, cut.point) <= tol;
            if (on && cut.point.Distance(at) < best) {
                best = cut.point.Distance(at);
                found = cut.point;
            }
        }
    }
    if (best == 1e100)
        return false;
    at = found;
    return true;
}

} // namespace kwm
