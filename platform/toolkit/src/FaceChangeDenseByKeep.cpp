// A group solved by keep holds each edge's tangency at its samples only, across and along the
// edge. Beside a corner the patch's normal can still twist between samples, and the solve then
// stalls with every distance kept and a few samples turned just past what they kept as read (Top's
// boss round patches, moved across the boss's axis: 1.4e-4 rad against 1e-4 at 32 samples an
// edge). Such a group is solved once more by keep from the patches as read on more samples an
// edge; every check after the solve is as before. Only groups that stall so pay for it, so that
// groups that meet their neighbours at 32 samples keep the reshape found there.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <Standard_Failure.hxx>

namespace kwm {

using namespace facechange;

namespace {

// How far past the tangency it keeps a stall may turn and still be taken for a twist between
// samples (farther, the patch asks more than the samples' spacing).
constexpr double kJustPast = 4;

} // namespace

bool FaceChangeBody::TwistedAtSamples(const GroupStall &byKeep)
{
    return byKeep.stage == GroupStall::kStalled && byKeep.share <= 1 && byKeep.angle > kTangentAsRead &&
           byKeep.angle < kJustPast * kTangentAsRead;
}

bool FaceChangeBody::ReshapeByKeepDensely(const std::vector<int> &faces)
{
    m_denseByKeep = true;
    bool done = false;
    try {
        done = ReshapeGroup(faces, false, true);
    } catch (const Standard_Failure &) {
    }
    m_denseByKeep = false;
    return done;
}

} // namespace kwm
