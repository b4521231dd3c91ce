// A cylinder round spanning the gap between two planar walls that nearly face each other (a
// bar's or a slot's rounded end between walls a degree or two apart) made again across the gap
// the walls now leave: its axis where it was along the walls, moved across to their new
// bisector, its radius the distance to them. A ball of the old radius would have to roll far
// along such walls to fit the new gap (by the change in the gap over the angle between them),
// often farther than the walls reach.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <BRep_Tool.hxx>

#include <cmath>

namespace kwm {

using namespace facechange;

namespace {

// Walls whose normals on the round's side lie within this angle of opposite face each other.
constexpr double kFacing = 0.1;

} // namespace

Handle(Geom_CylindricalSurface) FaceChangeBody::SpanningRound(int round, int under0, int under1) const
{
    auto old = Handle(Geom_CylindricalSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[round])));
    if (old.IsNull())
        return nullptr;
    const gp_Pnt axisAt = old->Location();
    const gp_Vec along(old->Axis().Direction());
    gp_Vec inward[2];
    double reach[2];
    for (int k = 0; k < 2; ++k) {
        const int u = k == 0 ? under0 : under1;
        auto was = Handle(Geom_Plane)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[u])));
        auto now = Handle(Geom_Plane)::DownCast(Basis(St(u).surface));
        if (was.IsNull() || now.IsNull())
            return nullptr;
        const gp_Vec n0(was->Pln().Axis().Direction()), n1(now->Pln().Axis().Direction());
        if (std::abs(n0.Dot(along)) > kParallel || std::abs(n1.Dot(along)) > kParallel)
            return nullptr;
        // The round touched the wall as read, on its side.
        const double off = gp_Vec(was->Location(), axisAt).Dot(n0);
        if (std::abs(std::abs(off) - old->Radius()) > 10 * m_tol)
            return nullptr;
        const double side = off >= 0 ? 1 : -1;
        inward[k] = n1 * side;
        reach[k] = gp_Vec(now->Location(), axisAt).Dot(inward[k]);
    }
    if (inward[0].Dot(inward[1]) > -std::cos(kFacing))
        return nullptr;
    // Across the gap from the old axis to the point as far from both walls.
    gp_Vec across = inward[0] - inward[1];
    const double span = across.Magnitude();
    across /= span;
    const double t = (reach[1] - reach[0]) / span;
    const double radius = reach[0] + t * inward[0].Dot(across);
    if (radius <= m_tol)
        return nullptr;
    gp_Ax3 frame = old->Position();
    frame.SetLocation(axisAt.Translated(across * t));
    return new Geom_CylindricalSurface(frame, radius);
}

bool FaceChangeBody::RollsOffItsWalls(int round, int under0, int under1, const gp_Pnt &at) const
{
    auto old = Handle(Geom_CylindricalSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[round])));
    if (old.IsNull())
        return false;
    const gp_Pnt was = old->Location();
    const gp_Vec along(old->Axis().Direction());
    for (int u : {under0, under1}) {
        auto wall = Handle(Geom_Plane)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[u])));
        if (wall.IsNull())
            continue;
        // Along the wall, across the axis: how far it reaches from the round.
        gp_Vec length = along.Crossed(gp_Vec(wall->Pln().Axis().Direction()));
        if (length.Magnitude() <= kParallel)
            continue;
        length.Normalize();
        double far = 0;
        for (TopExp_Explorer x(m_ix->faces(u), TopAbs_VERTEX); x.More(); x.Next()) {
            const double s = gp_Vec(was, BRep_Tool::Pnt(TopoDS::Vertex(x.Current()))).Dot(length);
            if (std::abs(s) > std::abs(far))
                far = s;
        }
        // Inwards past the far end, or outwards farther than the wall reaches.
        if (std::abs(gp_Vec(was, at).Dot(length)) > std::abs(far))
            return true;
    }
    return false;
}

bool FaceChangeBody::SpanAnew(int moved, int round, int other)
{
    auto old = Handle(Geom_CylindricalSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[round])));
    auto now = Handle(Geom_Plane)::DownCast(Basis(St(moved).surface));
    auto facing = Handle(Geom_Plane)::DownCast(Basis(St(other).surface));
    if (old.IsNull() || now.IsNull() || facing.IsNull())
        return false;
    const bool parallel = facing->Pln().Axis().IsParallel(now->Pln().Axis(), kAngle * 1e3);
    if (St(other).changed) {
        // Both walls moved: a round their motions carry alike goes with them by that motion.
        const std::optional<gp_Vec> v = TranslationOf(moved);
        if (!v)
            return false;
        const gp_Pnt carried = old->Location().Translated(*v);
        if (std::abs(facing->Pln().Distance(carried) - old->Radius()) <= 10 * m_tol)
            return false;
    } else if (parallel) {
        return false; // between parallel walls, one of them moved: FullRound's own case
    }
    Handle(Geom_CylindricalSurface) made = SpanningRound(round, moved, other);
    if (made.IsNull())
        return false;
    Span(round, made, old);
    return true;
}

void FaceChangeBody::Span(int round, const Handle(Geom_Surface) &made, const Handle(Geom_Surface) &was)
{
    FaceState &st = St(round);
    st.changed = true;
    st.trsf.reset(); // not a rigid motion
    st.surface = made;
    m_mod->surfaces.Bind(m_ix->faces(round), made);
    CarryEndTori(round, was);
}

} // namespace kwm
