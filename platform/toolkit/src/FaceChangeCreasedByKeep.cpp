// A group's tangency rows hold, at each sample, the sine of the patch's derivative across the edge
// to the neighbour's tangent plane as read; the checks read the angle between the normals. Where
// the edge was tangent as read both are nought and agree. Where the faces were creased as read,
// the normals' angle is about the sine over the sine of the angle the derivative across makes
// with the edge: as the patch's parameters shear in the reshape, the derivative leans along the
// edge and a crease held at its sine turns. Bottom's corner patches at the ends of the fillet
// between the boss and the rib's half cylinder meet the rounds a dragged side plane rolls again
// up to 1.4e-3 rad apart as read: the rows held their sines to three digits while the normals
// turned 1.07e-4 rad further, just past what the edge keeps, in every try. Where every try by keep
// fails and a member meets a face made anew along such a crease, every try is made once more with
// the rows there holding the part of the derivative square to the edge at its sine as read (the
// normals' angle) and the part along the edge at the along sine as read. Asked in every solve,
// other groups met before stall (their closest tries named elsewhere, a grown group never grown).
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <TopoDS.hxx>

#include <algorithm>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

// Past this the faces meet as a sharp edge, whose tangency no row holds.
constexpr double kCreaseAsRead = 0.1;

} // namespace

bool FaceChangeBody::CreasedBesideMadeAnew(const std::vector<int> &group) const
{
    bool creased = false;
    for (int g : group)
        ForEachEdge(m_ix->faces(g), [&](const TopoDS_Edge &e) {
            if (creased)
                return;
            const int edge = m_ix->edges.FindIndex(e);
            const std::vector<int> &fs = FacesOfEdge(edge);
            if (fs.size() != 2 || fs[0] == fs[1])
                return;
            const int beside = fs[0] == g ? fs[1] : fs[0];
            if (std::find(group.begin(), group.end(), beside) != group.end() || !St(beside).changed)
                return;
            const double widest = WidestAsRead(edge, kCreaseAsRead);
            creased = widest > kTangentAsRead && widest <= kCreaseAsRead;
        });
    return creased;
}

} // namespace kwm
