// Where two tori with parallel axes and one tube radius touch: the tube's circle where their
// centre circles meet (a rim round turning a corner into the rim round along a wall).
#include "FaceChangeTools.h"

#include <Geom_Circle.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <gp_Ax2.hxx>

#include <cmath>

namespace kwm::facechange {

Handle(Geom_Curve) TorusTorusContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol)
{
    auto p = Handle(Geom_ToroidalSurface)::DownCast(a);
    auto q = Handle(Geom_ToroidalSurface)::DownCast(b);
    if (p.IsNull() || q.IsNull() || !p->Axis().IsParallel(q->Axis(), kParallel) ||
        std::abs(p->MinorRadius() - q->MinorRadius()) > tol)
        return nullptr;
    const gp_Vec z(p->Axis().Direction());
    gp_Vec between(p->Location(), q->Location());
    // The centre circles in one plane across the axes.
    if (std::abs(between.Dot(z)) > tol)
        return nullptr;
    between -= z * between.Dot(z);
    const double d = between.Magnitude();
    if (d <= tol)
        return nullptr;
    const gp_Vec toward = between / d;
    // Outside each other (d = R1 + R2) or one inside the other (d = |R1 - R2|): the touching
    // point on p's centre circle, towards q or away from it.
    const double r1 = p->MajorRadius(), r2 = q->MajorRadius();
    double along = 0;
    if (std::abs(d - (r1 + r2)) <= tol)
        along = r1;
    else if (std::abs(d - std::abs(r1 - r2)) <= tol)
        along = r1 > r2 ? r1 : -r1;
    else
        return nullptr;
    const gp_Pnt centre = p->Location().Translated(toward * along);
    return new Geom_Circle(gp_Ax2(centre, gp_Dir(z.Crossed(toward)), gp_Dir(toward)), p->MinorRadius());
}

} // namespace kwm::facechange
