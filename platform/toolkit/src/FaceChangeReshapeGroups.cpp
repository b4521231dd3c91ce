// Which free-form patches are reshaped, and how: each alone first, then those that fit alone
// nowhere gathered with the patches they meet smoothly into groups reshaped together, a group
// tried again without the members that may stay as they are, a lone patch of low degree tried
// again raised; and whether a group's corner is torn (its faces no longer meeting there).

#include "FaceChangeBody.h"
#include "FaceChangeGroupMembers.h"
#include "FaceChangeGroupReadings.h"
#include "FaceChangeTools.h"
#include "Toolkit.h"
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

// Patches reshaped together at most: each adds its field's nodes to one solve. Those meeting
// smoothly where rounds run into each other come to nine on real parts; a walk cut short leaves
// one out, and where the change carries that one off a face that stays, the group's corner there
// reads torn whatever the group's solve does.
constexpr size_t kGroup = 16;

// Whether two groups have the same members, in whatever order (at most kGroup each).
bool SameMembers(std::vector<int> a, std::vector<int> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

} // namespace

void FaceChangeBody::ReshapePatches()
{
    m_smooth.clear();
    m_reshaped.clear();
    RollCornerPatches();
    std::vector<int> changed;
    for (const auto &[i, st] : m_state)
        if (st.changed)
            changed.push_back(i);
    // (gathered, then each once in ascending order: a plate's top has a neighbour a hole)
    std::vector<int> beside;
    for (int i : changed)
        for (int e : m_ix->faceEdges[i])
            for (int g : FacesOfEdge(e))
                if (g != i)
                    beside.push_back(g);
    AscendingOnce(beside, m_ix->faces.Extent());
    std::vector<int> failed;
    for (int p : beside) {
        if (m_unshapeable.count(p) || St(p).changed || Basis(WasSurface(p))->DynamicType() != STANDARD_TYPE(Geom_BSplineSurface))
            continue;
        // Only a patch that a changed smooth neighbour has left: its old edge no longer on that
        // face (across a sharp edge the two are cut again where they cross, unless they meet so
        // near tangent that the cut lies far off).
        bool left = false;
        for (int e : m_ix->faceEdges[p]) {
            const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
            if (BRep_Tool::Degenerated(edge) || left)
                continue;
            for (int g : FacesOfEdge(e))
                if (g != p && St(g).changed && !left &&
                    Distance(St(g).surface, EdgeMid(edge)) > Carried(std::max(m_tol, 1e-7), edge))
                    left = Smooth(e) || CutFarOff(e, g);
        }
        if (!left)
            continue;
        // Asked once a change under each reading.
        GroupReshape &known = m_loneReshapes[m_freeFormWalls][p];
        if (known.done) {
            TakeReshape(known);
            continue;
        }
        if (known.tried) {
            failed.push_back(p);
            continue;
        }
        bool done = false;
        try {
            done = ReshapePatch(p);
        } catch (const Standard_Failure &) {
        }
        known.tried = true;
        if (done)
            FoundReshape({p}, known);
        else
            failed.push_back(p);
        if (!done)
            known.stall = m_stall;
    }
    m_solvesBeforeGroups = m_solves;
    for (int i : changed)
        if (TornCarried(i))
            failed.push_back(i);
    ReshapeGroups(failed);
    m_smooth.clear();
    for (const auto &[e, c] : m_reshaped)
        m_mod->alongPatches.Bind(m_ix->edges(e), true);
}

bool FaceChangeBody::Smooth(int e) const
{
    // As read, so asked once while the patches are reshaped (the groups ask each edge again and
    // again, and the normals' agreement costs projections).
    const auto known = m_smooth.find(e);
    if (known != m_smooth.end())
        return known->second;
    const std::vector<int> &fs = FacesOfEdge(e);
    if (fs.size() != 2 || fs[0] == fs[1])
        return m_smooth[e] = false;
    return m_smooth[e] = BRep_Tool::Continuity(TopoDS::Edge(m_ix->edges(e)), TopoDS::Face(m_ix->faces(fs[0])),
                                               TopoDS::Face(m_ix->faces(fs[1]))) != GeomAbs_C0 ||
                         TangentAsRead(e);
}

bool FaceChangeBody::ReshapePatch(int p)
{
    // A lone patch of degree two (a corner piece between rounds, as files keep them) can stall
    // a few times past the tangency its edges keep where the same surface raised to degree three
    // meets it: tried again raised. Groups gained nothing by it on real parts, so lone ones only.
    if (ReshapeGroup({p}))
        return true;
    // How the patch as it is stopped: what a retry by keep goes on from.
    const GroupStall plain = m_stall;
    if (ReshapeRaised({p}))
        return true;
    m_stall = plain;
    return false;
}

