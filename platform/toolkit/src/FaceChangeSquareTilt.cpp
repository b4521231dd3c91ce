// A solve by keep holds each sample's tangency as the sines its derivatives across and along the
// edge make with the neighbour's tangent plane as read. Those stand for the normal as read only
// while the derivatives keep their directions: where a patch narrows to nearly a point at a
// corner and its edge there stretches (Bottom's corner patch where a boss's side, pulled along
// its axis, meets its rounds: the derivative along the edge, 0.013 mm a radian, turns by more
// than a right angle), the same sines stand for another normal, and the solve stalls 3.6e-4 rad
// past the tangency as read (on more samples 4.9e-4, with more knots 2.2e-4). Such a group is solved once more by keep holding
// each normal itself, as its tilt in a square frame of the neighbour's plane; every check after
// the solve is as before. Only groups no other solve by keep fits pay for it, so that those it
// fits keep the reshape found there.
#include "FaceChangeBody.h"

#include <Standard_Failure.hxx>

namespace kwm {

bool FaceChangeBody::ReshapeByKeepSquarely(const std::vector<int> &group, const GroupStall &stall)
{
    m_squareTilt = true;
    const bool done = ReshapeByKeepAgain(group, stall);
    m_squareTilt = false;
    return done;
}

bool FaceChangeBody::ReshapeByKeepAgain(const std::vector<int> &group, const GroupStall &stall)
{
    const bool fromRead = stall.faces.empty() || stall.faces == group;
    m_gathered = true;
    bool done = false;
    try {
        done = fromRead && ReshapeGroup(group, false, true);
    } catch (const Standard_Failure &) {
    }
    try {
        done = done || (!stall.shapes.empty() && ReshapeGroup(stall.faces, false, true, &stall));
    } catch (const Standard_Failure &) {
    }
    m_gathered = false;
    return done;
}

} // namespace kwm
