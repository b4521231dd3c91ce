#include "FaceBoxes.h"

#include "FaceChangeTools.h"

#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <NCollection_UBTreeFiller.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <lithocore/lx_face_surface.h>

namespace kwm {

namespace {

// A few shapes per body, the one used last at the back.
constexpr size_t kShapesPerBody = 3;
// Changes each one can take back: a change that is rolled back (each step of a
// drag starts again from the same shape) finds the boxes of the shape it came
// back to by undoing what it changed, not by making them again.
constexpr size_t kUndoDepth = 4;
// Up to this many boxes asked at once, Meetings scans the boxes instead of filling a tree.
constexpr size_t kScannedAsked = 8;

std::map<int, std::vector<std::unique_ptr<FaceBoxes>>> &Cache()
{
    static std::map<int, std::vector<std::unique_ptr<FaceBoxes>>> cache;
    return cache;
}

// A new arena for a map to be cleared into. It must reach Clear as a handle: a bare pointer takes
// Clear's overload by a flag (a pointer converts to bool before it converts to a handle), which
// keeps the old arena, grown by every entry forgotten, and loses the new one.
Handle(NCollection_BaseAllocator) FreshArena() { return new NCollection_IncAllocator(); }

class Meeting : public NCollection_UBTree<int, Bnd_Box>::Selector {
public:
    Meeting(const Bnd_Box &box, std::vector<int> &out) : m_box(box), m_out(out) {}
    Standard_Boolean Reject(const Bnd_Box &b) const override { return m_box.IsOut(b); }
    Standard_Boolean Accept(const int &slot) override
    {
        m_out.push_back(slot);
        return Standard_True;
    }

private:
    const Bnd_Box &m_box;
    std::vector<int> &m_out;
};

} // namespace

FaceBoxes &FaceBoxes::Of(int body, const TopoDS_Shape &shape)
{
    std::vector<std::unique_ptr<FaceBoxes>> &kept = Cache()[body];
    auto it = std::find_if(kept.begin(), kept.end(), [&](const auto &k) { return k->m_shape.IsSame(shape); });
    if (it == kept.end())
        it = std::find_if(kept.begin(), kept.end(), [&](const auto &k) { return k->TakeBackTo(shape); });
    std::unique_ptr<FaceBoxes> found;
    if (it != kept.end()) {
        found = std::move(*it);
        kept.erase(it);
    } else {
        if (kept.size() >= kShapesPerBody)
            kept.erase(kept.begin());
        found = std::make_unique<FaceBoxes>();
        found->Build(shape);
    }
    kept.push_back(std::move(found));
    return *kept.back();
}

bool FaceBoxes::TakeBackTo(const TopoDS_Shape &shape)
{
    auto to = std::find_if(m_undo.rbegin(), m_undo.rend(), [&](const Undo &u) { return u.shape.IsSame(shape); });
    if (to == m_undo.rend())
        return false;
    for (size_t n = to - m_undo.rbegin() + 1; n > 0; --n) {
        const Undo &u = m_undo.back();
        // The topology goes back when the change renamed it whole; else it is
        // made again when asked.
        if (m_hasTopo && u.hadTopo && !u.topoLost) {
            for (auto l = u.loops.rbegin(); l != u.loops.rend(); ++l) {
                if (l->whole)
                    m_topo.loops[l->face] = l->loops;
                for (size_t k = l->to; k > l->from; --k)
                    m_topo.loops[l->face][size_t(u.inPlace[k - 1].first)] = u.inPlace[k - 1].second;
                m_topo.outerLoop[l->face] = l->outer;
                for (const auto &[e, at] : l->edgeLoops)
                    m_topo.edgeLoops[e].assign(u.runs.begin() + std::ptrdiff_t(at.first),
                                               u.runs.begin() + std::ptrdiff_t(at.second));
            }
            for (auto r = u.renamed.rbegin(); r != u.renamed.rend(); ++r) {
                auto &map = r->kind == TopAbs_FACE   ? m_topo.faces
                                                  : r->kind == TopAbs_EDGE ? m_topo.edges
                                                                           : m_topo.vertices;
                map.Substitute(r->index, r->was);
                if (r->kind == TopAbs_FACE)
                    m_topo.oriented[r->index] = r->oriented;
            }
        } else {
            m_hasTopo = false;
        }
        for (auto b = u.slots.rbegin(); b != u.slots.rend(); ++b) {
            m_slot.UnBind(m_faces[b->slot]);
            m_slot.Bind(b->face, b->slot);
            m_faces[b->slot] = b->face;
            m_boxes[b->slot] = b->box;
            if (!m_isMoved[b->slot]) { // the tree may hold the box it had since
                m_isMoved[b->slot] = 1;
                m_moved.push_back(b->slot);
            }
        }
        m_shape = u.shape;
        m_volume = u.volume;
        m_hasVolume = u.hasVolume;
        m_placed = u.placed;
        m_undo.pop_back();
    }
    return true;
}

void FaceBoxes::Clear() { Cache().clear(); }

Bnd_Box FaceBoxes::BoxOf(const TopoDS_Shape &face)
{
    Bnd_Box b;
    BRepBndLib::Add(face, b, false);
    return b;
}

namespace {

bool AnyPlaced(const TopoDS_Shape &s)
{
    if (s.ShapeType() >= TopAbs_FACE)
        return false;
    if (!s.Location().IsIdentity())
        return true;
    for (TopoDS_Iterator it(s, Standard_False, Standard_False); it.More(); it.Next())
        if (it.Value().ShapeType() < TopAbs_FACE && AnyPlaced(it.Value()))
            return true;
    return false;
}

} // namespace

bool FaceBoxes::Placed()
{
    if (m_placed < 0)
        m_placed = AnyPlaced(m_shape) ? 1 : 0;
    return m_placed == 1;
}

void FaceBoxes::Build(const TopoDS_Shape &shape)
{
    m_undo.clear();
    m_shape = shape;
    m_placed = -1;
    m_faces.clear();
    m_boxes.clear();
    m_slot.Clear();
    m_hasVolume = false;
    m_hasTopo = false;
    m_topo = Topology();
    for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) {
        if (m_slot.IsBound(x.Current()))
            continue;
        m_slot.Bind(x.Current(), int(m_faces.size()));
        m_faces.push_back(x.Current());
        m_boxes.push_back(BoxOf(x.Current()));
    }
    Refill();
}

