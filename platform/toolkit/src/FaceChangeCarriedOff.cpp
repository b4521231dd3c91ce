// A round the followers would carry by a translation from a free-form face (a corner patch they
// carried before it) off a smooth neighbour that another chain already moved otherwise is left to
// that chain. On Bottom a round between a boss and a rib, reached through a corner patch from the
// moved top before the boss's chain from the floor got to it, was carried off the boss; no reshape
// mends a cylinder torn off a cylinder. Which chain reached it first was only the walk's order.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

namespace kwm {

using namespace facechange;

bool FaceChangeBody::CarriedOffMoved(int round, int from, const gp_Vec &v,
                                     const std::function<bool(int, const gp_Vec &)> &along) const
{
    if (!IsFreeForm(SurfaceOfFace(m_ix->oriented[from])) || IsFreeForm(SurfaceOfFace(m_ix->oriented[round])))
        return false;
    for (int h : TangentNeighbours(round)) {
        if (h == from || !St(h).changed || IsFreeForm(SurfaceOfFace(m_ix->oriented[h])))
            continue;
        // (a neighbour changed otherwise than by a translation is left to the checks)
        const std::optional<gp_Vec> w = TranslationOf(h);
        if (!w)
            continue;
        // Moved apart but for a share that runs along one of them: still touching.
        const gp_Vec d = v - *w;
        if (d.Magnitude() > m_tol && !along(round, d) && !along(h, d))
            return true;
    }
    return false;
}

} // namespace kwm
