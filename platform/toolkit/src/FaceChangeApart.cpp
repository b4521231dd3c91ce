// Tangent faces that the change takes apart: an edge whose faces were tangent as the body was
// read (within the files' own smoothness) and whose new surfaces cross nowhere near it, once no
// face is left to grow, needs a new face between them; the refusal names the edge and its faces.
// Faces on planes, cylinders, cones, spheres or tori whose new surfaces meet nowhere at all (a
// plane lifted clear of the cylinder it cut) lose the edge between them: a topology change.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <BRep_Tool.hxx>
#include <GeomAPI_IntSS.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>

namespace kwm {

using namespace facechange;

namespace {

constexpr int kSamples = 5;

} // namespace

double FaceChangeBody::WidestAsRead(int edge, double past) const
{
    // Of the body as read: every try and reading of the change asks it of the same edges.
    if (m_widestIndex != m_ix) {
        m_widestAsRead.clear();
        m_widestIndex = m_ix;
    }
    auto [known, asked] = m_widestAsRead.try_emplace({edge, past}, 0.0);
    if (asked)
        known->second = WidestAsReadAfresh(edge, past);
    return known->second;
}

double FaceChangeBody::WidestAsReadAfresh(int edge, double past) const
{
    const std::vector<int> &faces = FacesOfEdge(edge);
    if (faces.size() != 2 || faces[0] == faces[1])
        return -1;
    const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
    double first, last;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, first, last);
    if (c.IsNull() || BRep_Tool::Degenerated(e))
        return -1;
    const Handle(Geom_Surface) a = SurfaceOfFace(m_ix->oriented[faces[0]]);
    const Handle(Geom_Surface) b = SurfaceOfFace(m_ix->oriented[faces[1]]);
    double widest = 0;
    for (int i = 0; i < kSamples && widest <= past; ++i) {
        const gp_Pnt p = c->Value(first + (last - first) * (i + 0.5) / kSamples);
        gp_Dir na, nb;
        if (!NormalAt(a, p, na) || !NormalAt(b, p, nb))
            return -1;
        widest = std::max(widest, gp_Vec(na).Crossed(gp_Vec(nb)).Magnitude());
    }
    return widest;
}

bool FaceChangeBody::TangentAsRead(int edge) const
{
    const double widest = WidestAsRead(edge, kTangentAsRead);
    return widest >= 0 && widest <= kTangentAsRead;
}

void FaceChangeBody::RefuseTangentApart(const Failure &f) const
{
    const bool noCurve = (f.code == KWM_ERROR_no_geometry && (f.cause == 0 || f.cause == KWM_cause_no_geometry_c)) ||
                         (f.code == KWM_ERROR_topology && f.cause == KWM_cause_edge_lost_c);
    if (!noCurve || m_failedAt.size() != 1 || m_failedAt[0].ShapeType() != TopAbs_EDGE)
        return;
    const int edge = m_ix->edges.FindIndex(m_failedAt[0]);
    if (edge == 0 || !TangentAsRead(edge))
        return;
    const std::vector<int> &faces = FacesOfEdge(edge);
    FailAt(KWM_ERROR_topology, {m_ix->edges(edge), m_ix->faces(faces[0]), m_ix->faces(faces[1])},
           KWM_cause_tangency_lost_c);
}

void FaceChangeBody::RefuseFacesApart(const Failure &f) const
{
    if (f.code != KWM_ERROR_no_geometry || (f.cause != 0 && f.cause != KWM_cause_no_geometry_c) ||
        m_failedAt.size() != 1 || m_failedAt[0].ShapeType() != TopAbs_EDGE)
        return;
    const int edge = m_ix->edges.FindIndex(m_failedAt[0]);
    const std::vector<int> &faces = edge ? FacesOfEdge(edge) : std::vector<int>();
    if (faces.size() != 2 || faces[0] == faces[1])
        return;
    const Handle(Geom_Surface) a = St(faces[0]).surface, b = St(faces[1]).surface;
    if (!Basis(a)->IsKind(STANDARD_TYPE(Geom_ElementarySurface)) ||
        !Basis(b)->IsKind(STANDARD_TYPE(Geom_ElementarySurface)))
        return;
    // Apart where the edge ran, and crossing nowhere.
    const gp_Pnt was = EdgeMid(TopoDS::Edge(m_ix->edges(edge)));
    gp_Pnt onA, onB;
    if (!Project(a, was, onA) || !Project(b, onA, onB) || onA.Distance(onB) <= 10 * m_tol)
        return;
    try {
        GeomAPI_IntSS meet(a, b, m_tol);
        if (!meet.IsDone() || meet.NbLines() > 0)
            return;
    } catch (const Standard_Failure &) {
        return;
    }
    FailAt(KWM_ERROR_topology, {m_ix->edges(edge)}, KWM_cause_edge_vanishes_c);
}

} // namespace kwm
