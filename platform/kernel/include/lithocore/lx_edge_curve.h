// An edge's curve read from its record in place: the same handle, place and range that
// BRep_Tool's Curve gives (its first curve in space, placed by the edge's place times its own),
// without the out-of-line calls and the product of places where the edge is nowhere placed.
// Read for every edge a change touches, several times over.
#ifndef LITHOCORE_LX_EDGE_CURVE_H
#define LITHOCORE_LX_EDGE_CURVE_H

#include <BRep_GCurve.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Edge.hxx>

namespace lxs {

struct EdgeCurve {
    // As BRep_Tool::Curve(edge, placed, first, last).
    static const Handle(Geom_Curve) &Of(const TopoDS_Edge &edge, TopLoc_Location &placed, double &first, double &last)
    {
        const auto *record = static_cast<const BRep_TEdge *>(edge.TShape().get());
        for (BRep_ListIteratorOfListOfCurveRepresentation it(record->Curves()); it.More(); it.Next())
            if (const Handle(BRep_CurveRepresentation) &r = it.Value(); r->IsCurve3D()) {
                const auto &curve = static_cast<const BRep_GCurve &>(*r);
                if (edge.Location().IsIdentity())
                    placed = curve.Location();
                else
                    placed = edge.Location() * curve.Location();
                curve.Range(first, last);
                return r->Curve3D();
            }
        return BRep_Tool::Curve(edge, placed, first, last); // (none: as it answers that)
    }
    // As BRep_Tool::Curve(edge, first, last): the curve itself where neither the edge nor its
    // curve is placed, else a placed copy.
    static Handle(Geom_Curve) Of(const TopoDS_Edge &edge, double &first, double &last)
    {
        if (edge.Location().IsIdentity()) {
            const auto *record = static_cast<const BRep_TEdge *>(edge.TShape().get());
            for (BRep_ListIteratorOfListOfCurveRepresentation it(record->Curves()); it.More(); it.Next())
                if (const Handle(BRep_CurveRepresentation) &r = it.Value(); r->IsCurve3D()) {
                    if (!r->Location().IsIdentity())
                        break;
                    static_cast<const BRep_GCurve &>(*r).Range(first, last);
                    return r->Curve3D();
                }
        }
        return BRep_Tool::Curve(edge, first, last);
    }
};

} // namespace lxs

#endif
