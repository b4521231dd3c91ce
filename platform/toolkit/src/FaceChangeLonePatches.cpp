// A patch the change left that gathers no group: its lone try stands as the group's where it
// stalled past its first step, and it gets the retry by keep a gathered group gets.
#include "FaceChangeBody.h"

namespace kwm {

bool FaceChangeBody::LoneTryStands(int patch, GroupStall &stall) const
{
    const auto &lone = m_loneReshapes[m_freeFormWalls];
    const auto was = lone.find(patch);
    if (was == lone.end() || !was->second.tried)
        return false;
    // Past its first step the lone bound no longer counts: solved as a group, the patch would
    // stop the same way. Cut short at its first step (or before it), it is given up as before.
    if (!RetryByKeep(was->second.stall))
        return false;
    stall = was->second.stall;
    return true;
}

} // namespace kwm