bool FaceChangeBody::ReshapeRaised(const std::vector<int> &faces, bool byKeep)
{
    const bool low = std::any_of(faces.begin(), faces.end(), [&](int f) {
        const Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[f])));
        return !s.IsNull() && (s->UDegree() < 3 || s->VDegree() < 3);
    });
    if (!low)
        return false;
    try {
        return ReshapeGroup(faces, true, byKeep);
    } catch (const Standard_Failure &) {
        return false;
    }
}

void FaceChangeBody::ReshapeGroups(const std::vector<int> &failed)
{
    const std::set<int> seeds(failed.begin(), failed.end());
    std::set<int> taken;
    // Patches the change leaves that a face tangent to the group is carried away from: taken in
    // once the walk has met every other member, and walked from in turn.
    auto drawIn = [&](std::vector<int> &group) {
        const size_t was = group.size();
        for (int g : PatchesCarriedApartFrom(group))
            if (!taken.count(g) && group.size() < kGroup) {
                group.push_back(g);
                taken.insert(g);
            }
        return group.size() > was;
    };
    auto giveUp = [&](const std::vector<int> &group) {
        for (int g : group)
            if (seeds.count(g))
                m_unshapeable.insert(g);
    };
    // The carried members go back to where they were, to be reshaped from there; given back
    // where no reshape fits.
    using Saved = std::vector<std::pair<int, FaceState>>;
    auto unCarry = [&](const std::vector<int> &group) {
        Saved saved;
        for (int g : group)
            if (St(g).changed) {
                saved.emplace_back(g, St(g));
                FaceState &st = St(g);
                st.changed = false;
                st.trsf = gp_Trsf();
                st.surface = SurfaceOfFace(m_ix->oriented[g]);
                m_mod->surfaces.UnBind(m_ix->faces(g));
                m_mod->faceTransforms.UnBind(m_ix->faces(g));
            }
        return saved;
    };
    auto carryAgain = [&](const Saved &saved) {
        for (const auto &[g, st] : saved) {
            St(g) = st;
            m_mod->surfaces.Bind(m_ix->faces(g), st.surface);
            m_mod->faceTransforms.Bind(m_ix->faces(g), *st.trsf);
        }
    };
    auto attempt = [&](const std::vector<int> &faces, bool byKeep, const GroupStall *from = nullptr) {
        m_gathered = true;
        bool done = false;
        try {
            done = ReshapeGroup(faces, false, byKeep, from);
        } catch (const Standard_Failure &) {
        }
        m_gathered = false;
        return done;
    };
    auto &known = m_groupReshapes[m_freeFormWalls];
    m_givenUp = {};
    // Groups whose plain solve stalled, with how; and whether any patch found no reshape in a
    // way no retry mends.
    std::vector<std::pair<std::vector<int>, GroupStall>> stalled;
    std::vector<GroupStall> apart; // each one's members that move, solved without the others
    std::vector<std::vector<int>> keys; // each one's members as the walk met them, sorted
    bool lost = false;
    for (int p : failed) {
        if (taken.count(p))
            continue;
        // The patches that meet it across smooth edges, patches left beside the change or carried
        // by the followers, and theirs in turn.
        std::vector<int> group{p};
        taken.insert(p);
        for (size_t k = 0; (k < group.size() || drawIn(group)) && group.size() < kGroup; ++k)
            for (int e : m_ix->faceEdges[group[k]]) {
                if (BRep_Tool::Degenerated(TopoDS::Edge(m_ix->edges(e))) || !Smooth(e))
                    continue;
                for (int g : FacesOfEdge(e))
                    if (g != group[k] && !taken.count(g) && group.size() < kGroup && (seeds.count(g) || CarriedPatch(g))) {
                        group.push_back(g);
                        taken.insert(g);
                    }
            }
        // A patch the change leaves that gathers no other was solved alone already: where that
        // stalled past its first step, its try stands as the group's (see LoneTryStands); where
        // the lone bound cut it short at its first step, it is solved once more as a group when
        // the change is worked out again so.
        GroupStall first;
        const bool single = group.size() < 2 && !St(p).changed; // left by the change, gathering no other
        const bool cut = single && LoneCutAtFirstStep(p);
        m_loneCut = m_loneCut || cut;
        const bool lone = single && !(cut && m_liftLone);
        std::vector<TopoDS_Shape> carriedApart;
        if ((lone && !LoneTryStands(p, first)) || TornCorner(group, &carriedApart)) {
            // Two faces carried apart at one of its corners: refused there, whatever the rest.
            if (!carriedApart.empty())
                FailAt(KWM_ERROR_topology, carriedApart, KWM_cause_tangency_lost_c);
            NoteGivenUp(lone ? LoneStall(p) : GroupStall{});
            giveUp(group);
            lost = true;
            continue;
        }
        // Where the whole group fits no reshape, its patches that may stay as they are (a fillet
        // between faces that stay, the group's moved corner sliding along its end) are left so,
        // and the rest meet them there: the fillet's own surface, not a field stretched along it.
        const std::vector<int> moving = WithoutStillMembers(group);
        std::vector<gp_Trsf> carried; // the members' motions
        for (int g : group)
            if (St(g).changed && St(g).trsf)
                carried.push_back(*St(g).trsf);
        const Saved saved = unCarry(group);
        // Found before in this change: taken as found then (a plain solve that failed, tried
        // by keep where that is asked and was not tried). Known by its members, whatever order
        // the walk met them in this time (the walk starts from the first failed patch).
        std::vector<int> members = group;
        std::sort(members.begin(), members.end());
        if (const auto found = known.find(members); found != known.end()) {
            if (const int g = found->second.drawn; g >= 0 && !taken.count(g)) {
                group.push_back(g);
                taken.insert(g);
            }
            if (found->second.done) {
                if (!RetakenByKeep(group, found->second))
                    TakeReshape(found->second);
                continue;
            }
            carryAgain(saved);
            if (m_byKeep && !found->second.byKeepTried) {
                stalled.emplace_back(group, found->second.stall);
                apart.push_back(found->second.apart);
                keys.push_back(members);
                continue;
            }
            NoteGivenUp(found->second.stall);
            giveUp(group);
            lost = true;
            continue;
        }
        bool done = false;
        if (!lone) {
            done = attempt(group, false);
            first = m_stall;
        }
        // How it stalled: the whole group's, or where that missed its first step and the group
        // without the members that may stay went past it, the smaller group's.
        GroupStall alone;
        if (!done && !moving.empty()) {
            done = attempt(moving, false);
            alone = m_stall;
            if (!done && !RetryByKeep(first) && RetryByKeep(m_stall))
                first = m_stall;
        }
        // A patch the change leaves that the group, taken along with a carried member, left behind:
        // drawn in where the group with it fits or stalls as a retry by keep is for, and the group
        // is then that.
        int drawn = -1;
        if (!done && !lone)
            if (const int g = PatchLeftBehind(group, first, carried); g >= 0 && !taken.count(g)) {
                std::vector<int> grown = group;
                grown.push_back(g);
                // Failing, it raises no try of the whole change of its own (a thin end it freed,
                // a corner it left off a kept curve).
                const bool thinFreed = m_thinEndsFreed;
                const std::vector<int> againByKeep = m_againByKeep;
                done = attempt(grown, false);
                if (!done) {
                    m_thinEndsFreed = thinFreed;
                    m_againByKeep = againByKeep;
                }
                if (done || RetryGroupByKeep(grown, m_stall)) {
                    drawn = g;
                    group = grown;
                    taken.insert(g);
                    first = m_stall;
                    alone = {};
                }
            }
        GroupReshape &found = known[members];
        found.drawn = drawn;
        if (done) {
            FoundReshape(group, found);
            continue;
        }
        found.stall = first;
        found.apart = alone;
        carryAgain(saved);
        stalled.emplace_back(group, first);
        apart.push_back(alone);
        keys.push_back(members);
    }
    // Groups whose plain solve stalled past its first step (or, of several patches, missed it:
    // see RetryGroupByKeep) are solved again with their rows weighed by what they keep (see
    // ReshapeGroup), but only where that may let the change through: every other patch found its
    // reshape, and each such group stalled so (a patch
    // left unshaped leaves its edges off its moved neighbours, and the change is refused
    // whatever the others do). The first that fails again ends the retries.
    bool retry = !lost && !stalled.empty() &&
                 std::all_of(stalled.begin(), stalled.end(), [&](const auto &x) { return RetryGroupByKeep(x.first, x.second); });
    m_byKeepWorth = m_byKeepWorth || retry;
    NoteFoldWithheld(lost, retry, stalled);
    // Worked out again by keep, a change that leaves a patch unshaped is refused at once, as the
    // plain solves have it (see Compute): nothing after this mends it. Named where the group that
    // leaves it so missed.
    if (m_byKeep && (lost || (!retry && !stalled.empty())))
        FailGivenUp(lost, stalled);
    retry = retry && m_byKeep;
    for (size_t i = 0; i < stalled.size(); ++i) {
        const auto &x = stalled[i];
        const std::vector<int> &group = x.first;
        bool done = false;
        if (retry) {
            const Saved saved = unCarry(group);
            // From the patches as read, and where that fails, from where the plain solve stalled
            // (whose first aimed step, weighed by keep, may miss by a good share of the motion).
            // Where the first of those stalled on angle alone, once more on more samples.
            const GroupStall &stall = x.second;
            const bool fromRead = stall.faces.empty() || SameMembers(stall.faces, group);
            m_closest = {}; // the closest of its tries names it where all fail
            m_crossedSeen = false;
            m_stallsNoted.clear();
            std::vector<int> solved = group; // with a patch drawn in, where a try took one
            bool firstStepOnly = false; // a try from the patches as read gave up at its first step
            auto tries = [&] {
                bool met = fromRead && attempt(group, true);
                const GroupStall byKeep = m_stall;
                firstStepOnly = firstStepOnly || (fromRead && !met && StoppedAtFirstStep(byKeep));
                met = met || (fromRead && !saved.empty() && ReshapeByKeepWithKept(solved, byKeep)) ||
                      (!stall.shapes.empty() && attempt(stall.faces, true, &stall)) ||
                      (fromRead && TwistedAtSamples(byKeep) && ReshapeByKeepDensely(group)) ||
                      ReshapeByKeepSquarely(group, stall) ||
                      (fromRead && ReshapeByKeepHeldFirst(group)) || ReshapeApartByKeep(stall, apart[i]) ||
                      ReshapeByKeepFinely(group, stall) || ReshapeByKeepFiner(group, stall) || ReshapeByKeepRaised(group) ||
                      ReshapeByKeepAtPoles(group, stall);
                return met || ReshapeByKeepGrown(solved) || ReshapeByKeepFinerAtPoleRows(group);
            };
            done = tries();
            // Every try once more with the switch raised; failing, the stalls as they were.
            auto triedHolding = [&](bool &hold) {
                const StallsAsFound found = StallsNow();
                bool met = false;
                {
                    const Raised held(hold);
                    solved = group;
                    met = tries();
                }
                if (!met)
                    PutBack(found);
                return met;
            };
            // Slid past a bound of a face that stays: such samples held there (see
            // FaceChangeHeldAtBounds.cpp).
            if (!done && SlidPastBound(group))
                done = triedHolding(m_holdAtBounds);
            // Creased as read beside a face made anew: such creases held at their normals' angle
            // (see FaceChangeCreasedByKeep.cpp); the folds its solves noted stand, as the bound
            // hold's do: a strip end that folds so rolls the strip ends when the change is worked
            // out again.
            if (!done && CreasedBesideMadeAnew(group))
                done = triedHolding(m_holdCreased);
            // Stalled where two members' edges crossed between the samples: the derivative along
            // those edges held too (see FaceChangeCrossedEdges.cpp).
            if (!done && m_crossedSeen)
                done = triedHolding(m_alongInGroup);
            // Given up from the patches as read at the first aimed step: every solve by keep going
            // on past it (see FaceChangePastFirstStep.cpp).
            if (!done && firstStepOnly)
                done = triedHolding(m_pastFirstStep);
            GroupReshape &found = known[keys[i]];
            found.byKeepTried = true;
            if (done)
                FoundReshape(solved, found);
            else
                carryAgain(saved);
            if (!done)
                FailGroup(m_closest);
        }
        if (!done)
            giveUp(group);
    }
}

