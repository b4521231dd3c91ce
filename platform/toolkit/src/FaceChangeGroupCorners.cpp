// Where a corner of a group of reshaped patches goes: on the new surfaces of every face outside
// the group that meets there. Faces carried by one rigid motion (or left) take it along; where
// they go by different motions, or one was made again (a round rolled or rebuilt as a blend), the
// corner is the point nearest where their motions take it that lies on all of them, so that the
// aims of the edges meeting there ask one point: for faces tangent there, on their new contact
// (where their normals agree), and where contacts cross, at their crossing; where a pair touches
// along no contact known in closed form (a fillet and a free-form round on one face), where every
// such pair still touches.
#include "FaceChangeGroupCorners.h"

#include "FaceChangeBody.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeGroupReadings.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_XY.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kwm {

namespace facechange {

namespace {

// Steps towards the point on every surface: each halves what a tangent pair misses by, so this
// many take a miss of the motion's size well below the tolerance.
constexpr int kCornerSteps = 80;
// Faces whose normals at a corner part by no more than this were tangent there (what a file's
// smooth edges keep, with a margin).
constexpr double kTangentCorner = 10 * kTangentAsRead;

} // namespace

bool PointOnAll(const std::vector<Handle(Geom_Surface)> &surfaces, const gp_Pnt &from, double tolerance, gp_Pnt &at)
{
    // Least-squares steps onto every surface; surfaces tangent there ask the same normal, and the
    // small weight held on each step keeps the point where it was along the curve they share.
    // Steps until every surface is a tenth of the tolerance near, or (failing that, in as many
    // steps) half of it; otherwise there is no such point.
    gp_XYZ x = from.XYZ();
    double best = INFINITY;
    at = from;
    for (int step = 0; step < kCornerSteps; ++step) {
        math_Matrix normal(1, 3, 1, 3, 0.0);
        math_Vector rhs(1, 3, 0.0);
        double worst = 0;
        for (const Handle(Geom_Surface) &s : surfaces) {
            gp_Pnt q;
            double u = 0, v = 0;
            if (!Project(s, gp_Pnt(x), q, &u, &v))
                return false;
            gp_Pnt p;
            gp_Vec su, sv;
            s->D1(u, v, p, su, sv);
            const gp_Vec m = su.Crossed(sv);
            if (m.Magnitude() <= 1e-300)
                return false;
            const gp_XYZ n = m.Normalized().XYZ();
            const double d = n.Dot(q.XYZ() - x);
            worst = std::max(worst, q.Distance(gp_Pnt(x)));
            for (int r = 0; r < 3; ++r) {
                rhs(r + 1) += n.Coord(r + 1) * d;
                for (int c = 0; c < 3; ++c)
                    normal(r + 1, c + 1) += n.Coord(r + 1) * n.Coord(c + 1);
            }
        }
        if (worst < best) {
            best = worst;
            at = gp_Pnt(x);
        }
        if (worst <= 0.1 * tolerance)
            return true;
        for (int r = 1; r <= 3; ++r)
            normal(r, r) += 1e-9 * double(surfaces.size());
        math_Gauss solve(normal);
        if (!solve.IsDone())
            return false;
        math_Vector dx(1, 3);
        solve.Solve(rhs, dx);
        x += gp_XYZ(dx(1), dx(2), dx(3));
    }
    return best <= 0.5 * tolerance;
}

namespace {

// Sweeps of projections onto each contact in turn: where two cross at an angle each sweep takes
// a good share off the distance to their crossing.
constexpr int kContactSweeps = 60;

// From p, onto each contact in turn until the point stays; false where a contact has no foot.
bool OntoContacts(const std::vector<Handle(Geom_Curve)> &contacts, gp_Pnt &p)
{
    for (int sweep = 0; sweep < kContactSweeps; ++sweep) {
        const gp_Pnt was = p;
        for (const Handle(Geom_Curve) &c : contacts) {
            double t = 0, d = 0;
            if (!ProjectOnCurve(c, p, t, d))
                return false;
            p = c->Value(t);
        }
        if (p.Distance(was) <= 1e-13 * (1 + p.XYZ().Modulus()))
            break;
    }
    return true;
}

bool OnAll(const std::vector<Handle(Geom_Surface)> &surfaces, const gp_Pnt &p, double tolerance)
{
    return std::all_of(surfaces.begin(), surfaces.end(),
                       [&](const Handle(Geom_Surface) &s) { return Distance(s, p) <= 0.5 * tolerance; });
}

} // namespace

bool PointOnContacts(const std::vector<Handle(Geom_Surface)> &surfaces, const std::vector<Handle(Geom_Curve)> &contacts,
                     const gp_Pnt &from, double tolerance, gp_Pnt &at)
{
    if (contacts.empty())
        return PointOnAll(surfaces, from, tolerance, at);
    // Onto the contacts first (along them, where from lies), then onto every surface (a face
    // crossing them), and back onto the contacts, which such a step leaves only to second order.
    gp_Pnt p = from;
    if (!OntoContacts(contacts, p))
        return PointOnAll(surfaces, from, tolerance, at);
    for (int pass = 0; pass < 4; ++pass) {
        if (OnAll(surfaces, p, tolerance)) {
            at = p;
            return true;
        }
        gp_Pnt q;
        if (!PointOnAll(surfaces, p, tolerance, q) || !OntoContacts(contacts, q))
            break;
        p = q;
    }
    // No point on the contacts within the tolerance of every surface: as near as the surfaces
    // alone give.
    return PointOnAll(surfaces, from, tolerance, at);
}

namespace {

// Steps of the search for a point where surfaces touch: each of Newton's kind, so a few take a
// start a motion's size away to the point, and the rest to the residuals' floor.
constexpr int kTouchSteps = 40;

// At x, each surface's signed distance along its normal at its nearest point, and for each pair
// that touches, the difference of their normals (faced alike) times a length: all nothing only
// where x lies on every surface and the pairs touch there. Each nearest point's parameters are
// kept for the next call.
bool TouchResiduals(const std::vector<Handle(Geom_Surface)> &surfaces, const std::vector<std::pair<int, int>> &pairs,
                    double length, const gp_XYZ &x, std::vector<gp_XY> &uv, std::vector<double> &r)
{
    std::vector<gp_Dir> n(surfaces.size());
    r.clear();
    for (size_t k = 0; k < surfaces.size(); ++k) {
        double u = uv[k].X(), v = uv[k].Y();
        gp_Pnt q;
        if (!Nearest(surfaces[k], gp_Pnt(x), u, v, q, n[k]))
            return false;
        uv[k].SetCoord(u, v);
        r.push_back(n[k].XYZ().Dot(x - q.XYZ()));
    }
    for (const auto &[a, b] : pairs) {
        const gp_XYZ nb = (n[a].Dot(n[b]) < 0 ? n[b].Reversed() : n[b]).XYZ();
        const gp_XYZ d = (n[a].XYZ() - nb) * length;
        r.insert(r.end(), {d.X(), d.Y(), d.Z()});
    }
    return true;
}

} // namespace

bool PointOfTouch(const std::vector<Handle(Geom_Surface)> &surfaces, const std::vector<std::pair<int, int>> &pairs,
                  const gp_Pnt &from, double tolerance, gp_Pnt &at, double gap, double angle)
{
    // Damped Gauss-Newton steps on the residuals, their derivatives by differences.
    std::vector<gp_XY> uv(surfaces.size());
    for (size_t k = 0; k < surfaces.size(); ++k) {
        gp_Pnt q;
        double u = 0, v = 0;
        if (!Project(surfaces[k], from, q, &u, &v))
            return false;
        uv[k].SetCoord(u, v);
    }
    const double length = 1; // a normal's difference weighs as a distance over a millimetre
    const double h = 1e-7 * (1 + from.XYZ().Modulus());
    gp_XYZ x = from.XYZ();
    std::vector<double> r, rh;
    if (!TouchResiduals(surfaces, pairs, length, x, uv, r))
        return false;
    auto norm = [](const std::vector<double> &v) {
        double s = 0;
        for (double e : v)
            s += e * e;
        return s;
    };
    auto met = [&](const std::vector<double> &v) {
        for (size_t k = 0; k < v.size(); ++k)
            if (std::abs(v[k]) > (k < surfaces.size() ? std::max(0.1 * tolerance, gap) : (kTouchAngle + angle) * length))
                return false;
        return true;
    };
    // On until no step does better (the residuals at their floor), then judged.
    double damping = 1e-6;
    for (int step = 0; step < kTouchSteps && norm(r) > 0; ++step) {
        std::vector<gp_XYZ> J(r.size());
        for (int c = 1; c <= 3; ++c) {
            gp_XYZ xh = x;
            xh.SetCoord(c, xh.Coord(c) + h);
            std::vector<gp_XY> uvh = uv;
            if (!TouchResiduals(surfaces, pairs, length, xh, uvh, rh) || rh.size() != r.size())
                return false;
            for (size_t k = 0; k < r.size(); ++k)
                J[k].SetCoord(c, (rh[k] - r[k]) / h);
        }
        bool better = false;
        for (int attempt = 0; attempt < 8 && !better; ++attempt, damping *= 10) {
            math_Matrix normal(1, 3, 1, 3, 0.0);
            math_Vector rhs(1, 3, 0.0);
            for (size_t k = 0; k < r.size(); ++k)
                for (int a = 1; a <= 3; ++a) {
                    rhs(a) -= J[k].Coord(a) * r[k];
                    for (int b = 1; b <= 3; ++b)
                        normal(a, b) += J[k].Coord(a) * J[k].Coord(b);
                }
            const double scale = std::max({normal(1, 1), normal(2, 2), normal(3, 3), 1e-300});
            for (int a = 1; a <= 3; ++a)
                normal(a, a) += damping * scale;
            math_Gauss solve(normal);
            if (!solve.IsDone())
                continue;
            math_Vector dx(1, 3);
            solve.Solve(rhs, dx);
            const gp_XYZ next = x + gp_XYZ(dx(1), dx(2), dx(3));
            std::vector<gp_XY> uvn = uv;
            if (TouchResiduals(surfaces, pairs, length, next, uvn, rh) && norm(rh) < norm(r)) {
                x = next;
                uv = uvn;
                r = rh;
                better = true;
            }
        }
        if (!better)
            break;
        damping = std::max(damping / 100, 1e-12);
    }
    if (!met(r))
        return false;
    at = gp_Pnt(x);
    return true;
}

gp_Pnt HeldAt(HeldCorner &h, const gp_Pnt &at, double tolerance)
{
    if (h.faces.open && h.touch == 0)
        h.touch = TouchOf(h.faces, at, tolerance, h.touchAt) ? 1 : -1;
    if (h.touch > 0)
        return h.touchAt;
    gp_Pnt p;
    if (!h.lost && PointOnContacts(h.faces.surfaces, h.faces.contacts, at, tolerance, p))
        return p;
    h.lost = true;
    return h.first;
}

} // namespace facechange

