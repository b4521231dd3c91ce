// Where a corner of a group of reshaped patches goes: on the new surfaces of every face outside
// the group that meets there. Faces carried by one rigid motion (or left) take it along; where
// they go by different motions, or one was made again (a round rolled or rebuilt as a blend), the
// corner is the point nearest where their motions take it that lies on all of them, so that the
// aims of the edges meeting there ask one point: for faces tangent there, on their new contact
// (where their normals agree), and where contacts cross, at their crossing.
#include "FaceChangeGroupCorners.h"

#include "FaceChangeBody.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeGroupReadings.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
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

bool FaceChangeBody::GroupCorner(int vertex, const std::set<int> &group, gp_Pnt &at) const
{
    const gp_Pnt was = BRep_Tool::Pnt(TopoDS::Vertex(m_ix->vertices(vertex)));
    std::vector<int> outside;
    for (int f : FacesOfVertex(vertex))
        if (!group.count(f) && std::find(outside.begin(), outside.end(), f) == outside.end())
            outside.push_back(f);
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
    // point of a face made again); on the new contact of each two that were tangent there.
    std::vector<Handle(Geom_Surface)> surfaces;
    std::vector<gp_Dir> normals(outside.size());
    std::vector<bool> known(outside.size(), false);
    std::vector<Handle(Geom_Curve)> contacts;
    const double tol = std::max(m_tol, 1e-7);
    const TopoDS_Vertex &v = TopoDS::Vertex(m_ix->vertices(vertex));
    gp_XYZ from(0, 0, 0);
    for (size_t k = 0; k < outside.size(); ++k) {
        const int f = outside[k];
        const FaceState &st = St(f);
        gp_Pnt image = was;
        if (st.trsf)
            image = was.Transformed(*st.trsf);
        else if (!Project(st.surface, was, image))
            return false;
        from += image.XYZ();
        surfaces.push_back(st.surface);
        known[k] = NormalAtVertex(TopoDS::Face(m_ix->faces(f)), SurfaceOfFace(m_ix->oriented[f]), v, normals[k]);
    }
    for (size_t a = 0; a < outside.size(); ++a)
        for (size_t b = a + 1; b < outside.size(); ++b)
            if (known[a] && known[b] && gp_Vec(normals[a]).Crossed(gp_Vec(normals[b])).Magnitude() <= kTangentCorner)
                if (Handle(Geom_Curve) c = TangentContact(Basis(surfaces[a]), Basis(surfaces[b]), tol); !c.IsNull())
                    contacts.push_back(c);
    return PointOnContacts(surfaces, contacts, gp_Pnt(from / double(outside.size())), tol, at);
}

} // namespace kwm
