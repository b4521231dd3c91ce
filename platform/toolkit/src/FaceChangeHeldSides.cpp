// An edge of a group patch to a face the change leaves, whose ends stay as well, is where it was:
// the patch meets that face there as read. Where a group's solve meets every sample but misses
// between them most along such an edge, it is solved once more with the poles that carry every
// such edge held where they are. Only those poles: the field's nodes beside them stay free, so
// the patch bends as freely as before right up to the edge (held at the field's nodes, the edge's
// row of nodes would hold the poles a span inside as well, and stiffen the patch beside it).
#include "FaceChangeHeldSides.h"

#include "FaceChangeBody.h"

#include <BSplCLib.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <math_Matrix.hxx>

#include <algorithm>
#include <cmath>
#include <set>

namespace kwm {

namespace facechange {

namespace {

// The rows (from 0) of poles along one direction whose basis does not vanish at t.
std::vector<int> RowsAt(const std::vector<double> &flat, int poles, double t)
{
    const int degree = int(flat.size()) - poles - 1;
    if (degree < 1)
        return {};
    TColStd_Array1OfReal knots(flat[0], 1, int(flat.size()));
    math_Matrix basis(1, 1, 1, degree + 1);
    int first = 0;
    if (BSplCLib::EvalBsplineBasis(0, degree + 1, knots, t, first, basis) != 0)
        return {};
    std::vector<int> rows;
    for (int k = 0; k <= degree; ++k)
        if (const int i = first - 1 + k; i >= 0 && i < poles && std::abs(basis(1, k + 1)) > 1e-12)
            rows.push_back(i);
    return rows;
}

} // namespace

int BoxSide(const Patch &P, const Patch::Side &side)
{
    const double su = 1e-9 * std::max(1.0, P.u1 - P.u0), sv = 1e-9 * std::max(1.0, P.v1 - P.v0);
    constexpr int kPoints = 16;
    double lo[2] = {1e100, 1e100}, hi[2] = {-1e100, -1e100};
    for (int i = 0; i <= kPoints; ++i) {
        const gp_Pnt2d q = side.pc->Value(side.first + (side.last - side.first) * i / kPoints);
        lo[0] = std::min(lo[0], q.X());
        hi[0] = std::max(hi[0], q.X());
        lo[1] = std::min(lo[1], q.Y());
        hi[1] = std::max(hi[1], q.Y());
    }
    const bool alongV = hi[0] - lo[0] <= su && lo[1] <= P.v0 + sv && hi[1] >= P.v1 - sv;
    const bool alongU = hi[1] - lo[1] <= sv && lo[0] <= P.u0 + su && hi[0] >= P.u1 - su;
    if (alongV && std::abs(lo[0] - P.u0) <= su)
        return 1;
    if (alongV && std::abs(hi[0] - P.u1) <= su)
        return 2;
    if (alongU && std::abs(lo[1] - P.v0) <= sv)
        return 4;
    if (alongU && std::abs(hi[1] - P.v1) <= sv)
        return 8;
    return 0;
}

void HoldPoles(Patch &P)
{
    P.held.clear();
    if (!P.heldSides)
        return;
    P.held.assign(size_t(P.nu) * P.nv, 0);
    const double at[4] = {P.u0, P.u1, P.v0, P.v1};
    for (int side = 0; side < 4; ++side) {
        if (!(P.heldSides & (1 << side)))
            continue;
        const bool u = side < 2;
        for (int r : RowsAt(u ? P.fu : P.fv, u ? P.nu : P.nv, at[side]))
            for (int k = 0; k < (u ? P.nv : P.nu); ++k)
                P.held[u ? r * P.nv + k : k * P.nv + r] = 1;
    }
}

} // namespace facechange

using namespace facechange;

bool FaceChangeBody::EdgeStays(int edge, const std::set<int> &group) const
{
    const std::vector<int> &faces = FacesOfEdge(edge);
    if (faces.size() != 2 || group.count(faces[0]) == group.count(faces[1]))
        return false;
    const int target = group.count(faces[0]) ? faces[1] : faces[0];
    if (St(target).changed)
        return false;
    TopoDS_Vertex ends[2];
    TopExp::Vertices(TopoDS::Edge(m_ix->edges(edge)), ends[0], ends[1]);
    for (const TopoDS_Vertex &end : ends) {
        const int vi = end.IsNull() ? 0 : m_ix->vertices.FindIndex(end);
        if (vi <= 0)
            return false;
        for (int f : FacesOfVertex(vi))
            if (!group.count(f) && St(f).changed)
                return false;
    }
    return true;
}

bool FaceChangeBody::HoldStayingSides(std::vector<Patch> &patches) const
{
    std::set<int> group;
    for (const Patch &P : patches)
        group.insert(P.face);
    bool any = false;
    for (Patch &P : patches) {
        P.heldSides = 0;
        for (const Patch::Side &side : P.sides)
            if (side.other < 0 && EdgeStays(side.edge, group))
                P.heldSides |= BoxSide(P, side);
        HoldPoles(P);
        any = any || P.heldSides;
    }
    return any;
}

bool FaceChangeBody::SolveGroupHeld(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from)
{
    // Only a solve that met every sample but missed between them most along an edge that stays:
    // a stall at the samples is left to the tries that follow, which free what the held poles
    // would bind.
    if (m_holdStaying || m_stall.stage != GroupStall::kBetweenSamples || m_stall.edge < 0 ||
        !EdgeStays(m_stall.edge, std::set<int>(faces.begin(), faces.end())))
        return false;
    // Where this fails too, the first solve's stall is what the tries after read.
    const GroupStall first = m_stall, closest = m_closest;
    const std::vector<int> againByKeep = m_againByKeep;
    bool went = false;
    {
        struct Holding {
            bool &flag;
            ~Holding() { flag = false; }
        } holding{m_holdStaying};
        m_holdStaying = true;
        went = SolveGroup(faces, raised, byKeep, from);
    }
    if (went)
        return true;
    m_stall = first;
    m_closest = closest;
    m_againByKeep = againByKeep;
    return false;
}

} // namespace kwm
