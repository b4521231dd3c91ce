// Edges and vertices one face's translation carries, where the other faces there go by
// translations that differ from it only by a slide along their own surfaces (a boss's cylinder
// moved with a plane and along its axis besides, a round that stays and runs along the motion).
// Each such surface moved by that face's translation is its new surface again, so the old curve
// or point so moved lies on every new surface: where the faces meet tangentially (a corner patch
// between a boss and the round at its foot) a cut of their curves would only graze it.
#include "FaceChangeBody.h"

#include "FaceChangeExtrudedSection.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeModification.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <TopoDS.hxx>
#include <gp_Vec.hxx>

#include <cmath>

namespace kwm {

namespace {

// Whether a slide by d leaves the surface where it is: a plane slid within itself, a cylinder
// along its axis, an extrusion along its direction. The slide is the difference of two solved
// motions, so the part of it off the surface (how far a point on it is taken off) is bounded by
// a length rather than an angle.
bool SlidAlongItself(const Handle(Geom_Surface) &surface, const gp_Vec &d, double length)
{
    if (d.Magnitude() <= length)
        return true;
    const Handle(Geom_Surface) s = facechange::Basis(surface);
    if (s.IsNull())
        return false;
    if (s->DynamicType() == STANDARD_TYPE(Geom_Plane))
        return std::abs(gp_Vec(static_cast<const Geom_Plane *>(s.get())->Axis().Direction()).Dot(d)) <= length;
    if (s->DynamicType() == STANDARD_TYPE(Geom_CylindricalSurface))
        return gp_Vec(static_cast<const Geom_CylindricalSurface *>(s.get())->Axis().Direction()).Crossed(d).Magnitude() <=
               length;
    return facechange::ExtrudedAlong(s, gp_Dir(d));
}

} // namespace

const gp_Trsf *FaceChangeBody::TranslationUpToSlides(const std::vector<int> &faces) const
{
    // A face's motion as a translation: none for a face that stays, null where it is no
    // translation (reshaped, turned).
    auto shift = [&](int f, gp_Vec &by) {
        const FaceState &st = St(f);
        if (!st.trsf)
            return false;
        if (st.trsf->Form() == gp_Identity) {
            by = gp_Vec();
            return Still(f);
        }
        if (!facechange::OnlyTranslates(*st.trsf))
            return false;
        by = gp_Vec(st.trsf->TranslationPart());
        return true;
    };
    for (int m : faces) {
        gp_Vec t;
        if (Still(m) || !shift(m, t) || t.Magnitude() <= m_tol)
            continue;
        bool fits = true;
        for (size_t k = 0; k < faces.size() && fits; ++k) {
            gp_Vec by;
            fits = faces[k] == m || (shift(faces[k], by) && SlidAlongItself(St(faces[k]).surface, t - by, m_tol));
        }
        if (fits)
            return &*St(m).trsf;
    }
    return nullptr;
}

const gp_Trsf *FaceChangeBody::EdgeCarriedWithSlides(int edge) const { return TranslationUpToSlides(FacesOfEdge(edge)); }

const gp_Trsf *FaceChangeBody::VertexCarriedWithSlides(int vertex, double tolerance) const
{
    const gp_Trsf *t = TranslationUpToSlides(FacesOfVertex(vertex));
    if (!t)
        return nullptr;
    // The point so moved must lie on each new curve there too: an edge carried by another
    // motion (along the line it is, say) or cut again is asked where it now runs.
    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(m_ix->vertices(vertex))).Transformed(*t);
    for (int e : EdgesOfVertex(vertex)) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        if (BRep_Tool::Degenerated(edge))
            return nullptr;
        if (const gp_Trsf *carried = m_mod->edgeTransforms.Seek(edge); carried && FaceChangeGeometry::SameTransform(*carried, *t))
            continue;
        double f0 = 0, f1 = 0, at = 0, off = 0;
        const Handle(Geom_Curve) c = m_mod->CurveOf(edge, f0, f1);
        if (c.IsNull() || !facechange::ProjectOnCurve(c, p, at, off) || off > tolerance)
            return nullptr;
    }
    return t;
}

} // namespace kwm
