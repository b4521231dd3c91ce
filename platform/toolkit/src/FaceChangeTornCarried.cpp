// Which patches the followers carried are taken back into the reshape: one carried by a
// translation that tears it off a smooth neighbour (a round or a corner that stays) keeps no
// edge there as carried, so it is reshaped between its neighbours as a patch they left is.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopoDS.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

bool FaceChangeBody::CarriedPatch(int face) const
{
    const FaceState &st = St(face);
    return st.changed && st.trsf && st.trsf->Form() == gp_Translation && !m_unshapeable.count(face) &&
           Basis(SurfaceOfFace(m_ix->oriented[face]))->DynamicType() == STANDARD_TYPE(Geom_BSplineSurface) &&
           !Asked(face);
}

bool FaceChangeBody::TornCarried(int face) const
{
    if (!CarriedPatch(face) || RoundCarriedWhole(face))
        return false;
    const FaceState &st = St(face);
    for (int e : m_ix->faceEdges[face]) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        if (BRep_Tool::Degenerated(edge) || !Smooth(e))
            continue;
        const gp_Pnt mid = EdgeMid(edge).Transformed(*st.trsf);
        for (int g : FacesOfEdge(e))
            if (g != face && Distance(St(g).surface, mid) > Carried(std::max(m_tol, 1e-7), edge))
                return true;
    }
    return false;
}

} // namespace kwm
