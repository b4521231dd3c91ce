// Bottom's thin strip (3 x 74 poles, degree two across) between the rib's side and the cylinder
// under it, with the round patch beside it and the corner patch at its end, solved at each pole
// row where the side moves and the cylinder stays, meets its distances and stalls on angle alone
// along the side: 2.19 to 2.36e-4 rad, within 0.57 to 0.62 of what that edge keeps. Across the
// strip one middle pole row turns its normal along both long edges at once, so turned to the side
// it turns off the cylinder. Where the try at each pole row stalls so along a face outside the
// group, the group is solved once more the same way with its directions of degree below three
// raised to three (the same surfaces, more poles): each long edge then has a pole row of its own
// beside it. Every check after the solve is as before. A stall on distance, or between two
// members, is left to the tries before: Top's foot patches under a rib (3 x 42 poles), stalled so
// between two of them, meet raised with a kink at an outer edge's end that 2048 points find.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <Geom_BSplineSurface.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

bool FaceChangeBody::SolveRaisedAtPoleRows(const std::vector<int> &group, const GroupStall &stall)
{
    if (stall.stage != GroupStall::kStalled || stall.share > 1 || stall.angle <= kTangentAsRead || stall.edge < 0)
        return false;
    const std::vector<int> &across = FacesOfEdge(stall.edge);
    const bool outside = std::any_of(across.begin(), across.end(),
                                     [&](int f) { return std::find(group.begin(), group.end(), f) == group.end(); });
    const bool low = std::any_of(group.begin(), group.end(), [&](int f) {
        const Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[f])));
        return !s.IsNull() && (s->UDegree() < 3 || s->VDegree() < 3);
    });
    return outside && low && SolveGroup(group, true, true, nullptr);
}

} // namespace kwm
