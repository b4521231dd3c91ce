// A plane piece on the level of a moved plane (its other side: the underside of a post that
// overhangs a round below the moved top) goes along with a round that follows the moved plane.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <TopoDS.hxx>

namespace kwm {

using namespace facechange;

bool FaceChangeBody::OnMovedLevel(int moved, int round, int piece, const std::function<bool(int)> &stays) const
{
    if (St(piece).changed)
        return false;
    auto level = As<Geom_Plane>(Basis(SurfaceOfFace(m_ix->oriented[moved])));
    auto own = As<Geom_Plane>(Basis(SurfaceOfFace(m_ix->oriented[piece])));
    if (level.IsNull() || own.IsNull() || !level->Pln().Axis().IsParallel(own->Pln().Axis(), kParallel) ||
        level->Pln().Distance(own->Pln().Location()) > m_tol)
        return false;
    // Its edges with faces other than the round slide along faces the motion leaves as they are
    // (or that change anyway): carried, the piece meets them as it met them.
    bool slides = true;
    ForEachEdge(m_ix->faces(piece), [&](const TopoDS_Edge &e) {
        if (BRep_Tool::Degenerated(e))
            return;
        for (int h : FacesOfEdge(m_ix->edges.FindIndex(e)))
            if (h != piece && h != round && h != moved && !St(h).changed && !stays(h))
                slides = false;
    });
    return slides;
}

} // namespace kwm
