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
            continue;
        FaceState &gs = St(g);
        gs.changed = true;
        gs.trsf.reset(); // not a rigid motion
        gs.surface = grown;
        m_mod->surfaces.Bind(m_ix->faces(g), grown);
    }
}

} // namespace kwm
