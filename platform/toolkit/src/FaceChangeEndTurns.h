// How two faces meet at the ends of their edge after a reshape. The checks between samples and
// the fold check read an edge inside, never at its ends, and where a patch closes to a point at an
// end, its normal beside the corner is set by what is left of its derivative across the edge: a
// solve that turns the patch there may leave that remainder off the way the derivative grows, and
// the patch then turns off tangent within a ten-thousandth of the edge of the corner. Where the kernel puts the
// edge's end inside that stretch the result carries the turn (Bottom's corner patch beside a
// moved round: its edge's end 2.3e-5 of the edge in, the faces 7.5e-4 rad apart there, where as
// read they part by 3.1e-4 at most along the edge, while 1/2048 of the edge in they are 1.5e-5
// apart).
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>

namespace kwm::facechange {

// The edge as the face holds it (its orientation there), null when the face holds none such.
TopoDS_Edge EdgeInFace(const TopoDS_Shape &face, const TopoDS_Shape &edge);

// Whether the faces (as read and now, each with their shared edge) meet at each end of the edge,
// along both faces' parameter curves, within turn of the widest angle they met at along the edge
// as read (given) or at that end as read. An end where either surface closes to a point now is
// no measure and holds; one where it did as read is judged by the widest alone.
bool EndsMeetAsRead(const TopoDS_Shape &wasA, const TopoDS_Shape &wasB, const TopoDS_Shape &was, const TopoDS_Shape &isA,
                    const TopoDS_Shape &isB, const TopoDS_Shape &is, double widest, double turn);

} // namespace kwm::facechange
