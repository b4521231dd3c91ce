// Corner balls that roll again: a ball where rounds meet, left by the change while a face it
// rests on moved or a round beside it rolled again, takes the place where it touches every face
// it touches smoothly as it touched it before.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax3.hxx>
#include <gp_Lin.hxx>
#include <gp_Mat.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

namespace kwm {

using namespace facechange;

namespace {

// How far a point lies from a face's surface, in the measure that stays fixed while a ball of
// constant radius rolls on it: the signed height over a plane, the distance from a cylinder's
// axis, from a torus's centre circle or from a sphere's centre. A ball centred on a cylinder's
// axis, a torus's centre circle or a sphere's centre (a ball at the end of a round or in a tube
// of its own radius, or the same ball) is held there by one measure per direction across it.
// Empty for surfaces it does not know.
using Measure = std::function<double(const gp_Pnt &)>;

// Whether the ball's centre sits on the surface's axis, centre circle or centre (as read): its
// new surface then holds it there.
bool Centred(const Handle(Geom_Surface) &surface, const gp_Pnt &centre, double tol)
{
    const Handle(Geom_Surface) s = Basis(surface);
    if (auto to = Handle(Geom_ToroidalSurface)::DownCast(s)) {
        const gp_Vec off(to->Axis().Location(), centre), up(to->Axis().Direction());
        const double h = off.Dot(up);
        return std::hypot((off - up * h).Magnitude() - to->MajorRadius(), h) <= tol;
    }
    if (auto sp = Handle(Geom_SphericalSurface)::DownCast(s))
        return sp->Location().Distance(centre) <= tol;
    if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(s))
        return gp_Lin(cy->Axis()).Distance(centre) <= tol;
    return false;
}

std::vector<Measure> Measures(const Handle(Geom_Surface) &surface, bool centred)
{
    const Handle(Geom_Surface) s = Basis(surface);
    if (auto p = Handle(Geom_Plane)::DownCast(s)) {
        const gp_Pln pl = p->Pln();
        return {[pl](const gp_Pnt &c) {
            return gp_Vec(pl.Location(), c).Dot(gp_Vec(pl.Axis().Direction()));
        }};
    }
    if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(s)) {
        const gp_Lin axis(cy->Axis());
        // On the axis the distance has no slope: the offset across the axis, by its components.
        if (centred) {
            const gp_Ax3 frame = cy->Position();
            return {[frame](const gp_Pnt &c) { return gp_Vec(frame.Location(), c).Dot(gp_Vec(frame.XDirection())); },
                    [frame](const gp_Pnt &c) { return gp_Vec(frame.Location(), c).Dot(gp_Vec(frame.YDirection())); }};
        }
        return {[axis](const gp_Pnt &c) { return axis.Distance(c); }};
    }
    auto polar = [](const gp_Ax1 &axis, const gp_Pnt &c, double &rho, double &h) {
        const gp_Vec off(axis.Location(), c), up(axis.Direction());
        h = off.Dot(up);
        rho = (off - up * h).Magnitude();
    };
    if (auto to = Handle(Geom_ToroidalSurface)::DownCast(s)) {
        const gp_Ax1 axis = to->Axis();
        const double major = to->MajorRadius();
        if (centred)
            return {[axis, major, polar](const gp_Pnt &c) {
                        double r = 0, z = 0;
                        polar(axis, c, r, z);
                        return r - major;
                    },
                    [axis, polar](const gp_Pnt &c) {
                        double r = 0, z = 0;
                        polar(axis, c, r, z);
                        return z;
                    }};
        return {[axis, major, polar](const gp_Pnt &c) {
            double r = 0, z = 0;
            polar(axis, c, r, z);
            return std::hypot(r - major, z);
        }};
    }
    if (auto sp = Handle(Geom_SphericalSurface)::DownCast(s)) {
        const gp_Pnt o = sp->Location();
        if (centred)
            return {[o](const gp_Pnt &c) { return c.X() - o.X(); }, [o](const gp_Pnt &c) { return c.Y() - o.Y(); },
                    [o](const gp_Pnt &c) { return c.Z() - o.Z(); }};
        return {[o](const gp_Pnt &c) { return o.Distance(c); }};
    }
    return {};
}

