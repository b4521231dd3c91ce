// A group whose first aimed step folds a patch over at every damping (a round's end turning
// onto a cone, its rail on a rib plane so short that the round's slide along the plane folds it
// within its own tangent plane) fails before any step, and no retry by keep is for it; the plain
// pass then gives up every stalled group with it, and runs into the edge of one of those patches
// further on (a corner patch left where it was, torn from a round that stays). That refusal is
// true, but it names a patch the fold left unshaped: the change is refused where the group folded.
#include "FaceChangeBody.h"

#include "Toolkit.h"

#include <TopoDS_Shape.hxx>

namespace kwm {

void FaceChangeBody::NoteFoldWithheld(bool lost, bool retry, const std::vector<std::pair<std::vector<int>, GroupStall>> &stalled)
{
    m_foldWithheld.reset();
    if (m_byKeep || lost || retry)
        return;
    for (const auto &[group, stall] : stalled) {
        if (RetryGroupByKeep(group, stall))
            continue;
        if (stall.stage != GroupStall::kBefore || stall.foldEdge < 0)
            return;
        FoldWithheld withheld{stall, {}};
        for (const auto &[given, unused] : stalled)
            withheld.givenUp.insert(given.begin(), given.end());
        m_foldWithheld = std::move(withheld);
        return;
    }
}

void FaceChangeBody::RefuseWhereGroupFolded(const Failure &f)
{
    if (!m_foldWithheld || f.code != KWM_ERROR_topology || f.cause != KWM_cause_tangency_lost_c)
        return;
    for (const TopoDS_Shape &s : m_failedAt)
        if (s.ShapeType() == TopAbs_FACE)
            if (const int i = m_ix->faces.FindIndex(s); i > 0 && m_foldWithheld->givenUp.count(i))
                FailGroup(m_foldWithheld->stall);
}

} // namespace kwm
