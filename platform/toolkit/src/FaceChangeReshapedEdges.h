// What is built from a reshape: where a vertex goes among edges taken from reshaped surfaces.
#pragma once

#include <Geom_Curve.hxx>
#include <gp_Pnt.hxx>

namespace kwm::facechange {

// The parameter of c nearest p over [first, last]: its foot where it has one there, otherwise
// the nearer end (an edge taken from a reshaped surface ends at the patch's corner, and a
// vertex placed a hair past that end has no foot on it).
bool FootOrEnd(const Handle(Geom_Curve) &c, double first, double last, const gp_Pnt &p, double &t, double &d);

} // namespace kwm::facechange