using namespace facechange;

bool FaceChangeBody::CornerToPlace(int vertex, const std::set<int> &group) const
{
    const FaceState *first = nullptr;
    for (int f : FacesOfVertex(vertex)) {
        if (group.count(f))
            continue;
        const FaceState &st = St(f);
        if (!st.trsf)
            return true;
        if (!first)
            first = &st;
        else if (!FaceChangeGeometry::SameTransform(*st.trsf, *first->trsf))
            return true;
    }
    return false;
}

bool FaceChangeBody::SlidCorner(int vertex, int a, int b, const gp_Dir &normal) const
{
    if (vertex <= 0 || !St(a).trsf || !St(b).trsf)
        return false;
    const TopoDS_Vertex &v = TopoDS::Vertex(m_ix->vertices(vertex));
    return !CarriedApart(BRep_Tool::Pnt(v), normal, *St(a).trsf, *St(b).trsf, St(a).surface, St(b).surface,
                         std::max(m_tol, 1e-7), BRep_Tool::Tolerance(v));
}

std::vector<int> FaceChangeBody::FacesOutsideAt(int vertex, const std::set<int> &group) const
{
    std::vector<int> outside;
    for (int f : FacesOfVertex(vertex))
        if (!group.count(f) && std::find(outside.begin(), outside.end(), f) == outside.end())
            outside.push_back(f);
    return outside;
}

