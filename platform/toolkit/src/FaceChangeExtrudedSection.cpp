/*
 * Tests a B-spline surface's poles and weights for rows that are moved copies of each other,
 * trying the rows along V first and then those along U. ExtrudedSection also wants the rows to
 * start at one height along the plane's normal, so that height depends on a single parameter,
 * which it finds by halving and turns into an iso-curve. ExtrudedAlong leaves out that condition
 * and only answers whether the steps follow the direction.
 */
#include "FaceChangeExtrudedSection.h"

#include "FaceChangeTools.h"

#include <Geom_BSplineSurface.hxx>
#include <Geom_Plane.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>

namespace kwm::facechange {

Handle(Geom_Curve) ExtrudedSection(const Handle(Geom_Surface) &surface, const Handle(Geom_Surface) &plane, double tol)
{
    auto bs = Handle(Geom_BSplineSurface)::DownCast(Basis(surface));
    auto pl = Handle(Geom_Plane)::DownCast(Basis(plane));
    if (bs.IsNull() || pl.IsNull())
        return nullptr;
    const gp_Vec n(pl->Pln().Axis().Direction());
    for (bool alongV : {true, false}) {
        const int rows = alongV ? bs->NbUPoles() : bs->NbVPoles(), steps = alongV ? bs->NbVPoles() : bs->NbUPoles();
        // Index i picks the row and j the step along it, whichever surface direction is being
        // tried, so the tests below are written once.
        auto pole = [&](int i, int j) { return alongV ? bs->Pole(i, j) : bs->Pole(j, i); };
        auto weight = [&](int i, int j) { return alongV ? bs->Weight(i, j) : bs->Weight(j, i); };
        // Every row the same steps along the plane's normal from a start on one plane square to
        // it, its weight the same along them: the surface is its first row's curve moved along.
        const double base = gp_Vec(pole(1, 1).XYZ()).Dot(n);
        // The first and last poles of a row must lie apart, or there would be no length to extrude
        // along.
        bool extrusion = steps >= 2 && gp_Vec(pole(1, 1), pole(1, steps)).Magnitude() > tol;
        // The normal has unit length, so the cross product's size is the sideways drift of the
        // step, a distance comparable with tol.
        for (int j = 1; j <= steps && extrusion; ++j)
            extrusion = gp_Vec(pole(1, 1), pole(1, j)).Crossed(n).Magnitude() <= tol;
        for (int i = 1; i <= rows && extrusion; ++i) {
            extrusion = std::abs(gp_Vec(pole(i, 1).XYZ()).Dot(n) - base) <= tol;
            for (int j = 2; j <= steps && extrusion; ++j)
                extrusion = gp_Vec(pole(i, 1), pole(i, j)).IsEqual(gp_Vec(pole(1, 1), pole(1, j)), tol, 1e-9) &&
                            std::abs(weight(i, j) - weight(i, 1)) <= 1e-12;
        }
        if (!extrusion)
            continue;
        // The height of the plane along the steps, by halving.
        double u0, u1, v0, v1;
        bs->Bounds(u0, u1, v0, v1);
        double lo = alongV ? v0 : u0, hi = alongV ? v1 : u1;
        const double h = gp_Vec(pl->Pln().Location().XYZ()).Dot(n);
        // One point per height is enough: with equal steps and weights along the rows, the height
        // is the same right across the surface.
        auto off = [&](double t) { return gp_Vec((alongV ? bs->Value(u0, t) : bs->Value(t, v0)).XYZ()).Dot(n) - h; };
        double flo = off(lo), fhi = off(hi);
        // The same sign at both ends means the plane misses the surface, unless an end is within
        // tol. For heights 0 to 10 and a plane at 10.0000001 with tol 1e-6, the search goes on and
        // closes in on the upper end.
        if (flo * fhi > 0 && std::abs(flo) > tol && std::abs(fhi) > tol)
            return nullptr;
        // lo stays on the side of the plane it started on. For heights running evenly from 0 to 10
        // over parameters 0 to 1 and a plane at 4, the middle 0.5 is above it and becomes hi, then
        // 0.25 is below and becomes lo.
        for (int k = 0; k < 100 && hi - lo > 1e-15 * (1 + std::abs(hi)); ++k) {
            const double mid = 0.5 * (lo + hi), fm = off(mid);
            if ((fm <= 0) == (flo <= 0))
                lo = mid, flo = fm;
            else
                hi = mid;
        }
        const double t = std::abs(off(lo)) <= std::abs(off(hi)) ? lo : hi;
        // The better end of the last interval must still meet tol, or no curve is returned.
        if (std::abs(off(t)) > tol)
            return nullptr;
        return alongV ? bs->VIso(t) : bs->UIso(t);
    }
    return nullptr;
}

bool ExtrudedAlong(const Handle(Geom_Surface) &surface, const gp_Dir &direction)
{
    auto bs = Handle(Geom_BSplineSurface)::DownCast(Basis(surface));
    if (bs.IsNull())
        return false;
    // Within this share of the poles' spread the steps are the same and along the direction.
    double spread = 0;
    for (int i = 1; i <= bs->NbUPoles(); ++i)
        for (int j = 1; j <= bs->NbVPoles(); ++j)
            spread = std::max(spread, bs->Pole(i, j).Distance(bs->Pole(1, 1)));
    // A spread of 999 gives a tolerance of 1e-6, so large surfaces are allowed proportionally more
    // rounding.
    const double tol = 1e-9 * (1 + spread);
    const gp_Vec d(direction);
    for (bool alongV : {true, false}) {
        const int rows = alongV ? bs->NbUPoles() : bs->NbVPoles(), steps = alongV ? bs->NbVPoles() : bs->NbUPoles();
        auto pole = [&](int i, int j) { return alongV ? bs->Pole(i, j) : bs->Pole(j, i); };
        auto weight = [&](int i, int j) { return alongV ? bs->Weight(i, j) : bs->Weight(j, i); };
        bool extrusion = steps >= 2 && gp_Vec(pole(1, 1), pole(1, steps)).Magnitude() > tol;
        for (int j = 2; j <= steps && extrusion; ++j)
            extrusion = gp_Vec(pole(1, 1), pole(1, j)).Crossed(d).Magnitude() <= tol;
        for (int i = 2; i <= rows && extrusion; ++i)
            for (int j = 2; j <= steps && extrusion; ++j)
                extrusion = gp_Vec(pole(i, 1), pole(i, j)).IsEqual(gp_Vec(pole(1, 1), pole(1, j)), tol, 1e-9) &&
                            std::abs(weight(i, j) - weight(i, 1)) <= 1e-12;
        // The loop above starts at the second row, so the first row's own weights are compared
        // here.
        for (int j = 2; j <= steps && extrusion; ++j)
            extrusion = std::abs(weight(1, j) - weight(1, 1)) <= 1e-12;
        if (extrusion)
            return true;
    }
    return false;
}

} // namespace kwm::facechange
