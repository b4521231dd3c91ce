// The tori at the ends of a cylinder round that spans a gap anew: a slot's rounded end widened
// by a moved wall takes the corner rounds where it meets the top and the bottom along.
#include "FaceChangeBody.h"

#include "FaceChangeGeometry.h"
#include "FaceChangeTools.h"

#include <ElCLib.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <gp_Lin.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

Handle(Geom_ToroidalSurface) FaceChangeBody::CoaxialTorus(int face, const Handle(Geom_CylindricalSurface) &was,
                                                          const Handle(Geom_CylindricalSurface) &now) const
{
    const double d = now->Radius() - was->Radius();
    auto torus = Handle(Geom_ToroidalSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[face])));
    if (St(face).changed || torus.IsNull() || !FaceChangeGeometry::Coaxial(torus->Axis(), was->Axis(), m_tol) ||
        torus->MajorRadius() + d <= m_tol)
        return nullptr;
    gp_Lin axis(now->Axis());
    gp_Ax3 frame = torus->Position();
    frame.SetLocation(ElCLib::Value(ElCLib::Parameter(axis, torus->Location()), axis));
    // Made afresh: setting the major radius refuses one below the tube's.
    return new Geom_ToroidalSurface(frame, torus->MajorRadius() + d, torus->MinorRadius());
}

Handle(Geom_ToroidalSurface) FaceChangeBody::LiftedTorus(int face, const Handle(Geom_CylindricalSurface) &was,
                                                         const Handle(Geom_CylindricalSurface) &now) const
{
    const FaceState &st = St(face);
    auto torus = Handle(Geom_ToroidalSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[face])));
    auto moved = Handle(Geom_ToroidalSurface)::DownCast(Basis(st.surface));
    if (!st.changed || !st.trsf || !OnlyTranslates(*st.trsf) || torus.IsNull() || moved.IsNull() ||
        !FaceChangeGeometry::Coaxial(torus->Axis(), was->Axis(), m_tol))
        return nullptr;
    // Along the axis only: across it the move would say where the torus went instead.
    const gp_Vec t(st.trsf->TranslationPart());
    if (t.Crossed(gp_Vec(was->Axis().Direction())).Magnitude() > m_tol ||
        std::abs(moved->MajorRadius() - torus->MajorRadius()) > m_tol ||
        std::abs(moved->MinorRadius() - torus->MinorRadius()) > m_tol)
        return nullptr;
    const double d = now->Radius() - was->Radius();
    if (moved->MajorRadius() + d <= m_tol)
        return nullptr;
    gp_Lin axis(now->Axis());
    gp_Ax3 frame = moved->Position();
    frame.SetLocation(ElCLib::Value(ElCLib::Parameter(axis, moved->Location()), axis));
    return new Geom_ToroidalSurface(frame, moved->MajorRadius() + d, moved->MinorRadius());
}

void FaceChangeBody::CarryEndTori(int round, const Handle(Geom_Surface) &was)
{
    auto before = Handle(Geom_CylindricalSurface)::DownCast(Basis(was));
    auto now = Handle(Geom_CylindricalSurface)::DownCast(Basis(St(round).surface));
    if (before.IsNull() || now.IsNull())
        return;
    const std::vector<int> unders = RollingUnders(round);
    for (int g : TangentNeighbours(round)) {
        if (std::find(unders.begin(), unders.end(), g) != unders.end())
            continue;
        Handle(Geom_ToroidalSurface) grown = CoaxialTorus(g, before, now);
        if (grown.IsNull())
            grown = LiftedTorus(g, before, now);
        if (grown.IsNull())
            continue;
        FaceState &gs = St(g);
        gs.changed = true;
        gs.trsf.reset(); // not a rigid motion
        gs.surface = grown;
        m_mod->surfaces.Bind(m_ix->faces(g), grown);
        m_mod->faceTransforms.UnBind(m_ix->faces(g)); // a lifted torus's motion no longer holds
    }
}

} // namespace kwm
