// Where a corner of a group of reshaped patches goes: on the new surfaces of every face outside
// the group that meets there. Faces carried by one rigid motion (or left) take it along; where
// they move apart, or one was made again (a round rolled or rebuilt as a blend), the corner is
// the point nearest where their motions take it that lies on all of them (for faces tangent
// there, where their contacts now cross).
#include "FaceChangeGroupCorners.h"

#include "FaceChangeBody.h"
#include "FaceChangeGeometry.h"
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

} // namespace facechange

using namespace facechange;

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
    // point of a face made again).
    std::vector<Handle(Geom_Surface)> surfaces;
    gp_XYZ from(0, 0, 0);
    for (int f : outside) {
        const FaceState &st = St(f);
        gp_Pnt image = was;
        if (st.trsf)
            image = was.Transformed(*st.trsf);
        else if (!Project(st.surface, was, image))
            return false;
        from += image.XYZ();
        surfaces.push_back(st.surface);
    }
    return PointOnAll(surfaces, gp_Pnt(from / double(outside.size())), std::max(m_tol, 1e-7), at);
}

} // namespace kwm
