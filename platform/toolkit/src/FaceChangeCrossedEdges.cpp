// A group by keep holds two of its patches together at each sample of their shared edge: at one
// point, and each derivative across at its angle to the other's tangent plane as read. Those rows
// turn the normals about the edge alone; the points held at the samples leave the two patches'
// edges free to cross between them, and where they cross the normals part about the derivative
// across. Top's rib top raised along its normal as the solver moves it: the group of the three
// strips under it and their two corner patches stalls so on the strip's edge beside the corner
// where the round made again meets the staying plane (at half the step its closest try by 1.1e-4,
// the hinge 3e-7, the sample's points 1e-7 apart), and at 0.15 of the step no try fitted and the
// change was refused. Where every try fails and a stall was so crossed, every try is made once
// more with the derivative along each edge between two members held too, at its angle to the
// other's tangent plane as read (as along an edge to a face outside the group); every check after
// the solve is as before. Only groups no other try fits pay for it. Held so in every solve by keep,
// corner groups that fit as they are take other tries, and a tenth of the step grows off its trend.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <cmath>

namespace kwm {

using namespace facechange;

bool FaceChangeBody::CrossedAt(const gp_Vec &na, const gp_Vec &nb, const gp_Vec &along)
{
    if (na.Magnitude() <= 0 || nb.Magnitude() <= 0 || along.Magnitude() <= 0)
        return false;
    const gp_Vec turn = na.Normalized().Crossed(nb.Normalized());
    const gp_Vec t = along.Normalized();
    const double aboutEdge = std::abs(turn.Dot(t));
    const double aboutAcross = (turn - t * turn.Dot(t)).Magnitude();
    return aboutAcross > kTangentAsRead && aboutAcross > aboutEdge;
}

} // namespace kwm
