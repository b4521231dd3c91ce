// The boxes of a body's faces in a tree, and the body's volume, kept with the
// body's shape from one face change to the next: a change recomputes only the
// faces it touched, and asks which faces a box can reach without looking at
// every face.
#pragma once

#include <Bnd_Box.hxx>
#include <NCollection_DataMap.hxx>
#include <NCollection_IncAllocator.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <NCollection_UBTree.hxx>
#include <lithocore/lx_oriented_shape_hasher.h>
#include <TopTools_ShapeMapHasher.hxx>
#include <lithocore/lx_shape_hasher.h>
#include <Geom_Surface.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <lithocore/lx_arena_allocator.h>

#include <array>
#include <utility>
#include <vector>

namespace kwm {

class FaceBoxes {
public:
    // The kept shape's faces, edges and vertices by index, with who holds whom
    // by index (so a change renames only the entries it touched).
    struct Topology {
        // (in the order the shape is explored, as TopExp::MapShapes fills them)
        NCollection_IndexedMap<TopoDS_Shape, lxs::ShapeHasher> faces, edges, vertices;
        std::vector<std::vector<int>> edgeFaces, vertexEdges, vertexFaces; // by index, from 1
        std::vector<TopoDS_Face> oriented;                                 // faces as the shells hold them
        // Each face's edges and loops (in the order the face holds them), and
        // where each edge runs: (face, loop), so that a face of many loops is
        // never walked to find the few a change touches.
        std::vector<std::vector<int>> faceEdges;
        std::vector<std::vector<TopoDS_Shape>> loops;
        std::vector<std::vector<std::pair<int, int>>> edgeLoops;
        // The face's loop the kernel lists first, once asked (-1 before).
        mutable std::vector<int> outerLoop;
        // The edge's vertices by index as TopExp::Vertices finds them (its forward end, its
        // reversed end; 0 for none), found once asked: a renaming keeps them, as it keeps who
        // holds whom. Null where a vertex found is not indexed.
        const std::array<int, 2> *EdgeEnds(int edge) const;
        mutable std::vector<std::array<int, 2>> edgeEnds; // by index, from 1 ({-1, -1} before)
        // Calls f(index, vertex) for the vertices the edge holds, as walking its children meets
        // them but a closed edge's once (index 0 for one not indexed, met as often as held), in
        // that order or another: by its two ends where it holds just those, else walked.
        template <class F>
        void EachVertex(int edge, F &&f) const
        {
            const TopoDS_Shape &e = edges(edge);
            const std::array<int, 2> *ends = e.TShape()->NbChildren() == 2 ? EdgeEnds(edge) : nullptr;
            if (ends && (*ends)[0] && (*ends)[1]) {
                f((*ends)[0], vertices((*ends)[0]));
                if ((*ends)[1] != (*ends)[0])
                    f((*ends)[1], vertices((*ends)[1]));
                return;
            }
            int last = 0;
            for (TopoDS_Iterator x(e); x.More(); x.Next()) {
                const int v = vertices.FindIndex(x.Value());
                if (v == 0 || v != last)
                    f(v, x.Value());
                last = v;
            }
        }
        // Whether the body tags the vertex (a ring's vertex it holds untagged), found once asked: a
        // renaming keeps it, as the change that renames keeps every entity's tag and leaves a
        // helper untagged.
        mutable std::vector<signed char> vertexTagged; // by index, from 1 (-1 before)
    };

    // The boxes of the body's shape: the kept ones when the shape is one
    // they were kept for (a few per body), else made afresh.
    static FaceBoxes &Of(int body, const TopoDS_Shape &shape);
    // Forgets every body's boxes.
    static void Clear();
    static Bnd_Box BoxOf(const TopoDS_Shape &face);
    // For each box asked, the indices of the boxes that meet it, in ascending order (by looking at
    // each box for a few asked, else by SweptMeetings).
    static std::vector<std::vector<int>> Meetings(const std::vector<Bnd_Box> &boxes, const std::vector<Bnd_Box> &asked);
    // The same (each list in ascending order) by a sweep of the boxes along x, for any number asked.
    static std::vector<std::vector<int>> SweptMeetings(const std::vector<Bnd_Box> &boxes,
                                                       const std::vector<Bnd_Box> &asked);

