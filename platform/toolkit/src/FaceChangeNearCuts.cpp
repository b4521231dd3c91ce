#include "FaceChangeNearCuts.h"

#include "FaceChangeTools.h"

#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Extrema_ExtCC.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>

#include <algorithm>
#include <cmath>

namespace kwm::facechange {

namespace {

// The share of the curve's parameter range searched each way from the foot.
constexpr double kStretch = 0.05;

bool Cuts(const Handle(Geom_Curve) &c, const Handle(Geom_Surface) &s, std::vector<FaceChangeNearCuts::Cut> &cuts)
{
    cuts.clear();
    try {
        GeomAPI_IntCS inter(c, s);
        if (!inter.IsDone())
            return false;
        for (int k = 1; k <= inter.NbPoints(); ++k) {
            double u, w, t;
            inter.Parameters(k, u, w, t);
            cuts.push_back({inter.Point(k), t});
        }
        return true;
    } catch (const Standard_Failure &) {
        cuts.clear();
        return false;
    }
}

// The least distance from p of c over [a, b], its ends included.
double Least(const Handle(Geom_Curve) &c, double a, double b, const gp_Pnt &p)
{
    double d = std::min(p.Distance(c->Value(a)), p.Distance(c->Value(b)));
    GeomAPI_ProjectPointOnCurve proj(p, c, a, b);
    if (proj.NbPoints() > 0)
        d = std::min(d, proj.LowerDistance());
    return d;
}

// The b-spline surface over the part of its domain the curve's stretch [a, b] lies over: the box
// of the feet of points along it, widened by half its size each way (and by a fiftieth of the
// domain); the surface itself for other kinds, periodic ones, or where a foot is not found.
Handle(Geom_Surface) Around(const Handle(Geom_Surface) &s, const Handle(Geom_Curve) &c, double a, double b)
{
    if (!Basis(s)->IsKind(STANDARD_TYPE(Geom_BSplineSurface)) || s->IsUPeriodic() || s->IsVPeriodic())
        return s;
    double u0, u1, v0, v1;
    s->Bounds(u0, u1, v0, v1);
    double lu = INFINITY, hu = -INFINITY, lv = INFINITY, hv = -INFINITY;
    constexpr int kFeet = 9;
    for (int i = 0; i < kFeet; ++i) {
        gp_Pnt q;
        double u, v;
        if (!Project(s, c->Value(a + (b - a) * i / (kFeet - 1)), q, &u, &v))
            return s;
        lu = std::min(lu, u);
        hu = std::max(hu, u);
        lv = std::min(lv, v);
        hv = std::max(hv, v);
    }
    const double wu = (hu - lu) / 2 + (u1 - u0) / 50, wv = (hv - lv) / 2 + (v1 - v0) / 50;
    lu = std::max(u0, lu - wu);
    hu = std::min(u1, hu + wu);
    lv = std::max(v0, lv - wv);
    hv = std::min(v1, hv + wv);
    if (!(hu > lu) || !(hv > lv))
        return s;
    return new Geom_RectangularTrimmedSurface(s, lu, hu, lv, hv);
}

} // namespace

bool FaceChangeNearCuts::Whole(const Handle(Geom_Curve) &c, const Handle(Geom_Surface) &s, std::vector<Cut> &cuts)
{
    return Cuts(c, s, cuts);
}

bool FaceChangeNearCuts::Near(const Handle(Geom_Curve) &c, const Handle(Geom_Surface) &s, const gp_Pnt &p,
                              std::vector<Cut> &cuts, double &rest, double &a, double &b)
{
    if (c.IsNull() || c->IsPeriodic() || !Basis(c)->IsKind(STANDARD_TYPE(Geom_BSplineCurve)))
        return false;
    const double lo = c->FirstParameter(), hi = c->LastParameter();
    if (Precision::IsInfinite(lo) || Precision::IsInfinite(hi) || !(hi > lo))
        return false;
    try {
        GeomAPI_ProjectPointOnCurve foot(p, c, lo, hi);
        if (foot.NbPoints() == 0)
            return false;
        const double t = foot.LowerDistanceParameter(), w = kStretch * (hi - lo);
        a = std::max(lo, t - w);
        b = std::min(hi, t + w);
        if (!(b > a))
            return false;
        rest = Precision::Infinite();
        if (a > lo)
            rest = std::min(rest, Least(c, lo, a, p));
        if (b < hi)
            rest = std::min(rest, Least(c, b, hi, p));
        return Cuts(new Geom_TrimmedCurve(c, a, b), Around(s, c, a, b), cuts);
    } catch (const Standard_Failure &) {
        cuts.clear();
        return false;
    }
}

} // namespace kwm::facechange

namespace kwm::facechange {

namespace {

// The least distance between c over [c0, c1] and d over [d0, d1]: at a foot of both within their
// spans, or at an end of either; negative (not known) where they run parallel.
double Between(const Handle(Geom_Curve) &c, double c0, double c1, const Handle(Geom_Curve) &d, double d0, double d1)
{
    GeomAPI_ExtremaCurveCurve ext(c, d, c0, c1, d0, d1);
    if (ext.Extrema().IsParallel())
        return -1;
    double least = ext.NbExtrema() > 0 ? ext.LowerDistance() : INFINITY;
    least = std::min({least, Least(d, d0, d1, c->Value(c0)), Least(d, d0, d1, c->Value(c1)), Least(c, c0, c1, d->Value(d0)),
                      Least(c, c0, c1, d->Value(d1))});
    return least;
}

} // namespace

bool FaceChangeNearCuts::Apart(const Handle(Geom_Curve) &c, double a, double b, const Handle(Geom_Curve) &other, double tol)
{
    if (other.IsNull() || other == c)
        return false;
    const double lo = c->FirstParameter(), hi = c->LastParameter(), o0 = other->FirstParameter(), o1 = other->LastParameter();
    if (Precision::IsInfinite(o0) || Precision::IsInfinite(o1) || !(o1 > o0))
        return false;
    try {
        if (a > lo && !(Between(c, lo, a, other, o0, o1) > tol))
            return false;
        if (b < hi && !(Between(c, b, hi, other, o0, o1) > tol))
            return false;
        return true;
    } catch (const Standard_Failure &) {
        return false;
    }
}

} // namespace kwm::facechange
