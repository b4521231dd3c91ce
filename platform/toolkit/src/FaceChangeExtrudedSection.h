// Where a plane across a B-spline face that is an exact extrusion (every row of poles along one
// parameter the same steps along the plane's normal, its weight the same along them) cuts it: an iso-curve of the surface, exact,
// where a general intersection would only approximate it. A free-form wall grown past its end
// keeps its edges with the planes across it on its grown surface so.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <gp_Dir.hxx>

namespace kwm::facechange {

// The iso-curve of the surface where the plane cuts it, when the surface is such an extrusion,
// the plane lies square to its step and cuts it within its bounds; null otherwise.
Handle(Geom_Curve) ExtrudedSection(const Handle(Geom_Surface) &surface, const Handle(Geom_Surface) &plane, double tol);

// Whether the surface is a B-spline extrusion along the direction: every row of poles along one
// parameter the same steps, all along it, its weight the same along them (a translation along the
// direction maps it onto itself, its bounds aside).
bool ExtrudedAlong(const Handle(Geom_Surface) &surface, const gp_Dir &direction);

} // namespace kwm::facechange
