// A polynomial spline face lying inside a torus's tube, tangent to the torus face across an edge
// they share, shown to come near the torus only beside that edge: the clash check's walk along
// such a tangent seam takes seconds a pair, where the proof from the spline's poles takes
// milliseconds.
#include "FaceChangeTools.h"

#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <gp_Torus.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kwm::facechange {

namespace {

// The side of a parameter box a parameter curve runs along: across 0 (u fixed) or 1 (v fixed),
// at the box's low or high end, over [from, to] of the other parameter. A line along one
// parameter, or a spline whose poles all hold one (its hull then does).
struct BoxSide {
    int across = -1;
    bool high = false;
    double from = 0, to = 0;
};

bool SideOf(const Handle(Geom2d_Curve) &c, double t0, double t1, const double box[4], BoxSide &side)
{
    Handle(Geom2d_Curve) basis = c;
    while (auto t = Handle(Geom2d_TrimmedCurve)::DownCast(basis))
        basis = t->BasisCurve();
    int across = -1;
    double value = 0;
    if (auto line = Handle(Geom2d_Line)::DownCast(basis)) {
        const gp_Dir2d d = line->Direction();
        across = d.Y() == 0 ? 1 : d.X() == 0 ? 0 : -1;
        value = across == 1 ? line->Location().Y() : line->Location().X();
    } else if (auto spline = Handle(Geom2d_BSplineCurve)::DownCast(basis)) {
        for (int k : {0, 1}) {
            const double first = k == 1 ? spline->Pole(1).Y() : spline->Pole(1).X();
            bool held = true;
            for (int i = 2; i <= spline->NbPoles() && held; ++i)
                held = (k == 1 ? spline->Pole(i).Y() : spline->Pole(i).X()) == first;
            if (held) {
                across = k, value = first;
                break;
            }
        }
    }
    if (across < 0)
        return false;
    // box: u0, u1, v0, v1
    const double lo = box[2 * across], hi = box[2 * across + 1];
    if (std::abs(value - lo) <= Precision::PConfusion())
        side.high = false;
    else if (std::abs(value - hi) <= Precision::PConfusion())
        side.high = true;
    else
        return false;
    side.across = across;
    const gp_Pnt2d p0 = c->Value(t0), p1 = c->Value(t1);
    const double a = across == 0 ? p0.Y() : p0.X(), b = across == 0 ? p1.Y() : p1.X();
    side.from = std::min(a, b), side.to = std::max(a, b);
    return true;
}

// A Bezier piece of the patch: poles row by row (n along u, m along v) over its parameter box.
struct Piece {
    std::vector<gp_XYZ> poles;
    int n = 0, m = 0;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    // The most its row nearest the edge's side lies from the edge's row (0 on that side, none when
    // not known), and the most any of its points lies from an end of the edge.
    double rowOff = Precision::Infinite(), toEnd = Precision::Infinite();
    const gp_XYZ &At(int i, int j) const { return poles[size_t(i * m + j)]; }
};

// The two halves of a piece, split at the middle of u (alongU) or of v (de Casteljau).
void Split(const Piece &q, bool alongU, Piece &a, Piece &b)
{
    a = q, b = q;
    const int len = alongU ? q.n : q.m, other = alongU ? q.m : q.n;
    std::vector<gp_XYZ> w(static_cast<size_t>(len));
    for (int o = 0; o < other; ++o) {
        auto index = [&](int k) { return size_t(alongU ? k * q.m + o : o * q.m + k); };
        for (int k = 0; k < len; ++k)
            w[size_t(k)] = q.poles[index(k)];
        for (int k = 0; k < len; ++k) {
            a.poles[index(k)] = w[0];
            b.poles[index(len - 1 - k)] = w[size_t(len - 1 - k)];
            for (int i = 0; i + 1 < len - k; ++i)
                w[size_t(i)] = 0.5 * (w[size_t(i)] + w[size_t(i + 1)]);
        }
    }
    if (alongU)
        a.u1 = b.u0 = 0.5 * (q.u0 + q.u1);
    else
        a.v1 = b.v0 = 0.5 * (q.v0 + q.v1);
}

// The most a piece's poles lie from its row nearest the edge's side (pole by pole along it).
double RowSpan(const Piece &q, const BoxSide &side)
{
    double most = 0;
    for (int i = 0; i < q.n; ++i)
        for (int j = 0; j < q.m; ++j) {
            const gp_XYZ &row = side.across == 0 ? q.At(side.high ? q.n - 1 : 0, j) : q.At(i, side.high ? q.m - 1 : 0);
            most = std::max(most, (q.At(i, j) - row).Modulus());
        }
    return most;
}

// Whether the patch leaves the edge to the side away from the torus face at a few points along
// it (a patch folded back under the torus face is left to the walk).
bool LeavesAway(const TopoDS_Edge &e, const TopoDS_Face &round, const Handle(Geom_Surface) &torus,
                const TopoDS_Face &patch, const Handle(Geom_Surface) &spline, const BoxSide &side)
{
    double s0, s1, t0, t1;
    const Handle(Geom2d_Curve) g = BRep_Tool::CurveOnSurface(e, round, s0, s1);
    const Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(e, patch, t0, t1);
    if (g.IsNull() || c.IsNull())
        return false;
    BRepTopAdaptor_FClass2d inside(round, Precision::PConfusion());
    for (int k = 1; k <= 5; ++k) {
        const double f = k / 6.0;
        gp_Pnt2d q;
        gp_Vec2d d;
        g->D1(s0 + f * (s1 - s0), q, d);
        if (!(d.Magnitude() > 0))
            return false;
        const gp_Vec2d across = gp_Vec2d(-d.Y(), d.X()).Normalized() * 1e-6;
        const bool leftIn = inside.Perform(q.Translated(across)) == TopAbs_IN;
        const bool rightIn = inside.Perform(q.Translated(-across)) == TopAbs_IN;
        if (leftIn == rightIn)
            return false;
        gp_Pnt p;
        gp_Vec du, dv;
        torus->D1(q.X(), q.Y(), p, du, dv);
        const gp_Vec2d in = leftIn ? across : -across;
        const gp_Vec intoRound = du * in.X() + dv * in.Y();
        const gp_Pnt2d r = c->Value(t0 + f * (t1 - t0));
        spline->D1(r.X(), r.Y(), p, du, dv);
        const gp_Vec intoPatch = (side.across == 0 ? du : dv) * (side.high ? -1 : 1);
        if (!(intoRound.Dot(intoPatch) < 0))
            return false;
    }
    return true;
}

} // namespace

