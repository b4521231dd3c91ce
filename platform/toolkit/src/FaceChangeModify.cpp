// The body made from a worked-out change (the changed faces put in, the rest shared), closed
// edges that are no longer seams left with one parameter curve, and the result committed to
// the kernel.
#include "FaceChangeBody.h"

#include "FaceBoxes.h"
#include "FaceChangeDirect.h"
#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>

#include <BRep_Builder.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modifier.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <NCollection_IncAllocator.hxx>
#include <lithocore/lx_arena_allocator.h>
#include <NCollection_Map.hxx>

#include <memory>

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <cmath>
#include <set>

namespace kwm {

using namespace facechange;

namespace {

// Shapes' images, by the old ones.
using Images = FaceChangeImages;

// The shape (nowhere placed) with faces put in (the images of its faces: old -> new, orientation
// as the old one held), the containers above them made anew and the rest shared.
TopoDS_Shape PutFaces(const TopoDS_Shape &s, const Images &faces)
{
    if (s.ShapeType() == TopAbs_FACE) {
        const TopoDS_Shape *n = faces.Seek(s);
        return n ? n->Oriented(s.Orientation()) : s;
    }
    if (s.ShapeType() > TopAbs_FACE)
        return s;
    std::vector<TopoDS_Shape> kids;
    kids.reserve(size_t(s.NbChildren())); // a shell holds every face of the body
    bool changed = false;
    for (TopoDS_Iterator it(s, Standard_False, Standard_False); it.More(); it.Next()) {
        const TopoDS_Shape &kid = it.Value();
        const TopoDS_Shape *n = kid.ShapeType() == TopAbs_FACE ? faces.Seek(kid) : nullptr;
        if (kid.ShapeType() != TopAbs_FACE)
            kids.push_back(PutFaces(kid, faces));
        else
            kids.push_back(n ? n->Oriented(kid.Orientation()) : kid);
        changed = changed || !kids.back().IsEqual(kid);
    }
    if (!changed)
        return s;
    TopoDS_Shape out = s.EmptyCopied();
    out.Orientation(TopAbs_FORWARD);
    BRep_Builder b;
    for (const TopoDS_Shape &k : kids)
        b.Add(out, k);
    out.Closed(s.Closed());
    out.Orientation(s.Orientation());
    return out;
}

// The edges and the vertices of a shape, each once, in the order (and as) an explorer of each
// kind meets them first; an edge met again is not walked again.
void EdgesAndVertices(const TopoDS_Shape &s, std::vector<TopoDS_Shape> &edges, std::vector<TopoDS_Shape> &vertices,
                      NCollection_Map<TopoDS_Shape, TopTools_ShapeMapHasher> &seen)
{
    for (TopoDS_Iterator it(s); it.More(); it.Next()) {
        const TopoDS_Shape &c = it.Value();
        if (c.ShapeType() == TopAbs_VERTEX) {
            if (seen.Add(c))
                vertices.push_back(c);
        } else if (c.ShapeType() == TopAbs_EDGE) {
            if (seen.Add(c)) {
                edges.push_back(c);
                EdgesAndVertices(c, edges, vertices, seen);
            }
        } else if (c.ShapeType() < TopAbs_EDGE) {
            EdgesAndVertices(c, edges, vertices, seen);
        }
    }
}

// The loops of faces that hold new geometry, by face index: each face's loops once, ascending
// (put in order when next asked). Its records and their lists in one arena, dropped whole (a
// plane of many loops holds one beside each of hundreds of faces).
class HeldLoops {
public:
    using List = std::vector<int, lxs::ArenaAllocator<int>>;
    // For the faces indexed 1 to faces.
    explicit HeldLoops(int faces) : m_at(size_t(faces) + 1, 0) {}
    void Add(int face, int loop)
    {
        int &at = m_at[size_t(face)];
        if (!at) {
            m_loops.emplace_back(m_arena);
            at = int(m_loops.size());
        }
        Loops &l = m_loops[size_t(at) - 1];
        if (!l.loops.empty() && l.loops.back() == loop)
            return;
        l.sorted = l.sorted && (l.loops.empty() || l.loops.back() < loop);
        l.loops.push_back(loop);
    }
    bool Has(int face, int loop) const
    {
        const List &l = Of(face);
        return std::binary_search(l.begin(), l.end(), loop);
    }
    const List &Of(int face) const
    {
        const int at = face > 0 && size_t(face) < m_at.size() ? m_at[size_t(face)] : 0;
        if (!at)
            return m_none;
        Loops &l = m_loops[size_t(at) - 1];
        if (!l.sorted) {
            std::sort(l.loops.begin(), l.loops.end());
            l.loops.erase(std::unique(l.loops.begin(), l.loops.end()), l.loops.end());
            l.sorted = true;
        }
        return l.loops;
    }

private:
    struct Loops {
        explicit Loops(const lxs::ArenaAllocator<int> &arena) : loops(arena) {}
        List loops;
        bool sorted = true;
    };
    lxs::ArenaAllocator<int> m_arena = lxs::ArenaAllocator<int>::Fresh();
    const List m_none{m_arena};
    // By face index: where its loops are (from 1; 0 for none); each face's loops, as first held
    // (a deque: each stays where it is as more are held).
    std::vector<int> m_at;
    mutable std::deque<Loops> m_loops;
};

} // namespace

void FaceChangeBody::Modify()
{
    m_touched = Touched();
    // The entries of the maps made here come from one arena, let go at once.
    Handle(NCollection_BaseAllocator) arena = new NCollection_IncAllocator();
    // Edges and vertices with new geometry: how many (the walks below are sized by it).
    int moved = m_mod->curves.Extent() + m_mod->ranges.Extent() + m_mod->points.Extent();
    // The loops holding them, by face: those of an edge, or of an edge at a vertex.
    HeldLoops held(m_ix->faces.Extent());
    auto hold = [&](const TopoDS_Shape &s) {
        auto edge = [&](int e) {
            for (const auto &[f, k] : m_ix->edgeLoops[e])
                held.Add(f, k);
        };
        if (s.ShapeType() == TopAbs_EDGE)
            edge(m_ix->edges.FindIndex(s));
        else
            for (int e : EdgesOfVertex(m_ix->vertices.FindIndex(s)))
                edge(e);
    };
    // Each once (a loop's list is put in order when asked, whatever the order held: an edge with
    // a new curve and range is held by its curve alone).
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next())
        hold(it.Key());
    for (FaceChangeModification::ShapeMap<std::pair<double, double>>::Iterator it(m_mod->ranges); it.More(); it.Next())
        if (!m_mod->curves.IsBound(it.Key()))
            hold(it.Key());
    for (FaceChangeModification::ShapeMap<gp_Pnt>::Iterator it(m_mod->points); it.More(); it.Next())
        hold(it.Key());
    // What the modification runs on: each changed face whole, of every other
    // touched face a face on its surface with only the loops that hold new
    // geometry.
    // A placed body: over the whole shape.
    const bool placed = FaceBoxes::Of(m_body, m_shape).Placed();
    BRep_Builder builder;
    TopoDS_Compound input;
    ByIndex<TopoDS_Shape> part = Indexed<TopoDS_Shape>(); // by face index
    part.reserve(2 * size_t(m_mod->curves.Extent() + m_mod->ranges.Extent() + m_mod->points.Extent()) + 16);
    std::unique_ptr<BRepTools_Modifier> run;
    std::unique_ptr<FaceChangeDirect> direct; // the rebuild without the modifier, when it can
    std::vector<TopoDS_Shape> inputEdges, inputVertices; // of the last input, each once
    std::vector<char> in;                                // by face index (below)
    for (;;) {
        builder.MakeCompound(input);
        part.clear();
        for (int i : m_touched) {
            const TopoDS_Face &f = TopoDS::Face(m_ix->faces(i));
            if (St(i).changed || placed) {
                builder.Add(input, f);
                continue;
            }
            // Every loop held (a hole's wall re-trimmed at its rim): the face itself, as a copy
            // of it holding them all would be.
            const HeldLoops::List &loops = held.Of(i);
            if (loops.size() == m_ix->loops[i].size()) {
                part[i] = f;
                builder.Add(input, f);
                continue;
            }
            TopoDS_Face p = TopoDS::Face(f.Oriented(TopAbs_FORWARD).EmptyCopied());
            for (int k : loops)
                builder.Add(p, m_ix->loops[i][k]);
            p.Orientation(f.Orientation());
            part[i] = p;
            builder.Add(input, p);
        }
        if (!placed) {
            // Of each face, how the input holds it: not at all, whole (changed, or every loop of it
            // held) or some of its loops; asked of every loop of every edge the rebuild reaches.
            enum : char { kOut, kWhole, kSome };
            in.assign(size_t(m_ix->faces.Extent()) + 1, kOut);
            for (int i : m_touched)
                in[size_t(i)] = St(i).changed || held.Of(i).size() == m_ix->loops[i].size() ? kWhole : kSome;
            auto inside = [&](int e) {
                for (const auto &[f, k] : m_ix->edgeLoops[e])
                    if (in[size_t(f)] == kOut || (in[size_t(f)] == kSome && !held.Has(f, k)))
                        return false;
                return true;
            };
            direct = std::make_unique<FaceChangeDirect>(input, *m_mod, [&](const TopoDS_Shape &s) {
                if (s.ShapeType() == TopAbs_EDGE)
                    return inside(m_ix->edges.FindIndex(s));
                const int v = m_ix->vertices.FindIndex(s);
                if (v == 0)
                    return false;
                for (int e : EdgesOfVertex(v))
                    if (!inside(e))
                        return false;
                return true;
            });
            if (direct->IsDone())
                break;
            direct.reset();
        }
        run = std::make_unique<BRepTools_Modifier>(placed ? m_shape : TopoDS_Shape(input), m_mod);
        if (placed || !run->IsDone())
            break;
        // The modification may rebuild an edge or vertex it was not given (new
        // parameter curves on a changed face): every face holding one must be
        // rebuilt with it, or the shell comes apart there.
        std::set<int> touched(m_touched.begin(), m_touched.end());
        // A face already touched may still lack the loop holding it (the
        // block's top around a second boss): each loop must go in, not only
        // each face.
        auto taken = [&](const TopoDS_Shape &s) {
            auto edge = [&](int e) {
                for (const auto &[f, k] : m_ix->edgeLoops[e])
                    if (!touched.count(f) || (!St(f).changed && !held.Has(f, k)))
                        return false;
                return true;
            };
            if (s.ShapeType() == TopAbs_EDGE)
                return edge(m_ix->edges.FindIndex(s));
            for (int e : EdgesOfVertex(m_ix->vertices.FindIndex(s)))
                if (!edge(e))
                    return false;
            return true;
        };
        bool grew = false;
        inputEdges.clear();
        inputVertices.clear();
        NCollection_Map<TopoDS_Shape, TopTools_ShapeMapHasher> seen(2 * moved + 16, arena);
        EdgesAndVertices(input, inputEdges, inputVertices, seen);
        for (const std::vector<TopoDS_Shape> *list : {&inputEdges, &inputVertices})
            for (const TopoDS_Shape &x : *list) {
                if (run->ModifiedShape(x).IsSame(x) || taken(x))
                    continue;
                std::vector<int> holders = list == &inputEdges ? FacesOfEdge(m_ix->edges.FindIndex(x))
                                                               : FacesOfVertex(m_ix->vertices.FindIndex(x));
                ++moved;
                hold(x);
                touched.insert(holders.begin(), holders.end());
                grew = true;
            }
        if (!grew)
            break;
        m_touched.assign(touched.begin(), touched.end());
    }
    if (!direct && !run->IsDone())
        FailReported(KWM_ERROR_no_geometry, Changed(), Changed());
    // The images of the input's face at a place (the input holds the touched faces in their
    // order) and of its loops: the rebuild's by place, or the modifier's.
    auto faceImage = [&](size_t at, const TopoDS_Shape &s) { return direct ? direct->FaceImage(at) : run->ModifiedShape(s); };
    auto loopImage = [&](size_t at, size_t k, const TopoDS_Shape &s) {
        return direct ? direct->LoopImages(at)[k] : run->ModifiedShape(s);
    };
    if (placed) {
        TopoDS_Compound made;
        builder.MakeCompound(made);
        for (int i : m_touched)
            builder.Add(made, run->ModifiedShape(m_ix->faces(i)));
        m_modified = made;
    } else {
        m_modified = direct ? direct->Result() : run->ModifiedShape(input);
    }
    m_images.Clear();
    m_newFaces.clear();
    m_newEdges.clear();
    ClearFaceSlots();
    m_oldLoops.clear();
    m_newLoops.clear();
    m_retrimmed.clear();
    m_remade.clear();
    for (auto *byFace : {&m_oldLoops, &m_newLoops, &m_newFaces})
        byFace->resize(size_t(m_ix->faces.Extent()) + 1);
    m_retrimmed.reserve(m_touched.size());
    m_remade.reserve(m_touched.size());
    auto note = [&](const TopoDS_Shape &was, const TopoDS_Shape &now) { // (each shape noted once)
        if (now.IsSame(was))
            return;
        m_images.Add(was, now);
    };
    for (size_t at = 0; at < m_touched.size(); ++at) {
        const int i = m_touched[at];
        const TopoDS_Face &f = TopoDS::Face(m_ix->faces(i));
        TopoDS_Shape now;
        auto p = part.find(i);
        if (p == part.end()) {
            // The image stands to the new face as the old one to the old face.
            now = faceImage(at, f).Oriented(f.Orientation());
        } else {
            // The face again, its re-trimmed loops put in where they were (the input's face holds
            // them in their order).
            m_oldLoops[size_t(i)] = p->second;
            m_newLoops[size_t(i)] = faceImage(at, p->second).Oriented(f.Orientation());
            const std::vector<TopoDS_Shape> &loops = m_ix->loops[i];
            const HeldLoops::List &redone = held.Of(i);
            // Every loop re-trimmed: the rebuild's face of them, in their places, is the new face
            // (not copied again).
            const bool all = direct && redone.size() == loops.size();
            TopoDS_Face made;
            if (!all)
                made = TopoDS::Face(f.Oriented(TopAbs_FORWARD).EmptyCopied());
            auto next = redone.begin();
            size_t taken = 0; // of the input face's loops, how many so far
            FaceBoxes::RemadeLoops *remade = nullptr;
            if (!redone.empty()) {
                remade = &m_remade.try_emplace(i, FaceBoxes::RemadeLoops(lxs::ArenaAllocator<int>(m_indexArena)))
                              .first->second;
                remade->reserve(redone.size());
            }
            for (int k = 0; k < int(loops.size()); ++k) {
                bool again = next != redone.end() && *next == k;
                if (again)
                    ++next;
                if (!again) {
                    builder.Add(made, loops[k]);
                    continue;
                }
                TopoDS_Shape loop = loopImage(at, taken++, loops[k]).Oriented(loops[k].Orientation());
                if (!all)
                    builder.Add(made, loop);
                remade->emplace_back(k, loop);
            }
            m_retrimmed.try_emplace(i, LoopPlaces(lxs::ArenaAllocator<int>(m_indexArena)))
                .first->second.assign(redone.begin(), redone.end());
            now = all ? m_newLoops[size_t(i)] : made.Oriented(f.Orientation());
        }
        m_newFaces[size_t(i)] = now;
    }
    // Edges and vertices first, so that the history lists a face after its boundary.
    if (placed) {
        NCollection_Map<TopoDS_Shape, TopTools_ShapeMapHasher> seen(2 * moved + 16, arena);
        EdgesAndVertices(input, inputEdges, inputVertices, seen);
    }
    const size_t made = direct ? direct->RebuiltVertices().size() + direct->RebuiltEdges().size()
                               : inputVertices.size() + inputEdges.size();
    m_images.Reserve(made + m_touched.size());
    if (direct) // what it made anew, as the walk meets it
        for (const FaceChangeDirect::Images *list : {&direct->RebuiltVertices(), &direct->RebuiltEdges()})
            for (const auto &[was, now] : *list)
                note(was, now);
    else
        for (const std::vector<TopoDS_Shape> *list : {&inputVertices, &inputEdges})
            for (const TopoDS_Shape &x : *list)
                note(x, run->ModifiedShape(x));
    for (int i : m_touched)
        note(m_ix->faces(i), NewFace(i));
    m_result = placed ? run->ModifiedShape(m_shape) : PutFaces(m_shape, m_images);
}