void FaceChangeBody::FoundReshape(const std::vector<int> &faces, GroupReshape &into) const
{
    into.done = true;
    into.againByKeep = m_againByKeep;
    for (int g : faces)
        if (St(g).changed)
            into.surfaces.emplace_back(g, St(g).surface);
    for (int g : faces)
        for (int e : m_ix->faceEdges[g])
            if (const auto c = m_reshaped.find(e); c != m_reshaped.end())
                into.curves.emplace_back(e, c->second);
}

void FaceChangeBody::TakeReshape(const GroupReshape &found)
{
    for (const auto &[g, s] : found.surfaces) {
        FaceState &st = St(g);
        st.changed = true;
        st.trsf.reset();
        st.surface = s;
        m_mod->surfaces.Bind(m_ix->faces(g), s);
    }
    for (const auto &[e, c] : found.curves)
        m_reshaped[e] = c;
}

bool FaceChangeBody::RetryByKeep(const GroupStall &stall) const
{
    // Past its first step: the neighbours asked what a reshape may give, and the rows weighed as
    // they are either stalled short of what some keep or met them at the samples only.
    return stall.stage == GroupStall::kStalled || stall.stage == GroupStall::kBetweenSamples;
}

bool FaceChangeBody::TornCorner(const std::vector<int> &faces, std::vector<TopoDS_Shape> *apart) const
{
    // Where a face it meets was made again, each corner there must have a place on the new
    // surfaces that meet at it.
    const std::set<int> in(faces.begin(), faces.end());
    // A face's rigid motion: its transform, or the translation of a round made again at its radii
    // about a parallel axis (rolled on a face that moved straight).
    std::map<int, std::optional<gp_Trsf>> motions;
    auto motion = [&](int h) -> const std::optional<gp_Trsf> & {
        auto [it, fresh] = motions.try_emplace(h);
        if (fresh)
            it->second = St(h).trsf ? St(h).trsf
                                    : TranslationBetween(Basis(SurfaceOfFace(m_ix->oriented[h])), Basis(St(h).surface), m_tol);
        return it->second;
    };
    for (int p : faces)
        for (int e : m_ix->faceEdges[p])
            for (int h : FacesOfEdge(e))
                if (!in.count(h) && !motion(h)) {
                    TopoDS_Vertex ends[2];
                    TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), ends[0], ends[1]);
                    gp_Pnt corner;
                    for (const TopoDS_Vertex &v : ends)
                        if (const int vi = m_ix->vertices.FindIndex(v); vi == 0 || !GroupCorner(vi, in, corner))
                            return true;
                }
    // At each vertex of the group, the faces outside it met smoothly along an edge there, with
    // their normals there as read.
    std::map<int, std::vector<std::pair<int, gp_Dir>>> at; // vertex index -> (face, normal)
    std::map<std::pair<int, int>, std::pair<int, int>> met; // (vertex, face) -> (edge, member)
    const double near = std::max(m_tol, 1e-7);
    for (int p : faces)
        for (int e : m_ix->faceEdges[p]) {
            const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
            if (BRep_Tool::Degenerated(edge) || !Smooth(e))
                continue;
            for (int h : FacesOfEdge(e)) {
                if (in.count(h) || !motion(h))
                    continue;
                TopoDS_Vertex ends[2];
                TopExp::Vertices(edge, ends[0], ends[1]);
                for (const TopoDS_Vertex &v : ends) {
                    const int vi = m_ix->vertices.FindIndex(v);
                    gp_Dir n;
                    if (vi == 0 || !NormalAtVertex(TopoDS::Face(m_ix->faces(h)), SurfaceOfFace(m_ix->oriented[h]), v, n))
                        continue;
                    auto &list = at[vi];
                    if (std::none_of(list.begin(), list.end(), [&](const auto &x) { return x.first == h; })) {
                        list.emplace_back(h, n);
                        met[{vi, h}] = {e, p};
                    }
                }
            }
        }
    // Two of them tangent to each other there through the group, carried apart along their
    // normal and no longer touching: no reshape puts the corner on both.
    for (const auto &[vi, list] : at)
        for (size_t a = 0; a < list.size(); ++a)
            for (size_t b = a + 1; b < list.size(); ++b) {
                const gp_Vec na(list[a].second), nb(list[b].second);
                if (na.Crossed(nb).Magnitude() > 10 * kTangentAsRead)
                    continue;
                const gp_Pnt v = BRep_Tool::Pnt(TopoDS::Vertex(m_ix->vertices(vi)));
                const int fa = list[a].first, fb = list[b].first;
                if (CarriedApart(v, list[a].second, *motion(fa), *motion(fb), St(fa).surface, St(fb).surface, near,
                                 BRep_Tool::Tolerance(TopoDS::Vertex(m_ix->vertices(vi))))) {
                    if (apart) {
                        // Named by the member's edge to the one the change asks for.
                        const int carried = Asked(fa) || !Asked(fb) ? fa : fb;
                        const auto [edge, member] = met.at({vi, carried});
                        *apart = {m_ix->edges(edge), m_ix->faces(member), m_ix->faces(carried)};
                    }
                    return true;
                }
            }
    return false;
}

} // namespace kwm
