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

void KeepPeriod(const TopoDS_Edge &edge, const TopoDS_Face &face, const gp_Pnt2d &was)
{
    gp_Pnt2d now;
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (surface.IsNull() || !MidParameters(edge, face, now))
        return;
    // Whole periods only: the new curve's middle as near the old one's as they allow.
    auto shift = [](bool periodic, double period, double from, double to) {
        return periodic && period > 0 ? std::round((to - from) / period) * period : 0.0;
    };
    const double du = shift(surface->IsUPeriodic(), surface->IsUPeriodic() ? surface->UPeriod() : 0, now.X(), was.X());
    const double dv = shift(surface->IsVPeriodic(), surface->IsVPeriodic() ? surface->VPeriod() : 0, now.Y(), was.Y());
    if (du == 0 && dv == 0)
        return;
    double a = 0, b = 0;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, face, a, b);
    Handle(Geom2d_Curve) moved = Handle(Geom2d_Curve)::DownCast(pc->Translated(gp_Vec2d(du, dv)));
    BRep_Builder().UpdateEdge(edge, moved, face, BRep_Tool::Tolerance(edge));
    BRep_Builder().Range(edge, face, a, b);
}

} // namespace kwm::facechange
