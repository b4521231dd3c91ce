// The grown try draws in the patch across the edge the closest try missed most along. Bottom's
// thin strip and the round patch beside it, reshaped to the two rounds a dragged cylinder makes
// again along the round patch's long sides, miss closest along those rounds at twice the step,
// while the edge to the corner patch at the strip's end (left by the change, its tangent plane
// held as read) is where other tries missed: there is no patch across the closest miss, and
// the one across that edge is the one to draw in. Where the closest names none, the patch drawn
// in is the one across the edge of the closest stall, of every try of the group, that has one.
// Only stalls past their first step count (one at its first step says the aims ask too much, not
// that a patch beside must turn). Drawn in so, the grown group solved held first may stall past
// its first step on angle along the strip's 74 poles, as the tries at poles have it (see
// FaceChangePolesByKeep.cpp): it is then solved by keep once more at its poles, from the patches
// as read. Not where the closest try named the patch: there the grown group solved at its poles
// meets every check, yet the change at twice the step lies off the trend of its first steps (on
// another of Bottom's thin strips, 1.2% off), a shape the steps before it do not lead to. Every
// check after the solve is as before.
#include "FaceChangeBody.h"

#include <Standard_Failure.hxx>

namespace kwm {

void FaceChangeBody::NoteEdgeStall()
{
    GroupStall noted;
    noted.stage = m_stall.stage;
    noted.edge = m_stall.edge;
    noted.misfit = m_stall.misfit;
    m_stallsNoted.push_back(noted);
}

FaceChangeBody::StallsAsFound FaceChangeBody::StallsNow() const
{
    return {m_closest, m_stall, m_stallsNoted, m_againByKeep};
}

void FaceChangeBody::PutBack(const StallsAsFound &found)
{
    m_closest = found.closest;
    m_stall = found.stall;
    m_stallsNoted = found.noted;
    m_againByKeep = found.againByKeep;
}

int FaceChangeBody::PatchMissedAcrossAny(const std::vector<int> &group) const
{
    const GroupStall *best = nullptr;
    int across = -1;
    for (const GroupStall &s : m_stallsNoted) {
        if (!RetryByKeep(s) || (best && (Closeness(s) > Closeness(*best) || (Closeness(s) == Closeness(*best) && s.misfit >= best->misfit))))
            continue;
        if (const int g = PatchMissedAcross(s, group); g >= 0) {
            best = &s;
            across = g;
        }
    }
    return across;
}

bool FaceChangeBody::SolveGrownAtPoles(const std::vector<int> &grown)
{
    const int samples = SamplesAtPoles(grown);
    if (samples == 0)
        return false;
    m_samplesByKeep = samples;
    bool done = false;
    try {
        done = SolveGroup(grown, false, true, nullptr);
    } catch (const Standard_Failure &) {
    }
    m_samplesByKeep = 0;
    return done;
}

} // namespace kwm
