/*
 * Measures how far an edge's parameter curve, lifted onto the face's surface, strays from the
 * edge's space curve, and swaps in a projected one if that is clearly closer. The same sampled
 * measure judges both curves. The edge is changed only after every check has passed, so a false
 * return leaves it as it was.
 */
#include "FaceChangeProjectedPCurve.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Standard_Failure.hxx>

#include <algorithm>

namespace kwm::facechange {

namespace {

// Points along the edge at which the stray is read: the lag sits within one span of the curve.
constexpr int kSamples = 128;

// Pairs points by equal share of each range, so a curve on the right path but at another speed
// still strays: with ranges [10, 14] and [0, 2], k = 32 compares 11 with 0.5.
double Stray(const Handle(Geom_Curve) &curve, double first, double last, const Handle(Geom2d_Curve) &on, double a, double b,
             const Handle(Geom_Surface) &surface)
{
    double widest = 0;
    for (int k = 0; k <= kSamples; ++k) {
        const double s = double(k) / kSamples;
        const gp_Pnt2d uv = on->Value(a + (b - a) * s);
        widest = std::max(widest, surface->Value(uv.X(), uv.Y()).Distance(curve->Value(first + (last - first) * s)));
    }
    return widest;
}

} // namespace

bool ProjectWhereCloser(const TopoDS_Edge &edge, const TopoDS_Face &face, double tol)
{
    double first = 0, last = 0, a = 0, b = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    const Handle(Geom2d_Curve) on = BRep_Tool::CurveOnSurface(edge, face, a, b);
    if (curve.IsNull() || on.IsNull())
        return false;
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    const double had = Stray(curve, first, last, on, a, b, surface);
    if (had <= tol)
        return false;
    const Handle(Geom2d_Curve) projected = ProjectedOnto(curve, first, last, surface);
    // With had 0.04, a projection at 0.02 is refused and one at 0.019 taken; the negated test also
    // refuses a NaN.
    if (projected.IsNull() || !(Stray(curve, first, last, projected, first, last, surface) < had / 2))
        return false;
    BRep_Builder().UpdateEdge(edge, projected, face, BRep_Tool::Tolerance(edge));
    // The projection runs over the edge's own range, not the old curve's a to b.
    BRep_Builder().Range(edge, face, first, last);
    return true;
}

Handle(Geom2d_Curve) ProjectedOnto(const Handle(Geom_Curve) &curve, double first, double last,
                                   const Handle(Geom_Surface) &surface)
{
    try {
        double reached = 0;
        return GeomProjLib::Curve2d(curve, first, last, surface, reached);
    } catch (const Standard_Failure &) {
        // Null makes ProjectWhereCloser keep the old curve.
        return nullptr;
    }
}

} // namespace kwm::facechange
