#include "FaceChangeExtrusionEdges.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <gp_Vec.hxx>

#include <cmath>

namespace kwm::facechange {

Handle(Geom_Curve) ExtrusionSection(const Handle(Geom_Surface) &was, const Handle(Geom_Surface) &now,
                                    const TopoDS_Edge &edge, double tol)
{
    auto from = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(Basis(was));
    auto to = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(Basis(now));
    if (from.IsNull() || to.IsNull() || !from->Direction().IsParallel(to->Direction(), kParallel))
        return nullptr;
    double first = 0, last = 0;
    Handle(Geom_Curve) old = BRep_Tool::Curve(edge, first, last);
    if (old.IsNull())
        return nullptr;
    // Across the old extrusion: every point of the edge at one height along it.
    const gp_Vec along(from->Direction());
    const double height = gp_Vec(old->Value(first).XYZ()).Dot(along);
    const int samples = 8;
    for (int i = 1; i <= samples; ++i) {
        const gp_Pnt p = old->Value(first + (last - first) * i / samples);
        if (std::abs(gp_Vec(p.XYZ()).Dot(along) - height) > tol)
            return nullptr;
    }
    // The same height on the new extrusion, in its own parameter.
    const gp_Vec toAlong(to->Direction());
    const double base = gp_Vec(to->BasisCurve()->Value(to->BasisCurve()->FirstParameter()).XYZ()).Dot(toAlong);
    const double v = gp_Vec(old->Value(first).XYZ()).Dot(toAlong) - base;
    // Only a new extruded curve that lies across the direction has a section at one height.
    const Handle(Geom_Curve) section = to->VIso(v);
    for (int i = 0; i <= samples; ++i) {
        const double t = section->FirstParameter() + (section->LastParameter() - section->FirstParameter()) * i / samples;
        if (std::abs(gp_Vec(section->Value(t).XYZ()).Dot(toAlong) - (base + v)) > tol)
            return nullptr;
    }
    return section;
}

} // namespace kwm::facechange
