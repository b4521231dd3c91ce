// Vertices a translation carries along: where every changed face round a vertex moves by one
// translation, every other face there lies on a surface that translation maps onto itself (a
// plane along it, a cylinder about an axis along it), and every edge there is carried by it or
// runs along it on a line, the vertex goes by the translation. It is then on every new surface
// and every new curve without cutting any of them (a hole's rim under a moved plane, a boss's top).
#include "FaceChangeBody.h"

#include "FaceChangeExtrudedSection.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeTools.h"
#include "FaceChangeModification.h"

#include <BRep_Tool.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <TopoDS.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <lithocore/lx_edge_curve.h>
#include <lithocore/lx_type_of.h>

namespace kwm {

namespace {

// Within this sine of the angle a direction is taken as along the translation (the point then
// comes off the surface by this much of the motion at most).
constexpr double kAlong = 1e-12;

bool Along(const gp_Dir &d, const gp_Dir &t) { return gp_Vec(d).Crossed(gp_Vec(t)).Magnitude() <= kAlong; }

// Whether a translation along t maps the surface onto itself.
bool KeptBy(const Handle(Geom_Surface) &s, const gp_Dir &t)
{
    if (s.IsNull())
        return false;
    if (s->DynamicType() == lxs::TypeOf<Geom_Plane>())
        return std::abs(static_cast<const Geom_Plane *>(s.get())->Axis().Direction().Dot(t)) <= kAlong;
    if (s->DynamicType() == lxs::TypeOf<Geom_CylindricalSurface>())
        return Along(static_cast<const Geom_CylindricalSurface *>(s.get())->Axis().Direction(), t);
    return facechange::ExtrudedAlong(s, t);
}

} // namespace

const gp_Trsf *FaceChangeBody::CommonTranslation(const std::vector<int> &faces) const
{
    const gp_Trsf *motion = nullptr;
    for (int f : faces) {
        const FaceState &st = St(f);
        if (Still(f))
            continue;
        if (!st.trsf || !facechange::OnlyTranslates(*st.trsf) ||
            (motion && !FaceChangeGeometry::SameTransform(*st.trsf, *motion)))
            return nullptr;
        motion = &*st.trsf;
    }
    if (!motion)
        return nullptr;
    const gp_Dir t(motion->TranslationPart());
    for (int f : faces) {
        const FaceState &st = St(f);
        if (Still(f) && (!st.trsf || st.trsf->Form() != gp_Identity || !KeptBy(st.surface, t)))
            return nullptr;
    }
    return motion;
}

const gp_Trsf *FaceChangeBody::CarriedAlong(int vertex) const
{
    const gp_Trsf *motion = CommonTranslation(FacesOfVertex(vertex));
    if (!motion)
        return nullptr;
    const gp_Dir t(motion->TranslationPart());
    for (int e : EdgesOfVertex(vertex)) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        if (BRep_Tool::Degenerated(edge))
            return nullptr;
        if (const gp_Trsf *carried = m_mod->edgeTransforms.Seek(edge)) {
            if (!FaceChangeGeometry::SameTransform(*carried, *motion))
                return nullptr;
            continue;
        }
        // A line along the translation through the vertex, kept or given again (an edge of a
        // face only grown), holds it moved.
        double first = 0, last = 0;
        const Handle(Geom_Curve) *given = m_mod->curves.Seek(edge);
        const Handle(Geom_Curve) c = given ? facechange::Basis(*given) : lxs::EdgeCurve::Of(edge, first, last);
        if (c.IsNull() || c->DynamicType() != lxs::TypeOf<Geom_Line>() ||
            !Along(static_cast<const Geom_Line *>(c.get())->Position().Direction(), t))
            return nullptr;
        if (given && static_cast<const Geom_Line *>(c.get())->Lin().Distance(BRep_Tool::Pnt(TopoDS::Vertex(m_ix->vertices(vertex)))) >
                         BRep_Tool::Tolerance(TopoDS::Vertex(m_ix->vertices(vertex))))
            return nullptr;
    }
    return motion;
}

const gp_Trsf *FaceChangeBody::EdgeCarriedAlong(int edge) const { return CommonTranslation(FacesOfEdge(edge)); }

bool FaceChangeBody::SlidAlongStill(int a, int b) const
{
    for (int k = 0; k < 2; ++k) {
        const int still = k == 0 ? a : b, moved = k == 0 ? b : a;
        if (!Still(still) || !CarriedWhole(moved) || !facechange::OnlyTranslates(*St(moved).trsf))
            continue;
        bool shared = false, along = true;
        // The edges the two share, walked round the face of fewer edges (a plate's top shares
        // one loop with each of hundreds of holes).
        const bool byStill = m_ix->faceEdges[still].size() < m_ix->faceEdges[moved].size();
        const int other = byStill ? moved : still;
        for (int e : m_ix->faceEdges[byStill ? still : moved]) {
            const std::vector<int> &fs = FacesOfEdge(e);
            if (std::find(fs.begin(), fs.end(), other) == fs.end())
                continue;
            shared = true;
            const gp_Trsf *t = EdgeCarriedAlong(e);
            along = along && t && FaceChangeGeometry::SameTransform(*t, *St(moved).trsf);
        }
        if (shared && along)
            return true;
    }
    return false;
}

} // namespace kwm
