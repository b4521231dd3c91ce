// Which faces a free-form round (a blend held as a b-spline) meets only across the ends of where
// it rests on a face: corner patches there, or pieces of the same blend beyond an end, and which
// of those ride along when it rolls again.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <vector>

namespace kwm {

using namespace facechange;

bool FaceChangeBody::ContactEnds(int round, int moved, TopoDS_Vertex &a, TopoDS_Vertex &b) const
{
    bool found = false;
    for (int e : m_ix->faceEdges[round]) {
        const std::vector<int> &fs = FacesOfEdge(e);
        if (fs.size() != 2 || (fs[0] != moved && fs[1] != moved))
            continue;
        if (found)
            return false;
        TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), a, b);
        found = true;
    }
    return found && !a.IsSame(b);
}

bool FaceChangeBody::SharesAnEdge(int face, int other) const
{
    for (int e : m_ix->faceEdges[face]) {
        const std::vector<int> &fs = FacesOfEdge(e);
        if (std::find(fs.begin(), fs.end(), other) != fs.end())
            return true;
    }
    return false;
}

bool FaceChangeBody::MetAcrossEnds(int round, int moved, int face) const
{
    // The ends of its one contact with the moved face.
    TopoDS_Vertex first, last;
    if (face == round || face == moved || !ContactEnds(round, moved, first, last))
        return false;
    // Every edge it shares with the round starts or ends there.
    bool shares = false;
    for (int e : m_ix->faceEdges[round]) {
        const std::vector<int> &fs = FacesOfEdge(e);
        if (std::find(fs.begin(), fs.end(), face) == fs.end())
            continue;
        TopoDS_Vertex a, b;
        TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), a, b);
        auto atEnd = [&](const TopoDS_Vertex &v) { return v.IsSame(first) || v.IsSame(last); };
        if (!atEnd(a) && !atEnd(b))
            return false;
        shares = true;
    }
    return shares;
}

bool FaceChangeBody::RidesAlong(int round, int moved, int piece) const
{
    // Touching the moved face at a point at most (one along an edge rolls on it itself).
    if (!MetAcrossEnds(round, moved, piece) || SharesAnEdge(piece, moved))
        return false;
    // A piece of the round's own surface, split off it.
    const Handle(Geom_Surface) mine = Basis(BRep_Tool::Surface(TopoDS::Face(m_ix->faces(round))));
    if (mine != Basis(BRep_Tool::Surface(TopoDS::Face(m_ix->faces(piece)))))
        return false;
    // Resting on nothing but the round's supports: at most one face besides the round, and the
    // round rests on it too.
    const std::vector<int> along = TangentNeighbours(round);
    int others = 0;
    for (int g : TangentNeighbours(piece))
        if (g != round &&
            (++others > 1 || std::find(along.begin(), along.end(), g) == along.end()))
            return false;
    return true;
}

} // namespace kwm