// The point nearest the start where every measure takes its value (Gauss-Newton, each step the
// least one that the linearised measures ask); false when they ask no such point.
bool Solve(const std::vector<std::pair<Measure, double>> &rows, const gp_Pnt &start, double tol, gp_Pnt &out)
{
    gp_XYZ c = start.XYZ();
    const double h = 1e-7;
    for (int round = 0; round < 30; ++round) {
        gp_Mat jtj(0, 0, 0, 0, 0, 0, 0, 0, 0);
        gp_XYZ jtr(0, 0, 0);
        double worst = 0;
        for (const auto &[measure, value] : rows) {
            const double r = measure(gp_Pnt(c)) - value;
            worst = std::max(worst, std::abs(r));
            gp_XYZ g;
            for (int i = 1; i <= 3; ++i) {
                gp_XYZ a = c, b = c;
                a.SetCoord(i, a.Coord(i) + h);
                b.SetCoord(i, b.Coord(i) - h);
                g.SetCoord(i, (measure(gp_Pnt(a)) - measure(gp_Pnt(b))) / (2 * h));
            }
            for (int i = 1; i <= 3; ++i) {
                for (int j = 1; j <= 3; ++j)
                    jtj(i, j) += g.Coord(i) * g.Coord(j);
                jtr.SetCoord(i, jtr.Coord(i) + g.Coord(i) * r);
            }
        }
        if (worst <= tol * 1e-3) {
            out = gp_Pnt(c);
            return true;
        }
        // A little damping gives the least step where the measures leave a direction free.
        for (int i = 1; i <= 3; ++i)
            jtj(i, i) += 1e-12 + 1e-9 * jtj(i, i);
        if (std::abs(jtj.Determinant()) < 1e-300)
            return false;
        c -= jtr * jtj.Inverted();
    }
    double worst = 0;
    for (const auto &[measure, value] : rows)
        worst = std::max(worst, std::abs(measure(gp_Pnt(c)) - value));
    out = gp_Pnt(c);
    return worst <= tol;
}

} // namespace

Handle(Geom_Curve) facechange::BallInTubeContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b,
                                                 double tol)
{
    auto sp = Handle(Geom_SphericalSurface)::DownCast(Basis(a));
    auto to = Handle(Geom_ToroidalSurface)::DownCast(Basis(b));
    if (sp.IsNull() || to.IsNull()) {
        sp = Handle(Geom_SphericalSurface)::DownCast(Basis(b));
        to = Handle(Geom_ToroidalSurface)::DownCast(Basis(a));
    }
    if (sp.IsNull() || to.IsNull() || std::abs(sp->Radius() - to->MinorRadius()) > tol ||
        !Centred(to, sp->Location(), tol))
        return nullptr;
    const gp_Vec up(to->Axis().Direction());
    gp_Vec radial(to->Axis().Location(), sp->Location());
    radial -= up * radial.Dot(up);
    if (radial.Magnitude() <= tol)
        return nullptr;
    // The meridian plane through the ball's centre: normal to the centre circle there.
    return new Geom_Circle(gp_Ax2(sp->Location(), gp_Dir(up.Crossed(radial)), gp_Dir(radial)), sp->Radius());
}