void FaceBoxes::Refill()
{
    m_tree.Clear();
    NCollection_UBTreeFiller<int, Bnd_Box> filler(m_tree);
    for (size_t i = 0; i < m_boxes.size(); ++i)
        filler.Add(int(i), m_boxes[i]);
    filler.Fill();
    m_moved.clear();
    m_isMoved.assign(m_boxes.size(), 0);
}

std::vector<std::vector<int>> FaceBoxes::Meetings(const std::vector<Bnd_Box> &boxes, const std::vector<Bnd_Box> &asked)
{
    // A few boxes asked (the one face a drag moves against every face near it) look at each box
    // once: cheaper than sorting the boxes for them.
    if (asked.size() <= kScannedAsked) {
        std::vector<std::vector<int>> out(asked.size());
        for (size_t k = 0; k < asked.size(); ++k)
            for (size_t i = 0; i < boxes.size(); ++i)
                if (!asked[k].IsOut(boxes[i]))
                    out[k].push_back(int(i));
        return out;
    }
    return SweptMeetings(boxes, asked);
}

std::vector<std::vector<int>> FaceBoxes::SweptMeetings(const std::vector<Bnd_Box> &boxes,
                                                       const std::vector<Bnd_Box> &asked)
{
    // The boxes in order of their low x: a box asked looks only at those whose x-extent can reach
    // its own (their low x within the widest extent below its own), and every box far wider than
    // most (a plate's top, a box open on a side) is looked at by each. The extents are widened by
    // a hair over the rounding between them and the boxes' own test, which has the last word.
    struct Span {
        double lo, hi;
        double ylo, yhi; // told first, inline: most boxes an x-window holds lie apart in y
        int i;
    };
    auto hair = [](double a, double b) { return 1e-9 * (1 + std::max(std::abs(a), std::abs(b))); };
    std::vector<Span> spans;
    spans.reserve(boxes.size());
    std::vector<double> widths;
    widths.reserve(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].IsVoid())
            continue; // meets nothing
        double x0, y0, z0, x1, y1, z1;
        boxes[i].Get(x0, y0, z0, x1, y1, z1);
        spans.push_back({x0, x1, y0, y1, int(i)});
        widths.push_back(x1 - x0);
    }
    double wide = 0;
    if (!widths.empty()) {
        std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
        wide = 4 * widths[widths.size() / 2];
    }
    std::vector<int> wider;
    std::vector<Span> narrow;
    double reach = 0; // the widest narrow extent
    for (const Span &s : spans)
        if (!(s.hi - s.lo <= wide) || s.hi - s.lo > 1e99) {
            wider.push_back(s.i);
        } else {
            narrow.push_back(s);
            reach = std::max(reach, s.hi - s.lo);
        }
    std::sort(narrow.begin(), narrow.end(), [](const Span &a, const Span &b) { return a.lo < b.lo; });
    std::vector<std::vector<int>> out(asked.size());
    for (size_t k = 0; k < asked.size(); ++k) {
        if (asked[k].IsVoid())
            continue;
        double a0, y0, z0, a1, y1, z1;
        asked[k].Get(a0, y0, z0, a1, y1, z1);
        const double h = hair(a0, a1) + hair(reach, 0);
        auto from = std::lower_bound(narrow.begin(), narrow.end(), a0 - reach - h,
                                     [](const Span &s, double x) { return s.lo < x; });
        const double yh = hair(y0, y1);
        for (auto s = from; s != narrow.end() && s->lo <= a1 + h; ++s)
            if (s->hi >= a0 - h && s->ylo <= y1 + yh + hair(s->ylo, s->yhi) &&
                s->yhi >= y0 - yh - hair(s->ylo, s->yhi) && !asked[k].IsOut(boxes[s->i]))
                out[k].push_back(s->i);
        for (int i : wider)
            if (!asked[k].IsOut(boxes[i]))
                out[k].push_back(i);
        std::sort(out[k].begin(), out[k].end());
    }
    return out;
}

