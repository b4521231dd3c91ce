// A seam rebuilt only because a vertex of it moves, on a face the change leaves, keeps both its
// parameter curves: each use's new parameter curve would be asked apart, each reading the edge's
// representations again, for an answer both uses give from one reading.
#include "EdgeHeldPlace.h"
#include "FaceChangeModification.h"

#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <lithocore/lx_face_surface.h>

namespace kwm {

bool FaceChangeModification::SeamKeepsCurves2d(const TopoDS_Edge &E, const TopoDS_Face &F) const
{
    if (bentSeams.IsBound(E) || surfaces.IsBound(F) || curves.IsBound(E))
        return false;
    const std::pair<double, double> *range = ranges.Seek(E);
    if (!range)
        return true;
    // Both uses' parameter curves, as the face's representation of the edge holds them.
    TopLoc_Location faceAt;
    const Handle(Geom_Surface) &s = lxs::FaceSurface::Of(F, faceAt);
    if (s.IsNull() || E.TShape().IsNull())
        return false;
    const TopLoc_Location on = EdgeHeldPlace(faceAt, E);
    const auto *tedge = static_cast<const BRep_TEdge *>(E.TShape().get());
    for (BRep_ListIteratorOfListOfCurveRepresentation it(tedge->Curves()); it.More(); it.Next()) {
        const Handle(BRep_CurveRepresentation) &r = it.Value();
        if (!r->IsCurveOnSurface(s, on))
            continue;
        if (!r->IsCurveOnClosedSurface())
            return false;
        const auto &g = static_cast<const BRep_GCurve &>(*r);
        double f0 = 0, f1 = 0;
        g.Range(f0, f1);
        Handle(Geom2d_Curve) lengthened;
        double tolerance = 0;
        for (const Handle(Geom2d_Curve) &old : {g.PCurve(), g.PCurve2()})
            if (old.IsNull() || LengthenedStraight(E, old, *range, lengthened, tolerance) ||
                RangePastCurve2d(old, f0, f1, *range))
                return false;
        return true;
    }
    return false;
}

} // namespace kwm
