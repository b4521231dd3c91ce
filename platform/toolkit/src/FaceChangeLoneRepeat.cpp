// A lone patch cut short at its first step is solved as a group when the change is worked out once
// more (see LoneCutAtFirstStep). Where the first working out had one reading, whose only solves
// were lone tries none of which met, no group solved before or in its grown rounds, that reading
// went from the faces' states after its reshapes to its failure solving nothing: the lifted try's
// first reading, reshaping nothing from the same states, goes the same way (the lifted solves and
// merged sliver spans touch only solves, and it solves no more), so the first reading's failure is
// that reading's at once. The pass by keep after it still tries the lifted groups.
#include "FaceChangeBody.h"

#include <algorithm>

namespace kwm {

void FaceChangeBody::BeginReading()
{
    if (m_liftLone)
        ++m_liftedReadings;
    else
        ++m_loneReading.readings;
}

std::vector<int> FaceChangeBody::TriedAlone() const
{
    std::vector<int> tried;
    for (const auto &[p, known] : m_loneReshapes[m_freeFormWalls])
        if (known.tried)
            tried.push_back(p);
    return tried;
}

bool FaceChangeBody::LoneState::operator==(const LoneState &o) const
{
    if (face != o.face || changed != o.changed || moved != o.moved)
        return false;
    if (moved)
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c)
                if (trsf.Value(r, c) != o.trsf.Value(r, c))
                    return false;
    return true;
}

std::vector<FaceChangeBody::LoneState> FaceChangeBody::LoneStates() const
{
    const auto record = [](int i, const FaceState &st) {
        return LoneState{i, st.changed, bool(st.trsf), st.trsf ? *st.trsf : gp_Trsf()};
    };
    // Read by face index, ascending, where every state made is indexed (as Load leaves them);
    // else sorted.
    std::vector<LoneState> states;
    states.reserve(m_state.size());
    for (size_t i = 1; i < m_stateAt.size(); ++i)
        if (const FaceState *st = m_stateAt[i])
            states.push_back(record(int(i), *st));
    if (states.size() == m_state.size())
        return states;
    states.clear();
    for (const auto &[i, st] : m_state)
        states.push_back(record(i, st));
    std::sort(states.begin(), states.end(), [](const LoneState &a, const LoneState &b) { return a.face < b.face; });
    return states;
}

void FaceChangeBody::LoneReshaped()
{
    if (m_byKeep || !m_freeFormWalls)
        return;
    if (!m_liftLone) {
        if (m_loneReading.readings != 1)
            return;
        m_loneReading.plain = m_solves == m_solvesBeforeGroups && m_reshaped.empty();
        m_loneReading.solves = m_solves;
        m_loneReading.tried = TriedAlone();
        m_loneReading.states = LoneStates();
        return;
    }
    const LoneReading &first = m_loneReading;
    if (m_liftedReadings != 1 || first.readings != 1 || !first.failure || !m_reshaped.empty() ||
        TriedAlone() != first.tried || LoneStates() != first.states)
        return;
    m_pastGroups = first.pastGroups;
    std::rethrow_exception(first.failure);
}

void FaceChangeBody::LoneReadingFailed()
{
    if (m_liftLone || m_byKeep || !m_freeFormWalls || m_loneReading.readings != 1 || !m_loneReading.plain ||
        m_solves != m_loneReading.solves)
        return;
    m_loneReading.failure = std::current_exception();
    m_loneReading.pastGroups = m_pastGroups;
}

} // namespace kwm
