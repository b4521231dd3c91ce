// A group's patches are each held by a field of a few nodes a side (see FaceChangeReshape.cpp).
// Where a patch runs along two faces that stay tangent to each other at a corner while the rest
// of it moves, its normal must keep both tangencies there and twist a little away from it; the
// coarse field turns the whole corner region with it, and every solve by keep stalls at the same
// angle (Top's foot round beside its boss, a ridge plane moved 0.855: 1.05e-3 rad at that corner
// in each of five tries, distances kept). Where every try by keep fails, the group is solved by
// keep once more in the square frame on a finer field; every check after the solve is as before.
// Only groups no other try fits pay for it.
#include "FaceChangeBody.h"
#include "FaceChangeTools.h"

namespace kwm {

bool FaceChangeBody::ReshapeByKeepFinely(const std::vector<int> &group, const GroupStall &stall)
{
    m_fineByKeep = true;
    const bool done = ReshapeByKeepSquarely(group, stall);
    m_fineByKeep = false;
    return done;
}

} // namespace kwm