void FaceChangeBody::SingleParameterCurves()
{
    BRep_Builder builder;
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next()) {
        const TopoDS_Shape *made = m_images.Seek(it.Key());
        if (!made)
            continue;
        const TopoDS_Edge &e = TopoDS::Edge(*made);
        for (int f : FacesOfEdge(m_ix->edges.FindIndex(it.Key()))) {
            const TopoDS_Face &face = TopoDS::Face(NewFace(f));
            if (!ClosedOn(e, face))
                continue;
            TopoDS_Edge held;
            int runs = 0;
            for (TopExp_Explorer x(face, TopAbs_EDGE); x.More() && runs < 2; x.Next())
                if (x.Current().IsSame(e)) {
                    held = TopoDS::Edge(x.Current());
                    ++runs;
                }
            if (runs != 1)
                continue;
            double first, last;
            Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(held, face, first, last);
            if (!c.IsNull())
                builder.UpdateEdge(e, c, face, BRep_Tool::Tolerance(e));
        }
    }
}

void FaceChangeBody::Commit()
{
    if (m_result.IsNull())
        return;
    // The grown faces and their surfaces as the body holds them before the commit.
    std::vector<std::pair<int, int>> grown;
    for (int f : m_growing) {
        const int face = Tag(m_ix->faces(f));
        int surface = 0;
        LX_FACE_ask_surf(face, &surface);
        grown.emplace_back(face, surface);
    }
    // The topology stays: only what the change made anew goes to the kernel.
    Require(lxs::ReplaceBodyGeometry(m_body, m_result, m_images.Pairs(), nullptr, &m_raised) == 0, KWM_ERROR_invalid_result);
    ReportGrown(grown);
    // The kept boxes follow the body to its new shape.
    std::vector<FaceBoxes::Touched> moved;
    moved.reserve(m_touched.size());
    for (int i : m_touched) {
        const TopoDS_Shape &loops = SlotOf(m_newLoops, i); // (null: not re-trimmed in place)
        auto remade = m_remade.find(i);
        // A face whose every loop was re-trimmed: its re-trimmed loops' box is the new face's.
        auto retrimmed = m_retrimmed.find(i);
        const bool whole = loops.IsNull() ||
                           (retrimmed != m_retrimmed.end() && retrimmed->second.size() == m_ix->loops[i].size());
        moved.push_back({m_ix->faces(i), NewFace(i), !loops.IsNull(), loops,
                         remade != m_remade.end() ? &remade->second : nullptr,
                         whole ? &NewBox(i) : nullptr});
    }
    FaceBoxes::Of(m_body, m_shape).Moved(m_result, moved, m_images.Pairs(), m_volumeChange);
    // Rebuilt blends and chamfers carry their new parameters in their labels.
    std::shared_ptr<BodyData> data;
    std::vector<const FaceOp *> rebuilt;
    for (const FaceOp &op : m_ops)
        rebuilt.push_back(&op);
    for (const ChainMember &m : m_chain)
        rebuilt.push_back(&m.op);
    for (const FaceOp *p : rebuilt) {
        const FaceOp &op = *p;
        const FaceState &st = St(op.index);
        if (st.blendParams.empty())
            continue;
        if (!data)
            data = Toolkit::Edit(m_body);
        for (auto *labels : {&data->blends, &data->chamfers}) {
            auto it = labels->find(op.tag);
            if (it != labels->end())
                it->second.params = st.blendParams;
        }
    }
    if (data)
        Toolkit::Publish(m_body, data);
}
} // namespace kwm
