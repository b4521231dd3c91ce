// The edges of a touched face's new face, walked once a change where the face holds many loops:
// several passes read them in the order a walk of the face meets them.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

namespace kwm {

namespace {

// Fewer edges than this are walked where asked (a wall's four): the list would cost more.
constexpr size_t kManyEdges = 16;

} // namespace

const std::vector<TopoDS_Edge> *FaceChangeBody::NewEdges(int face) const
{
    if (face < 0 || size_t(face) >= m_ix->faceEdges.size() || m_ix->faceEdges[size_t(face)].size() < kManyEdges)
        return nullptr;
    const TopoDS_Shape &now = NewFace(face);
    auto &listed = m_newEdges[face];
    TopoDS_Shape &walked = listed.first;
    std::vector<TopoDS_Edge> &edges = listed.second;
    if (!walked.IsEqual(now)) {
        walked = now;
        edges.clear();
        facechange::ForEachEdge(now, [&](const TopoDS_Edge &e) { edges.push_back(e); });
    }
    return &edges;
}

} // namespace kwm
