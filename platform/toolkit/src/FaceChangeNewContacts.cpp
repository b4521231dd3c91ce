// The new curve of a smooth edge between two faces outside a group of reshaped patches, where the
// change moves or makes again one of them: the curve the edge will be given, so that a corner of
// the group ending it is held on it. Two tangent faces touch along a band: a corner held by its
// samples only slides across their contact within it (4.15e-4 mm off a line between two
// cylinders that both lay within 4.4e-7 of it).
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
        if (onAll) {
            if (by)
                *by = &t;
            return still ? As<Geom_Curve>(basis->Transformed(t)) : c;
        }
    }
    return nullptr;
}

} // namespace kwm
