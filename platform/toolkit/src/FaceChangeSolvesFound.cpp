// A group solve reads what it is asked (the members, raised or by keep, the stall it goes on
// from), the switches of the try of the change that asks it, and the states of the faces about
// its members' corners (the targets of its samples, the faces its corners are placed on, the
// curves kept there); the members themselves it takes as read. Every try of the change is worked
// out from the start (OnceMore, the passes, the readings), so the groups a try's switch leaves
// alone are solved again as before: such a solve is taken as found, its notes made again in order
// and its surfaces and curves written as copies, which the body cannot tell from the solve itself.
#include "FaceChangeBody.h"

#include "FaceChangeSliverSpans.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <GeomTools_SurfaceSet.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <sstream>

namespace kwm {

using namespace facechange;

namespace {

// Numbers as they are, bit for bit.
void Put(std::string &key, double x)
{
    key.append(reinterpret_cast<const char *>(&x), sizeof x);
}

void Put(std::string &key, int x)
{
    key.append(reinterpret_cast<const char *>(&x), sizeof x);
}

void Put(std::string &key, const gp_Trsf &t)
{
    Put(key, int(t.Form()));
    Put(key, t.ScaleFactor());
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            Put(key, t.Value(r, c));
}

void Put(std::string &key, const Handle(Geom_Surface) &s)
{
    if (s.IsNull()) {
        Put(key, 0);
        return;
    }
    // A patch pole by pole (the common case, and the largest); any other surface as written out,
    // to 17 digits (which hold a double exactly).
    if (const Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(s); !b.IsNull()) {
        Put(key, 1);
        for (int x : {b->UDegree(), b->VDegree(), int(b->IsUPeriodic()), int(b->IsVPeriodic()), int(b->IsURational()),
                      int(b->IsVRational()), b->NbUKnots(), b->NbVKnots(), b->NbUPoles(), b->NbVPoles()})
            Put(key, x);
        for (int i = 1; i <= b->NbUKnots(); ++i) {
            Put(key, b->UKnot(i));
            Put(key, b->UMultiplicity(i));
        }
        for (int j = 1; j <= b->NbVKnots(); ++j) {
            Put(key, b->VKnot(j));
            Put(key, b->VMultiplicity(j));
        }
        const bool rational = b->IsURational() || b->IsVRational();
        for (int i = 1; i <= b->NbUPoles(); ++i)
            for (int j = 1; j <= b->NbVPoles(); ++j) {
                const gp_Pnt &p = b->Pole(i, j);
                Put(key, p.X());
                Put(key, p.Y());
                Put(key, p.Z());
                if (rational)
                    Put(key, b->Weight(i, j));
            }
        return;
    }
    std::ostringstream out;
    out.precision(17);
    GeomTools_SurfaceSet::PrintSurface(s, out, true);
    const std::string text = out.str();
    Put(key, 2);
    Put(key, int(text.size()));
    key += text;
}

template <class T> Handle(T) Copied(const Handle(T) &g)
{
    return g.IsNull() ? g : Handle(T)::DownCast(g->Copy());
}

} // namespace

std::string FaceChangeBody::SolveKey(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from) const
{
    std::string key;
    Put(key, int(faces.size()));
    for (int f : faces)
        Put(key, f);
    // The stall it goes on from is read only where it is of these members, a shape each.
    const bool resumed = from && from->faces == faces && from->shapes.size() == faces.size();
    // The switches as the solve reads them: aiming inside and holding the first step on the kept
    // curves by keep only, the rigid try where the aims are rigid, a patch's sliver spans merged
    // only where some are (the thin ends' tie: see SolveGroup).
    bool merged = false;
    if (m_liftLone && !resumed)
        for (int f : faces) {
            const Handle(Geom_BSplineSurface) was = Handle(Geom_BSplineSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[f])));
            if (was.IsNull())
                continue;
            const Handle(Geom_BSplineSurface) s = Copied(was);
            if (s->IsUPeriodic())
                s->SetUNotPeriodic();
            if (s->IsVPeriodic())
                s->SetVNotPeriodic();
            merged = merged || MergeSliverSpans(s, std::max(m_tol, 1e-7)) != s;
        }
    for (bool b : {raised, byKeep, m_thinEndsWhole, byKeep && m_aimInside, merged, m_denseByKeep, m_poleRows, m_squareTilt,
                   m_holdStaying, m_rigidAims, m_rigidAims && !m_rigidTry, byKeep && m_heldFirstByKeep, m_gathered, m_thinSidesHeld, byKeep && m_holdAtBounds,
                   byKeep && m_holdCreased, byKeep && m_turnsAimedInside, byKeep && m_alongInGroup, byKeep && m_turnsAboutEdge,
                   byKeep && m_pastFirstStep, resumed})
        Put(key, int(b));
    Put(key, m_fineGrid);
    Put(key, m_samplesByKeep);
    Put(key, m_tol);
    if (resumed)
        for (const Handle(Geom_BSplineSurface) &s : from->shapes)
            Put(key, Handle(Geom_Surface)(s));
    // Every face at a corner of a member but the members, each once, ascending.
    std::vector<int> read;
    for (int f : faces)
        for (int e : m_ix->faceEdges[f]) {
            TopoDS_Vertex ends[2];
            TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), ends[0], ends[1]);
            for (const TopoDS_Vertex &v : ends)
                if (const int vi = v.IsNull() ? 0 : m_ix->vertices.FindIndex(v); vi > 0)
                    read.insert(read.end(), FacesOfVertex(vi).begin(), FacesOfVertex(vi).end());
        }
    std::sort(read.begin(), read.end());
    read.erase(std::unique(read.begin(), read.end()), read.end());
    for (int f : read) {
        if (std::find(faces.begin(), faces.end(), f) != faces.end())
            continue;
        const FaceState &st = St(f);
        Put(key, f);
        Put(key, int(st.changed));
        Put(key, int(st.trsf.has_value()));
        if (st.trsf)
            Put(key, *st.trsf);
        Put(key, st.surface);
    }
    return key;
}

