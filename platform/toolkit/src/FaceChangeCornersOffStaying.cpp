// A vertex of four faces or more, where the faces the change gives new elementary surfaces settle
// the point (their new surfaces, the rounds among them rolled on them, meet there, each pair
// tangent there touching) and a face no change reaches stays: unchanged, no patch it reaches across
// smooth edges left by a changed face, so no reshape draws it in and the change only grows it and
// cuts it again. Where even grown it lies off that point, the vertex lies on no common point of its
// faces and a new edge is needed, whatever the patches do. Found once the new surfaces are known,
// before any patch is solved (a plane dragged along its normal with two rounds on it: their
// contacts cross 0.42 off the free-form face that meets both rounds across sharp edges).
#include "FaceChangeBody.h"

#include "FaceChangeGroupCorners.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

// How many faces around a staying one are looked at before it is taken as one the change may reach.
constexpr size_t kUnreachedFaces = 64;

// Whether the change has made the face's state and changed it: the check asks of faces it leaves
// without making them states, which would reorder the states the passes after it walk.
template <class States, class At> bool KnownChanged(const States &states, const At &at, int face)
{
    if (face > 0 && size_t(face) < at.size() && at[size_t(face)])
        return static_cast<const typename States::mapped_type *>(at[size_t(face)])->changed;
    const auto it = states.find(face);
    return it != states.end() && it->second.changed;
}

} // namespace

bool FaceChangeBody::Unreached(int face) const
{
    // A patch is reshaped only where a changed smooth neighbour leaves it, and its group grows
    // from patch to patch across smooth edges; a corner patch (rational quadratic across) is
    // rolled again where a face it ends on moves. So a face stays where the patches it reaches
    // from patch to patch across smooth edges, itself among them, are no corner patch and lie
    // beside no changed face across a smooth edge (looked at so far, else taken as reached).
    const auto changed = [&](int f) { return KnownChanged(m_state, m_stateAt, f); };
    if (changed(face))
        return false;
    const auto corner = [&](int f) {
        const auto s = As<Geom_BSplineSurface>(Basis(SurfaceOfFace(m_ix->oriented[f])));
        return !s.IsNull() && s->UDegree() == 2 && s->NbUPoles() == 3 && s->IsURational();
    };
    // An elementary face is given a new surface only as the request, its followers and its
    // blends have it, but for a round resting on a patch a reshape may move.
    if (!IsFreeForm(SurfaceOfFace(m_ix->oriented[face]))) {
        for (int e : m_ix->faceEdges[face])
            if (Smooth(e))
                for (int g : FacesOfEdge(e))
                    if (g != face && !changed(g) && IsFreeForm(SurfaceOfFace(m_ix->oriented[g])))
                        return false;
        return true;
    }
    std::vector<int> seen{face}, next{face};
    while (!next.empty()) {
        const int f = next.back();
        next.pop_back();
        if (corner(f))
            return false;
        for (int e : m_ix->faceEdges[f]) {
            if (!Smooth(e))
                continue;
            for (int g : FacesOfEdge(e)) {
                if (g == f || std::find(seen.begin(), seen.end(), g) != seen.end())
                    continue;
                if (changed(g))
                    return false;
                if (!IsFreeForm(SurfaceOfFace(m_ix->oriented[g])))
                    continue;
                if (seen.size() >= kUnreachedFaces)
                    return false;
                seen.push_back(g);
                next.push_back(g);
            }
        }
    }
    return true;
}

bool FaceChangeBody::SettledAt(const std::vector<int> &faces) const
{
    if (!SettledElementary(faces))
        return false;
    // A face resting on a free-form patch the change may yet reshape is made again on it later.
    for (int f : faces)
        for (int e : m_ix->faceEdges[f])
            if (Smooth(e))
                for (int g : FacesOfEdge(e))
                    if (g != f && !KnownChanged(m_state, m_stateAt, g) &&
                        IsFreeForm(SurfaceOfFace(m_ix->oriented[g])))
                        return false;
    return true;
}

void FaceChangeBody::RefuseCornersOffStayingFaces() const
{
    // A vertex or curve the request places itself is no settled corner.
    if (m_hasOptions && (m_options.n_vertex_entries > 0 || m_options.n_edge_entries > 0))
        return;
    // Only ahead of patches to solve: with none, the pass places the vertex as any other.
    if (!PatchesBeside())
        return;
    std::set<int> vertices;
    for (const auto &[i, st] : m_state)
        if (st.changed)
            for (int e : m_ix->faceEdges[i]) {
                TopoDS_Vertex ends[2];
                TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), ends[0], ends[1]);
                for (const TopoDS_Vertex &v : ends)
                    if (const int vi = v.IsNull() ? 0 : m_ix->vertices.FindIndex(v); vi > 0 && FacesOfVertex(vi).size() > 3)
                        vertices.insert(vi);
            }
    if (vertices.empty())
        return;
    const double length = GrowthLength();
    for (int vi : vertices) {
        const std::vector<int> &faces = FacesOfVertex(vi);
        std::vector<int> settled, staying;
        bool open = false;
        for (int f : faces) {
            if (KnownChanged(m_state, m_stateAt, f))
                settled.push_back(f);
            else if (Unreached(f))
                staying.push_back(f);
            else
                open = true;
        }
        // Every edge of a staying face there is sharp: where a staying face is tangent to another
        // there, what parts them is that tangency.
        for (int e : EdgesOfVertex(vi))
            if (Smooth(e))
                for (int f : FacesOfEdge(e))
                    open = open || std::find(staying.begin(), staying.end(), f) != staying.end();
        if (open || settled.size() < 3 || staying.empty() || !SettledAt(settled))
            continue;
        const TopoDS_Vertex &v = TopoDS::Vertex(m_ix->vertices(vi));
        const double tol = Carried(std::max(10 * m_tol, 1e-7), v);
        const gp_Pnt predicted = Predict(settled, BRep_Tool::Pnt(v));
        try {
            std::vector<Handle(Geom_Surface)> surfaces;
            for (int f : settled)
                surfaces.push_back(St(f).surface);
            // The pairs tangent there touch where the point lies, not only within the tolerance.
            std::vector<std::pair<int, int>> touching;
            for (int e : EdgesOfVertex(vi)) {
                const std::vector<int> &two = FacesOfEdge(e);
                if (two.size() != 2 || !Smooth(e))
                    continue;
                const auto a = std::find(settled.begin(), settled.end(), two[0]);
                const auto b = std::find(settled.begin(), settled.end(), two[1]);
                if (a != settled.end() && b != settled.end() && a != b)
                    touching.emplace_back(int(a - settled.begin()), int(b - settled.begin()));
            }
            gp_Pnt at;
            if (!(touching.empty() ? PointOnAll(surfaces, predicted, tol, at)
                                   : PointOfTouch(surfaces, touching, predicted, tol, at)))
                continue;
            bool off = false;
            std::vector<Handle(Geom_Surface)> every = surfaces;
            for (int f : staying) {
                const Handle(Geom_Surface) grown = Extended(SurfaceOfFace(m_ix->oriented[f]), length);
                off = off || Distance(grown, at) > tol;
                every.push_back(grown);
            }
            // Off them, and no point on every face near it or near where the motions take it.
            gp_Pnt onAll;
            if (!off || PointOnAll(every, at, tol, onAll) || PointOnAll(every, predicted, tol, onAll))
                continue;
            FailAt(KWM_ERROR_topology, {v}, KWM_cause_new_edge_c);
        } catch (const Standard_Failure &) {
        }
    }
}

} // namespace kwm
