#include "PlaneCurveStore.h"

#include "EdgeHeldPlace.h"

#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <TopAbs.hxx>

#include <functional>
#include <lithocore/lx_face_surface.h>

namespace kwm {

namespace {

thread_local PlaneCurveStore *t_living = nullptr;

// Whether the tool projects onto the surface where the edge holds no curve on it (read by type:
// asked of every curve a face change reads).
bool Projects(const Geom_Surface *s)
{
    static const Handle(Standard_Type) trimmed = STANDARD_TYPE(Geom_RectangularTrimmedSurface);
    static const Handle(Standard_Type) plane = STANDARD_TYPE(Geom_Plane);
    const Handle(Standard_Type) &type = s->DynamicType();
    if (type == trimmed) {
        s = static_cast<const Geom_RectangularTrimmedSurface *>(s)->BasisSurface().get();
        return s && s->DynamicType() == plane;
    }
    return type == plane;
}

} // namespace

PlaneCurveStore::PlaneCurveStore() : m_outer(t_living)
{
    t_living = this;
}

PlaneCurveStore::~PlaneCurveStore()
{
    t_living = m_outer;
}

size_t PlaneCurveStore::KeyHash::operator()(const Key &k) const
{
    size_t h = std::hash<const void *>()(k.curve);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<const void *>()(k.plane));
    mix(std::hash<double>()(k.first));
    mix(std::hash<double>()(k.last));
    mix(size_t(k.place.HashCode(1 << 30)));
    return h;
}

Handle(Geom2d_Curve) PlaneCurveStore::CurveOnSurface(const TopoDS_Edge &edge, const TopoDS_Face &face, double &first,
                                                     double &last)
{
    TopLoc_Location faceAt;
    const Handle(Geom_Surface) &s = lxs::FaceSurface::Of(face, faceAt);
    if (s.IsNull() || edge.TShape().IsNull())
        return BRep_Tool::CurveOnSurface(edge, face, first, last);
    // A curve held on the surface is the tool's answer, read as the tool reads it (the edge in
    // the face's sense: on a closed surface the reversed use takes the second curve) in one walk.
    const TopLoc_Location on = EdgeHeldPlace(faceAt, edge);
    const auto *tedge = static_cast<const BRep_TEdge *>(edge.TShape().get());
    for (BRep_ListIteratorOfListOfCurveRepresentation it(tedge->Curves()); it.More(); it.Next())
        if (it.Value()->IsCurveOnSurface(s, on)) {
            const auto *held = static_cast<const BRep_GCurve *>(it.Value().get());
            held->Range(first, last);
            const TopAbs_Orientation sense =
                face.Orientation() == TopAbs_REVERSED ? TopAbs::Reverse(edge.Orientation()) : edge.Orientation();
            return held->IsCurveOnClosedSurface() && sense == TopAbs_REVERSED ? held->PCurve2() : held->PCurve();
        }
    PlaneCurveStore *store = t_living;
    if (!store || !Projects(s.get()))
        return BRep_Tool::CurveOnSurface(edge, face, first, last);
    TopLoc_Location curveAt;
    double a = 0, b = 0;
    const Handle(Geom_Curve) &c = BRep_Tool::Curve(edge, curveAt, a, b);
    if (c.IsNull())
        return BRep_Tool::CurveOnSurface(edge, face, first, last);
    Key key{c.get(), s.get(), a, b, curveAt.Predivided(faceAt)};
    auto known = store->m_projected.find(key);
    if (known == store->m_projected.end()) {
        double f = 0, l = 0;
        Handle(Geom2d_Curve) made = BRep_Tool::CurveOnSurface(edge, face, f, l);
        if (made.IsNull())
            return made;
        // Kept apart from the caller's, which may change it.
        store->m_projected.emplace(key, Projected{c, s, Handle(Geom2d_Curve)::DownCast(made->Copy()), f, l});
        first = f;
        last = l;
        return made;
    }
    first = known->second.first;
    last = known->second.last;
    return Handle(Geom2d_Curve)::DownCast(known->second.onPlane->Copy());
}

} // namespace kwm
