// The touched faces of a topology-keeping face change rebuilt straight from the
// change's answers (new surfaces, curves, points, ranges and parameter curves),
// without the general modifier's walk over the whole input: the way a moved
// face and its rim edges go when everything the rebuild reaches is in the input.
// Anything it does not handle (placed faces or loops, degenerate edges,
// internal vertices, a face or loop missing from the input) leaves it undone,
// and the general modifier runs instead.
#pragma once

#include "FaceChangeModification.h"

#include <NCollection_IncAllocator.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <lithocore/lx_shape_hasher.h>
#include <TopoDS_Shape.hxx>

#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace kwm {

class FaceChangeDirect {
public:
    // The input: a compound of faces (changed faces whole, the others with the
    // loops the change reaches). held(edge): whether every loop of the body
    // holding the edge is in the input; held(vertex): the same of every edge at it.
    FaceChangeDirect(const TopoDS_Shape &input, FaceChangeModification &mod,
                     const std::function<bool(const TopoDS_Shape &)> &held);
    bool IsDone() const { return m_done; }
    // The input made again: a compound of the faces' images, in the input's order.
    const TopoDS_Shape &Result() const { return m_result; }
    // The image of the input's face at a place (from 0, in the input's order; itself when
    // kept), oriented as the input holds the face; and the images of its loops, in the order
    // the face holds them, each oriented as held.
    const TopoDS_Shape &FaceImage(size_t at) const { return m_faces[at]; }
    std::span<const TopoDS_Shape> LoopImages(size_t at) const
    {
        return std::span<const TopoDS_Shape>(m_loops).subspan(m_loopsFrom[at], m_loopsFrom[at + 1] - m_loopsFrom[at]);
    }
    // The input's vertices and edges it made anew, each once, as an explorer of the input (of
    // its vertices, of its edges) meets them first: in that order and with that sense, each
    // with its image in the same sense.
    using Images = std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>>;
    const Images &RebuiltVertices() const { return m_vertices; }
    const Images &RebuiltEdges() const { return m_edges; }
    // Whether the face change tries this way first (on unless a test compares the two).
    static bool &Enabled();
    // How many changes went this way (for the tests that compare the two).
    static long &Built();

private:
    bool Build(const TopoDS_Shape &input, FaceChangeModification &mod,
               const std::function<bool(const TopoDS_Shape &)> &held);

    bool m_done = false;
    TopoDS_Shape m_result;
    std::vector<TopoDS_Shape> m_faces, m_loops; // by place in the input
    std::vector<size_t> m_loopsFrom;            // of each face, where its loops start (and an end)
    Images m_vertices, m_edges;
    Handle(NCollection_BaseAllocator) m_arena = new NCollection_IncAllocator(); // of the maps' entries
};

} // namespace kwm
