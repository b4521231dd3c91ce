// Bottom's thin strip (74 poles along it), the round patch beside it and the corner patch at its
// end, reshaped together to the two rounds a dragged cylinder makes again along the round patch's
// long sides, stall on angle on every try by keep at twice the step: 1.05 x keep along one round
// on the finer field, 1.47 x along the cylinder the strip lies on in the square frame at pole rows,
// 1.53 x at poles. Its 32 samples an edge leave two pole rows and more between neighbouring
// samples along the strip, free to turn where no sample holds them. On the finer field in the
// plain frame with a sample at each pole row along every edge it meets them. Where every try by
// keep fails, the grown try too, and a member has more pole rows along a side than the samples an
// edge, the group is solved so once more from the patches as read; every check after the solve
// is as before. A group whose pole rows are no more than its samples gains nothing by it and is
// left to the tries before. Failing, it leaves the stalls as it found them, so that the refusal
// is named by the tries before it.
#include "FaceChangeBody.h"

#include <Standard_Failure.hxx>

namespace kwm {

using namespace facechange;

namespace {

// Nodes a side of the field, as the plain try on the finer field has them.
constexpr int kFinerGrid = 10;
// Samples an edge, as the solve by keep lays them, besides the one at each pole row.
constexpr int kSamples = 32;

} // namespace

bool FaceChangeBody::ReshapeByKeepFinerAtPoleRows(const std::vector<int> &group)
{
    if (MostPoleRows(group) <= kSamples)
        return false;
    const StallsAsFound found = StallsNow();
    m_fineGrid = kFinerGrid;
    m_samplesByKeep = kSamples;
    m_poleRows = true;
    m_gathered = true;
    bool done = false;
    try {
        done = SolveGroup(group, false, true, nullptr) || SolveRaisedAtPoleRows(group, m_stall);
    } catch (const Standard_Failure &) {
    }
    m_gathered = false;
    m_poleRows = false;
    m_samplesByKeep = 0;
    m_fineGrid = 0;
    if (!done)
        PutBack(found);
    return done;
}

} // namespace kwm
