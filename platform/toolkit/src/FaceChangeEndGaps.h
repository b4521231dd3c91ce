// How far an edge's end lies off a face where it slid past the end of the face's surface: past
// a bounded surface's end its polynomial runs on, and a corner out there is off the face however
// near it lies to that run-on.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

namespace kwm::facechange {

// Where the point of the face's surface run on past its bounds nearest the edge's curve at its
// first or last end lies outside those bounds, the distance from that end to the surface within
// them; 0 where it lies inside or is no measure (no curve, a seam, no nearest point).
double EndPastBounds(const TopoDS_Face &face, const TopoDS_Edge &edge, bool last);

} // namespace kwm::facechange
