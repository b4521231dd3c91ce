// A patch the change left that gathers no group: its lone try stands as the group's where it
// stalled past its first step, and it gets the retry by keep a gathered group gets; where the lone
// bound cut it short at its first step and the change failed, the change is worked out once more
// with it solved alone as a group.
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

bool FaceChangeBody::LoneCutAtFirstStep(int patch) const
{
    // The lone bound only cuts short a first try so that the patch is tried again with those it
    // meets smoothly. One that meets none is at its last try: its first step is judged as a
    // group's, as a patch solved alone once the patches are gathered.
    const auto &lone = m_loneReshapes[m_freeFormWalls];
    const auto was = lone.find(patch);
    return was != lone.end() && was->second.tried && !was->second.done && was->second.stall.stage == GroupStall::kFirstStep;
}

} // namespace kwm
