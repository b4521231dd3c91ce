// Where a group of patches no try fits, the refusal names where its tangency is lost: the edge
// the closest of its tries missed most, with the two faces it joins; where the pass by keep gives
// up at once (a group given up that no retry is for), the edge that group's last try missed most.
// A refusal found earlier in the change (a plain pass that gave the group up and ran into one of
// its edges further on) may name a group a later try did solve.
#include "FaceChangeBody.h"

#include <algorithm>
#include <map>

namespace kwm {

void FaceChangeBody::NoteStall(int edge, double misfit)
{
    m_stall.edge = edge;
    m_stall.misfit = misfit;
    if (edge < 0)
        return;
    NoteEdgeStall();
    const int now = Closeness(m_stall), best = Closeness(m_closest);
    if (m_closest.edge >= 0 && (now > best || (now == best && misfit >= m_closest.misfit)))
        return;
    m_closest.stage = m_stall.stage;
    m_closest.edge = edge;
    m_closest.misfit = misfit;
}

int FaceChangeBody::Closeness(const GroupStall &stall)
{
    // Between samples once met, stalled past the first step, at the first step: the closer first.
    return stall.stage == GroupStall::kBetweenSamples ? 0 : stall.stage == GroupStall::kStalled ? 1 : 2;
}

int FaceChangeBody::MostMissedEdge(const std::set<std::pair<int, int>> &missed)
{
    std::map<int, int> count;
    for (const auto &[edge, unit] : missed)
        ++count[edge];
    int most = -1, times = 0;
    for (const auto &[edge, n] : count)
        if (n > times) {
            most = edge;
            times = n;
        }
    return most;
}

void FaceChangeBody::FailGroup(const GroupStall &stall)
{
    // Where it read no miss, the edge its first aimed step folded at.
    const int edge = stall.edge >= 0 ? stall.edge : stall.foldEdge;
    if (edge < 0)
        Fail(KWM_ERROR_topology, KWM_cause_tangency_lost_c);
    std::vector<TopoDS_Shape> at{m_ix->edges(edge)};
    for (int f : FacesOfEdge(edge))
        at.push_back(m_ix->faces(f));
    try {
        FailAt(KWM_ERROR_topology, at, KWM_cause_tangency_lost_c);
    } catch (const Failure &f) {
        m_groupRefusals.push_back(f.a);
        throw;
    }
}

bool FaceChangeBody::GroupRefusalStands(const Failure &later, const std::exception_ptr &earlier) const
{
    return later.report && std::find(m_groupRefusals.begin(), m_groupRefusals.end(), later.a) != m_groupRefusals.end() &&
           SameRefusal(later, earlier);
}

bool FaceChangeBody::SameRefusal(const Failure &later, const std::exception_ptr &earlier)
{
    if (!later.report)
        return false;
    try {
        std::rethrow_exception(earlier);
    } catch (const Failure &f) {
        const auto cause = [](const Failure &x) { return x.cause ? x.cause : CauseOf(x.code); };
        return f.code == later.code && cause(f) == cause(later);
    } catch (...) {
        return false;
    }
}

bool FaceChangeBody::ByKeepRefusalStands(const Failure &later, const std::exception_ptr &plain) const
{
    // Past the groups, the plain pass ran on with some given up: what it ran into then is no
    // guide to where the change, every group met, fails.
    return GroupRefusalStands(later, plain) || (m_pastGroups && SameRefusal(later, plain));
}

bool FaceChangeBody::OtherReadingNames(const Failure &other, const std::exception_ptr &walls)
{
    try {
        std::rethrow_exception(walls);
    } catch (const Failure &f) {
        return !f.report && SameRefusal(other, walls);
    } catch (...) {
        return false;
    }
}

void FaceChangeBody::NoteGivenUp(const GroupStall &stall)
{
    if (m_givenUp.edge < 0)
        m_givenUp = stall;
}

FaceChangeBody::GroupStall FaceChangeBody::LoneStall(int patch) const
{
    const auto &lone = m_loneReshapes[m_freeFormWalls];
    const auto was = lone.find(patch);
    return was != lone.end() && was->second.tried ? was->second.stall : GroupStall{};
}

void FaceChangeBody::FailGivenUp(bool lost, const std::vector<std::pair<std::vector<int>, GroupStall>> &stalled)
{
    // A group given up leaves the change no retry; else the first stalled group that is none for.
    GroupStall at = lost ? m_givenUp : GroupStall{};
    if (!lost)
        for (const auto &[group, stall] : stalled)
            if (!RetryByKeep(stall)) {
                at = stall;
                break;
            }
    m_givenUp = {};
    FailGroup(at);
}

} // namespace kwm
