// A patch the change leaves beside a group may stand in the way of the group's bend: Bottom's
// fillet between the boss and the rib's half cylinder (both staying) meets the corner patch at its
// upper end, carried with the round the moved side plane rolls along the boss, and at its lower end
// a corner patch bounded by faces the change leaves. Solved by keep with its upper end carried, the
// fillet meets every sample and misses between them along its edge to that lower corner patch,
// whose tangent plane there it cannot turn. Where a group's first try by keep misses so, beside a
// patch the change leaves wholly (every face it meets outside the group left too), and the group
// holds a patch the followers carried, the group is solved by keep again at once with that patch
// drawn in, from the patches as read (the carried ones taken back to where they were, as every try
// by keep has them). At once, before the tries that bend the group alone: those may fit one step of
// a drag and not the next (the fillet fitted the whole step on a finer field and no other), and
// steps that solve other patches give shapes the steps before them do not lead to.
//
// The grown group meets its samples and may still bend off a neighbour between them, where the
// solve's own checks between samples do not read: the fillet against the boss at a quarter of a
// drag, 1.09e-4 rad along the whole edge against 7.1e-6 as read, refused after the solve by the
// fold check. So its result is read along each smooth edge as the fold check reads it, and where
// it bends so, solved once more on more samples an edge (3.1e-5 rad there). Failing, the tries
// after it go on as they would.
#include "FaceChangeBody.h"

#include "FaceChangeCurvesMeeting.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <map>
#include <set>

namespace kwm {

using namespace facechange;

bool FaceChangeBody::SmoothAsReadAlong(const std::vector<int> &group) const
{
    const auto in = [&](int f) { return std::find(group.begin(), group.end(), f) != group.end(); };
    std::set<int> read;
    for (int g : group)
        for (int e : m_ix->faceEdges[g]) {
            const TopoDS_Shape &edge = m_ix->edges(e);
            if (BRep_Tool::Degenerated(TopoDS::Edge(edge)) || !Smooth(e) || !read.insert(e).second)
                continue;
            const std::vector<int> &fs = FacesOfEdge(e);
            if (fs.size() != 2 || fs[0] == fs[1])
                continue;
            const TopoDS_Shape &a = m_ix->oriented[fs[0]], &b = m_ix->oriented[fs[1]];
            // A neighbour outside the group read where it lies nearest the member's edge.
            const int nearest = in(fs[0]) && in(fs[1]) ? -1 : in(fs[0]) ? 1 : 0;
            const CurvesMeeting was(a, b, edge), now(a, St(fs[0]).surface, b, St(fs[1]).surface, edge, nearest);
            const auto [widestWas, widestNow] = CurvesMeeting::Widest(was, now);
            if (widestWas && widestNow && *widestWas < kNearlySmooth && *widestNow > *widestWas + kTangentAsRead)
                return false;
        }
    return true;
}

bool FaceChangeBody::ReshapeByKeepWithKept(std::vector<int> &group, const GroupStall &first)
{
    if (first.stage != GroupStall::kBetweenSamples)
        return false;
    const int kept = PatchMissedAcross(first, group);
    if (kept < 0 || Asked(kept))
        return false;
    const auto in = [&](int f) { return std::find(group.begin(), group.end(), f) != group.end(); };
    for (int e : m_ix->faceEdges[kept]) {
        if (BRep_Tool::Degenerated(TopoDS::Edge(m_ix->edges(e))))
            continue;
        for (int h : FacesOfEdge(e))
            if (h != kept && !in(h) && St(h).changed)
                return false;
    }
    std::vector<int> grown = group;
    grown.push_back(kept);
    const StallsAsFound found = StallsNow();
    // What a solve that went through writes, put back where its result bends off a neighbour.
    std::vector<std::pair<int, FaceState>> states;
    std::map<int, Handle(Geom_Curve)> curves;
    for (int g : grown) {
        states.emplace_back(g, St(g));
        for (int e : m_ix->faceEdges[g])
            if (const auto c = m_reshaped.find(e); c != m_reshaped.end())
                curves.emplace(e, c->second);
    }
    const auto putBack = [&]() {
        for (const auto &[g, st] : states) {
            St(g) = st;
            if (st.changed)
                m_mod->surfaces.Bind(m_ix->faces(g), st.surface);
            else
                m_mod->surfaces.UnBind(m_ix->faces(g));
            for (int e : m_ix->faceEdges[g])
                m_reshaped.erase(e);
        }
        for (const auto &[e, c] : curves)
            m_reshaped[e] = c;
    };
    // Where it went through and bends off a neighbour between the samples, once more on more
    // samples an edge.
    m_gathered = true;
    bool done = false;
    for (bool dense : {false, true}) {
        m_denseByKeep = dense;
        bool went = false;
        try {
            went = SolveGroup(grown, false, true, nullptr);
        } catch (const Standard_Failure &) {
        }
        m_denseByKeep = false;
        done = went && SmoothAsReadAlong(grown);
        if (went && !done)
            putBack();
        if (!went || done)
            break;
    }
    m_gathered = false;
    if (done)
        group = grown;
    else
        PutBack(found);
    return done;
}

} // namespace kwm
