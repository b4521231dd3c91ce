// Corner patches rolled again: a free-form corner piece that is the path of a ball rolling on a
// face and along a straight sharp edge, from a round it ends to another (a cylinder round's end,
// a torus's tube), is rolled again on their new surfaces where the change moved any of them.
// Its sections are the ball's arcs between its two contacts (rational quadratics across u, the
// face at u = 0 and the edge at u = 1), the rounds at v = 0 and v = 1 hold the ball's ends. The
// patch as read must be that path; the new one keeps every tangency it kept.
#include "FaceChangeBody.h"

#include "FaceChangeGeometry.h"
#include "FaceChangeTools.h"
#include "FaceChangeUnfoldedCorners.h"

#include <BRep_Tool.hxx>
#include <BSplCLib.hxx>
#include <ElCLib.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Circ.hxx>
#include <gp_Lin.hxx>
#include <gp_Mat.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

constexpr int kSections = 48; // the ball's places along its path, ends included

// The share of the path at the k-th place: closer together towards the ends, where the ball turns
// fastest as it leaves one round for the other.
double ShareAt(int k)
{
    return 0.5 * (1 - std::cos(M_PI * k / kSections));
}

// Where a ball of the radius may sit in a round it ends in: a cylinder's axis or a torus's
// centre circle, where the round's radius is the ball's.
struct Locus {
    std::optional<gp_Lin> axis;
    std::optional<gp_Circ> circle;
    gp_Pnt Nearest(const gp_Pnt &p) const
    {
        if (axis)
            return ElCLib::Value(ElCLib::Parameter(*axis, p), *axis);
        return ElCLib::Value(ElCLib::Parameter(*circle, p), *circle);
    }
    gp_Pnt At(const gp_Pnt &near, double t) const
    {
        if (axis)
            return ElCLib::Value(ElCLib::Parameter(*axis, near) + t, *axis);
        return ElCLib::Value(ElCLib::Parameter(*circle, near) + t / circle->Radius(), *circle);
    }
};

std::optional<Locus> LocusOf(const Handle(Geom_Surface) &surface, double radius, double tol)
{
    const Handle(Geom_Surface) s = Basis(surface);
    Locus l;
    if (auto c = Handle(Geom_CylindricalSurface)::DownCast(s); !c.IsNull() && std::abs(c->Radius() - radius) <= tol)
        l.axis = gp_Lin(c->Axis());
    else if (auto t = Handle(Geom_ToroidalSurface)::DownCast(s); !t.IsNull() && std::abs(t->MinorRadius() - radius) <= tol)
        l.circle = gp_Circ(t->Position().Ax2(), t->MajorRadius());
    else
        return std::nullopt;
    return l;
}

// What the ball rolls on and between: the face, the edge's line, the rounds at both ends.
struct BallPath {
    Handle(Geom_Surface) face;
    gp_Lin edge;
    Locus ends[2];
    double radius = 0;
};

// The ball's centre at an end: where the end's locus passes nearest the edge (the ball leaves the
// round there, the line touching it), from near a point; none where that is not at the radius.
std::optional<gp_Pnt> EndCentre(const BallPath &b, const Locus &l, const gp_Pnt &near, double tol)
{
    gp_Pnt c = l.Nearest(near);
    auto along = [&](double t) { return b.edge.SquareDistance(l.At(c, t)); };
    const double h = 1e-5;
    for (int k = 0; k < 40; ++k) {
        const double f0 = along(0), fp = along(h), fm = along(-h);
        const double d1 = (fp - fm) / (2 * h), d2 = (fp - 2 * f0 + fm) / (h * h);
        if (d2 <= 1e-12)
            return std::nullopt;
        const double t = -d1 / d2;
        c = l.At(c, t);
        if (std::abs(t) <= 1e-12)
            break;
    }
    if (std::abs(b.edge.Distance(c) - b.radius) > tol)
        return std::nullopt;
    return c;
}

