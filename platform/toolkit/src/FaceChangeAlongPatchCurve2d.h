// A curve taken along a reshaped patch's parameter curve lies on that patch; on the patch across
// the edge the old parameter curve runs along it only as near as the group's solve brought the two
// patches together, and beside a corner, between the checks' readings, they may part by many times
// what the agreement then made reads at its own few points (a corner patch beside a wall's foot
// round: 2.3e-5 within the first hundredth of the edge, where the curve lay on the patch within
// 1e-7 a hair inside its bound).
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

namespace kwm::facechange {

// Where the parameter curve `on` strays from the curve over [first, last] past `tol`, read densely,
// and the curve projected onto the surface strays less than half as far and ends where `on` does
// (within the surface's resolution of `reach`: on a pole any parameter is the same point, and the
// loop would no longer close), `on` becomes the projection; whether it did.
bool ProjectedWhereNearer(const Handle(Geom_Curve) &curve, double first, double last, const Handle(Geom_Surface) &surface,
                          double tol, double reach, Handle(Geom2d_Curve) &on);

} // namespace kwm::facechange