bool FaceBoxes::ManyMoved() const
{
    // Every question of the tree scans the moved boxes: once they would cost more to scan than
    // the tree to fill, the questions go without the tree (every box looked at, or swept).
    return m_moved.size() * m_moved.size() > m_boxes.size() + 1024;
}

std::vector<std::vector<TopoDS_Shape>> FaceBoxes::Reaching(const std::vector<Bnd_Box> &asked)
{
    std::vector<std::vector<TopoDS_Shape>> out(asked.size());
    if (ManyMoved() && asked.size() <= kScannedAsked) {
        for (size_t k = 0; k < asked.size(); ++k)
            for (size_t s = 0; s < m_boxes.size(); ++s)
                if (!asked[k].IsOut(m_boxes[s]))
                    out[k].push_back(m_faces[s]);
        return out;
    }
    if (ManyMoved()) {
        // Many boxes asked while many moved (a step moving many faces, each step moving them
        // again): a sweep over the boxes as they are now answers them all, each list by slot, for
        // less than filling the tree again.
        const std::vector<std::vector<int>> met = SweptMeetings(m_boxes, asked);
        for (size_t k = 0; k < asked.size(); ++k)
            for (int s : met[k])
                out[k].push_back(m_faces[s]);
        return out;
    }
    for (size_t k = 0; k < asked.size(); ++k) {
        const Bnd_Box &box = asked[k];
        std::vector<int> slots;
        Meeting meeting(box, slots);
        m_tree.Select(meeting);
        // The tree holds the boxes as they were: moved ones are asked as they are.
        for (int s : m_moved)
            slots.push_back(s);
        std::sort(slots.begin(), slots.end());
        slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
        for (int s : slots)
            if (!box.IsOut(m_boxes[s]))
                out[k].push_back(m_faces[s]);
    }
    return out;
}