// The ball's centre at the radius from the face and from the edge, in the plane across the chord
// between the end centres at its share s (Newton from near a point).
std::optional<gp_Pnt> PathCentre(const BallPath &b, const gp_Pnt &c0, const gp_Pnt &c1, double s, gp_Pnt c)
{
    const gp_Vec chord(c0, c1);
    const gp_Dir d(chord);
    const gp_Pnt m = c0.Translated(chord * s);
    auto residual = [&](const gp_Pnt &p) {
        return gp_XYZ(Distance(b.face, p) - b.radius, b.edge.Distance(p) - b.radius, gp_Vec(m, p).Dot(gp_Vec(d)));
    };
    for (int k = 0; k < 40; ++k) {
        const gp_XYZ f = residual(c);
        if (f.Modulus() <= 1e-12)
            return c;
        gp_Mat J;
        const double h = 1e-7;
        for (int i = 1; i <= 3; ++i) {
            gp_XYZ e(0, 0, 0);
            e.SetCoord(i, h);
            const gp_XYZ df = (residual(gp_Pnt(c.XYZ() + e)) - residual(gp_Pnt(c.XYZ() - e))) / (2 * h);
            J.SetCol(i, df);
        }
        if (std::abs(J.Determinant()) <= 1e-14)
            return std::nullopt;
        gp_XYZ step = f;
        step.Multiply(J.Inverted());
        c.SetXYZ(c.XYZ() - step);
    }
    return residual(c).Modulus() <= 1e-10 ? std::optional<gp_Pnt>(c) : std::nullopt;
}

// The ball's arc at a centre, from its contact with the face to its contact with the edge.
Handle(Geom_BSplineCurve) Arc(const BallPath &b, const gp_Pnt &c)
{
    gp_Pnt p0;
    if (!Project(b.face, c, p0))
        return nullptr;
    const gp_Pnt p1 = ElCLib::Value(ElCLib::Parameter(b.edge, c), b.edge);
    const gp_Vec a(c, p0), e(c, p1);
    const gp_Vec mid = a.Normalized() + e.Normalized();
    const double half = 0.5 * a.Angle(e);
    if (mid.Magnitude() <= 1e-9 || std::cos(half) <= 1e-3)
        return nullptr;
    TColgp_Array1OfPnt poles(1, 3);
    poles(1) = p0;
    poles(2) = c.Translated(mid.Normalized() * (b.radius / std::cos(half)));
    poles(3) = p1;
    TColStd_Array1OfReal weights(1, 3), knots(1, 2);
    weights(1) = weights(3) = 1;
    weights(2) = std::cos(half);
    knots(1) = 0;
    knots(2) = 1;
    TColStd_Array1OfInteger mults(1, 2);
    mults(1) = mults(2) = 3;
    return new Geom_BSplineCurve(poles, weights, knots, mults, 2);
}

