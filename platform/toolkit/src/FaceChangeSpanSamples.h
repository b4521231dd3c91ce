// Where a patch's pole rows lie, and where an edge along one of its parameters meets them (see
// FaceChangeSpanSamples.cpp).
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>

#include <vector>

namespace kwm::facechange {

// The Greville points of the surface's poles along one direction.
std::vector<double> Greville(const Handle(Geom_BSplineSurface) &s, bool alongU);
// The surface's distinct knots along one direction, rising.
std::vector<double> Knots(const Handle(Geom_BSplineSurface) &s, bool alongU);

// The units along the edge (0 at its first parameter, `units` at its last) where the edge, an
// iso-curve of the surface given by its parameter curve pc over [first, last], crosses the
// Greville point of a pole row of the surface, but for units that are multiples of `spacing`
// (the samples laid already). Empty where the edge runs along neither parameter.
std::vector<int> PoleRowUnits(const Handle(Geom_BSplineSurface) &s, const Handle(Geom2d_Curve) &pc, double first,
                              double last, int units, int spacing);

} // namespace kwm::facechange