// Every point of the patch lies where no point of the torus can be within tol of it (strictly
// inside the tube), or within the band beside the shared edge (or at one of its ends) where the
// two stay within tol of each other by their tangency, and there not outside the tube by more
// than tol: the two cannot cross, and come together only along the edge. Shown by halving the
// patch's Bezier pieces: a piece whose poles all lie in a ball of radius r - tol about a point of
// the torus's central circle is inside (the ball is convex and holds the piece's hull); a piece
// whose poles lie within the band's width of the edge's row of the piece (or of an end of the
// edge), in a ball of radius r + tol about such a point, lies in the band, outside by at most tol.
bool TangentNeighboursApart(const TopoDS_Face &a, const TopoDS_Face &b, const std::vector<TopoDS_Edge> &shared,
                            double reach)
{
    const bool torusFirst = !Handle(Geom_ToroidalSurface)::DownCast(Basis(BRep_Tool::Surface(a))).IsNull();
    const TopoDS_Face &round = torusFirst ? a : b, &patch = torusFirst ? b : a;
    const Handle(Geom_Surface) roundSurface = BRep_Tool::Surface(round), patchSurface = BRep_Tool::Surface(patch);
    auto torus = Handle(Geom_ToroidalSurface)::DownCast(Basis(roundSurface));
    auto spline = Handle(Geom_BSplineSurface)::DownCast(Basis(patchSurface));
    if (torus.IsNull() || spline.IsNull() || spline->IsURational() || spline->IsVRational() ||
        spline->IsUPeriodic() || spline->IsVPeriodic() || !(torus->MajorRadius() > torus->MinorRadius()))
        return false;
    // Points of the two within reach of each other count as meeting, as for faces apart.
    const double tol = reach;
    const double R = torus->MajorRadius(), r = torus->MinorRadius();
    const gp_Ax3 at = torus->Torus().Position();
    const gp_XYZ ax = at.XDirection().XYZ(), ay = at.YDirection().XYZ(), o = at.Location().XYZ();
    // Within sqrt(2 r tol) of a point where a surface touches the tube, the tube stays within tol of
    // that surface's tangent plane: the band is twice that beside the edge.
    const double band = reach + std::sqrt(8 * r * tol);
    if (!(band < r / 10))
        return false;
    double box[4];
    BRepTools::UVBounds(patch, box[0], box[1], box[2], box[3]);
    try {
        // The shared edge along a side of the patch's box, leaving the torus face away from it.
        const TopoDS_Edge *edge = nullptr;
        BoxSide side;
        for (const TopoDS_Edge &e : shared) {
            double t0, t1;
            const Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(e, patch, t0, t1);
            if (!BRep_Tool::Degenerated(e) && !c.IsNull() && SideOf(c, t0, t1, box, side) &&
                LeavesAway(e, round, roundSurface, patch, patchSurface, side)) {
                edge = &e;
                break;
            }
        }
        if (!edge)
            return false;
        double f, l;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(*edge, f, l);
        if (curve.IsNull())
            return false;
        const gp_XYZ ends[2] = {curve->Value(f).XYZ(), curve->Value(l).XYZ()};
        // Points within the band of an end lie within the edge's tolerance and the band of the
        // edge; points within the band of the edge's row of the patch, so too (the row lies within
        // the edge's tolerance of the edge).
        const double endBand = BRep_Tool::Tolerance(*edge) + band;
        std::vector<Piece> stack;
        const bool polynomial = EachBezierPatch(
            spline, box[0], box[1], box[2], box[3],
            [&](const Handle(Geom_BezierSurface) &z, double u0, double u1, double v0, double v1) {
                if (z->IsURational() || z->IsVRational())
                    return false;
                Piece p;
                p.n = z->NbUPoles(), p.m = z->NbVPoles();
                for (int s = 1; s <= p.n; ++s)
                    for (int t = 1; t <= p.m; ++t)
                        p.poles.push_back(z->Pole(s, t).XYZ());
                p.u0 = u0, p.u1 = u1, p.v0 = v0, p.v1 = v1;
                const double nearSide = side.across == 0 ? (side.high ? p.u1 : p.u0) : (side.high ? p.v1 : p.v0);
                if (std::abs(nearSide - box[2 * side.across + (side.high ? 1 : 0)]) <= Precision::PConfusion())
                    p.rowOff = 0;
                stack.push_back(std::move(p));
                return true;
            });
        if (!polynomial)
            return false;
        const double slack = Precision::PConfusion();
        size_t looked = 0;
        while (!stack.empty()) {
            if (++looked > 200000)
                return false;
            Piece q = std::move(stack.back());
            stack.pop_back();
            gp_XYZ centre(0, 0, 0);
            for (const gp_XYZ &p : q.poles)
                centre += p;
            centre /= double(q.poles.size());
            const gp_XYZ w = centre - o;
            const double angle = std::atan2(w.Dot(ay), w.Dot(ax));
            const gp_XYZ c = o + R * (std::cos(angle) * ax + std::sin(angle) * ay);
            double far = 0;
            for (const gp_XYZ &p : q.poles)
                far = std::max(far, (p - c).Modulus());
            if (far < r - tol)
                continue;
            // Within the edge's run, its points lie from the edge's row as far as its own row
            // nearest the edge's side does, and their poles from that row.
            const double along0 = side.across == 0 ? q.v0 : q.u0, along1 = side.across == 0 ? q.v1 : q.u1;
            const double toRow = along0 >= side.from - slack && along1 <= side.to + slack
                                     ? q.rowOff + RowSpan(q, side)
                                     : Precision::Infinite();
            for (const gp_XYZ &end : ends) {
                double most = 0;
                for (const gp_XYZ &p : q.poles)
                    most = std::max(most, (p - end).Modulus());
                q.toEnd = std::min(q.toEnd, most);
            }
            if (far <= r + tol && (toRow <= band || q.toEnd <= endBand))
                continue;
            // Halved the longer way; a piece too small to halve further is not shown.
            double lu, lv;
            PoleLegs(q.poles, q.n, q.m, lu, lv);
            if (!(std::max(lu, lv) > tol))
                return false;
            Piece first, second;
            const bool alongU = lu >= lv;
            Split(q, alongU, first, second);
            // Halved across the edge: the far half's row nearest the side is the near half's farthest.
            if (alongU == (side.across == 0))
                (side.high ? first : second).rowOff += RowSpan(side.high ? second : first, side);
            stack.push_back(std::move(first));
            stack.push_back(std::move(second));
        }
    } catch (const Standard_Failure &) {
        return false;
    }
    return true;
}

} // namespace kwm::facechange
