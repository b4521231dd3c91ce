// The new curve of a smooth edge between two faces outside a group of reshaped patches, where the
// change moves or makes again one of them: the curve the edge will be given, so that a corner of
// the group ending it is held on it. Two tangent faces touch along a band: a corner held by its
// samples only slides across their contact within it (4.15e-4 mm off a line between two
// cylinders that both lay within 4.4e-7 of it). So does a curve carried by either face's motion:
// lying within the tolerance of both says only that it runs within that band (1.2e-3 mm off the
// line where a boss meets its round made again, within 1e-6 of both), and it is taken only on
// their contact where that is known in closed form.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS.hxx>
#include <lithocore/lx_edge_curve.h>

namespace kwm {

using namespace facechange;

Handle(Geom_Curve) FaceChangeBody::NewContactOf(int edge) const
{
    const std::vector<int> &faces = FacesOfEdge(edge);
    if (faces.size() != 2 || faces[0] == faces[1])
        return nullptr;
    const FaceState &a = St(faces[0]), &b = St(faces[1]);
    // Settled surfaces only: a free-form face may yet be reshaped by a later group.
    if ((!a.changed && !b.changed) || IsFreeForm(a.surface) || IsFreeForm(b.surface) || !TangentAsRead(edge))
        return nullptr;
    const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
    double first = 0, last = 0;
    if (lxs::EdgeCurve::Of(e, first, last).IsNull())
        return nullptr;
    const double tol = Carried(std::max(m_tol, 1e-7), e);
    // As the edge's new curve is found: the old one carried by a face's motion where it lies on
    // both new surfaces, otherwise their contact.
    if (Handle(Geom_Curve) c = CarriedOnAll(e, faces, tol); !c.IsNull())
        return c;
    return TangentContact(a.surface, b.surface, tol);
}

Handle(Geom_Curve) FaceChangeBody::CarriedOnAll(const TopoDS_Edge &edge, const std::vector<int> &faces, double tol,
                                              const gp_Trsf **by) const
{
    double first = 0, last = 0;
    const Handle(Geom_Curve) old = lxs::EdgeCurve::Of(edge, first, last);
    if (old.IsNull())
        return nullptr;
    const Handle(Geom_Curve) basis = Basis(old);
    for (int f : faces) {
        if (!St(f).trsf)
            continue;
        const gp_Trsf &t = *St(f).trsf;
        // (the identity moves nothing: the curve is asked as it is, and copied only when it holds)
        const bool still = t.Form() == gp_Identity;
        Handle(Geom_Curve) c = still ? basis : As<Geom_Curve>(basis->Transformed(t));
        double f0 = first, f1 = last;
        if (!still) {
            f0 = c->TransformedParameter(first, t);
            f1 = c->TransformedParameter(last, t);
        }
        // The other faces asked first: a curve carried by a face's own motion lies on that face's
        // new surface far more often than on the others' (a rim asked as it is lies on its still
        // cylinder, never on the moved plane), and one no answers for all.
        bool onAll = true;
        for (int g : faces)
            onAll = onAll && (g == f || LiesOn(c, f0, f1, St(g).surface, tol));
        onAll = onAll && LiesOn(c, f0, f1, St(f).surface, tol);
        if (onAll && !OnTheirContact(edge, faces, c, f0, f1, tol))
            continue;
        if (onAll) {
            if (by)
                *by = &t;
            return still ? As<Geom_Curve>(basis->Transformed(t)) : c;
        }
    }
    return nullptr;
}

bool FaceChangeBody::OnTheirContact(const TopoDS_Edge &edge, const std::vector<int> &faces, const Handle(Geom_Curve) &c,
                                    double first, double last, double tol) const
{
    // (two surfaces that can never touch tangentially have no contact: asked first, since reading
    // the edge's smoothness costs far more, on every rim of a holed plate's top)
    if (faces.size() != 2 || faces[0] == faces[1] || NeverTangent(St(faces[0]).surface, St(faces[1]).surface))
        return true;
    const int e = m_ix->edges.FindIndex(edge);
    if (e == 0 || !TangentAsRead(e))
        return true;
    const Handle(Geom_Curve) contact = TangentContact(St(faces[0]).surface, St(faces[1]).surface, tol);
    if (contact.IsNull())
        return true;
    for (int i = 0; i <= 4; ++i) {
        double t = 0, d = 0;
        if (!ProjectOnCurve(contact, c->Value(first + (last - first) * i / 4.0), t, d) || d > tol)
            return false;
    }
    return true;
}

} // namespace kwm
