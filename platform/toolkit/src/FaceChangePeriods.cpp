// Parameter curves made again on a closed surface: the new one lies in the period the old one
// lay in, so that a loop on a cylinder or torus still closes in its parameters.
#include "FaceChangeTools.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <gp_Vec2d.hxx>

#include <cmath>

namespace kwm::facechange {

bool MidParameters(const TopoDS_Edge &edge, const TopoDS_Face &face, gp_Pnt2d &mid)
{
    double a = 0, b = 0;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, face, a, b);
    if (pc.IsNull())
        return false;
    mid = pc->Value((a + b) / 2);
    return true;
}

gp_Vec2d WholePeriodShift(const Handle(Geom_Surface) &surface, const gp_Pnt2d &from, const gp_Pnt2d &to)
{
    gp_Vec2d shift(0, 0);
    if (surface->IsUPeriodic()) {
        const double T = surface->UPeriod();
        shift.SetX(std::round((to.X() - from.X()) / T) * T);
    }
    if (surface->IsVPeriodic()) {
        const double T = surface->VPeriod();
        shift.SetY(std::round((to.Y() - from.Y()) / T) * T);
    }
    return shift;
}

void KeepPeriod(const TopoDS_Edge &edge, const TopoDS_Face &face, const gp_Pnt2d &was)
{
    gp_Pnt2d now;
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (surface.IsNull() || !MidParameters(edge, face, now))
        return;
    // Whole periods only: the new curve's middle as near the old one's as they allow.
    const gp_Vec2d shift = WholePeriodShift(surface, now, was);
    if (shift.X() == 0 && shift.Y() == 0)
        return;
    double a = 0, b = 0;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, face, a, b);
    Handle(Geom2d_Curve) moved = Handle(Geom2d_Curve)::DownCast(pc->Translated(shift));
    BRep_Builder().UpdateEdge(edge, moved, face, BRep_Tool::Tolerance(edge));
    BRep_Builder().Range(edge, face, a, b);
}

} // namespace kwm::facechange
