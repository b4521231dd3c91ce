/*
 * Measures how far an edge's curve parts from its parameter curve on a surface, and swaps in a
 * fresh projection where that fits clearly better. Stray judges both candidates, the old one
 * first, and a refusal at any step leaves `on` as it came.
 */
#include "FaceChangeAlongPatchCurve2d.h"

#include "FaceChangeProjectedPCurve.h"
#include "FaceChangeTools.h"

#include <GeomAdaptor_Surface.hxx>

#include <algorithm>
#include <cmath>

namespace kwm::facechange {

namespace {

// Points along the edge at which the stray is read: the patches part within a hundredth of it.
constexpr int kSamples = 256;

// Both curves are read at the same t, ends included, so a parameter curve that runs the right path
// at another pace strays too.
double Stray(const Handle(Geom_Curve) &curve, double first, double last, const Handle(Geom2d_Curve) &on,
             const Handle(Geom_Surface) &surface)
{
    double widest = 0;
    for (int k = 0; k <= kSamples; ++k) {
        const double t = first + (last - first) * k / kSamples;
        const gp_Pnt2d uv = on->Value(t);
        widest = std::max(widest, surface->Value(uv.X(), uv.Y()).Distance(curve->Value(t)));
    }
    return widest;
}

} // namespace

bool ProjectedWhereNearer(const Handle(Geom_Curve) &curve, double first, double last, const Handle(Geom_Surface) &surface,
                          double tol, double reach, Handle(Geom2d_Curve) &on)
{
    const double had = Stray(curve, first, last, on, surface);
    if (had <= tol)
        return false;
    Handle(Geom2d_Curve) projected = ProjectedOnto(curve, first, last, surface);
    if (projected.IsNull())
        return false;
    // In the period the old one lay in.
    const gp_Vec2d shift = WholePeriodShift(surface, projected->Value(0.5 * (first + last)), on->Value(0.5 * (first + last)));
    // On a cylinder, a projection lying one turn (2 pi) off in u would otherwise fail the check of
    // the ends below.
    if (shift.Magnitude() > 0)
        projected = Handle(Geom2d_Curve)::DownCast(projected->Translated(shift));
    const GeomAdaptor_Surface adaptor(surface);
    const double du = adaptor.UResolution(reach), dv = adaptor.VResolution(reach);
    for (double t : {first, last}) {
        const gp_Pnt2d a = on->Value(t), b = projected->Value(t);
        if (std::abs(a.X() - b.X()) > du || std::abs(a.Y() - b.Y()) > dv)
            return false;
    }
    // The projection may still stray past tol: from 2.3e-5, one at 1.1e-5 is taken and one at
    // 1.2e-5 refused.
    if (!(Stray(curve, first, last, projected, surface) < had / 2))
        return false;
    on = projected;
    return true;
}

} // namespace kwm::facechange