// The ball's path from near where the ends were (and along near the centres as were): the
// centres found, and the surface of its arcs; null where any place is not found.
Handle(Geom_BSplineSurface) Roll(const BallPath &b, const std::array<gp_Pnt, 2> &nearEnds,
                                 const std::vector<gp_Pnt> *nearPath, double tol, std::vector<gp_Pnt> &centres)
{
    const std::optional<gp_Pnt> c0 = EndCentre(b, b.ends[0], nearEnds[0], tol), c1 = EndCentre(b, b.ends[1], nearEnds[1], tol);
    if (!c0 || !c1 || c0->Distance(*c1) <= 1e-6)
        return nullptr;
    centres.assign(kSections + 1, gp_Pnt());
    centres[0] = *c0;
    centres[kSections] = *c1;
    std::vector<Handle(Geom_BSplineCurve)> arcs;
    std::vector<double> shares; // each section's share of the path
    for (int k = 0; k <= kSections; ++k) {
        const double s = ShareAt(k);
        shares.push_back(s);
        if (k > 0 && k < kSections) {
            // From the path as was, shifted as the ends moved.
            gp_Pnt start = c0->Translated(gp_Vec(*c0, *c1) * s);
            if (nearPath)
                start = (*nearPath)[size_t(k)].Translated(gp_Vec(nearEnds[0], *c0) * (1 - s) + gp_Vec(nearEnds[1], *c1) * s);
            const std::optional<gp_Pnt> c = PathCentre(b, *c0, *c1, s, start);
            if (!c)
                return nullptr;
            centres[size_t(k)] = *c;
        }
        const Handle(Geom_BSplineCurve) arc = Arc(b, centres[size_t(k)]);
        if (arc.IsNull())
            return nullptr;
        arcs.push_back(arc);
    }
    // Bent off the path where it turns over beside an end.
    const ArcAt arcAt = [&](double s, Handle(Geom_BSplineCurve) &arc, gp_Pnt &centre) {
        const std::optional<gp_Pnt> c = PathCentre(b, *c0, *c1, s, s < 0.5 ? *c0 : *c1);
        arc = c ? Arc(b, *c) : nullptr;
        centre = c ? *c : gp_Pnt();
        return !arc.IsNull();
    };
    if (!UnfoldCornerEnds(b.face, shares, centres, arcs, arcAt))
        return nullptr;
    // Each row of poles interpolated along the path in its homogeneous form (the weighted pole
    // and its weight, at the same parameters: the same knots), exact at every section.
    Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, kSections + 1);
    for (int k = 0; k <= kSections; ++k)
        params->SetValue(k + 1, shares[size_t(k)]);
    std::vector<Handle(Geom_BSplineCurve)> rows;
    for (int j = 1; j <= 3; ++j)
        for (int w = 0; w < 2; ++w) {
            Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, kSections + 1);
            for (int k = 0; k <= kSections; ++k) {
                const double weight = arcs[size_t(k)]->Weight(j);
                points->SetValue(k + 1, w ? gp_Pnt(weight, shares[size_t(k)], 0) : gp_Pnt(arcs[size_t(k)]->Pole(j).XYZ() * weight));
            }
            GeomAPI_Interpolate through(points, params, Standard_False, 1e-12);
            through.Perform();
            if (!through.IsDone())
                return nullptr;
            rows.push_back(through.Curve());
        }
    const int n = rows[0]->NbPoles();
    for (const Handle(Geom_BSplineCurve) &r : rows)
        if (r->NbPoles() != n || r->Degree() != rows[0]->Degree())
            return nullptr;
    TColgp_Array2OfPnt poles(1, 3, 1, n);
    TColStd_Array2OfReal weights(1, 3, 1, n);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= n; ++i) {
            const double w = rows[size_t(2 * (j - 1) + 1)]->Pole(i).X();
            if (w <= 1e-6)
                return nullptr;
            weights(j, i) = w;
            poles(j, i) = gp_Pnt(rows[size_t(2 * (j - 1))]->Pole(i).XYZ() / w);
        }
    TColStd_Array1OfReal uKnots(1, 2), vKnots(1, rows[0]->NbKnots());
    TColStd_Array1OfInteger uMults(1, 2), vMults(1, rows[0]->NbKnots());
    uKnots(1) = 0;
    uKnots(2) = 1;
    uMults(1) = uMults(2) = 3;
    rows[0]->Knots(vKnots);
    rows[0]->Multiplicities(vMults);
    Handle(Geom_BSplineSurface) surface =
        new Geom_BSplineSurface(poles, weights, uKnots, vKnots, uMults, vMults, 2, rows[0]->Degree());
    double u0, u1, v0, v1;
    surface->Bounds(u0, u1, v0, v1);
    if (surface->Value(u0, v0).Distance(arcs[0]->Value(0)) > 1e-7 || surface->Value(u1, v0).Distance(arcs[0]->Value(1)) > 1e-7)
        return nullptr;
    return surface;
}

// The straight line a curve runs along within the tolerance; none for any other.
std::optional<gp_Lin> LineOf(const Handle(Geom_Curve) &c, double first, double last, double tol)
{
    const gp_Pnt a = c->Value(first), b = c->Value(last);
    if (a.Distance(b) <= 1e3 * tol)
        return std::nullopt;
    const gp_Lin l(a, gp_Dir(gp_Vec(a, b)));
    for (int k = 1; k < 8; ++k)
        if (l.Distance(c->Value(first + (last - first) * k / 8)) > tol)
            return std::nullopt;
    return l;
}

} // namespace