double FaceBoxes::Volume()
{
    if (!m_hasVolume) {
        m_volume = 0;
        for (TopExp_Explorer x(m_shape, TopAbs_FACE); x.More(); x.Next())
            m_volume += Share(TopoDS::Face(x.Current()));
        m_hasVolume = true;
    }
    return m_volume;
}

double FaceBoxes::Share(const TopoDS_Face &face)
{
    // Kept for a few changes' worth of faces and loops, then moved to the older generation.
    if (m_loopShares.Extent() + m_faceShares.Extent() > FewChanges()) {
        m_olderLoopShares.Exchange(m_loopShares);
        m_olderFaceShares.Exchange(m_faceShares);
        m_loopShares.Clear(FreshArena());
        m_faceShares.Clear(FreshArena());
    }
    if (const double *kept = m_faceShares.Seek(face))
        return *kept;
    if (const double *older = m_olderFaceShares.Seek(face))
        return *m_faceShares.Bound(face, *older);
    if (!facechange::LoopwiseShare(face)) {
        const double share = facechange::VolumeShare(face);
        m_faceShares.Bind(face, share);
        return share;
    }
    const TopoDS_Face f = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    TopLoc_Location placed;
    const Handle(Geom_Surface) &surface = lxs::FaceSurface::Of(f, placed);
    double sum = 0;
    for (TopoDS_Iterator w(f); w.More(); w.Next()) {
        LoopParts *parts = &PartsOf(w.Value());
        auto it = std::find_if(parts->begin(), parts->end(), [&](const LoopPart &p) {
            return p.surface == surface && p.placed.IsEqual(placed);
        });
        if (it == parts->end()) {
            parts->push_back({surface, placed, facechange::LoopShare(f, w.Value())});
            it = parts->end() - 1;
        }
        sum += it->share;
    }
    return face.Orientation() == TopAbs_REVERSED ? -sum : sum;
}

FaceBoxes::LoopParts &FaceBoxes::PartsOf(const TopoDS_Shape &loop)
{
    if (LoopParts *parts = m_loopShares.ChangeSeek(loop))
        return *parts;
    // (into the newer generation's arena: the older's goes when it is forgotten)
    const lxs::ArenaAllocator<LoopPart> arena(m_loopShares.Allocator());
    const LoopParts *older = m_olderLoopShares.Seek(loop);
    return *m_loopShares.Bound(loop, older ? LoopParts(older->begin(), older->end(), arena) : LoopParts(arena));
}

int FaceBoxes::FewChanges() const
{
    // Not more: a generation forgotten frees all it held at once, and the changes after it make
    // their shapes all over that room (kept for a score of changes, a change of a plate's top and
    // its 961 holes took twice as long after a few hundred).
    return 4 * int(m_faces.size()) + 1024;
}

void FaceBoxes::KeepShare(const TopoDS_Face &face, double share) { m_faceShares.Bind(face, share); }

void FaceBoxes::KeepLoopShare(const TopoDS_Face &face, double share)
{
    const TopoDS_Face f = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    TopoDS_Iterator w(f);
    if (!w.More())
        return;
    const TopoDS_Shape loop = w.Value();
    w.Next();
    if (w.More())
        return;
    TopLoc_Location placed;
    const Handle(Geom_Surface) &surface = lxs::FaceSurface::Of(f, placed);
    LoopParts *parts = &PartsOf(loop);
    auto it = std::find_if(parts->begin(), parts->end(),
                           [&](const LoopPart &p) { return p.surface == surface && p.placed.IsEqual(placed); });
    const double forward = face.Orientation() == TopAbs_REVERSED ? -share : share;
    if (it == parts->end())
        parts->push_back({surface, placed, forward});
    else
        it->share = forward;
}

