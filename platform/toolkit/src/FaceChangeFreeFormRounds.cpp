// Which faces a free-form round (a blend held as a b-spline) meets only across the ends of where
// it rests on a face: corner patches there, or pieces of the same blend beyond an end.
#include "FaceChangeBody.h"

#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <vector>

namespace kwm {

bool FaceChangeBody::MetAcrossEnds(int round, int moved, int face) const
{
    if (face == round || face == moved)
        return false;
    // The ends of its one contact with the moved face.
    std::vector<TopoDS_Vertex> ends;
    for (int e : m_ix->faceEdges[round]) {
        const std::vector<int> &fs = FacesOfEdge(e);
        if (fs.size() != 2 || (fs[0] != moved && fs[1] != moved))
            continue;
        if (!ends.empty())
            return false;
        TopoDS_Vertex a, b;
        TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), a, b);
        ends = {a, b};
    }
    if (ends.empty() || ends[0].IsSame(ends[1]))
        return false;
    // Every edge it shares with the round starts or ends there.
    bool shares = false;
    for (int e : m_ix->faceEdges[round]) {
        const std::vector<int> &fs = FacesOfEdge(e);
        if (std::find(fs.begin(), fs.end(), face) == fs.end())
            continue;
        TopoDS_Vertex a, b;
        TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), a, b);
        auto atEnd = [&](const TopoDS_Vertex &v) { return v.IsSame(ends[0]) || v.IsSame(ends[1]); };
        if (!atEnd(a) && !atEnd(b))
            return false;
        shares = true;
    }
    return shares;
}

} // namespace kwm
