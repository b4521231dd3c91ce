// The curve of a re-made edge between two faces when the one first chosen misses its new
// vertices: two surfaces may cross in more than one curve (two cylinders of one radius whose
// axes meet cross in two ellipses), and the curve nearest the edge's predicted middle can be
// the wrong one once the vertices moved far along it.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

namespace kwm {

using namespace facechange;

Handle(Geom_Curve) FaceChangeBody::CrossingThrough(int edge, const gp_Pnt &first, const gp_Pnt &last,
                                                   double tolerance) const
{
    const TopoDS_Edge e = TopoDS::Edge(m_ix->edges(edge).Oriented(TopAbs_FORWARD));
    const std::vector<int> &faces = FacesOfEdge(edge);
    // Only an edge re-made where two faces cross, between two vertices.
    if (faces.size() != 2 || faces[0] == faces[1] || m_mod->continuities.IsBound(e) || m_rolled.count(edge) ||
        m_reshaped.count(edge) || first.Distance(last) <= tolerance)
        return nullptr;
    double of = 0, ol = 0;
    Handle(Geom_Curve) old = BRep_Tool::Curve(e, of, ol);
    if (old.IsNull())
        return nullptr;
    // The old edge's direction at its start, to run the new curve the same way.
    gp_Pnt p0;
    gp_Vec was;
    old->D1(of, p0, was);
    Handle(Geom_Curve) best;
    double nearest = 1e100;
    const gp_Pnt middle = Predict(faces, EdgeMid(e));
    for (const Handle(Geom_Curve) &c : Intersect(St(faces[0]).surface, St(faces[1]).surface, m_tol)) {
        double ta, da, tb, db, tm, dm;
        if (!ProjectOnCurve(c, first, ta, da) || !ProjectOnCurve(c, last, tb, db) || da > tolerance || db > tolerance ||
            !ProjectOnCurve(c, middle, tm, dm) || dm >= nearest)
            continue;
        nearest = dm;
        best = c;
        gp_Pnt at;
        gp_Vec now;
        c->D1(ta, at, now);
        if (now.Dot(was) < 0)
            best = c->Reversed();
    }
    return best;
}

} // namespace kwm
