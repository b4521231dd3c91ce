// Free edges of faces on extruded surfaces: an edge that runs across the
// extrusion (a copy of the extruded curve) stays such a copy on the new
// extrusion, at the same height, so that it reaches its ends wherever the
// extruded curve took them.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Edge.hxx>

namespace kwm::facechange {

// The new surface's section at the edge's height when both surfaces are
// extrusions along one direction and the edge runs across the old one at one
// height; null otherwise.
Handle(Geom_Curve) ExtrusionSection(const Handle(Geom_Surface) &was, const Handle(Geom_Surface) &now,
                                    const TopoDS_Edge &edge, double tol);

} // namespace kwm::facechange
