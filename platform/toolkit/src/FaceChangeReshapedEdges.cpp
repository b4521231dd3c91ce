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

bool FaceChangeBody::OntoReshapedCurves(const std::vector<int> &edges, const std::vector<int> &faces, double tolerance,
                                        gp_Pnt &p) const
{
    // Cut on faces that meet near tangent, the vertex may slide along their contact, off the
    // curves. Where they come nearest: the reshaped patch's corner (a reshaped curve's end), a
    // foot of the cut on one of them, or the mean of its feet on them all, a few times over (each
    // curve lies on its faces only to what the reshape kept). Of those on every face, the one
    // nearest every curve.
    constexpr int kSteps = 8;
    std::vector<gp_Pnt> candidates;
    gp_Pnt mean = p;
    for (int step = 0; step < kSteps; ++step) {
        gp_XYZ sum(0, 0, 0);
        int n = 0;
        for (int e : edges) {
            double f0, f1, t, d;
            const Handle(Geom_Curve) c = m_mod->CurveOf(TopoDS::Edge(m_ix->edges(e)), f0, f1);
            if (c.IsNull() || !FootOrEnd(c, mean, t, d))
                continue;
            sum += c->Value(t).XYZ();
            ++n;
            if (step > 0)
                continue;
            candidates.push_back(c->Value(t));
            if (m_reshaped.count(e) && !Precision::IsInfinite(c->FirstParameter()) &&
                !Precision::IsInfinite(c->LastParameter())) {
                candidates.push_back(c->Value(c->FirstParameter()));
                candidates.push_back(c->Value(c->LastParameter()));
            }
        }
        if (n == 0)
            break;
        mean = gp_Pnt(sum / n);
        candidates.push_back(mean);
    }
    bool found = false;
    double least = kVertexReach;
    for (const gp_Pnt &q : candidates) {
        const double reach = ReachOfCurves(edges, q);
        if (reach > least ||
            std::any_of(faces.begin(), faces.end(), [&](int f) { return Distance(St(f).surface, q) > tolerance; }))
            continue;
        least = reach;
        p = q;
        found = true;
    }
    return found;
}

} // namespace kwm