void FaceBoxes::KeepBand(const TopoDS_Face &face, double tol, bool lowerSense)
{
    // Kept for a few changes' worth of faces, then moved to the older generation.
    if (m_bands.Extent() > FewChanges()) {
        m_olderBands.Exchange(m_bands);
        m_bands.Clear(FreshArena());
    }
    TopoDS_Iterator loop(face, Standard_False, Standard_False);
    if (!loop.More())
        return;
    m_bands.Bind(face, {lxs::FaceSurface::Of(face), loop.Value(), tol, lowerSense});
}

const bool *FaceBoxes::Band(const TopoDS_Face &face, const Handle(Geom_Surface) &surface, double tol) const
{
    const KeptBand *kept = m_bands.Seek(face);
    if (!kept)
        kept = m_olderBands.Seek(face);
    if (!kept || kept->surface != surface || kept->tol != tol)
        return nullptr;
    // Its one loop as it was when found.
    TopoDS_Iterator loop(face, Standard_False, Standard_False);
    if (!loop.More() || !loop.Value().IsEqual(kept->loop))
        return nullptr;
    loop.Next();
    return loop.More() ? nullptr : &kept->lowerSense;
}

const FaceBoxes::Topology &FaceBoxes::Topo()
{
    if (m_hasTopo)
        return m_topo;
    Topology &t = m_topo;
    t = Topology();
    for (TopExp_Explorer x(m_shape, TopAbs_FACE); x.More(); x.Next())
        t.faces.Add(x.Current());
    for (TopExp_Explorer x(m_shape, TopAbs_EDGE); x.More(); x.Next())
        t.edges.Add(x.Current());
    for (TopExp_Explorer x(m_shape, TopAbs_VERTEX); x.More(); x.Next())
        t.vertices.Add(x.Current());
    t.oriented.assign(t.faces.Extent() + 1, TopoDS_Face());
    t.faceEdges.assign(t.faces.Extent() + 1, {});
    t.loops.assign(t.faces.Extent() + 1, {});
    t.outerLoop.assign(t.faces.Extent() + 1, -1);
    t.edgeEnds.assign(t.edges.Extent() + 1, {-1, -1});
    t.vertexTagged.assign(t.vertices.Extent() + 1, -1);
    t.edgeLoops.assign(t.edges.Extent() + 1, {});
    t.edgeFaces.assign(t.edges.Extent() + 1, {});
    t.vertexEdges.assign(t.vertices.Extent() + 1, {});
    t.vertexFaces.assign(t.vertices.Extent() + 1, {});
    auto add = [](std::vector<int> &l, int i) {
        if (std::find(l.begin(), l.end(), i) == l.end())
            l.push_back(i);
    };
    for (TopExp_Explorer x(m_shape, TopAbs_FACE); x.More(); x.Next()) {
        int i = t.faces.FindIndex(x.Current());
        if (!t.oriented[i].IsNull())
            continue;
        t.oriented[i] = TopoDS::Face(x.Current());
        Index(i, x.Current());
        for (TopExp_Explorer y(x.Current(), TopAbs_EDGE); y.More(); y.Next()) {
            int e = t.edges.FindIndex(y.Current());
            add(t.edgeFaces[e], i);
            add(t.faceEdges[i], e);
            for (TopExp_Explorer z(y.Current(), TopAbs_VERTEX); z.More(); z.Next()) {
                int v = t.vertices.FindIndex(z.Current());
                add(t.vertexEdges[v], e);
                add(t.vertexFaces[v], i);
            }
        }
    }
    // Edges outside faces (a wire body's) still know their vertices.
    for (int e = 1; e <= t.edges.Extent(); ++e)
        if (t.edgeFaces[e].empty())
            for (TopExp_Explorer z(t.edges(e), TopAbs_VERTEX); z.More(); z.Next())
                add(t.vertexEdges[t.vertices.FindIndex(z.Current())], e);
    m_hasTopo = true;
    return m_topo;
}

const std::array<int, 2> *FaceBoxes::Topology::EdgeEnds(int edge) const
{
    std::array<int, 2> &ends = edgeEnds[size_t(edge)];
    if (ends[0] < 0) {
        TopoDS_Vertex first, last;
        TopExp::Vertices(TopoDS::Edge(edges(edge).Oriented(TopAbs_FORWARD)), first, last);
        const int a = first.IsNull() ? 0 : vertices.FindIndex(first), b = last.IsNull() ? 0 : vertices.FindIndex(last);
        if ((!first.IsNull() && a == 0) || (!last.IsNull() && b == 0))
            return nullptr;
        ends = {a, b};
    }
    return &ends;
}