std::vector<KeptCurve> FaceChangeBody::KeptCurvesAt(int vertex, const std::set<int> &group) const
{
    std::vector<KeptCurve> kept;
    for (int e : EdgesOfVertex(vertex)) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        const std::vector<int> &fs = FacesOfEdge(e);
        if (BRep_Tool::Degenerated(edge) || fs.empty() || fs.size() > 2 || (fs.size() == 2 && fs[0] == fs[1]) ||
            std::any_of(fs.begin(), fs.end(), [&](int f) { return group.count(f) > 0; }))
            continue;
        double first = 0, last = 0;
        Handle(Geom_Curve) c;
        if (fs.size() == 1)
            c = SeamCurveOf(e);
        else if (!St(fs[0]).changed && !St(fs[1]).changed)
            c = BRep_Tool::Curve(edge, first, last);
        else
            c = NewContactOf(e);
        if (c.IsNull())
            continue;
        // As the edges' ranges judge its ends: the change's tolerance on a curve, or the edge's
        // or its vertices' own where larger.
        double tolerance = Carried(std::max(10 * m_tol, 1e-7), edge);
        for (TopExp_Explorer x(edge, TopAbs_VERTEX); x.More(); x.Next())
            tolerance = Carried(tolerance, x.Current());
        // A seam that may turn about its face's new axis (TurnSeams) is held as a curve, but a
        // corner left off it does not stop the group.
        kept.push_back({c, tolerance, fs.size() == 1 && !SeamMayTurn(e)});
    }
    return kept;
}

