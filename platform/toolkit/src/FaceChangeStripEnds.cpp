// A free-form round that runs as a strip between the moved face and its other support, with
// free-form corner patches across its ends: where the change fails having had the group solve by
// keep fold the round over (held near its old shape, its section bends into an S where the ball's
// is an arc), it is worked out once more with the round rolled and the corner patches solved to it
// after.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kwm {

using namespace facechange;

void FaceChangeBody::ComputeStripEndsRolled()
{
    // The first failure stands where the second fails too: the patches solved to a rolled round
    // are held more than the group solve held them.
    m_stripEndsDeclined.clear();
    m_stripRoundsFolded.clear();
    m_stripRoundFolded = false;
    m_rollStripEnds = false;
    OnceMore(m_stripRoundFolded, m_rollStripEnds, &FaceChangeBody::ComputeRigidHeld, false);
}

void FaceChangeBody::NoteFolded(int patch)
{
    if (m_foldsNoted)
        m_foldsNoted->push_back(patch);
    if (m_byKeep && !m_rollStripEnds && m_stripEndsDeclined.count(patch)) {
        m_stripRoundFolded = true;
        m_stripRoundsFolded.insert(patch);
    }
}

bool FaceChangeBody::RollsAcrossStripEnds(int round) const
{
    // A round that did not fold is solved with its corner patches as before: rolled, it gives
    // them a shape to meet that the group solve by keep did not need (a boss's own round rolled
    // beside the one that folded left its corner patches stalled there).
    return m_rollStripEnds && m_stripRoundsFolded.count(round) > 0;
}

bool FaceChangeBody::PatchAcrossStripEnd(int round, int moved, int patch) const
{
    // Touching the moved face at a point at most: a patch along it rolls on it itself.
    if (!IsFreeForm(SurfaceOfFace(m_ix->oriented[patch])) || !MetAcrossEnds(round, moved, patch) ||
        SharesAnEdge(patch, moved))
        return false;
    // The ends of the round's one contact with the moved face (MetAcrossEnds holds: one, open).
    TopoDS_Vertex first, last;
    ContactEnds(round, moved, first, last);
    // A strip: some edge of it, along its far side, touches neither end. Every edge of a
    // three-sided patch does, and the patch beside it is a face the rolled ball would meet.
    auto atEnd = [&](const TopoDS_Vertex &v) { return v.IsSame(first) || v.IsSame(last); };
    for (int e : m_ix->faceEdges[round]) {
        TopoDS_Vertex a, b;
        TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), a, b);
        if (!atEnd(a) && !atEnd(b))
            return true;
    }
    return false;
}

int FaceChangeBody::PastSections(int round, int moved, int fewest, double reach, double spacing) const
{
    // The corner patches across its ends meet it past its contact's ends, where its other contact
    // runs on: there it is swept from sections as close as along it (at three over the reach, a
    // section spacing of 1.5 left its edge on the other support 9.3e-4 off the corner placed on
    // it, where the edge holds 7.2e-5).
    if (!RollsAcrossStripEnds(round) || spacing <= 0)
        return fewest;
    for (int g : TangentNeighbours(round))
        if (PatchAcrossStripEnd(round, moved, g))
            return std::max(fewest, static_cast<int>(std::ceil(reach / spacing)));
    return fewest;
}

} // namespace kwm
