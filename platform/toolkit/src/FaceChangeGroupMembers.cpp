// Which faces a group of reshaped patches takes in beyond the patches left beside the change and
// those the followers carried: a patch the change leaves, met across a smooth edge, that a
// neighbour tangent to it at a corner of the group is carried away from. Left out, no reshape of
// the group keeps both at that corner; taken in, it is reshaped to follow.
#include "FaceChangeGroupMembers.h"

#include "FaceChangeBody.h"
#include "FaceChangeGroupReadings.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace kwm {

namespace facechange {

namespace {

// A side row of poles no wider than this share of the patch's widest side row lies at one point.
constexpr double kOnePoint = 1e-6;
// A derivative no longer than this share of the other: the surface nearly closes to a point there.
constexpr double kClosing = 1e-4;

} // namespace

bool NormalsAgreeAsRead(const std::vector<std::pair<double, double>> &readings, double widest)
{
    return std::all_of(readings.begin(), readings.end(), [&](const std::pair<double, double> &r) {
        return r.first * std::min(r.second, widest) <= kTangentAsRead * widest;
    });
}

bool NearlyClosing(const gp_Vec &su, const gp_Vec &sv)
{
    const double a = su.Magnitude(), b = sv.Magnitude();
    return std::min(a, b) <= kClosing * std::max(a, b);
}

std::vector<int> PolesMovingAsOne(const std::vector<gp_Pnt> &poles, int nu, int nv)
{
    if (nu < 2 || nv < 2 || poles.size() != size_t(nu) * size_t(nv))
        return {};
    // The side rows: along v at i = 0 and nu - 1, along u at j = 0 and nv - 1.
    auto pole = [&](bool alongV, int at, int k) -> const gp_Pnt & {
        return alongV ? poles[size_t(at) * nv + k] : poles[size_t(k) * nv + at];
    };
    auto spread = [&](bool alongV, int at) {
        const int n = alongV ? nv : nu;
        Bnd_Box box;
        for (int k = 0; k < n; ++k)
            box.Add(pole(alongV, at, k));
        return std::sqrt(box.SquareExtent());
    };
    const std::pair<bool, int> rows[] = {{true, 0}, {true, nu - 1}, {false, 0}, {false, nv - 1}};
    double widest = 0;
    for (const auto &[alongV, at] : rows)
        widest = std::max(widest, spread(alongV, at));
    std::vector<int> as;
    for (const auto &[alongV, at] : rows) {
        if (!(widest > 0) || spread(alongV, at) > kOnePoint * widest)
            continue;
        if (as.empty()) {
            as.resize(size_t(nu) * nv);
            for (size_t k = 0; k < as.size(); ++k)
                as[k] = int(k);
        }
        const int n = alongV ? nv : nu;
        const int middle = alongV ? at * nv + n / 2 : (n / 2) * nv + at;
        for (int k = 0; k < n; ++k)
            as[alongV ? size_t(at) * nv + k : size_t(k) * nv + at] = middle;
    }
    return as;
}

} // namespace facechange

using namespace facechange;

std::vector<int> FaceChangeBody::PatchesCarriedApartFrom(const std::vector<int> &group) const
{
    const std::set<int> in(group.begin(), group.end());
    std::set<int> asked;
    for (const FaceOp &op : m_ops)
        asked.insert(op.index);
    // A patch the change leaves as it is and may reshape.
    auto left = [&](int f) {
        return !St(f).changed && !asked.count(f) && !m_unshapeable.count(f) &&
               Basis(SurfaceOfFace(m_ix->oriented[f]))->DynamicType() == STANDARD_TYPE(Geom_BSplineSurface);
    };
    // At each corner of a member, the faces outside the group it meets across smooth edges ending
    // there, carried rigidly (or left): tangent to it, so to each other.
    const double near = std::max(m_tol, 1e-7);
    std::vector<int> out;
    for (int p : group) {
        std::map<int, std::vector<int>> at; // vertex index -> faces outside
        for (int e : m_ix->faceEdges[p]) {
            const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
            if (BRep_Tool::Degenerated(edge) || !Smooth(e))
                continue;
            for (int h : FacesOfEdge(e)) {
                if (in.count(h) || !St(h).trsf)
                    continue;
                TopoDS_Vertex ends[2];
                TopExp::Vertices(edge, ends[0], ends[1]);
                for (const TopoDS_Vertex &v : ends)
                    if (const int vi = m_ix->vertices.FindIndex(v); vi > 0) {
                        std::vector<int> &list = at[vi];
                        if (std::find(list.begin(), list.end(), h) == list.end())
                            list.push_back(h);
                    }
            }
        }
        // Two whose motions part along the member's normal there: the one the change leaves is
        // taken in.
        for (const auto &[vi, list] : at) {
            const TopoDS_Vertex &vertex = TopoDS::Vertex(m_ix->vertices(vi));
            gp_Dir n;
            if (list.size() < 2 || !NormalAtVertex(TopoDS::Face(m_ix->faces(p)), SurfaceOfFace(m_ix->oriented[p]), vertex, n))
                continue;
            const gp_Pnt v = BRep_Tool::Pnt(vertex);
            for (size_t a = 0; a < list.size(); ++a)
                for (size_t b = a + 1; b < list.size(); ++b) {
                    const int fa = list[a], fb = list[b];
                    const gp_Vec apart(v.Transformed(*St(fa).trsf), v.Transformed(*St(fb).trsf));
                    if (std::abs(apart.Dot(gp_Vec(n))) <= near)
                        continue;
                    for (int f : {fa, fb})
                        if (left(f) && std::find(out.begin(), out.end(), f) == out.end())
                            out.push_back(f);
                }
        }
    }
    return out;
}

bool FaceChangeBody::ClosesToAPoint(int face, int vertex) const
{
    for (int e : m_ix->faceEdges[face]) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        if (!BRep_Tool::Degenerated(edge))
            continue;
        if (vertex <= 0)
            return true;
        TopoDS_Vertex ends[2];
        TopExp::Vertices(edge, ends[0], ends[1]);
        for (const TopoDS_Vertex &v : ends)
            if (m_ix->vertices.FindIndex(v) == vertex)
                return true;
    }
    return false;
}

bool FaceChangeBody::PointOfAMember(int vertex, const std::vector<int> &group) const
{
    return vertex > 0 && std::any_of(group.begin(), group.end(), [&](int f) { return ClosesToAPoint(f, vertex); });
}

std::vector<int> FaceChangeBody::WithoutStillMembers(const std::vector<int> &group) const
{
    const std::set<int> in(group.begin(), group.end());
    std::vector<int> moving;
    for (int g : group) {
        bool still = !St(g).changed;
        for (int e : m_ix->faceEdges[g])
            for (int h : FacesOfEdge(e))
                still = still && (in.count(h) || !St(h).changed);
        if (!still)
            moving.push_back(g);
    }
    return moving.size() < group.size() ? moving : std::vector<int>();
}

} // namespace kwm
