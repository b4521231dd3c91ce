// A group's patches are each held by a field of a few nodes a side (see FaceChangeReshape.cpp).
// Where a patch runs along two faces that stay tangent to each other at a corner while the rest
// of it moves, its normal must keep both tangencies there and twist a little away from it; the
// coarse field turns the whole corner region with it, and every solve by keep stalls at the same
// angle (Top's foot round beside its boss, a ridge plane moved 0.855: 1.05e-3 rad at that corner
// in each of five tries, distances kept). Where every try by keep fails, the group is solved by
// keep once more in the square frame on a finer field; every check after the solve is as before.
// Only groups no other try fits pay for it.
//
// Where that fails too, the plain solve by keep on a finer field still, from as read and from
// where the plain solve stalled: a round between Bottom's floor and a rib's end dragged across
// its axis (the floor lowered, the rib's end moved along it) leaves six patches beside the rib's
// corner that stall by keep on eight nodes a side, in either frame, at 200 times what their edges
// keep and 2.7e-4 rad past their tangency; on ten the plain solve from the stall meets them.
#include "FaceChangeBody.h"
#include "FaceChangeTools.h"

namespace kwm {

namespace {

// Nodes a side of the square-frame try, and of the plain try after it.
constexpr int kFineGrid = 8;
constexpr int kFinerGrid = 10;

} // namespace

bool FaceChangeBody::ReshapeByKeepFinely(const std::vector<int> &group, const GroupStall &stall)
{
    m_fineGrid = kFineGrid;
    m_poleRows = true;
    const bool done = ReshapeByKeepSquarely(group, stall);
    m_fineGrid = 0;
    m_poleRows = false;
    return done;
}

bool FaceChangeBody::ReshapeByKeepFiner(const std::vector<int> &group, const GroupStall &stall)
{
    m_fineGrid = kFinerGrid;
    const bool done = ReshapeByKeepAgain(group, stall);
    m_fineGrid = 0;
    return done;
}

} // namespace kwm