void FaceBoxes::Index(int face, const TopoDS_Shape &shape)
{
    Topology &t = m_topo;
    for (const TopoDS_Shape &w : t.loops[face])
        for (TopoDS_Iterator x(w); x.More(); x.Next())
            if (int e = t.edges.FindIndex(x.Value())) {
                auto &l = t.edgeLoops[e];
                l.erase(std::remove_if(l.begin(), l.end(), [&](const std::pair<int, int> &p) { return p.first == face; }),
                        l.end());
            }
    t.loops[face].clear();
    int k = 0;
    for (TopoDS_Iterator w(shape.Oriented(TopAbs_FORWARD)); w.More(); w.Next(), ++k) {
        t.loops[face].push_back(w.Value());
        for (TopoDS_Iterator x(w.Value()); x.More(); x.Next())
            if (int e = t.edges.FindIndex(x.Value()))
                if (std::find(t.edgeLoops[e].begin(), t.edgeLoops[e].end(), std::make_pair(face, k)) == t.edgeLoops[e].end())
                    t.edgeLoops[e].emplace_back(face, k);
    }
}

void FaceBoxes::Moved(const TopoDS_Shape &result, const std::vector<Touched> &touched,
                      const std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> &subshapes, double volumeChange)
{
    if (m_undo.size() >= kUndoDepth)
        m_undo.erase(m_undo.begin());
    m_undo.reserve(kUndoDepth); // room for every undo kept: growing would copy each one whole
    Undo &undo = m_undo.emplace_back();
    undo.shape = m_shape;
    undo.volume = m_volume;
    undo.hasVolume = m_hasVolume;
    undo.placed = m_placed;
    undo.hadTopo = m_hasTopo;
    undo.slots.reserve(touched.size());
    undo.renamed.reserve(subshapes.size());
    undo.loops.reserve(touched.size());
    undo.inPlace.reserve(touched.size());
    for (const Touched &t : touched) {
        const int *slot = m_slot.Seek(t.was);
        if (!slot) {
            Build(result);
            return;
        }
        int s = *slot;
        undo.slots.push_back({s, m_faces[s], m_boxes[s]});
        m_slot.UnBind(t.was);
        m_slot.Bind(t.now, s);
        m_faces[s] = t.now;
        if (t.sameSurface && !t.newLoops.IsNull() && t.box)
            m_boxes[s].Add(*t.box); // as adding the loops' own box: the same points, the same gap
        else if (t.sameSurface && !t.newLoops.IsNull())
            BRepBndLib::Add(t.newLoops, m_boxes[s], false);
        else
            m_boxes[s] = t.box ? *t.box : BoxOf(t.now);
        if (!m_isMoved[s]) {
            m_isMoved[s] = 1;
            m_moved.push_back(s);
        }
    }
    if (m_hasTopo) {
        for (const auto &[was, now] : subshapes) {
            auto &map = was.ShapeType() == TopAbs_FACE   ? m_topo.faces
                                              : was.ShapeType() == TopAbs_EDGE ? m_topo.edges
                                                                               : m_topo.vertices;
            int i = map.FindIndex(was);
            if (i == 0 || map.Contains(now)) {
                m_hasTopo = false; // not a renaming: made again when asked
                undo.topoLost = true;
                break;
            }
            undo.renamed.push_back({was.ShapeType(), i, map(i),
                                    was.ShapeType() == TopAbs_FACE ? m_topo.oriented[i] : TopoDS_Face()});
            map.Substitute(i, now.Oriented(map(i).Orientation()));
            if (was.ShapeType() == TopAbs_FACE)
                m_topo.oriented[i] = TopoDS::Face(now.Oriented(m_topo.oriented[i].Orientation()));
        }
    }
    std::vector<int> met; // by edge index: where its runs were kept, once met
    if (m_hasTopo)
        for (const Touched &t : touched) {
            int i = m_topo.faces.FindIndex(t.now);
            if (i == 0)
                continue;
            FaceLoops &was = undo.loops.emplace_back();
            was.face = i;
            was.outer = m_topo.outerLoop[i];
            if (t.sameSurface && t.remade && !t.remade->empty()) {
                // Loops put back where they were: the same places, some made anew.
                was.whole = false;
                was.from = undo.inPlace.size();
                for (const auto &[k, loop] : *t.remade)
                    if (k < int(m_topo.loops[i].size())) {
                        undo.inPlace.emplace_back(k, m_topo.loops[i][size_t(k)]);
                        m_topo.loops[i][size_t(k)] = loop;
                    }
                was.to = undo.inPlace.size();
                continue;
            }
            was.loops = m_topo.loops[i];
            if (t.sameSurface) {
                int k = 0;
                for (TopoDS_Iterator w(t.now.Oriented(TopAbs_FORWARD)); w.More() && k < int(m_topo.loops[i].size());
                     w.Next(), ++k)
                    m_topo.loops[i][k] = w.Value();
                continue;
            }
            // The runs of the edges of the face's loops, old and new, move (Index's work, in one walk
            // round each): the undo keeps each edge's runs as they were when first met, by edge
            // ascending (an old edge renamed away is no longer indexed).
            if (met.size() < size_t(m_topo.edges.Extent()) + 1)
                met.assign(size_t(m_topo.edges.Extent()) + 1, 0);
            std::vector<int> edges;
            std::vector<std::pair<int, int>> before;              // the runs as first met, edge by edge
            std::vector<std::pair<size_t, size_t>> beforeAt(1); // by met[e], into before
            auto meet = [&](int e) {
                if (met[size_t(e)])
                    return;
                met[size_t(e)] = int(beforeAt.size());
                edges.push_back(e);
                const size_t from = before.size();
                before.insert(before.end(), m_topo.edgeLoops[e].begin(), m_topo.edgeLoops[e].end());
                beforeAt.emplace_back(from, before.size());
            };
            for (const TopoDS_Shape &w : m_topo.loops[i])
                for (TopoDS_Iterator x(w); x.More(); x.Next())
                    if (const int e = m_topo.edges.FindIndex(x.Value())) {
                        meet(e);
                        auto &l = m_topo.edgeLoops[e];
                        l.erase(std::remove_if(l.begin(), l.end(), [&](const std::pair<int, int> &p) { return p.first == i; }),
                                l.end());
                    }
            m_topo.loops[i].clear();
            int k = 0;
            for (TopoDS_Iterator w(t.now.Oriented(TopAbs_FORWARD)); w.More(); w.Next(), ++k) {
                m_topo.loops[i].push_back(w.Value());
                for (TopoDS_Iterator x(w.Value()); x.More(); x.Next())
                    if (const int e = m_topo.edges.FindIndex(x.Value())) {
                        meet(e);
                        auto &l = m_topo.edgeLoops[e];
                        if (std::find(l.begin(), l.end(), std::make_pair(i, k)) == l.end())
                            l.emplace_back(i, k);
                    }
            }
            facechange::AscendingOnce(edges, m_topo.edges.Extent());
            was.edgeLoops.reserve(edges.size());
            undo.runs.reserve(undo.runs.size() + before.size());
            for (int e : edges) {
                const auto [from, to] = beforeAt[size_t(met[size_t(e)])];
                met[size_t(e)] = 0;
                const size_t at = undo.runs.size();
                undo.runs.insert(undo.runs.end(), before.begin() + std::ptrdiff_t(from), before.begin() + std::ptrdiff_t(to));
                was.edgeLoops.emplace_back(e, std::make_pair(at, undo.runs.size()));
            }
        }
    m_shape = result;
    // A result whose containers were not placed is made by putting faces into
    // the same containers: still not placed.
    if (m_placed == 1)
        m_placed = -1;
    m_volume += volumeChange;
}

} // namespace kwm
