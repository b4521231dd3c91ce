// A group of several patches whose plain first step missed, retried by keep. The plain solve
// gives a group up at once where its first step misses by more than a tenth of the motion; a
// lone patch so is past help, but a group's fields, tied along their shared edges, weigh their
// rows otherwise by keep. Bottom's strip group (the thin strip between the rib's side and the
// cylinder it lies on, the round patch and the corner patch at its ends) misses its plain first
// step by 0.10 to 0.24 (against 0.08 to 0.11) at twice the step where the rib's side goes 1.08
// out with the rounds at the strip's ends, the cylinder staying; by keep it meets them. Left
// out of the retry, it kept every other group from theirs and the change was refused.
#include "FaceChangeBody.h"

namespace kwm {

bool FaceChangeBody::RetryGroupByKeep(const std::vector<int> &group, const GroupStall &stall) const
{
    return RetryByKeep(stall) || (group.size() > 1 && stall.stage == GroupStall::kFirstStep);
}

} // namespace kwm
