// Some plain solves meet their aims in a way the second try's checks by keep refuse, and the pass
// by keep takes a reshape found before as found. Such a group is solved once more by keep there,
// as from as read and then held from its first round (see FaceChangeHeldFirstByKeep.cpp); where
// neither fits, the plain reshape stands as found.
// - A corner that ends an edge the change keeps between two faces outside tangent to each other
//   may slide off the curve within their tangent plane; where the plain solve's hold across it
//   fails, its field as it was stands with the corner off the curve, and no vertex there lies on
//   both the patch's edge and the curve (Bottom's floor lowered 1.08: a patch's corner beside the
//   floor cone 1.6e-3 off the cone's edge with the wall, its edge's end 1.16e-4 off the vertex
//   against 3.85e-5).
// - Where a member closes to a point at a corner, the plain solve holds no tangency at that
//   corner's samples, and beside a corner piece's point the edge may turn past what the fold check
//   by keep allows (Bottom's upper floor and a rib's end moved 0.76: 1.61e-4 rad a hundredth of
//   the way along against 3.3e-5 as read, where the solve by keep keeps it).
#include "FaceChangeBody.h"

namespace kwm {

bool FaceChangeBody::RetakenByKeep(const std::vector<int> &group, GroupReshape &found)
{
    if (!m_byKeep || found.againByKeep.empty() || found.againTried)
        return false;
    found.againTried = true;
    const std::vector<int> faces = found.againByKeep;
    bool done = ReshapeByKeepAgain(faces, GroupStall{});
    if (!done) {
        m_gathered = true;
        done = ReshapeByKeepHeldFirst(faces);
        m_gathered = false;
    }
    if (!done)
        return false;
    found.surfaces.clear();
    found.curves.clear();
    FoundReshape(group, found);
    return true;
}

} // namespace kwm