CornerFaces FaceChangeBody::CornerFacesAt(int vertex, const std::set<int> &group) const
{
    const std::vector<int> outside = FacesOutsideAt(vertex, group);
    CornerFaces out;
    std::vector<gp_Dir> normals(outside.size());
    std::vector<bool> known(outside.size(), false);
    const double tol = std::max(m_tol, 1e-7);
    const TopoDS_Vertex &v = TopoDS::Vertex(m_ix->vertices(vertex));
    for (size_t k = 0; k < outside.size(); ++k) {
        const int f = outside[k];
        out.surfaces.push_back(St(f).surface);
        known[k] = NormalAtVertex(TopoDS::Face(m_ix->faces(f)), SurfaceOfFace(m_ix->oriented[f]), v, normals[k]);
    }
    for (size_t a = 0; a < outside.size(); ++a)
        for (size_t b = a + 1; b < outside.size(); ++b)
            if (known[a] && known[b] && gp_Vec(normals[a]).Crossed(gp_Vec(normals[b])).Magnitude() <= kTangentCorner) {
                out.touching.emplace_back(int(a), int(b));
                if (Handle(Geom_Curve) c = TangentContact(Basis(out.surfaces[a]), Basis(out.surfaces[b]), tol); !c.IsNull())
                    out.contacts.push_back(c);
                else
                    out.open = true;
            }
    if (out.open)
        TouchAllowances(vertex, group, out);
    return out;
}

bool facechange::OnCornerFaces(const CornerFaces &faces, const gp_Pnt &from, double tolerance, gp_Pnt &at)
{
    // Where a pair touches along no contact known in closed form (a free-form round), the point
    // where every such pair still touches, if there is one near.
    if (faces.open && TouchOf(faces, from, tolerance, at))
        return true;
    return PointOnContacts(faces.surfaces, faces.contacts, from, tolerance, at);
}

bool FaceChangeBody::GroupCorner(int vertex, const std::set<int> &group, gp_Pnt &at) const
{
    const gp_Pnt was = BRep_Tool::Pnt(TopoDS::Vertex(m_ix->vertices(vertex)));
    const std::vector<int> outside = FacesOutsideAt(vertex, group);
    at = was;
    if (outside.empty())
        return true;
    // One rigid motion for all: the corner goes with it.
    const FaceState &first = St(outside[0]);
    const bool one = std::all_of(outside.begin(), outside.end(), [&](int f) {
        const FaceState &st = St(f);
        return st.trsf && first.trsf && FaceChangeGeometry::SameTransform(*st.trsf, *first.trsf);
    });
    if (one) {
        at = was.Transformed(*first.trsf);
        return true;
    }
    // Otherwise on every new surface, from the mean of where the motions take it (the nearest
    // point of a face made again), or failing that from each of those places; on the new contact
    // of each two that were tangent there.
    std::vector<gp_Pnt> images;
    for (int f : outside) {
        const FaceState &st = St(f);
        gp_Pnt image = was;
        if (st.trsf)
            image = was.Transformed(*st.trsf);
        else if (!Project(st.surface, was, image))
            return false;
        images.push_back(image);
    }
    return OnCornerFacesFrom(CornerFacesAt(vertex, group), images, std::max(m_tol, 1e-7), at);
}

} // namespace kwm
