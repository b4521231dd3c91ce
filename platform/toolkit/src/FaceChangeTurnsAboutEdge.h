// The part of the angle between two faces' normals that turns about their edge: where an edge was
// creased partly across its own direction (the normals parting about an axis off the edge), a
// reshape that turns a patch about the edge widens the whole angle by less than it turns that part
// (by the part's share of the whole), and the fold check by keep reads both at each of its samples.
#pragma once

#include <gp_Vec.hxx>

namespace kwm::facechange {

// The size of the sine of the angle between normals a and b about the direction `along`: the
// part of their cross product along it; 0 where any of the three is none.
double AboutEdge(const gp_Vec &a, const gp_Vec &b, const gp_Vec &along);

} // namespace kwm::facechange
