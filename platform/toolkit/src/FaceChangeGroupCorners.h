// Where a corner of a group of reshaped patches goes: a point on several surfaces at once.
#pragma once

#include <Geom_Surface.hxx>
#include <gp_Pnt.hxx>

#include <vector>

namespace kwm::facechange {

// The point on every surface nearest from (for surfaces tangent there, where their contacts
// cross; along a curve they share, where from lies along it), each within the tolerance; false
// when there is none near.
bool PointOnAll(const std::vector<Handle(Geom_Surface)> &surfaces, const gp_Pnt &from, double tolerance, gp_Pnt &at);

} // namespace kwm::facechange
