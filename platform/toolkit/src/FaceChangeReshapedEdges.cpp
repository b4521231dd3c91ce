// What is built from a reshape (see the header).
#include "FaceChangeReshapedEdges.h"

#include "FaceChangeBody.h"
#include "FaceChangeModification.h"
#include "FaceChangeTools.h"

#include <Adaptor3d_CurveOnSurface.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomLib.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

namespace kwm {

namespace facechange {

bool FootOrEnd(const Handle(Geom_Curve) &c, const gp_Pnt &p, double &t, double &d)
{
    if (c.IsNull())
        return false;
    // The feet are the curve's extrema from p: a point at or past an end may have none there, and
    // a far one elsewhere.
    bool found = ProjectOnCurve(c, p, t, d);
    const double first = c->FirstParameter(), last = c->LastParameter();
    if (!(first < last) || Precision::IsInfinite(first) || Precision::IsInfinite(last))
        return found;
    for (const double end : {first, last})
        if (const double at = c->Value(end).Distance(p); !found || at < d) {
            t = end;
            d = at;
            found = true;
        }
    return true;
}

Handle(Geom_Curve) CurveAlong(const Handle(Geom_Surface) &s, const Handle(Geom2d_Curve) &pc, double first, double last,
                              double tolerance)
{
    if (s.IsNull() || pc.IsNull() || !(first < last))
        return nullptr;
    try {
        Adaptor3d_CurveOnSurface on(new Geom2dAdaptor_Curve(pc, first, last), new GeomAdaptor_Surface(s));
        Handle(Geom_Curve) c;
        double worst = 0, mean = 0;
        GeomLib::BuildCurve3d(0.5 * tolerance, on, first, last, c, worst, mean, GeomAbs_C2, 8, 64);
        if (c.IsNull() || !(worst <= tolerance))
            return nullptr;
        return c;
    } catch (const Standard_Failure &) {
        return nullptr;
    }
}

} // namespace facechange

using namespace facechange;

double FaceChangeBody::ReachOfCurves(const std::vector<int> &edges, const gp_Pnt &p) const
{
    double reach = 0;
    for (int e : edges) {
        double f0, f1, t, d;
        const Handle(Geom_Curve) c = m_mod->CurveOf(TopoDS::Edge(m_ix->edges(e)), f0, f1);
        if (c.IsNull())
            continue; // a degenerate edge
        if (!FootOrEnd(c, p, t, d))
            return INFINITY;
        reach = std::max(reach, d);
    }
    return reach;
}

} // namespace kwm