    // For each box asked, the faces of the kept shape whose boxes meet it (in the order the
    // shape's faces were first kept). Moved boxes are asked as they are now; when many boxes moved
    // since the tree was filled, a few boxes asked look at every box, more are swept (SweptMeetings).
    std::vector<std::vector<TopoDS_Shape>> Reaching(const std::vector<Bnd_Box> &asked);
    // Whether a container above the kept shape's faces is placed (its faces
    // as the maps hold them are then not the ones it holds); asked once.
    bool Placed();
    // The kept box of a face of the kept shape (null for a face it does not hold).
    const Bnd_Box *Kept(const TopoDS_Shape &face) const
    {
        const int *slot = m_slot.Seek(face);
        return slot ? &m_boxes[*slot] : nullptr;
    }
    // The kept shape's volume (computed once, when first asked): the sum of
    // its faces' shares, taken about the origin as a change's are.
    double Volume();
    // The face's share of the volume (as VolumeShare), the parts of its loops
    // kept: a loop on the same surface next time is not summed again (the
    // loops a change leaves alone, and those it made, which the next change
    // starts from).
    double Share(const TopoDS_Face &face);
    // The face's share as the caller found it otherwise (a face carried whole by a motion, from
    // the face it was; a new face that is a band, in closed form): asked again as it is (the same
    // face and sense), it is not summed.
    void KeepShare(const TopoDS_Face &face, double share);
    // The same of a face of one loop, kept for the loop on the face's surface (the next change
    // asks it of a face holding that loop on that surface).
    void KeepLoopShare(const TopoDS_Face &face, double share);
    // A face found a band of its cylinder between two whole circles (facechange::BandBox, with
    // the tolerance it was found within): the sense of its lower rim, kept so that the face,
    // met again as it was (the same face, sense, surface and loop) when a later change starts
    // from it, is not walked again. Null when not kept so.
    void KeepBand(const TopoDS_Face &face, double tol, bool lowerSense);
    const bool *Band(const TopoDS_Face &face, const Handle(Geom_Surface) &surface, double tol) const;
    // The kept shape's topology (made once).
    const Topology &Topo();
    // The shape became result: each touched face (old, new) takes its new box;
    // the volume, when known, moves by what the change measured.
    // Faces whose surface stayed grow their boxes by the given loops' boxes
    // (grown boxes only make the search look at more); subshapes lists the
    // faces', edges' and vertices' images (old, new) that rename the topology.
    // Loops put in by their places in a face (a change's, in its arena).
    using RemadeLoops = std::vector<std::pair<int, TopoDS_Shape>, lxs::ArenaAllocator<std::pair<int, TopoDS_Shape>>>;
    struct Touched {
        TopoDS_Shape was, now;
        bool sameSurface = false;
        TopoDS_Shape newLoops; // with sameSurface: the re-trimmed loops
        const RemadeLoops *remade = nullptr; // and where they went (the rest stayed)
        // The new face's box, when the caller has it: without sameSurface, or with every loop re-trimmed.
        const Bnd_Box *box = nullptr;
    };
    // What the change did is kept, to be taken back when a roll back brings the shape as it was back.
    void Moved(const TopoDS_Shape &result, const std::vector<Touched> &touched,
               const std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> &subshapes, double volumeChange);

private:
    // Takes the last changes back until the shape is the one given, when it is
    // one these boxes were moved from.
    bool TakeBackTo(const TopoDS_Shape &shape);
    void Build(const TopoDS_Shape &shape);
    void Refill();
    bool ManyMoved() const;
    // The face's loops and where its edges run, made again from its shape.
    void Index(int face, const TopoDS_Shape &shape);

