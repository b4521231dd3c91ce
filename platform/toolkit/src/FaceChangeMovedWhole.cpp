/*
 * Compares two surfaces as tori, then as spheres, and gives the vector between their locations
 * once their shapes agree; `by` is written only on success.
 */
#include "FaceChangeMovedWhole.h"

#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>

#include <algorithm>
#include <cmath>

namespace kwm::facechange {

namespace {

// Radii and axes alike to this (the round made again from supports carried alike repeats them).
constexpr double kSame = 1e-9;

// Absolute up to a magnitude of 1, relative to `a` beyond it: a radius of 50 may differ by 5e-8.
bool Same(double a, double b)
{
    return std::abs(a - b) <= kSame * std::max(1.0, std::abs(a));
}

} // namespace

bool TranslatedWhole(const Handle(Geom_Surface) &was, const Handle(Geom_Surface) &now, gp_Vec &by)
{
    if (const auto a = Handle(Geom_ToroidalSurface)::DownCast(was), b = Handle(Geom_ToroidalSurface)::DownCast(now);
        !a.IsNull() && !b.IsNull()) {
        // IsParallel also accepts opposed axes, which describe the same torus.
        if (!Same(a->MajorRadius(), b->MajorRadius()) || !Same(a->MinorRadius(), b->MinorRadius()) ||
            !a->Axis().Direction().IsParallel(b->Axis().Direction(), kSame))
            return false;
        by = gp_Vec(a->Location(), b->Location());
        return true;
    }
    if (const auto a = Handle(Geom_SphericalSurface)::DownCast(was), b = Handle(Geom_SphericalSurface)::DownCast(now);
        !a.IsNull() && !b.IsNull()) {
        if (!Same(a->Radius(), b->Radius()))
            return false;
        by = gp_Vec(a->Location(), b->Location());
        return true;
    }
    // Mixed kinds and trimmed surfaces end here too, since the downcasts see only the outer type.
    return false;
}

} // namespace kwm::facechange