void FaceChangeBody::PlaceCornerBalls()
{
    if (!m_followBlends)
        return;
    // Asking a face's state may add to the states: the changed ones are listed first.
    std::vector<int> changed;
    for (const auto &[index, st] : m_state)
        if (st.changed)
            changed.push_back(index);
    std::set<int> asked;
    for (const FaceOp &op : m_ops)
        asked.insert(op.index);
    // Balls left, or taken along by a translation (a follower), that the request does not change.
    std::set<int> balls;
    for (int index : changed)
        for (int g : TangentNeighbours(index))
            if (!asked.count(g) && (!St(g).changed || St(g).trsf) &&
                !Handle(Geom_SphericalSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[g]))).IsNull())
                balls.insert(g);
    for (int ball : balls) {
        const auto old = Handle(Geom_SphericalSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[ball])));
        const gp_Pnt centre = old->Location();
        // Each face it touches smoothly keeps it as far as it did, measured on its new surface.
        std::vector<std::pair<Measure, double>> rows;
        bool known = true;
        for (int h : TangentNeighbours(ball)) {
            const Handle(Geom_Surface) was = SurfaceOfFace(m_ix->oriented[h]);
            const bool centred = Centred(was, centre, m_tol);
            const std::vector<Measure> before = Measures(was, centred);
            const std::vector<Measure> after = Measures(St(h).surface, centred);
            if (before.empty() || before.size() != after.size()) {
                known = false;
                break;
            }
            // A plane made again may face the other way: its height then counts the other way.
            double sense = 1;
            auto p0 = Handle(Geom_Plane)::DownCast(Basis(was)), p1 = Handle(Geom_Plane)::DownCast(Basis(St(h).surface));
            if (!p0.IsNull() && !p1.IsNull() && p0->Pln().Axis().Direction().Dot(p1->Pln().Axis().Direction()) < 0)
                sense = -1;
            for (size_t k = 0; k < before.size(); ++k)
                rows.emplace_back(after[k], sense * before[k](centre));
        }
        if (!known || rows.size() < 3)
            continue;
        FaceState &st = St(ball);
        // Where a follower took it already, when that place keeps every contact.
        const gp_Pnt placed = st.changed ? centre.Transformed(*st.trsf) : centre;
        double off = 0;
        for (const auto &[measure, value] : rows)
            off = std::max(off, std::abs(measure(placed) - value));
        gp_Pnt now;
        if (off <= m_tol || !Solve(rows, centre, m_tol, now) || now.Distance(centre) <= m_tol)
            continue;
        gp_Trsf moved;
        moved.SetTranslation(gp_Vec(centre, now));
        st.changed = true;
        st.trsf = moved;
        st.surface = Handle(Geom_Surface)::DownCast(SurfaceOfFace(m_ix->oriented[ball])->Transformed(moved));
        m_mod->surfaces.Bind(m_ix->faces(ball), st.surface);
        m_mod->faceTransforms.Bind(m_ix->faces(ball), moved);
    }
}

void FaceChangeBody::CloseBallLoops()
{
    // A ball's pole is a degenerate edge: when the edges meeting there now reach it at other
    // longitudes, it spans between those.
    auto ends = [](const TopoDS_Edge &e, const TopoDS_Face &face, gp_Pnt2d &first, gp_Pnt2d &last) {
        double a = 0, b = 0;
        Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, face, a, b);
        if (pc.IsNull())
            return false;
        first = pc->Value(a), last = pc->Value(b);
        if (e.Orientation() == TopAbs_REVERSED)
            std::swap(first, last);
        return true;
    };
    BRep_Builder builder;
    for (const auto &[f, st] : m_state) {
        if (!st.changed || Handle(Geom_SphericalSurface)::DownCast(Basis(st.surface)).IsNull())
            continue;
        const TopoDS_Face &face = TopoDS::Face(NewFace(f));
        for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge &e = TopoDS::Edge(x.Current());
            if (!BRep_Tool::Degenerated(e))
                continue;
            double from = 0, to = 0;
            Handle(Geom2d_Line) line = Handle(Geom2d_Line)::DownCast(BRep_Tool::CurveOnSurface(e, face, from, to));
            TopoDS_Vertex pole = TopExp::FirstVertex(e);
            if (line.IsNull())
                continue;
            // The edge that ends at the pole gives where the pole begins, the one leaving it
            // where it ends (as the loop runs).
            std::optional<gp_Pnt2d> in, out;
            for (TopExp_Explorer y(face, TopAbs_EDGE); y.More(); y.Next()) {
                const TopoDS_Edge &g = TopoDS::Edge(y.Current());
                gp_Pnt2d g0, g1;
                if (BRep_Tool::Degenerated(g) || !ends(g, face, g0, g1))
                    continue;
                TopoDS_Vertex v0, v1;
                TopExp::Vertices(g, v0, v1, Standard_True);
                if (v1.IsSame(pole))
                    in = g1;
                if (v0.IsSame(pole))
                    out = g0;
            }
            gp_Pnt2d a0, a1;
            if (!in || !out || !ends(e, face, a0, a1) ||
                (a0.Distance(*in) <= Precision::PConfusion() && a1.Distance(*out) <= Precision::PConfusion()))
                continue;
            const gp_Lin2d l = line->Lin2d();
            // The curves made again reach the pole to within what their fit allows.
            const double near = 1e-6;
            if (l.Distance(*in) > near || l.Distance(*out) > near)
                continue;
            double s = ElCLib::Parameter(l, *in), t = ElCLib::Parameter(l, *out);
            if (e.Orientation() == TopAbs_REVERSED)
                std::swap(s, t);
            if (s >= t)
                continue;
            builder.Range(e, face, s, t);
            builder.Range(e, s, t);
        }
    }
}

} // namespace kwm
