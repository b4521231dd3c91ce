// A patch solved by keep against a patch beside it that the change leaves may find no field that
// meets that patch held: Bottom's corner patch at a round's end, reshaped alone to the rounds the
// drag slid, meets them and stalls between samples along its tangent edge to the corner patch
// beside it (kept, bounded by faces the change leaves), whose tangent plane along that edge it
// cannot turn. Where every try by keep fails and the closest of them missed most along a smooth
// edge to such a patch, the group is solved by keep once more with that patch drawn in, from the
// patches as read and with the corners on kept curves held from the first round; every check
// after the solve is as before. Only groups no other try fits pay for it, and a refusal is named
// by the tries before it.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

int FaceChangeBody::PatchMissedAcross(const GroupStall &closest, const std::vector<int> &group) const
{
    if (closest.edge < 0 || BRep_Tool::Degenerated(TopoDS::Edge(m_ix->edges(closest.edge))) || !Smooth(closest.edge))
        return -1;
    const std::vector<int> &fs = FacesOfEdge(closest.edge);
    if (fs.size() != 2 || fs[0] == fs[1])
        return -1;
    const bool in0 = std::find(group.begin(), group.end(), fs[0]) != group.end();
    const bool in1 = std::find(group.begin(), group.end(), fs[1]) != group.end();
    if (in0 == in1)
        return -1;
    const int g = in0 ? fs[1] : fs[0];
    if (St(g).changed || m_unshapeable.count(g) ||
        Basis(SurfaceOfFace(m_ix->oriented[g]))->DynamicType() != STANDARD_TYPE(Geom_BSplineSurface))
        return -1;
    return g;
}

bool FaceChangeBody::ReshapeByKeepGrown(std::vector<int> &group)
{
    int g = PatchMissedAcross(m_closest, group);
    const bool acrossOther = g < 0;
    if (acrossOther)
        g = PatchMissedAcrossAny(group);
    if (g < 0)
        return false;
    std::vector<int> grown = group;
    grown.push_back(g);
    // Failing, it leaves the tries after it as it found them: no trial on rigid aims (one that
    // went through would have the whole change worked out again so) and the stalls as they were.
    const StallsAsFound found = StallsNow();
    m_gathered = true;
    m_heldFirstByKeep = true;
    bool done = false;
    try {
        done = SolveGroup(grown, false, true, nullptr);
    } catch (const Standard_Failure &) {
    }
    m_heldFirstByKeep = false;
    done = done || (acrossOther && RetryByKeep(m_stall) && SolveGrownAtPoles(grown));
    m_gathered = false;
    if (done)
        group = grown;
    else
        PutBack(found);
    return done;
}

} // namespace kwm