void FaceChangeBody::RollCornerPatches()
{
    // (gathered, then each once in ascending order: a plane of many loops has a wall beside each)
    std::vector<int> beside;
    for (const auto &[i, st] : m_state)
        if (st.changed)
            for (int e : m_ix->faceEdges[i])
                for (int g : FacesOfEdge(e))
                    if (g != i)
                        beside.push_back(g);
    AscendingOnce(beside, m_ix->faces.Extent());
    const double tol = std::max(m_tol, 1e-7);
    for (int p : beside) {
        if ((St(p).changed && !CarriedPatch(p)) || Asked(p))
            continue;
        const auto was = AsLeaf<Geom_BSplineSurface>(Basis(WasSurface(p)));
        if (was.IsNull() || was->UDegree() != 2 || was->NbUPoles() != 3 || !was->IsURational())
            continue;
        double u0, u1, v0, v1;
        was->Bounds(u0, u1, v0, v1);
        // Its four sides: the edge on each bound of its parameters, and the face across it.
        int side[4] = {0, 0, 0, 0}, across[4] = {0, 0, 0, 0}; // u = u0, u = u1, v = v0, v = v1
        bool four = m_ix->faceEdges[p].size() == 4;
        for (int e : m_ix->faceEdges[p]) {
            const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
            double f0, f1;
            const Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, TopoDS::Face(m_ix->faces(p)), f0, f1);
            const std::vector<int> &fs = FacesOfEdge(e);
            if (pc.IsNull() || fs.size() != 2 || BRep_Tool::Degenerated(edge)) {
                four = false;
                break;
            }
            const gp_Pnt2d a = pc->Value(f0), b = pc->Value(f1), m = pc->Value(0.5 * (f0 + f1));
            const double bound[4] = {u0, u1, v0, v1};
            int k = -1;
            for (int i = 0; i < 4; ++i) {
                auto at = [&](const gp_Pnt2d &q) { return i < 2 ? q.X() : q.Y(); };
                if (std::abs(at(a) - bound[i]) <= 1e-9 && std::abs(at(b) - bound[i]) <= 1e-9 && std::abs(at(m) - bound[i]) <= 1e-9)
                    k = i;
            }
            if (k < 0 || side[k]) {
                four = false;
                break;
            }
            side[k] = e;
            across[k] = fs[0] == p ? fs[1] : fs[0];
        }
        if (!four || !Smooth(side[0]) || Smooth(side[1]) || !Smooth(side[2]) || !Smooth(side[3]))
            continue;
        bool moved = false;
        for (int g : across)
            moved = moved || (St(g).changed && !(CarriedPatch(p) && St(g).trsf && FaceChangeGeometry::SameTransform(*St(g).trsf, *St(p).trsf)));
        if (!moved)
            continue;
        // The ball's radius, from its arc at the middle.
        const gp_Pnt q0 = was->Value(u0, 0.5 * (v0 + v1)), qm = was->Value(0.5 * (u0 + u1), 0.5 * (v0 + v1)),
                     q1 = was->Value(u1, 0.5 * (v0 + v1));
        const gp_Vec x(q0, qm), y(q0, q1);
        const double area = x.Crossed(y).Magnitude();
        if (area <= 1e-12)
            continue;
        const double radius = x.Magnitude() * y.Magnitude() * gp_Vec(qm, q1).Magnitude() / (2 * area);
        // The edge's line as read, and as the face across it takes it.
        double f0, f1;
        const Handle(Geom_Curve) edgeCurve = BRep_Tool::Curve(TopoDS::Edge(m_ix->edges(side[1])), f0, f1);
        if (edgeCurve.IsNull())
            continue;
        const std::optional<gp_Lin> line = LineOf(edgeCurve, f0, f1, tol);
        const int sharp = across[1];
        if (!line || (St(sharp).changed && !St(sharp).trsf))
            continue;
        const gp_Lin lineNow = St(sharp).changed ? line->Transformed(*St(sharp).trsf) : *line;
        BallPath before, after;
        before.face = SurfaceOfFace(m_ix->oriented[across[0]]);
        after.face = St(across[0]).surface;
        before.edge = *line;
        after.edge = lineNow;
        before.radius = after.radius = radius;
        bool known = true;
        for (int i = 0; i < 2; ++i) {
            const std::optional<Locus> l0 = LocusOf(SurfaceOfFace(m_ix->oriented[across[2 + i]]), radius, 1e3 * tol),
                                       l1 = LocusOf(St(across[2 + i]).surface, radius, 1e3 * tol);
            known = known && l0 && l1;
            if (known) {
                before.ends[i] = *l0;
                after.ends[i] = *l1;
            }
        }
        if (!known)
            continue;
        // The line must stay on every face it lay on at its ends (the sharp edge's other face).
        for (TopoDS_Iterator it(m_ix->edges(side[1])); it.More() && known; it.Next())
            for (int g : FacesOfVertex(m_ix->vertices.FindIndex(it.Value()))) {
                const Handle(Geom_Surface) s = SurfaceOfFace(m_ix->oriented[g]);
                const gp_Pnt a = line->Location(), b = line->Location().Translated(gp_Vec(line->Direction()));
                if (g == p || Distance(s, a) > tol || Distance(s, b) > tol)
                    continue;
                const gp_Pnt c = lineNow.Location(), d = lineNow.Location().Translated(gp_Vec(lineNow.Direction()));
                known = known && Distance(St(g).surface, c) <= tol && Distance(St(g).surface, d) <= tol;
            }
        if (!known)
            continue;
        // The patch as read must be the ball's path as read.
        const std::array<gp_Pnt, 2> endsWere = {was->Value(u0, v0), was->Value(u0, v1)};
        std::vector<gp_Pnt> centresWere, centres;
        Handle(Geom_BSplineSurface) again, now;
        try {
            again = Roll(before, endsWere, nullptr, 10 * tol, centresWere);
            if (again.IsNull())
                continue;
            // Its sides on the path's sides (within the tolerance), its inside near the path's
            // (a file's corner may pair its arcs' ends otherwise: the same contacts, another sweep).
            double sides = 0, inside = 0;
            for (int i = 0; i <= 8; ++i)
                for (int j = 0; j <= 8; ++j) {
                    const double d = Distance(again, was->Value(u0 + (u1 - u0) * i / 8, v0 + (v1 - v0) * j / 8));
                    double &worst = i == 0 || i == 8 || j == 0 || j == 8 ? sides : inside;
                    worst = std::max(worst, d);
                }
            if (sides > 10 * tol || inside > 1e-2 * radius)
                continue;
            now = Roll(after, {centresWere.front(), centresWere.back()}, &centresWere, 10 * tol, centres);
        } catch (const Standard_Failure &) {
            continue;
        }
        if (now.IsNull())
            continue;
        // Facing as the patch did.
        gp_Dir n0, n1;
        const gp_Pnt mid = was->Value(0.5 * (u0 + u1), 0.5 * (v0 + v1));
        if (!NormalAt(was, mid, n0) || !NormalAt(again, mid, n1) || n0.Dot(n1) < 0.5)
            continue;
        Handle(Geom_Surface) made = now;
        FaceState &st = St(p);
        st.changed = true;
        st.trsf.reset();
        st.surface = made;
        m_mod->surfaces.Bind(m_ix->faces(p), made);
        m_mod->faceTransforms.UnBind(m_ix->faces(p));
        m_reshaped[side[0]] = now->UIso(0);
        m_reshaped[side[1]] = now->UIso(1);
        m_reshaped[side[2]] = now->VIso(0);
        m_reshaped[side[3]] = now->VIso(1);
    }
}

} // namespace kwm
