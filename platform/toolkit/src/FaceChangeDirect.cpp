#include "FaceChangeDirect.h"

#include "EdgeHeldPlace.h"

#include <BRep_Builder.hxx>
#include <BRep_CurveOnSurface.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <NCollection_DataMap.hxx>
#include <NCollection_IndexedDataMap.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <vector>
#include <Geom_Surface.hxx>
#include <lithocore/lx_face_surface.h>

namespace kwm {

namespace {

// (one copy of a shape each, where Oriented and a cast would copy twice: every copy is a counted
// reference taken and given back)
template <class T> T Turned(const T &shape, TopAbs_Orientation o)
{
    T turned = shape;
    turned.Orientation(o);
    return turned;
}

template <class T> T EmptyCopy(const T &shape)
{
    T copy;
    static_cast<TopoDS_Shape &>(copy) = shape.EmptyCopied();
    return copy;
}

// The runs of an edge: two held in place (an edge between two faces, or a seam), any more after
// them (a node of the map each, not a heap block an edge).
class Runs {
public:
    using Run = std::pair<int, TopoDS_Edge>; // the face by its place in the input
    void Add(int face, const TopoDS_Shape &edge, TopAbs_Orientation o)
    {
        Run &run = m_n < 2 ? m_two[m_n] : m_more.emplace_back();
        run.first = face;
        run.second = TopoDS::Edge(edge);
        run.second.Orientation(o);
        ++m_n;
    }
    size_t size() const { return m_n; }
    const Run &operator[](size_t k) const { return k < 2 ? m_two[k] : m_more[k - 2]; }

private:
    Run m_two[2];
    std::vector<Run> m_more;
    size_t m_n = 0;
};

// Where an edge runs in the input: each face holding it (forward) with the edge as that face
// runs it, once per run (a seam twice).
struct EdgeRuns {
    Runs runs;
    bool rebuilt = false;
    TopAbs_Orientation met = TopAbs_FORWARD; // as an explorer of the input meets it first
    TopoDS_Edge made;                        // its image, once rebuilt
    bool curvesPut = false;                  // whether the rebuild put a parameter curve on it
    // Its new curve and range in the modification, when it has them (sought once: the maps hash
    // by shape, and each edge is asked of them at each of its vertices and again when rebuilt).
    const Handle(Geom_Curve) *curve = nullptr;
    const std::pair<double, double> *range = nullptr;
    // Its vertices as the body places them (two at most), each with its image when moved: an
    // edge is rebuilt from these, not walked again.
    TopoDS_Shape ends[2];
    std::pair<TopoDS_Vertex, bool> *moved[2] = {nullptr, nullptr};
    int nEnds = 0;
};

// The edge's range set on its curve and every parameter curve, as the builder's Range does, each
// told by its kind (a cast per representation costs more than the rest of the call).
void SetRange(const TopoDS_Edge &edge, double first, double last)
{
    const Handle(BRep_TEdge) &te = *reinterpret_cast<const Handle(BRep_TEdge) *>(&edge.TShape());
    for (BRep_ListIteratorOfListOfCurveRepresentation it(te->ChangeCurves()); it.More(); it.Next())
        if (const Handle(BRep_CurveRepresentation) &r = it.Value(); r->IsCurve3D() || r->IsCurveOnSurface())
            static_cast<BRep_GCurve &>(*r).SetRange(first, last);
    te->Modified(Standard_True);
}

// A parameter curve put on the edge as the builder's UpdateEdge puts it (over the range of the
// edge's curve, in place of any on the same surface and place), each representation told by its
// kind (the builder casts each one).
void PutCurveOnSurface(const TopoDS_Edge &edge, const Handle(Geom2d_Curve) &c, const Handle(Geom_Surface) &s,
                       const TopLoc_Location &l, double tolerance)
{
    const Handle(BRep_TEdge) &te = *reinterpret_cast<const Handle(BRep_TEdge) *>(&edge.TShape());
    const TopLoc_Location on = EdgeHeldPlace(l, edge);
    BRep_ListOfCurveRepresentation &reps = te->ChangeCurves();
    double first = -Precision::Infinite(), last = Precision::Infinite();
    Handle(BRep_CurveRepresentation) replaced; // held until the new one is in: it may hold c or s
    for (BRep_ListIteratorOfListOfCurveRepresentation it(reps); it.More();) {
        const Handle(BRep_CurveRepresentation) &r = it.Value();
        if (r->IsCurve3D())
            static_cast<const BRep_GCurve &>(*r).Range(first, last);
        if (r->IsCurveOnSurface() && r->IsCurveOnSurface(s, on)) {
            replaced = r;
            reps.Remove(it);
        } else {
            it.Next();
        }
    }
    Handle(BRep_CurveOnSurface) made = new BRep_CurveOnSurface(c, s, on);
    double a = 0, b = 0;
    made->Range(a, b);
    made->SetRange(Precision::IsInfinite(first) ? a : first, Precision::IsInfinite(last) ? b : last);
    reps.Append(made);
    te->UpdateTolerance(tolerance);
    te->Modified(Standard_True);
}

} // namespace

bool &FaceChangeDirect::Enabled()
{
    static bool enabled = true;
    return enabled;
}

long &FaceChangeDirect::Built()
{
    static long built = 0;
    return built;
}

FaceChangeDirect::FaceChangeDirect(const TopoDS_Shape &input, FaceChangeModification &mod,
                                   const std::function<bool(const TopoDS_Shape &)> &held)
{
    m_done = Enabled() && Build(input, mod, held);
    if (m_done) {
        ++Built();
    } else {
        m_result.Nullify();
        m_faces.clear();
        m_loops.clear();
        m_loopsFrom.clear();
        m_vertices.clear();
        m_edges.clear();
    }
}

bool FaceChangeDirect::Build(const TopoDS_Shape &input, FaceChangeModification &mod,
                             const std::function<bool(const TopoDS_Shape &)> &held)
{
    if (input.ShapeType() != TopAbs_COMPOUND)
        return false;
    BRep_Builder b;
    // The input's faces, and where each edge runs.
    std::vector<TopoDS_Face> faces, forward; // as the input holds them, and forward
    std::vector<const Handle(Geom_Surface) *> surfaceOf; // of each: its new surface (null: it keeps its own)
    NCollection_IndexedDataMap<TopoDS_Shape, EdgeRuns, lxs::ShapeHasher> edges( // (walked by index)
        4 * (mod.curves.Extent() + mod.ranges.Extent()) + 16, m_arena);
    // The faces' loops and the loops' edges as met, each edge by its place in the map and its
    // sense in the loop (each face's loops end at wiresTo[face], each loop's edges at its second):
    // the faces are put together from them, not walked again.
    std::vector<std::pair<TopoDS_Shape, size_t>> wiresMet;
    std::vector<size_t> wiresTo;
    std::vector<std::pair<int, TopAbs_Orientation>> edgesMet;
    // (reserved: a shape is copied, not moved, when a vector grows)
    const size_t nFaces = size_t(input.NbChildren());
    faces.reserve(nFaces);
    forward.reserve(nFaces);
    surfaceOf.reserve(nFaces);
    wiresTo.reserve(nFaces);
    wiresMet.reserve(2 * nFaces);
    for (TopoDS_Iterator f(input, Standard_False, Standard_False); f.More(); f.Next()) {
        if (f.Value().ShapeType() != TopAbs_FACE || !f.Value().Location().IsIdentity())
            return false;
        const int at = int(faces.size());
        faces.push_back(TopoDS::Face(f.Value()));
        forward.push_back(Turned(faces.back(), TopAbs_FORWARD));
        const TopoDS_Face &face = forward.back();
        surfaceOf.push_back(mod.surfaces.Seek(face));
        for (TopoDS_Iterator w(face, Standard_False, Standard_False); w.More(); w.Next()) {
            if (w.Value().ShapeType() != TopAbs_WIRE || !w.Value().Location().IsIdentity())
                return false;
            for (TopoDS_Iterator e(w.Value(), Standard_False, Standard_False); e.More(); e.Next()) {
                const TopoDS_Shape &edge = e.Value();
                const TopAbs_Orientation o = TopAbs::Compose(w.Value().Orientation(), edge.Orientation());
                if (o == TopAbs_INTERNAL || o == TopAbs_EXTERNAL || BRep_Tool::Degenerated(TopoDS::Edge(edge)))
                    return false;
                int index = edges.FindIndex(edge);
                if (!index) {
                    index = edges.Add(edge, EdgeRuns{});
                    edges.ChangeFromIndex(index).met = TopAbs::Compose(f.Value().Orientation(), o);
                }
                edges.ChangeFromIndex(index).runs.Add(at, edge, o);
                edgesMet.emplace_back(index, edge.Orientation());
            }
            wiresMet.emplace_back(w.Value(), edgesMet.size());
        }
        wiresTo.push_back(wiresMet.size());
    }
    // Moved vertices: every edge at each is rebuilt with it. Each with its image, and whether
    // it is listed yet.
    NCollection_DataMap<TopoDS_Shape, std::pair<TopoDS_Vertex, bool>, lxs::ShapeHasher> vertices(
        2 * mod.points.Extent() + 16, m_arena);
    for (FaceChangeModification::ShapeMap<gp_Pnt>::Iterator it(mod.points); it.More(); it.Next()) {
        const TopoDS_Vertex &v = TopoDS::Vertex(it.Key());
        if (!held(v))
            return false;
        TopoDS_Vertex made;
        b.MakeVertex(made, it.Value(), BRep_Tool::Tolerance(v));
        vertices.Bind(v, {made, false});
    }
    // What is rebuilt: edges with a new curve or range, with a moved vertex, or on a changed
    // face; each must have every loop holding it in the input.
    size_t nRebuilt = 0;
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Shape &edge = edges.FindKey(i);
        EdgeRuns &runs = edges.ChangeFromIndex(i);
        runs.curve = mod.curves.Seek(edge);
        runs.range = mod.ranges.Seek(edge);
        bool rebuilt = runs.curve || runs.range;
        for (size_t k = 0; k < runs.runs.size(); ++k)
            rebuilt = rebuilt || surfaceOf[size_t(runs.runs[k].first)];
        // Vertices as the body places them (an edge may be placed, its vertices with it); an
        // edge of more than two goes the general way.
        for (TopoDS_Iterator v(edge, Standard_False, Standard_True); v.More(); v.Next()) {
            const TopAbs_Orientation o = v.Value().Orientation();
            if (runs.nEnds == 2 || (o != TopAbs_FORWARD && o != TopAbs_REVERSED))
                return false;
            runs.ends[runs.nEnds] = v.Value();
            const bool moved = (runs.moved[runs.nEnds++] = vertices.ChangeSeek(v.Value())) != nullptr;
            // A kept vertex on an edge taking a new curve: the general way.
            if (!moved && runs.curve)
                return false;
            rebuilt = rebuilt || moved;
        }
        if (rebuilt && !held(edge))
            return false;
        runs.rebuilt = rebuilt;
        nRebuilt += rebuilt;
    }
    m_edges.reserve(nRebuilt);
    m_vertices.reserve(size_t(mod.points.Extent()));
    // Edges: one with a new curve made afresh (its curve and a parameter curve on each face);
    // any other a copy keeping its representations, its parameter curves on changed faces
    // put in.
    // What is made anew is listed as an explorer of the input meets it: the rebuilt edges in the
    // order first met, each one's moved vertices after it when first met.
    std::vector<int> around; // of each edge: each face once, in the order met
    for (int i = 1; i <= edges.Extent(); ++i) {
        EdgeRuns &runs = edges.ChangeFromIndex(i);
        if (!runs.rebuilt)
            continue;
        const TopoDS_Edge was = Turned(TopoDS::Edge(edges.FindKey(i)), TopAbs_FORWARD);
        const Handle(Geom_Curve) *curve = runs.curve;
        const double tolerance = BRep_Tool::Tolerance(was);
        const std::pair<double, double> *range = runs.range;
        TopoDS_Edge made;
        if (curve) {
            // Ranged before its parameter curves go in: each takes the curve's range as put in
            // (not ranged again after, each evaluated at its ends once more).
            b.MakeEdge(made);
            b.UpdateEdge(made, *curve, TopLoc_Location(), tolerance);
            double first = 0, last = 0;
            if (range) {
                first = range->first;
                last = range->second;
            } else {
                BRep_Tool::Range(was, first, last);
            }
            SetRange(made, first, last);
        } else {
            made = EmptyCopy(was);
        }
        around.clear();
        for (size_t k = 0; k < runs.runs.size(); ++k)
            if (const int face = runs.runs[k].first; std::find(around.begin(), around.end(), face) == around.end())
                around.push_back(face);
        for (const int at : around) {
            const TopoDS_Face &face = forward[at];
            int times = 0;
            TopoDS_Edge as = was; // as the face runs it, when once
            for (size_t k = 0; k < runs.runs.size(); ++k)
                if (runs.runs[k].first == at) {
                    ++times;
                    as = runs.runs[k].second;
                }
            if (times > 2)
                return false;
            TopLoc_Location l;
            const Handle(Geom_Surface) *n = surfaceOf[size_t(at)];
            const Handle(Geom_Surface) s = n ? *n : lxs::FaceSurface::Of(face, l);
            // A new curve or surface wants a parameter curve made.
            const bool wanted = curve || n;
            if (times == 2 && !wanted && mod.SeamKeepsCurves2d(was, face))
                continue;
            Handle(Geom2d_Curve) c1, c2;
            double t1 = 0, t2 = 0;
            const bool new1 = mod.NewCurve2d(times == 1 ? as : was, face, made, face, c1, t1);
            if (times == 1) {
                if (new1) {
                    PutCurveOnSurface(made, c1, s, l, t1);
                    runs.curvesPut = true;
                } else if (wanted) {
                    return false;
                }
                continue;
            }
            const bool new2 = mod.NewCurve2d(TopoDS::Edge(was.Reversed()), face, made, face, c2, t2);
            if (new1 != new2 || (!new1 && wanted))
                return false;
            if (new1) {
                b.UpdateEdge(made, c1, c2, s, l, std::max(t1, t2));
                runs.curvesPut = true;
            }
        }
        if (range && !curve)
            SetRange(made, range->first, range->second);
        auto &[listed, image] = m_edges.emplace_back(was, made);
        listed.Orientation(runs.met);
        image.Orientation(runs.met);
        for (int k = 0; k < runs.nEnds; ++k) {
            // Only a moved vertex has an image; each goes in where the body places it (into an
            // edge copied with its place, the builder takes that place off).
            const TopoDS_Shape &v = runs.ends[k];
            auto *n = runs.moved[k];
            if (!n) {
                b.Add(made, v);
                continue;
            }
            b.Add(made, n->first.Oriented(v.Orientation()));
            if (!n->second) {
                const TopAbs_Orientation o = TopAbs::Compose(runs.met, v.Orientation());
                auto &[old, image] = m_vertices.emplace_back(v, n->first);
                old.Orientation(o);
                image.Orientation(o);
                n->second = true;
            }
        }
        runs.made = std::move(made);
    }
    // Wires and faces holding a rebuilt edge, and changed faces.
    TopoDS_Compound result;
    b.MakeCompound(result);
    std::vector<TopoDS_Face> madeFaces(faces.size()); // forward, by place in the input; null when kept
    m_faces.reserve(faces.size());
    m_loops.reserve(wiresMet.size());
    m_loopsFrom.reserve(faces.size() + 1);
    size_t w = 0, e = 0; // the next loop met, the next edge met
    for (size_t at = 0; at < faces.size(); ++at) {
        const TopoDS_Face &f = faces[at];
        const Handle(Geom_Surface) *surface = surfaceOf[at];
        bool any = surface != nullptr;
        m_loopsFrom.push_back(m_loops.size());
        for (; w < wiresTo[at]; ++w) {
            const auto &[loop, edgesTo] = wiresMet[w];
            const size_t from = e;
            bool redo = false; // (a rebuilt edge is the one edge image there is)
            for (; e < edgesTo; ++e)
                redo = redo || edges.FindFromIndex(edgesMet[e].first).rebuilt;
            if (!redo) {
                m_loops.push_back(loop);
                continue;
            }
            TopoDS_Wire made = EmptyCopy(TopoDS::Wire(loop));
            made.Orientation(TopAbs_FORWARD);
            for (size_t k = from; k < edgesTo; ++k) {
                const auto [index, o] = edgesMet[k];
                const EdgeRuns &runs = edges.FindFromIndex(index);
                b.Add(made, (runs.rebuilt ? runs.made : TopoDS::Edge(edges.FindKey(index))).Oriented(o));
            }
            made.Closed(loop.Closed());
            made.Orientation(loop.Orientation());
            m_loops.push_back(std::move(made));
            any = true;
        }
        const TopoDS_Face &face = forward[at];
        if (!any) {
            b.Add(result, f);
            m_faces.push_back(f);
            continue;
        }
        TopoDS_Face made = EmptyCopy(face);
        if (surface)
            b.UpdateFace(made, *surface, TopLoc_Location(), BRep_Tool::Tolerance(face));
        b.NaturalRestriction(made, BRep_Tool::NaturalRestriction(face));
        for (size_t k = m_loopsFrom[at]; k < m_loops.size(); ++k)
            b.Add(made, m_loops[k]);
        madeFaces[at] = made;
        m_faces.push_back(made.Oriented(f.Orientation()));
        b.Add(result, m_faces.back());
    }
    m_loopsFrom.push_back(m_loops.size());
    // Rebuilt edges between two faces (or two runs of one) keep their smoothness there, or take
    // the one the change gives, when not sharp.
    for (int i = 1; i <= edges.Extent(); ++i) {
        const EdgeRuns &runs = edges.FindFromIndex(i);
        if (!runs.rebuilt || runs.runs.size() != 2)
            continue;
        const int a1 = runs.runs[0].first, a2 = runs.runs[1].first;
        // A copy given no parameter curve, between faces keeping their surfaces, holds the edge's
        // own smoothness records there as they were (a seam re-ranged on its hole's wall): reading
        // one to put it back would change nothing.
        if (!runs.curve && !runs.curvesPut && !surfaceOf[size_t(a1)] && !surfaceOf[size_t(a2)] &&
            mod.continuities.IsEmpty())
            continue;
        const TopoDS_Edge was = Turned(TopoDS::Edge(edges.FindKey(i)), TopAbs_FORWARD);
        const TopoDS_Face &f1 = forward[a1], &f2 = forward[a2];
        const TopoDS_Face &n1 = madeFaces[a1].IsNull() ? f1 : madeFaces[a1];
        const TopoDS_Face &n2 = madeFaces[a2].IsNull() ? f2 : madeFaces[a2];
        // (an edge with neither a continuity the change gives nor a record of its own is C0 on
        // any faces: their places are not looked up)
        const GeomAbs_Shape c = mod.continuities.IsBound(was) || BRep_Tool::HasContinuity(was)
                                    ? mod.Continuity(was, f1, f2, runs.made, n1, n2)
                                    : GeomAbs_C0;
        if (c != GeomAbs_C0)
            b.Continuity(runs.made, n1, n2, c);
    }
    m_result = result;
    return true;
}

} // namespace kwm
