// A corner on a moved plane that finds no place, at the end of an edge between two faces the
// change leaves (or only grows) running out from the plane to a far corner among faces it leaves:
// where the plane's new place lies past the whole edge, its near end would have to run along the
// curve it keeps past the far end, which stays. The edge shrinks to nothing and goes (a handle's
// foot edge 0.11 long rising 0.03 off a deck raised by 0.37), and the refusal names it.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

namespace {

// Points along the edge at which its side of the plane is read.
constexpr int kAlong = 16;
// How far past the plane, at the least, the whole edge must lie.
constexpr double kClear = 1e-5;

} // namespace

void FaceChangeBody::RefuseSwallowedEdges(const Failure &f) const
{
    if (f.code != KWM_ERROR_topology || f.cause != KWM_cause_new_edge_c || m_failedAt.size() != 1 ||
        m_failedAt[0].ShapeType() != TopAbs_VERTEX)
        return;
    const TopoDS_Vertex &near = TopoDS::Vertex(m_failedAt[0]);
    const int vi = m_ix->vertices.FindIndex(near);
    if (vi == 0)
        return;
    // Left as read, or only grown: its surface as it was about the edge.
    const auto kept = [&](int g) { return !St(g).changed || m_growing.count(g) > 0; };
    std::vector<int> faces = FacesOfVertex(vi);
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    // Three faces there, one of them a plane moved along its normal.
    int moved = 0;
    for (int g : faces)
        if (!kept(g)) {
            if (moved)
                return;
            moved = g;
        }
    if (faces.size() != 3 || !moved)
        return;
    auto was = Handle(Geom_Plane)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[moved])));
    auto now = Handle(Geom_Plane)::DownCast(Basis(St(moved).surface));
    if (was.IsNull() || now.IsNull() || !was->Pln().Axis().IsParallel(now->Pln().Axis(), 1e-9))
        return;
    gp_Vec n(was->Pln().Axis().Direction());
    if (m_ix->oriented[moved].Orientation() == TopAbs_REVERSED)
        n.Reverse();
    // Along the face's outward normal: from the plane as read, and as moved.
    const auto before = [&](const gp_Pnt &p) { return n.Dot(gp_Vec(was->Location(), p)); };
    const auto after = [&](const gp_Pnt &p) { return n.Dot(gp_Vec(now->Location(), p)); };
    for (int e : EdgesOfVertex(vi)) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        const std::vector<int> &own = FacesOfEdge(e);
        if (BRep_Tool::Degenerated(edge) || own.size() != 2 || own[0] == own[1] || !kept(own[0]) || !kept(own[1]))
            continue;
        TopoDS_Vertex a, b;
        TopExp::Vertices(edge, a, b);
        if (a.IsNull() || b.IsNull() || a.IsSame(b))
            continue;
        const TopoDS_Vertex &far = a.IsSame(near) ? b : a;
        const int fi = m_ix->vertices.FindIndex(far);
        const std::vector<int> &farFaces = FacesOfVertex(fi);
        if (fi == 0 || !std::all_of(farFaces.begin(), farFaces.end(), kept))
            continue;
        double t0 = 0, t1 = 0;
        Handle(Geom_Curve) c = BRep_Tool::Curve(edge, t0, t1);
        if (c.IsNull())
            continue;
        // The edge runs out of the plane as read, and lies wholly past its new place, by more than
        // the edge and its far corner are held to.
        const double clear = Carried(Carried(std::max(kClear, 10 * m_tol), edge), far);
        bool out = true, past = true;
        for (int k = 0; k <= kAlong && out && past; ++k) {
            const gp_Pnt p = c->Value(t0 + (t1 - t0) * k / kAlong);
            out = before(p) >= -clear;
            past = after(p) < -clear;
        }
        const gp_Pnt farAt = BRep_Tool::Pnt(far);
        if (out && past && before(farAt) > before(BRep_Tool::Pnt(near)) && after(farAt) < -clear)
            FailAt(KWM_ERROR_topology, {edge}, KWM_cause_edge_vanishes_c);
    }
}

} // namespace kwm
