// How far a patch's normal turns from its neighbour's at an edge, read in the sense the two faced
// as read, so that a normal flipped against its neighbour reads as a miss, not as tangent.
#pragma once

#include <gp_Vec.hxx>

namespace kwm::facechange {

// The sense two normals face as read: 1 alike (or either none), -1 opposed.
double SenseOf(const gp_Vec &a, const gp_Vec &b);

// The sine of the angle between normals a and b, b taken in the given sense; past a right angle,
// 2 less the sine: rising with the angle to 2 where a flipped against b. The sine of a sample as
// read is the same measure in its own sense.
double TurnInSense(const gp_Vec &a, const gp_Vec &b, double sense);

// Whether a turn so read (past what the sample turned as read) stands past a right angle: the
// patch folded over at the edge, its normal flipped against its neighbour's.
bool FoldedOver(double turn);

} // namespace kwm::facechange