    TopoDS_Shape m_shape;
    std::vector<TopoDS_Shape> m_faces; // by slot
    std::vector<Bnd_Box> m_boxes;      // by slot, as they are now
    NCollection_DataMap<TopoDS_Shape, int, lxs::ShapeHasher> m_slot; // (looked up only)
    NCollection_UBTree<int, Bnd_Box> m_tree; // the boxes as they were when it was filled
    std::vector<int> m_moved;                // slots whose box changed since, each once
    std::vector<char> m_isMoved;             // by slot: in m_moved
    double m_volume = 0;
    bool m_hasVolume = false;
    int m_placed = -1; // unknown, no, yes
    Topology m_topo;
    bool m_hasTopo = false;
    // Shares of loops (by the loop with its sense) on the surfaces they were
    // summed on, and of whole faces whose share is no sum over loops. These
    // and the bands are only bound and looked up (so by the cheaper hasher),
    // in two generations: when the newer grows past a few changes' worth, the
    // older is forgotten all at once and the newer takes its place, so what
    // the last changes kept or asked stays.
    // Their entries come from an arena each, made afresh when forgotten.
    struct LoopPart {
        Handle(Geom_Surface) surface;
        TopLoc_Location placed;
        double share = 0;
    };
    // (drawn from their generation's arena with the entries: a loop mostly has one part, and a
    // change of a plate's top binds one for each of its loops)
    using LoopParts = std::vector<LoopPart, lxs::ArenaAllocator<LoopPart>>;
    NCollection_DataMap<TopoDS_Shape, LoopParts, lxs::OrientedShapeHasher> m_loopShares{
        1, new NCollection_IncAllocator()};
    NCollection_DataMap<TopoDS_Shape, double, lxs::OrientedShapeHasher> m_faceShares{
        1, new NCollection_IncAllocator()};
    struct KeptBand {
        Handle(Geom_Surface) surface;
        TopoDS_Shape loop;
        double tol = 0;
        bool lowerSense = false;
    };
    NCollection_DataMap<TopoDS_Shape, KeptBand, lxs::OrientedShapeHasher> m_bands{
        1, new NCollection_IncAllocator()};
    // The older generations (a share asked there is bound in the newer again, a band is not).
    NCollection_DataMap<TopoDS_Shape, LoopParts, lxs::OrientedShapeHasher> m_olderLoopShares{
        1, new NCollection_IncAllocator()};
    NCollection_DataMap<TopoDS_Shape, double, lxs::OrientedShapeHasher> m_olderFaceShares{
        1, new NCollection_IncAllocator()};
    NCollection_DataMap<TopoDS_Shape, KeptBand, lxs::OrientedShapeHasher> m_olderBands{
        1, new NCollection_IncAllocator()};
    // The entries a generation takes (about a few changes' worth of the shape's faces and loops).
    int FewChanges() const;
    // The loop's parts in the newer generation (taken from the older, else bound empty).
    LoopParts &PartsOf(const TopoDS_Shape &loop);

    // What Moved changed, to take it back: the values as they were.
    struct Slot {
        int slot = 0;
        TopoDS_Shape face;
        Bnd_Box box;
    };
    struct Renamed {
        TopAbs_ShapeEnum kind = TopAbs_SHAPE;
        int index = 0;
        TopoDS_Shape was;
        TopoDS_Face oriented;
    };
    struct FaceLoops {
        int face = 0;
        std::vector<TopoDS_Shape> loops; // as they were, when not only put back in place
        // Else the loops put back in place: the undo's [from, to) of inPlace.
        bool whole = true;
        size_t from = 0, to = 0;
        int outer = -1;
        // Each edge whose runs it moved, with where they were: the undo's [from, to) of runs.
        std::vector<std::pair<int, std::pair<size_t, size_t>>> edgeLoops;
    };
    struct Undo {
        TopoDS_Shape shape;
        double volume = 0;
        bool hasVolume = false;
        int placed = -1;
        std::vector<Slot> slots;
        std::vector<Renamed> renamed;
        bool hadTopo = false;
        bool topoLost = false;
        std::vector<FaceLoops> loops;
        // Loops re-trimmed in place, each where it was and as it was (one block for the change's
        // faces, not a copy of each face's loops).
        std::vector<std::pair<int, TopoDS_Shape>> inPlace;
        // The runs (face, loop) of the edges the faces' loops moved, as they were (one block).
        std::vector<std::pair<int, int>> runs;
    };
    std::vector<Undo> m_undo; // oldest first
};

} // namespace kwm
