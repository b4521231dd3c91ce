// How a round rolled again moved about a point of it. Its ball goes where it touches its supports
// anew, and the round's points go with the ball, along the supports as much as off them: so the
// new surface's distance from a point as read is no measure of the round's move there. (A round
// whose ball slides a millimetre along a cone it touches lies within 5e-4 of its old points near
// that contact, its new surface sliding along the old.) The move is read off its contacts: a
// contact's point as read goes to the nearest point of its new curve.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

gp_Vec FaceChangeBody::RolledMove(int face, const gp_Pnt &p) const
{
    gp_Vec move(0, 0, 0);
    double nearest = 1e100;
    for (int e : m_ix->faceEdges[face]) {
        const auto now = m_rolled.find(e);
        if (now == m_rolled.end() || !TangentAsRead(e))
            continue; // not a contact of the round rolled again
        double first = 0, last = 0;
        const Handle(Geom_Curve) was = BRep_Tool::Curve(TopoDS::Edge(m_ix->edges(e)), first, last);
        if (was.IsNull())
            continue;
        // The contact's point as read nearest p, and where its new curve lies nearest that.
        double t = 0, d = 0;
        if (!ProjectOnCurve(was, p, t, d))
            t = p.Distance(was->Value(first)) <= p.Distance(was->Value(last)) ? first : last;
        t = std::clamp(t, std::min(first, last), std::max(first, last));
        const gp_Pnt from = was->Value(t);
        gp_Pnt to;
        if (p.Distance(from) < nearest && NearestOnCurve(now->second, from, to))
            move = gp_Vec(from, to), nearest = p.Distance(from);
    }
    return move;
}

} // namespace kwm