bool FaceChangeBody::SolveGroup(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from)
{
    // Found on this body's faces as indexed now.
    if (m_solvesIndex != m_ix) {
        m_solvesFound.clear();
        m_solvesIndex = m_ix;
    }
    // The thin ends' tie is read only where the finer field frees a thin end's rows, which the
    // solve tells (m_thinEndsFreed) tied or not: a solve that freed none is found whatever the
    // tie, one that did under its own.
    const std::string key = SolveKey(faces, raised, byKeep, from);
    const std::string tied = m_tieThinEnds ? "tied" : "untied";
    auto known = m_solvesFound.find("either" + key);
    if (known == m_solvesFound.end())
        known = m_solvesFound.find(tied + key);
    if (known != m_solvesFound.end()) {
        const SolveFound &found = known->second;
        m_stall = {};
        m_againByKeep.clear();
        for (const GroupStall &noted : found.notes) {
            m_stall.stage = noted.stage;
            NoteStall(noted.edge, noted.misfit);
        }
        for (int patch : found.folded)
            NoteFolded(patch);
        m_thinEndsFreed = m_thinEndsFreed || found.thinFreed;
        for (const auto &[g, s] : found.surfaces) {
            FaceState &st = St(g);
            st.changed = true;
            st.trsf.reset();
            st.surface = Copied(s);
            m_mod->surfaces.Bind(m_ix->faces(g), st.surface);
        }
        for (const auto &[e, c] : found.curves)
            m_reshaped[e] = Copied(c);
        m_stall = found.stall;
        for (Handle(Geom_BSplineSurface) &s : m_stall.shapes)
            s = Copied(s);
        m_crossedSeen = m_crossedSeen || m_stall.crossed;
        m_againByKeep = found.againByKeep;
        return found.went;
    }
    // Its notes gathered apart from those made before: the stalls noted are appended, the thin
    // end flag only ever set.
    SolveFound found;
    const size_t notedBefore = m_stallsNoted.size();
    const bool thinBefore = m_thinEndsFreed;
    m_thinEndsFreed = false;
    m_foldsNoted = &found.folded;
    try {
        found.went = SolveGroupAfresh(faces, raised, byKeep, from);
    } catch (...) {
        m_foldsNoted = nullptr;
        m_thinEndsFreed = thinBefore || m_thinEndsFreed;
        throw;
    }
    m_foldsNoted = nullptr;
    found.thinFreed = m_thinEndsFreed;
    m_thinEndsFreed = thinBefore || m_thinEndsFreed;
    found.notes.assign(m_stallsNoted.begin() + std::ptrdiff_t(notedBefore), m_stallsNoted.end());
    found.stall = m_stall;
    for (Handle(Geom_BSplineSurface) &s : found.stall.shapes)
        s = Copied(s);
    found.againByKeep = m_againByKeep;
    // What it wrote: a solve that went through, but for a trial on rigid aims, writes each
    // member's surface and the curve of each of its edges.
    if (found.went && !(m_rigidAims && !m_rigidTry))
        for (int g : faces) {
            found.surfaces.emplace_back(g, Copied(St(g).surface));
            for (int e : m_ix->faceEdges[g])
                if (!BRep_Tool::Degenerated(TopoDS::Edge(m_ix->edges(e))))
                    if (const auto c = m_reshaped.find(e); c != m_reshaped.end())
                        found.curves.emplace_back(e, Copied(c->second));
        }
    const bool went = found.went;
    m_crossedSeen = m_crossedSeen || m_stall.crossed;
    m_solvesFound.emplace((found.thinFreed ? tied : "either") + key, std::move(found));
    return went;
}

} // namespace kwm
