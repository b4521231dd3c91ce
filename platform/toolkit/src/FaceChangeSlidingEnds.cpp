// An edge whose vertices slide along it past the ends of its curve: a curve read from a file
// is often a bounded b-spline that is a circle or a line to within the tolerance (where a
// cylinder meets a torus, a plane meets a cylinder). Its vertices can slide past its old ends
// only along the circle or line it is, and only where that still lies on the edge's faces; along
// any other curve, only along where its faces cross.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <GC_MakeCircle.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

namespace kwm {

using namespace facechange;

namespace {

// Points along the old curve the fit must pass within the tolerance, and along the new span
// that must lie on the faces.
constexpr int kSamples = 16;

} // namespace

Handle(Geom_Curve) FaceChangeBody::AnalyticReach(int edge, const gp_Pnt &first, const gp_Pnt &last,
                                                 double tolerance) const
{
    const TopoDS_Edge e = TopoDS::Edge(m_ix->edges(edge).Oriented(TopAbs_FORWARD));
    double of = 0, ol = 0;
    Handle(Geom_Curve) old = BRep_Tool::Curve(e, of, ol);
    if (old.IsNull() || m_rolled.count(edge) || m_reshaped.count(edge))
        return nullptr;
    Handle(Geom_Curve) basis = Basis(old);
    if (!basis->IsKind(STANDARD_TYPE(Geom_BSplineCurve)) && !basis->IsKind(STANDARD_TYPE(Geom_BezierCurve)))
        return nullptr;
    const gp_Pnt a = old->Value(of), m = old->Value(0.5 * (of + ol)), b = old->Value(ol);
    Handle(Geom_Curve) fit;
    try {
        if (gp_Vec(a, m).Crossed(gp_Vec(m, b)).Magnitude() <= tolerance * a.Distance(b)) {
            if (a.Distance(b) <= tolerance)
                return nullptr;
            fit = new Geom_Line(a, gp_Dir(gp_Vec(a, b)));
        } else {
            GC_MakeCircle make(a, m, b); // runs a, m, b in that order
            if (!make.IsDone())
                return nullptr;
            fit = make.Value();
        }
    } catch (const Standard_Failure &) {
        return nullptr;
    }
    // The old curve is the fit all along.
    for (int i = 0; i <= kSamples; ++i) {
        const gp_Pnt p = old->Value(of + (ol - of) * i / kSamples);
        double t, d;
        if (!ProjectOnCurve(fit, p, t, d) || d > tolerance)
            return nullptr;
    }
    // The new span, from the first vertex on the way the old curve ran, lies on every face.
    double t0, t1, d0, d1;
    if (!ProjectOnCurve(fit, first, t0, d0) || !ProjectOnCurve(fit, last, t1, d1) || d0 > tolerance ||
        d1 > tolerance)
        return nullptr;
    if (fit->IsPeriodic())
        t1 = ElCLib::InPeriod(t1, t0, t0 + fit->Period());
    if (t1 <= t0)
        return nullptr; // the vertices crossed
    // As closely as the old curve lay on each face (a fit of a curve that is no circle strays
    // from a free-form face where it goes on past the old ends, and has no parameter curve there).
    for (int f : FacesOfEdge(edge)) {
        double lay = 0;
        for (int i = 0; i <= kSamples; ++i)
            lay = std::max(lay, Distance(St(f).surface, old->Value(of + (ol - of) * i / kSamples)));
        const double within = std::min(tolerance, std::max(2 * lay, 10 * m_tol));
        for (int i = 0; i <= kSamples; ++i)
            if (Distance(St(f).surface, fit->Value(t0 + (t1 - t0) * i / kSamples)) > within)
                return nullptr;
    }
    return fit;
}

} // namespace kwm
