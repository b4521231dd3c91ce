/*
 * Searches twice for the surface point nearest the edge's end, both times from the end of its
 * parameter curve. The first search may run past the bounds and only tells whether it left them;
 * the second stays within them and gives the distance. A kernel exception also yields 0, so
 * callers cannot tell a failed measure from an end inside.
 */
#include "FaceChangeEndGaps.h"

#include "FaceChangeGroupReadings.h"

#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Standard_Failure.hxx>

#include <algorithm>

namespace kwm::facechange {

double EndPastBounds(const TopoDS_Face &face, const TopoDS_Edge &edge, bool last)
{
    if (BRep_Tool::Degenerated(edge) || BRep_Tool::IsClosed(edge, face))
        return 0;
    double f = 0, l = 0, pf = 0, pl = 0;
    const Handle(Geom_Curve) c = BRep_Tool::Curve(edge, f, l);
    const Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, face, pf, pl);
    const Handle(Geom_Surface) s = BRep_Tool::Surface(face);
    if (c.IsNull() || pc.IsNull() || s.IsNull())
        return 0;
    try {
        const gp_Pnt at = c->Value(last ? l : f);
        const gp_Pnt2d start = pc->Value(last ? pl : pf);
        double u = start.X(), v = start.Y();
        gp_Pnt q;
        gp_Dir n;
        if (!Nearest(s, at, u, v, q, n))
            return 0;
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        s->Bounds(u0, u1, v0, v1);
        // The slack follows the wider parameter range: a range of 200 gives 2e-7, so rounding at a
        // bound does not count as past it.
        const double slack = 1e-9 * std::max(1.0, std::max(u1 - u0, v1 - v0));
        // A closed direction has no end: past one side the surface comes round to the other.
        const bool inU = s->IsUClosed() || (u >= u0 - slack && u <= u1 + slack);
        const bool inV = s->IsVClosed() || (v >= v0 - slack && v <= v1 + slack);
        if (inU && inV)
            return 0;
        // The first search left its result in u and v, outside the bounds here, so the start is
        // set again.
        u = start.X();
        v = start.Y();
        return NearestWithin(s, at, u, v, q, n) ? at.Distance(q) : 0;
    } catch (const Standard_Failure &) {
        return 0;
    }
}

} // namespace kwm::facechange
